#include <cstdio>

#include "host/support/support.h"

namespace folivo::host {
namespace {

constexpr std::pair<ErrorCode, std::string_view> kTexts[] = {
    {kErrGeneral, "An internal error occurred."},
    {kErrNoMemory, "There is not enough memory."},
    {kErrFileNotFound, "There is no such file or folder."},
    {kErrFileAccess, "Access was denied."},
    {kErrFileRead, "The file could not be read."},
    {kErrFileWrite, "The file could not be written."},
    {kErrDiskFull, "The disk is full."},
    {kErrNotPdf, "This is not a PDF file."},
    {kErrDamagedFile, "The file is damaged or incomplete."},
    {kErrNeedsPassword, "The file is protected by a password."},
    {kErrNoField, "No field can be made with this name."},
    {kErrBadArgument, "An object is not of the kind expected."},
    {kErrBadFieldTree, "The form's fields are damaged."},
    {kErrFieldTypeShared, "A field that has several widgets cannot change its type."},
    {kErrBadFormEntry, "The form holds a name or a font that cannot be used."},
};

}  // namespace

HostText SupErrorGetText(ErrorCode code) {
    for (const auto& [known, text] : kTexts) {
        if (known == code) return HostText{text};
    }
    char text[sizeof "Error 0x00000000."];
    std::snprintf(text, sizeof text, "Error 0x%08X.", code);
    return HostText{text};
}

}  // namespace folivo::host
