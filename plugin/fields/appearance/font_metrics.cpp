#include "plugin/fields/appearance/font_metrics.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <sstream>
#include <unordered_map>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/fields/appearance/face_glyphs.h"
#include "plugin/fields/appearance/fallback_font.h"
#include "plugin/fields/appearance/japanese_fonts.h"
#include "plugin/fields/appearance/resource_fonts.h"
#include "sdk/tools.h"

namespace folivo::forms {

struct GlyphRepertoire {
    struct Glyph {
        char16_t c;
        Fixed width;
        std::string name;
    };
    /// By character.
    std::vector<Glyph> glyphs;
    /// Whether the font draws no other glyph: a code whose character is not here draws none.
    bool whole = false;

    const Glyph* find(char16_t c) const {
        const auto found = std::ranges::lower_bound(glyphs, c, {}, &Glyph::c);
        return found != glyphs.end() && found->c == c ? &*found : nullptr;
    }
    void sort() {
        std::ranges::stable_sort(glyphs, {}, &Glyph::c);
        const auto [first, last] = std::ranges::unique(glyphs, {}, &Glyph::c);
        glyphs.erase(first, last);
    }
};

/// What drawOf() found, by character: those below 256, of most texts, in a table that finds them in one step.
class DrawsFound {
public:
    /// The place of the character's draw, and whether it was not found before.
    std::pair<CharDraw&, bool> place(char32_t c) {
        if (c < latin_.size()) {
            const bool added = !known_.test(c);
            known_.set(c);
            // What an earlier font drew, or a draw that failed half way, is not found again.
            if (added) latin_[c] = {};
            return {latin_[c], added};
        }
        const auto [found, added] = others_.try_emplace(c);
        return {found->second, added};
    }
    void clear() {
        known_.reset();
        others_.clear();
    }

private:
    std::array<CharDraw, 256> latin_{};
    std::bitset<256> known_;
    std::unordered_map<char32_t, CharDraw> others_;
};

struct FontState::Metrics {
    Atom baseFont;
    Fixed lineHeight, descent;
    /// By code of the encoding.
    std::array<Fixed, 256> widths;
    FontEncodingPtr encoding = FontEncoding::DocEncoding();
    /// The font's glyphs, which a copy of it may give codes to; null where they are not known.
    std::shared_ptr<const GlyphRepertoire> repertoire;
    /// What drawOf() found, which depends on the font alone.
    mutable DrawsFound draws;
};

namespace {

using MetricsPtr = std::shared_ptr<const FontState::Metrics>;

Fixed FromThousandths(int32_t value) { return SupFixedDiv(Fixed::FromInt(value), 1000_fx); }

/// The glyphs of a list of them, one to a line: name, width and character. Null where it names none.
std::shared_ptr<GlyphRepertoire> ReadGlyphs(std::string_view list) {
    std::shared_ptr<GlyphRepertoire> repertoire;
    std::istringstream lines{std::string{list}};
    std::string name, unicode;
    bool allKnown = true;
    for (int32_t width = 0; lines >> name >> width >> unicode;) {
        const auto c = static_cast<char32_t>(std::strtoul(unicode.c_str(), nullptr, 16));
        const char16_t drawn = c != 0 ? (c <= 0xFFFF ? static_cast<char16_t>(c) : u'\0') : GlyphNameChar(name);
        if (name.starts_with('.')) continue;
        if (drawn < 0x20) {
            allKnown = false;
            continue;
        }
        // A program without glyph names finds its glyphs by their characters.
        if (name == "-") name = GlyphNameOf(drawn);
        if (!repertoire) repertoire = std::make_shared<GlyphRepertoire>();
        repertoire->glyphs.push_back({drawn, FromThousandths(width), name});
    }
    // Only a program whose every glyph stands for a known character tells which codes draw nothing.
    if (repertoire) repertoire->whole = allKnown;
    return repertoire;
}

/// The glyphs of the program that the font embeds, read once for each font of a document; null where it embeds
/// none, or one that cannot be read or names no character.
std::shared_ptr<const GlyphRepertoire> ProgramRepertoire(ObjHandle fontDict) {
    const auto read = [&] {
        std::shared_ptr<GlyphRepertoire> repertoire = ReadGlyphs(ToolsFontProgramGlyphs(fontDict).view());
        if (repertoire) repertoire->sort();
        return std::shared_ptr<const GlyphRepertoire>{repertoire};
    };
    const std::shared_ptr<FaceFonts> fonts = FaceFontsOfDoc(ObjGetDoc(fontDict));
    if (!fonts) return read();
    const auto [known, added] = fonts->programs.try_emplace(ObjIdentity(fontDict));
    if (added) known->second = read();
    return known->second;
}

/// The glyphs of a standard Latin font: those of the codes of the encoding that the form gives it, and the rest of
/// its Latin letters.
std::shared_ptr<const GlyphRepertoire> StandardRepertoire(const FontState::Metrics& metrics) {
    auto repertoire = std::make_shared<GlyphRepertoire>();
    for (int code = 0x20; code < 256; ++code) {
        if (const char16_t c = metrics.encoding->charOf(static_cast<uint8_t>(code))) {
            repertoire->glyphs.push_back({c, metrics.widths[code], GlyphNameOf(c)});
        }
    }
    if (const auto more = ReadGlyphs(ToolsStandardFontGlyphs(metrics.baseFont).view())) {
        repertoire->glyphs.insert(repertoire->glyphs.end(), more->glyphs.begin(), more->glyphs.end());
    }
    repertoire->sort();
    return repertoire;
}

/// A standard font whose program the form embeds holds what the program holds, which may be less than the standard font
/// has: the standard metrics with the program's glyphs, made once for each font of a document and standard metrics.
MetricsPtr WithOwnProgram(ObjHandle fontDict, const MetricsPtr& standard) {
    const auto make = [&] {
        auto own = std::make_shared<FontState::Metrics>(*standard);
        own->draws.clear();
        own->repertoire = ProgramRepertoire(fontDict);
        return MetricsPtr{std::move(own)};
    };
    const std::shared_ptr<FaceFonts> fonts = FaceFontsOfDoc(ObjGetDoc(fontDict));
    if (!fonts) return make();
    auto& [from, own] = fonts->embeddedStandard[ObjIdentity(fontDict)];
    if (from != standard) std::tie(from, own) = std::pair{standard, make()};
    return own;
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
    if (!FontIsStandardBase(baseFont) && FontDictIsEmbedded(fontDict))
        metrics->repertoire = ProgramRepertoire(fontDict);
    // A program whose dictionary gives no widths is measured by its own advances, where it names the glyphs.
    if (!ownWidths && metrics->repertoire) {
        metrics->encoding = FontEncoding::Of(baseFont, fontDict);
        for (size_t code = 0; code < metrics->widths.size(); ++code) {
            const char16_t c = metrics->encoding->charOf(static_cast<uint8_t>(code));
            if (const GlyphRepertoire::Glyph* glyph = c ? metrics->repertoire->find(c) : nullptr)
                metrics->widths[code] = glyph->width;
        }
    }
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

bool FontDictIsEmbedded(ObjHandle fontDict) {
    const ObjHandle descriptor = ObjDictFind(fontDict, key::FontDescriptor);
    return std::ranges::any_of(std::initializer_list<Atom>{key::FontFile, key::FontFile2, key::FontFile3},
                               [&](Atom program) { return !ObjIsNull(ObjDictFind(descriptor, program)); });
}

Fixed FontState::lineHeight() const { return SupFixedMul(metrics_->lineHeight, size_); }

Fixed FontState::descent() const { return SupFixedMul(metrics_->descent, size_); }

bool FontState::isDoubleByte() const { return FontIsDoubleByte(metrics_->baseFont); }

bool FontState::takesUnicode(std::string_view text) const { return StrIsMarked(text); }

CharDraw FontState::drawOf(char32_t c) const {
    const auto [draw, added] = metrics_->draws.place(c);
    if (!added) return draw;
    if (isDoubleByte()) {
        // The Japanese fonts draw Latin-1 and what the Japanese character set holds; a character that no font of
        // the system has either stays theirs, to show their missing glyph.
        const bool held = c <= 0xFF || (c <= 0xFFFF && EncodingHasChar(Encoding::ShiftJis, static_cast<char16_t>(c)));
        if (const CharDraw other = held ? CharDraw{} : drawWithoutOwnGlyph(c); other.way == CharDraw::Way::Fallback)
            return draw = other;
        const Fixed width =
            c <= 0xFFFF ? CJKGlyphWidth(static_cast<char16_t>(c), metrics_->baseFont == key::HeiseiKakuGoUcs2) : 1_fx;
        return draw = {.way = CharDraw::Way::Code, .width = width};
    }
    const FontEncoding& encoding = *metrics_->encoding;
    const auto code = c < 0x20     ? std::optional{static_cast<uint8_t>(c)}
                      : c > 0xFFFF ? std::nullopt
                                   : encoding.drawingCode(c);
    const GlyphRepertoire* repertoire = metrics_->repertoire.get();
    // A code of a program that lacks the glyph that the encoding names for it draws nothing.
    const bool lacking =
        code && c >= 0x20 && repertoire && repertoire->whole && !repertoire->find(static_cast<char16_t>(c));
    if (code && !lacking) return draw = {.way = CharDraw::Way::Code, .code = code, .width = metrics_->widths[*code]};
    if (const GlyphRepertoire::Glyph* glyph =
            repertoire && c <= 0xFFFF ? repertoire->find(static_cast<char16_t>(c)) : nullptr) {
        return draw = {.way = CharDraw::Way::NewCode, .width = glyph->width};
    }
    return draw = drawWithoutOwnGlyph(c);
}

CharDraw FontState::drawWithoutOwnGlyph(char32_t c) const {
    if (const FallbackGlyph fallback = FallbackFontsUsable() ? ToolsFallbackGlyph(c) : FallbackGlyph{};
        fallback.font >= 0) {
        return {.way = CharDraw::Way::Fallback,
                .fallbackFont = fallback.font,
                .glyph = fallback.glyph,
                .width = FromThousandths(fallback.width)};
    }
    const auto placeholder = metrics_->encoding->placeholderCode();
    return {.code = placeholder, .width = placeholder ? metrics_->widths[*placeholder] : 0_fx};
}

const FontEncoding& FontState::encoding() const { return *metrics_->encoding; }

std::string FontState::newGlyphName(char16_t c) const {
    const GlyphRepertoire* repertoire = metrics_->repertoire.get();
    const GlyphRepertoire::Glyph* glyph = repertoire ? repertoire->find(c) : nullptr;
    return glyph ? glyph->name : GlyphNameOf(c);
}

Glyph FontState::firstGlyph(std::string_view text, bool utf16) const {
    const auto first = static_cast<unsigned char>(text[0]);
    const auto second = static_cast<unsigned char>(text.size() > 1 ? text[1] : 0);
    if (utf16) {
        const auto unit = static_cast<char16_t>(first << 8 | second);
        const auto next =
            text.size() >= 4
                ? static_cast<char16_t>(static_cast<unsigned char>(text[2]) << 8 | static_cast<unsigned char>(text[3]))
                : u'\0';
        const std::optional<char32_t> pair = CharOfSurrogates(unit, next);
        return {unit, pair ? 4u : 2u, SupFixedMul(drawOf(pair.value_or(unit)).width, size_)};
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
        // The symbolic fonts have no glyphs beyond their codes.
        const bool symbolic = baseFont == key::Symbol || baseFont == key::ZapfDingbats;
        if (!symbolic && !FontIsDoubleByte(baseFont)) metrics->repertoire = StandardRepertoire(*metrics);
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
    return {FontDictIsEmbedded(fontDict) ? WithOwnProgram(fontDict, metrics) : std::move(metrics), size};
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
