// The host's side of the core and support tables. Inside the host an operation's name means the function itself.
#pragma once

#include "sdk/host_text.h"

namespace folivo::host {

#define TABLE_OPS "sdk/ops/core.def"
#define TABLE_VISIT VisitCoreTable
#include "sdk/serve_table.inc"

#define TABLE_OPS "sdk/ops/support.def"
#define TABLE_VISIT VisitSupportTable
#include "sdk/serve_table.inc"

/// The number of fewest decimals that reads back as `value`, or failing that the nearest of `places` decimals.
double FixedToShortestDecimal(Fixed value, int32_t places = INT32_MAX);

/// Where the table of atoms stands: how many there are, and where the next one's text goes.
struct AtomsMark {
    size_t count, blocks;
    char* next;
    size_t free;
};
AtomsMark AtomsNow();
/// Forgets the atoms made since `mark`, and frees what their texts took: their names are new again, and may come
/// back with other numbers. Only for a process that knows that nothing has kept one of them, as the fuzz engines do
/// between inputs, so that each input starts with the table as the one before it did.
void AtomsForgetSince(const AtomsMark& mark);

/// A stream that takes over `bytes`.
Stream StreamFromString(std::string bytes);
/// What is left of a stream.
std::string StreamReadAll(Stream stream);

}  // namespace folivo::host
