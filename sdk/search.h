// The index-search table, "Vendrel": an optional sibling that searches full-text indexes.
#pragma once

#include "sdk/core.h"

namespace folivo {

using SearchIndexList = Handle<struct SearchIndexListTag>;
using SearchIndex = Handle<struct SearchIndexTag>;

/// What SearchIndexAdd may answer in place of null.
inline constexpr SearchIndex kBadSearchIndex{UINT64_MAX};

enum class SearchOption : uint32_t {
    Case = 0x01,
    Stem = 0x02,
    Soundex = 0x04,
    Thesaurus = 0x08,
    Proximity = 0x10,
    Refine = 0x20,
};

struct SearchOptions {
    /// The most documents that a query finds.
    uint16_t maxDocs = 100;
    Flags<SearchOption> options;
};

enum class SearchIndexFlag : uint32_t { Available = 0x1, Selected = 0x2 };
using SearchIndexFlags = Flags<SearchIndexFlag>;

#define TABLE SearchTable
#define TABLE_NAME "Vendrel"
#define TABLE_VERSION 0
#define TABLE_OPS "sdk/ops/search.def"
#include "sdk/declare_table.inc"

}  // namespace folivo
