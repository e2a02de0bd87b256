#pragma once

#include <cstdint>

namespace folivo {

/// What a raise carries. Every value is a failure, 0 included. SupErrorGetText words it.
using ErrorCode = uint32_t;

inline constexpr ErrorCode kErrGeneral = 1;
inline constexpr ErrorCode kErrNoMemory = 2;
inline constexpr ErrorCode kErrFileNotFound = 0x40010001;
inline constexpr ErrorCode kErrFileAccess = 0x40010002;
inline constexpr ErrorCode kErrFileRead = 0x40010003;
inline constexpr ErrorCode kErrFileWrite = 0x40010004;
inline constexpr ErrorCode kErrDiskFull = 0x40010005;
/// A file that another program changed or cut short since it was read.
inline constexpr ErrorCode kErrFileChanged = 0x40010006;
inline constexpr ErrorCode kErrNotPdf = 0x20020001;
inline constexpr ErrorCode kErrDamagedFile = 0x40020002;
inline constexpr ErrorCode kErrNeedsPassword = 0x40020003;
inline constexpr ErrorCode kErrFileOpen = 0x400a0012;
/// The document that should hold a template cannot be had.
inline constexpr ErrorCode kErrNoSourceDoc = 0x20030038;
/// A document could not be shown in a window.
inline constexpr ErrorCode kErrNoWindow = 0x4003000c;
/// A transfer failed. The user has been told why.
inline constexpr ErrorCode kErrTransfer = 0x05000001;
/// No field can be found or made for a name.
inline constexpr ErrorCode kErrNoField = 0x40000002;
/// An argument or object is not of the kind expected, an index is out of range, or a handle is stale.
inline constexpr ErrorCode kErrBadArgument = 0x40000003;
/// A field tree without a document, or a top-level field without a name.
inline constexpr ErrorCode kErrBadFieldTree = 0x20020003;
/// A field that shares its name with other nodes cannot change its type.
inline constexpr ErrorCode kErrFieldTypeShared = 0x20020012;
/// A full stop in a kid's partial name, or a default appearance whose font the form cannot resolve.
inline constexpr ErrorCode kErrBadFormEntry = 0x20020017;

/// The one exception that crosses a table.
struct Raised {
    ErrorCode code;
};

}  // namespace folivo
