// The tools table, "Gavrik": an optional sibling.
#pragma once

#include <span>

#include "sdk/document.h"

namespace folivo {

/// In thousandths of the font size.
struct FontMetrics {
    /// The vertical extent of the glyphs.
    int32_t top = 0, bottom = 0;
    /// Negative below the baseline.
    int16_t descent = 0;
    /// By byte code: PDFDocEncoding for a standard Latin font, else the font's own encoding.
    int16_t widths[256] = {};
};

enum class ConvertStatus : int32_t { Done = 0, NoSuchCharacter = 1, DestinationTooSmall = 2 };

struct Converted {
    ConvertStatus status = ConvertStatus::Done;
    /// The bytes that the whole result takes.
    size_t size = 0;
};

#define TABLE ToolsTable
#define TABLE_NAME "Gavrik"
#define TABLE_VERSION 0x40005
#define TABLE_OPS "sdk/ops/tools.def"
#include "sdk/declare_table.inc"

}  // namespace folivo
