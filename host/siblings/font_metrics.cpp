/*
 * Answers two questions about a font by its exact base name: its metrics and its list of glyphs. A
 * name in the metrics table gets that entry as it stands, and the font's dictionary is not read.
 * For other names a copy of the first entry is overwritten in two steps, widths and then vertical
 * extent, and what the dictionary leaves out keeps its starting value.
 */
#include <algorithm>

#include "host/siblings/tools.h"

namespace folivo::host {
namespace {

struct StandardFont {
    std::string_view name;
    FontMetrics metrics;
};

/// Helvetica first: a font that is none of these starts from its metrics, and then takes what its own dictionary says.
constexpr StandardFont kStandardFonts[] = {
#include "host/siblings/standard_fonts.inc"
};

struct StandardGlyphs {
    std::string_view name;
    /// Name, width and character of each glyph.
    std::string_view glyphs;
};

constexpr StandardGlyphs kStandardGlyphs[] = {
#include "host/siblings/standard_glyphs.inc"
};

// None for what is not a number. The upper end is capped before the cast: a value that rounds to
// 32768 becomes 32767 and does not wrap to a negative one.
std::optional<int16_t> ThousandthsOf(ObjHandle number) {
    const std::optional<Fixed> value = NumberOf(number);
    return value ? std::optional{static_cast<int16_t>(std::min(value->Round(), INT16_MAX))} : std::nullopt;
}

void ReadWidths(ObjHandle font, ObjHandle descriptor, FontMetrics& metrics) {
    const std::vector<ObjHandle> widths = ElementsOf(Lookup(font, "Widths"_name));
    // Without a list the starting widths stay, and MissingWidth is not applied either.
    if (widths.empty()) return;
    const int first = ThousandthsOf(Lookup(font, "FirstChar"_name)).value_or(0);
    const int16_t missing = ThousandthsOf(Lookup(descriptor, "MissingWidth"_name)).value_or(0);
    for (int code = 0; code < std::ssize(metrics.widths); ++code) {
        // With FirstChar 32 and three widths, codes 32 to 34 take entries 0 to 2, and the other
        // codes take the missing width.
        const bool listed = code >= first && code - first < std::ssize(widths);
        metrics.widths[code] = listed ? ThousandthsOf(widths[code - first]).value_or(missing) : missing;
    }
}

void ReadExtent(ObjHandle descriptor, FontMetrics& metrics) {
    const auto ascent = ThousandthsOf(Lookup(descriptor, "Ascent"_name));
    // Some producers write the descent without its sign.
    if (const auto descent = ThousandthsOf(Lookup(descriptor, "Descent"_name))) metrics.descent = -std::abs(*descent);
    // A box without height is passed over. The descent has to be settled before this, as the
    // branch below uses it for the bottom.
    if (const auto box = RectOf(Lookup(descriptor, "FontBBox"_name)); box && box->height() > 0_fx) {
        metrics.top = box->top.Round();
        metrics.bottom = box->bottom.Round();
    } else if (ascent > 0) {
        metrics.top = *ascent;
        metrics.bottom = metrics.descent;
    }
}

}  // namespace

FontMetrics ToolsFontGetMetrics(Atom baseFont, ObjHandle fontDict) {
    const auto standard = std::ranges::find(kStandardFonts, CoreAtomToString(baseFont), &StandardFont::name);
    if (standard != std::end(kStandardFonts)) return standard->metrics;

    FontMetrics metrics = kStandardFonts[0].metrics;
    const ObjHandle descriptor = Lookup(fontDict, "FontDescriptor"_name);
    ReadWidths(fontDict, descriptor, metrics);
    ReadExtent(descriptor, metrics);
    return metrics;
}

// Empty for a name that the table lacks; no other font stands in here.
HostText ToolsStandardFontGlyphs(Atom baseFont) {
    const auto standard = std::ranges::find(kStandardGlyphs, CoreAtomToString(baseFont), &StandardGlyphs::name);
    return HostText{standard != std::end(kStandardGlyphs) ? standard->glyphs : std::string_view{}};
}

}  // namespace folivo::host
