// The document-model table, "Quenby".
#pragma once

#include "sdk/objects.h"
#include "sdk/platform_types.h"

namespace folivo {

/// A page, from ModelDocAcquirePage to ModelPageRelease.
using ModelPage = Handle<struct ModelPageTag>;

/// Objects in a role. Each is made and read by the host, and a zeroed one is not valid.
struct ModelAnnot {
    ObjHandle object;
};
struct Action {
    ObjHandle object;
};
struct FileSpec {
    ObjHandle object;
};
struct NameTree {
    ObjHandle object;
};

enum class DocFlag : uint32_t { Modified = 0x1 };
using DocFlags = Flags<DocFlag>;

enum class Permission : uint32_t {
    Print = 0x04,
    Edit = 0x08,
    Copy = 0x10,
    EditNotes = 0x20,
    /// Fields may be filled in, though notes and fields may not be changed.
    FillForms = 0x100,
    Owner = 0x8000,
};
using Permissions = Flags<Permission>;

enum class SaveFlag : uint32_t {
    /// The document takes another file's name. What is cached about it should be read again afterwards.
    NewFile = 0x4,
    /// The document keeps its own file, and stays modified if it is.
    Copy = 0x8,
};
struct SaveParams {
    uint32_t size = sizeof(SaveParams);
    Flags<SaveFlag> flags;
    std::string_view path;
};

/// The position after a page's last annotation.
inline constexpr int32_t kAfterLastAnnot = -2;

/// The byte encodings, as the host and the tools table number them.
enum class EncodingId : int32_t { Western = 0x00, ShiftJis = 0x80, PdfDoc = 0xFF };

/// Answers false to stop the enumeration.
using NameTreeEnumProc = bool (*)(ObjHandle key, ObjHandle value, void* client);

#define TABLE DocModelTable
#define TABLE_NAME "Quenby"
#define TABLE_VERSION 0x40005
#define TABLE_OPS "sdk/ops/document.def"
#include "sdk/declare_table.inc"

}  // namespace folivo
