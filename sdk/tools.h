// The tools table, "Gavrik": an optional sibling.
#pragma once

#include <span>

#include "sdk/document.h"
#include "sdk/host_text.h"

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

/// A glyph of a font of the system, for a character that a face's own font lacks.
struct FallbackGlyph {
    /// The font, counted from 0; -1 when no font that can be embedded draws the character.
    int32_t font = -1;
    uint32_t glyph = 0;
    /// The advance, in thousandths of the font size.
    int32_t width = 0;
};

/// What a descriptor says of a fallback font, in thousandths of the font size.
struct FallbackFontInfo {
    /// Its PostScript name; empty for no such font.
    HostText name;
    int32_t ascent = 0, descent = 0, capHeight = 0, stemV = 0;
    /// Left, bottom, right, top.
    int32_t box[4] = {};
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
