// A form's data as an HTML form sends it.
#pragma once

#include <string>
#include <string_view>

#include "sdk/document.h"
#include "sdk/support.h"

namespace folivo::forms {

inline constexpr std::string_view kUrlEncodedMediaType = "application/x-www-form-urlencoded";

/// Escapes a name or a value. A blank becomes "+", and a line end of any kind "%0d%0a".
std::string URLEncode(std::string_view bytes);
/// Writes the fields, and then `extraPairs`, as URL-encoded pairs.
void FormDataExport(ModelDoc doc, ObjHandle names, bool onlyListed, bool includeEmpty, File output,
                    std::string_view extraPairs);
/// FormDataExport for a list that may hold field dictionaries.
void FormDataExportFieldArray(ModelDoc doc, ObjHandle fields, bool onlyListed, bool includeEmpty, File output);

}  // namespace folivo::forms
