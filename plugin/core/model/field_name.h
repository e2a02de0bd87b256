// Full names: the partial names from the top down, joined by full stops.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/objects.h"

namespace folivo::forms {

inline constexpr size_t kLongestFullName = 254;

/// In UTF-16, only a whole code unit counts.
bool FieldNameHasFullStop(std::string_view name);
/// The number of full stops, counted as FieldNameHasFullStop finds them.
size_t FieldNameFullStops(std::string_view name);

/// Nothing when the top of the ancestry has no name, the name is too long, or the ancestry is cyclic or too deep.
/// Raises kErrBadFormEntry for a full stop in a kid's partial name.
std::optional<std::string> FieldDictFullName(ObjHandle dict);

/// Two names in PDFDocEncoding joined as bytes; any others, and any that would put a terminator inside, joined as
/// characters into one UTF-16 text.
std::string FieldFullNameAppend(std::string_view fullName, std::string_view partialName);

/// The name without the full stops at its end.
std::string FieldNameWithoutEndStops(std::string_view fullName);

/// The partial names; none for a name of nothing but full stops. Those at the end are dropped.
std::vector<std::string> FieldNameSplit(std::string_view fullName);

/// The full name of each ancestor that `parts` name, from the top down, and last the whole name.
std::vector<std::string> FieldNamePath(const std::vector<std::string>& parts);

}  // namespace folivo::forms
