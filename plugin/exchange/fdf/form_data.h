// A form's data as an HTML form sends it. FormDataExport is declared in the script layer's upcalls.h.
#pragma once

#include "plugin/script/upcalls.h"

namespace folivo::forms {

inline constexpr std::string_view kUrlEncodedMediaType = "application/x-www-form-urlencoded";

/// Escapes a name or a value. A blank becomes "+", and a line end of any kind "%0d%0a".
std::string URLEncode(std::string_view bytes);
/// FormDataExport for a list that may hold field dictionaries.
void FormDataExportFieldArray(ModelDoc doc, ObjHandle fields, bool onlyListed, bool includeEmpty, File output);

}  // namespace folivo::forms
