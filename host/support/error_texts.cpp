/*
 * Gives each error code a text to show. The host's own codes have theirs in a fixed table, while
 * SupErrorRegister hands out new codes at run time and keeps their texts in a map that
 * SupErrorGetText searches second. A code found in neither is shown as its number.
 */
#include <cstdio>
#include <map>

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
    {kErrFileChanged, "The file was changed by another program since it was opened."},
    {kErrNotPdf, "The file does not begin with a known %PDF header."},
    {kErrDamagedFile, "The file is damaged or incomplete."},
    {kErrNeedsPassword, "The file is protected by a password."},
    {kErrFileOpen, "The file could not be opened."},
    {kErrNoSourceDoc, "The document that holds the template could not be opened."},
    {kErrNoWindow, "The document could not be shown."},
    {kErrTransfer, "The transfer failed."},
    {kErrNoField, "No field can be made with this name."},
    {kErrBadArgument, "An object is not of the kind expected."},
    {kErrBadFieldTree, "The form's fields are damaged."},
    {kErrFieldTypeShared, "A field that has several widgets cannot change its type."},
    {kErrBadFormEntry, "The form holds a name or a font that cannot be used."},
};

/// A code is a severity in its top four bits, the part of the program that it belongs to, and a number.
constexpr int kSeverityShift = 28;
constexpr ErrorCode kPlugInErrors = 0x00FF0000;

// Entries are only ever added: the map's size numbers the next code, so removing one would let a
// number be given out twice.
std::map<ErrorCode, std::string> gRegistered;

}  // namespace

ErrorCode SupErrorRegister(int32_t severity, std::string_view text) {
    // The count runs across all severities, and the same text registered twice gets two codes. The
    // third registration, with severity 1, gets 1 << 28 | 0x00FF0000 | 2, which is 0x10FF0002.
    const auto number = static_cast<ErrorCode>(gRegistered.size());
    return gRegistered.emplace(static_cast<ErrorCode>(severity) << kSeverityShift | kPlugInErrors | number, text)
        .first->first;
}

HostText SupErrorGetText(ErrorCode code) {
    for (const auto& [known, text] : kTexts) {
        if (known == code) return HostText{text};
    }
    if (const auto known = gRegistered.find(code); known != gRegistered.end()) return HostText{known->second};
    // The sample in sizeof has the length of the finished text, eight digits and the terminator
    // included; code 42 gives "Error 0x0000002A.".
    char text[sizeof "Error 0x00000000."];
    std::snprintf(text, sizeof text, "Error 0x%08X.", code);
    return HostText{text};
}

}  // namespace folivo::host
