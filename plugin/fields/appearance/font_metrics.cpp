#include "plugin/fields/appearance/font_metrics.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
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
};

namespace {

using MetricsPtr = std::shared_ptr<const FontState::Metrics>;

Fixed FromThousandths(int32_t value) { return SupFixedDiv(Fixed::FromInt(value), 1000_fx); }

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

const FontEncoding& FontState::encoding() const { return *metrics_->encoding; }

Glyph FontState::firstGlyph(std::string_view text, bool utf16) const {
    const auto first = static_cast<unsigned char>(text[0]);
    const auto second = static_cast<unsigned char>(text.size() > 1 ? text[1] : 0);
    if (utf16) {
        const auto unit = static_cast<char16_t>(first << 8 | second);
        return {unit, 2, SupFixedMul(CJKGlyphWidth(unit, metrics_->baseFont == key::HeiseiKakuGoUcs2), size_)};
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
        MetricsPtr metrics = FetchMetrics(baseFont, {});
        encodings.emplace_back(metrics->encoding, std::move(metrics));
    }
    if (FontIsDoubleByte(baseFont)) return {encodings.front().second, size};
    const FontEncodingPtr encoding = FontEncoding::Of(baseFont, fontDict);
    const auto known = std::ranges::find_if(encodings, [&](const auto& entry) { return *entry.first == *encoding; });
    if (known != encodings.end()) return {known->second, size};
    if (encodings.size() == kKept) encodings.erase(encodings.begin() + 1);
    return {encodings.emplace_back(encoding, InEncoding(encodings.front().second, *encoding)).second, size};
}

Fixed AppearStringWidth(const FontState& font, std::string_view text) {
    const bool utf16 = font.isDoubleByte() && StrIsMarked(text);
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
