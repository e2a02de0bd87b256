// FDF documents and their files. FDFSaveToFile is declared in the script layer's upcalls.h.
#pragma once

#include "plugin/script/upcalls.h"
#include "sdk/owned.h"

namespace folivo::forms {

inline constexpr std::string_view kFdfMediaType = "application/vnd.fdf";

/// Raises kErrFileOpen where SupFileOpen answers null.
OwnedFile FileOpenOrRaise(std::string_view path, Flags<FileMode> mode);

/// The catalog's FDF dictionary. Raises InvalidFdf without one.
ObjHandle FDFGetDict(ObjDoc fdf);
/// Whether the FDF asks for pages to be made from templates, in which case its own Fields do not count.
bool FDFHasPages(ObjDoc fdf);
/// Saves to a new temporary file, which the caller removes, and answers its path.
std::string FDFSaveToTemporary(ObjDoc fdf);

}  // namespace folivo::forms
