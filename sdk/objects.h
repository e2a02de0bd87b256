// The object table, "Mirl".
#pragma once

#include "sdk/host_text.h"

namespace folivo {

enum class ObjType : int32_t { Null, Integer, Real, Boolean, Name, String, Dict, Array, Stream };

/// Whether an object is written in place or as a numbered object that others refer to.
enum class Storage : bool { Direct, Indirect };

enum class StreamMode : int32_t { Stored = 1, Decoded = 2 };

inline constexpr std::string_view kFdfHeader = "%FDF-1.2";

/// Answers false to stop the enumeration.
using ObjEnumProc = bool (*)(Atom key, ObjHandle value, void* client);

/// A number that is equal for two live objects exactly when ObjEqual holds: a key for sets and maps.
constexpr uint64_t ObjIdentity(ObjHandle object) { return uint64_t{object.owner} << 32 | object.id; }

#define TABLE ObjectTable
#define TABLE_NAME "Mirl"
#define TABLE_VERSION 0x40005
#define TABLE_OPS "sdk/ops/objects.def"
#include "sdk/declare_table.inc"

}  // namespace folivo
