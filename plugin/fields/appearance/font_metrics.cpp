#include "plugin/fields/appearance/font_metrics.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/fields/appearance/fallback_font.h"
#include "plugin/fields/appearance/japanese_fonts.h"
#include "plugin/fields/appearance/resource_fonts.h"
#include "sdk/tools.h"

namespace folivo::forms {

struct FontState::Metrics {
    Atom baseFont;
    Fixed lineHeight, descent;
    /// By code of the encoding.
    std::array<Fixed, 256> widths;
    FontEncodingPtr encoding = FontEncoding::DocEncoding();
    /// The font's glyphs that a copy of it may give codes to, by the codes of their encoding; null for none. Those of
    /// a standard font, which live as long as the plug-in.
    const Metrics* whole = nullptr;
    /// What drawOf() found, which depends on the font alone.
    mutable std::unordered_map<char32_t, CharDraw> draws;
};

namespace {

using MetricsPtr = std::shared_ptr<const FontState::Metrics>;

Fixed FromThousandths(int32_t value) { return SupFixedDiv(Fixed::FromInt(value), 1000_fx); }

/// Whether the font brings a program of its own.
bool FontDictIsEmbedded(ObjHandle fontDict) {
    const ObjHandle descriptor = ObjDictFind(fontDict, key::FontDescriptor);
    return std::ranges::any_of(std::initializer_list<Atom>{key::FontFile, key::FontFile2, key::FontFile3},
                               [&](Atom program) { return !ObjIsNull(ObjDictFind(descriptor, program)); });
}

MetricsPtr FetchMetrics(Atom baseFont, ObjHandle fontDict) {
    if (!ToolsTable::IsPresent()) TableRequest<ToolsTable>();
    const FontMetrics source = ToolsFontGetMetrics(FontIsDoubleByte(baseFont) ? key::Helvetica : baseFont, fontDict);
    auto metrics = std::make_shared<FontState::Metrics>();
    metrics->baseFont = baseFont;
    metrics->lineHeight = FromThousandths(source.top - source.bottom);
    metrics->descent = FromThousandths(source.descent);
    std::ranges::transform(source.widths, metrics->widths.begin(), FromThousandths);
    // A standard font's widths come by the codes of the font that the form would get for it, and those of a font
    // without widths of its own are Helvetica's in those codes.
    const bool ownWidths =
        !FontIsStandardBase(baseFont) && ObjGetType(ObjDictFind(fontDict, key::Widths)) == ObjType::Array;
    metrics->encoding = ownWidths ? FontEncoding::Of(baseFont, fontDict)
                                  : FontEncoding::Of(FontIsStandardBase(baseFont) ? baseFont : key::Helvetica, {});
    return metrics;
}

/// The metrics by the codes of the encoding, of which only the characters that they have widths for count.
MetricsPtr InEncoding(MetricsPtr metrics, const FontEncoding& encoding) {
    if (*metrics->encoding == encoding) return metrics;
    auto drawn = std::make_shared<FontState::Metrics>(*metrics);
    drawn->draws.clear();
    drawn->encoding = encoding.Within(*metrics->encoding);
    for (size_t code = 0; code < drawn->widths.size(); ++code) {
        const auto measured = metrics->encoding->codeOf(drawn->encoding->charOf(static_cast<uint8_t>(code)));
        drawn->widths[code] = measured ? metrics->widths[*measured] : 0_fx;
    }
    return drawn;
}

}  // namespace

Fixed FontState::lineHeight() const { return SupFixedMul(metrics_->lineHeight, size_); }

Fixed FontState::descent() const { return SupFixedMul(metrics_->descent, size_); }

bool FontState::isDoubleByte() const { return FontIsDoubleByte(metrics_->baseFont); }

bool FontState::takesUnicode(std::string_view text) const { return StrIsMarked(text); }

CharDraw FontState::drawOf(char32_t c) const {
    const auto [known, added] = metrics_->draws.try_emplace(c);
    if (!added) return known->second;
    CharDraw& draw = known->second;
    const FontEncoding& encoding = *metrics_->encoding;
    const auto code = c < 0x20     ? std::optional{static_cast<uint8_t>(c)}
                      : c > 0xFFFF ? std::nullopt
                                   : encoding.drawingCode(c);
    if (code) return draw = {.way = CharDraw::Way::Code, .code = code, .width = metrics_->widths[*code]};
    if (const Metrics* whole = metrics_->whole; whole && c <= 0xFFFF) {
        if (const auto wholeCode = whole->encoding->codeOf(static_cast<char16_t>(c))) {
            return draw = {.way = CharDraw::Way::NewCode, .width = whole->widths[*wholeCode]};
        }
    }
    if (const FallbackGlyph fallback = FallbackFontsUsable() ? ToolsFallbackGlyph(c) : FallbackGlyph{};
        fallback.font >= 0) {
        return draw = {.way = CharDraw::Way::Fallback,
                       .fallbackFont = fallback.font,
                       .glyph = fallback.glyph,
                       .width = FromThousandths(fallback.width)};
    }
    const auto placeholder = encoding.placeholderCode();
    return draw = {.code = placeholder, .width = placeholder ? metrics_->widths[*placeholder] : 0_fx};
}

const FontEncoding& FontState::encoding() const { return *metrics_->encoding; }

Glyph FontState::firstGlyph(std::string_view text, bool utf16) const {
    const auto first = static_cast<unsigned char>(text[0]);
    const auto second = static_cast<unsigned char>(text.size() > 1 ? text[1] : 0);
    if (utf16 && isDoubleByte()) {
        const auto unit = static_cast<char16_t>(first << 8 | second);
        return {unit, 2, SupFixedMul(CJKGlyphWidth(unit, metrics_->baseFont == key::HeiseiKakuGoUcs2), size_)};
    }
    if (utf16) {
        const auto unit = static_cast<char16_t>(first << 8 | second);
        const bool pair =
            unit >= 0xD800 && unit < 0xDC00 && text.size() >= 4 && (static_cast<unsigned char>(text[2]) & 0xFC) == 0xDC;
        const char32_t c = pair ? 0x10000 + ((unit & 0x3FF) << 10 | (static_cast<unsigned char>(text[2]) & 3) << 8 |
                                             static_cast<unsigned char>(text[3]))
                                : unit;
        return {unit, pair ? 4u : 2u, SupFixedMul(drawOf(c).width, size_)};
    }
    if (isDoubleByte()) return {first, IsShiftJisPair(first, second) ? 2u : 1u, size_};
    return {first, 1, SupFixedMul(metrics_->widths[first], size_)};
}

FontState AppearLoadFont(Atom baseFont, Fixed size, ObjHandle fontDict) {
    // Any other font's metrics belong to a document, which may change them or close.
    if (!FontIsStandardBase(baseFont)) {
        return {InEncoding(FetchMetrics(baseFont, fontDict), *FontEncoding::Of(baseFont, fontDict)), size};
    }
    // Each standard font in its own encoding first, then in those that it has been asked for lately.
    constexpr size_t kKept = 8;
    static std::unordered_map<Atom, std::vector<std::pair<FontEncodingPtr, MetricsPtr>>> standardFonts;
    auto& encodings = standardFonts[baseFont];
    if (encodings.empty()) {
        auto metrics = std::const_pointer_cast<FontState::Metrics>(FetchMetrics(baseFont, {}));
        // Every glyph of a standard Latin font has a code in the encoding that the form gives it.
        const bool symbolic = baseFont == key::Symbol || baseFont == key::ZapfDingbats;
        if (!symbolic && !FontIsDoubleByte(baseFont)) metrics->whole = metrics.get();
        encodings.emplace_back(metrics->encoding, std::move(metrics));
    }
    if (FontIsDoubleByte(baseFont)) return {encodings.front().second, size};
    const FontEncodingPtr encoding = FontEncoding::Of(baseFont, fontDict);
    const auto known = std::ranges::find_if(encodings, [&](const auto& entry) { return *entry.first == *encoding; });
    MetricsPtr metrics = known != encodings.end() ? known->second : nullptr;
    if (!metrics) {
        if (encodings.size() == kKept) encodings.erase(encodings.begin() + 1);
        metrics = encodings.emplace_back(encoding, InEncoding(encodings.front().second, *encoding)).second;
    }
    // A font program of the form's own may lack what the standard font has.
    if (metrics->whole && FontDictIsEmbedded(fontDict)) {
        auto own = std::make_shared<FontState::Metrics>(*metrics);
        own->draws.clear();
        own->whole = nullptr;
        metrics = std::move(own);
    }
    return {std::move(metrics), size};
}

Fixed AppearStringWidth(const FontState& font, std::string_view text) {
    const bool utf16 = font.takesUnicode(text);
    text = StrTerminated(text).substr(utf16 ? kUtf16Mark.size() : 0);
    Fixed width;
    while (text.size() >= (utf16 ? 2 : 1)) {
        const Glyph glyph = font.firstGlyph(text, utf16);
        width += glyph.width;
        text.remove_prefix(glyph.bytes);
    }
    return width;
}

}  // namespace folivo::forms
