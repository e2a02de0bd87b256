// The signature table, "Ombrel": an optional sibling that signs and verifies.
#pragma once

#include "sdk/document.h"
#include "sdk/input.h"

namespace folivo {

#define TABLE SignatureTable
#define TABLE_NAME "Ombrel"
#define TABLE_VERSION 1
#define TABLE_OPS "sdk/ops/signature.def"
#include "sdk/declare_table.inc"

}  // namespace folivo
