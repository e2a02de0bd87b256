/*
 * Maps between the one-byte codes of a font, the characters they draw and the names of their
 * glyphs. An encoding starts from a table of 256 characters, either the font's own or a named one,
 * to which the font dictionary's differences are applied by glyph name. FontEncoding::Of shares
 * one object among equal tables, and the constructor prepares the reverse search that codeOf,
 * drawingCode and Encode use. In a table, character 0 means that the code draws nothing. The glyph
 * name lists are built from DocEncoding on first use, so DocEncoding must not depend on them.
 */
#include "plugin/fields/appearance/font_encoding.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/fields/appearance/resource_fonts.h"

namespace folivo::forms {
namespace {

// Stands before the include because the tables there are made of it.
struct GlyphChar {
    std::string_view name;
    char16_t c;
};

#include "plugin/fields/appearance/font_encodings.inc"

constexpr char16_t kBullet = u'\u2022';

/// Whether a character is drawn at all, rather than being a control.
constexpr bool IsDrawn(char16_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

// Owns its name, unlike GlyphChar. The lookup in GlyphNameChar keeps views of these strings, so
// the static list must not change once built.
struct NamedGlyph {
    std::string name;
    char16_t c;
};

/// The glyph names of the form's own Latin fonts, by name.
const std::vector<NamedGlyph>& DocEncodingGlyphs() {
    static const std::vector<NamedGlyph> glyphs = [] {
        std::vector<NamedGlyph> found;
        ForEachDocEncodingGlyph([&](uint8_t code, const std::string& glyph) {
            if (const char16_t c = FontEncoding::DocEncoding()->charOf(code)) found.push_back({glyph, c});
        });
        // Where one character has several names here, this order also decides which of them
        // GlyphNameOf meets first.
        std::ranges::sort(found, {}, &NamedGlyph::name);
        return found;
    }();
    return glyphs;
}

/// A name that spells out its character: "uni20AC", or "u20AC".
char16_t SpelledChar(std::string_view name) {
    const size_t digits = name.starts_with("uni") ? 3 : name.starts_with('u') ? 1 : 0;
    // Four to six digits must follow the prefix, so "union" with its two letters is turned away
    // before parsing.
    if (digits == 0 || name.size() - digits < 4 || name.size() - digits > 6) return u'\0';
    uint32_t value = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + digits, end, value, 16);
    // "uni" takes exactly four digits, "u" up to six. "u1F600" parses whole but exceeds one UTF-16
    // unit and gives 0, as do surrogates.
    const bool whole = error == std::errc{} && stop == end && (digits == 1 || name.size() == 7);
    return whole && value <= 0xFFFF && !(value >= 0xD800 && value < 0xE000) ? static_cast<char16_t>(value) : u'\0';
}

// Null for a name not listed, or for none; the caller then stays with the font's own table.
const EncodingChars* NamedEncoding(Atom name) {
    if (name == key::StandardEncoding) return &kStandardChars;
    if (name == key::WinAnsiEncoding) return &kWinAnsiChars;
    if (name == key::MacRomanEncoding) return &kMacRomanChars;
    return nullptr;
}

// A number sets the code and each name after it takes the next one: [65 /B /C 97 /a] gives 65 to
// B, 66 to C and 97 to a. A name that is not known clears its code instead of leaving the base
// character there. Codes outside the table are skipped but still counted.
void ApplyDifferences(ObjHandle differences, EncodingChars& chars) {
    int32_t code = 0;
    for (const ObjHandle entry : ObjElements(differences)) {
        if (ObjGetType(entry) == ObjType::Integer) {
            code = ObjGetInteger(entry);
        } else if (ObjIsName(entry)) {
            if (code >= 0 && code < std::ssize(chars)) chars[code] = GlyphNameChar(CoreAtomToString(ObjGetName(entry)));
            ++code;
        }
    }
}

}  // namespace

char16_t GlyphNameChar(std::string_view name) {
    // The names of the form's own fonts first, then the standard ones: each font's differences are read by name.
    static const std::unordered_map<std::string_view, char16_t> byName = [] {
        std::unordered_map<std::string_view, char16_t> names;
        // try_emplace keeps the first entry of a name, which is what gives the form's names
        // precedence.
        for (const NamedGlyph& glyph : DocEncodingGlyphs()) names.try_emplace(glyph.name, glyph.c);
        for (const GlyphChar& glyph : kGlyphChars) names.try_emplace(glyph.name, glyph.c);
        return names;
    }();
    if (const auto found = byName.find(name); found != byName.end() && found->second) return found->second;
    return SpelledChar(name);
}

std::string GlyphNameOf(char16_t c) {
    // The names of the form's own fonts first, which their glyphs are known by.
    static const std::vector<NamedGlyph> byChar = [] {
        std::vector<NamedGlyph> names = DocEncodingGlyphs();
        for (const GlyphChar& glyph : kGlyphChars) names.push_back({std::string{glyph.name}, glyph.c});
        // The sort must be stable: it keeps the form's names ahead of the standard ones for the
        // same character.
        std::ranges::stable_sort(names, {}, &NamedGlyph::c);
        return names;
    }();
    for (auto found = std::ranges::lower_bound(byChar, c, {}, &NamedGlyph::c); found != byChar.end() && found->c == c;
         ++found) {
        // Names such as .notdef do not identify a character and are passed over.
        if (!found->name.starts_with('.')) return found->name;
    }
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string spelled = "uni";
    // Four digits, highest first: U+0416 becomes uni0416, a spelling that SpelledChar can read
    // back.
    for (const int shift : {12, 8, 4, 0}) spelled += kDigits[c >> shift & 0xF];
    return spelled;
}

FontEncoding::FontEncoding(const EncodingChars& chars, bool symbolic) : chars_(chars), symbolic_(symbolic) {
    // Sorted by character and then code, which the binary search in codeOf relies on. Codes
    // without a character sort to the front as 0, and codeOf refuses 0 before it looks.
    for (size_t code = 0; code < chars_.size(); ++code) byChar_[code] = {chars_[code], static_cast<uint8_t>(code)};
    std::ranges::sort(byChar_);
    latinCodes_.fill(-1);
    // Downwards, so that of two codes for one character the lower is left, as the search below finds it.
    for (auto entry = byChar_.rbegin(); entry != byChar_.rend(); ++entry) {
        if (entry->c < latinCodes_.size()) {
            latinCodes_[entry->c] = entry->code;
        } else {
            beyondLatin_.set(entry->c);
        }
    }
    // Stays empty when the font has neither a bullet nor a question mark; Encode then drops what
    // it cannot draw.
    placeholder_ = codeOf(kBullet);
    if (!placeholder_) placeholder_ = codeOf(u'?');
}

FontEncodingPtr FontEncoding::Of(const EncodingChars& chars, bool symbolic) {
    // A few fonts serve most forms; a file that brings a thousand encodings must not keep them all.
    constexpr size_t kKept = 32;
    static std::deque<FontEncodingPtr> recent;
    const auto same = [&](const FontEncodingPtr& made) { return made->chars_ == chars && made->symbolic_ == symbolic; };
    if (const auto found = std::ranges::find_if(recent, same); found != recent.end()) return *found;
    // The one made first goes, however often it was used; whoever still holds it keeps it alive.
    if (recent.size() == kKept) recent.pop_front();
    return recent.emplace_back(new FontEncoding{chars, symbolic});
}

// /Encoding may be a name or a dictionary with a base and differences. A named table replaces even
// the own table of Symbol or ZapfDingbats, yet the font still counts as symbolic, which matters to
// drawingCode.
FontEncodingPtr FontEncoding::Of(Atom baseFont, ObjHandle fontDict) {
    const bool symbolic = baseFont == key::Symbol || baseFont == key::ZapfDingbats;
    const EncodingChars& own = baseFont == key::Symbol         ? kSymbolChars
                               : baseFont == key::ZapfDingbats ? kDingbatsChars
                                                               : kStandardChars;
    if (!ObjIsDict(fontDict)) return symbolic ? Of(own, true) : DocEncoding();

    const ObjHandle encoding = ObjDictFind(fontDict, key::Encoding);
    const Atom base = ObjIsName(encoding) ? ObjNameOf(encoding) : ObjDictGetName(encoding, key::BaseEncoding);
    const EncodingChars* named = NamedEncoding(base);
    EncodingChars chars = named ? *named : own;
    if (ObjIsDict(encoding)) ApplyDifferences(ObjDictFind(encoding, key::Differences), chars);
    return Of(chars, symbolic);
}

const FontEncodingPtr& FontEncoding::DocEncoding() {
    static const FontEncodingPtr encoding = [] {
        // Byte 0 stays in the string so that places in the decoded text equal codes; this needs
        // one UTF-16 unit for each byte.
        std::string bytes(256, '\0');
        for (size_t code = 1; code < bytes.size(); ++code) bytes[code] = static_cast<char>(code);
        const std::u16string decoded = TextStrToUtf16({bytes, Encoding::PdfDoc});
        EncodingChars chars{};
        for (size_t code = 0; code < chars.size() && code < decoded.size(); ++code) {
            // PDFDocEncoding leaves this code without a character; the byte would read as a soft hyphen.
            if (IsDrawn(decoded[code]) && decoded[code] != u'\u00AD') chars[code] = decoded[code];
        }
        return Of(chars);
    }();
    return encoding;
}

std::optional<uint8_t> FontEncoding::codeOf(char16_t c) const {
    if (c == 0) return std::nullopt;
    if (c < latinCodes_.size()) {
        return latinCodes_[c] < 0 ? std::nullopt : std::optional{static_cast<uint8_t>(latinCodes_[c])};
    }
    // A quick test that spares the binary search for characters that no code draws.
    if (!beyondLatin_.test(c)) return std::nullopt;
    // Code 0 in the key makes the search land on the lowest code of the character, in agreement
    // with latinCodes_.
    const auto found = std::ranges::lower_bound(byChar_, CharCode{c, 0});
    return found == byChar_.end() || found->c != c ? std::nullopt : std::optional{found->code};
}

// Keeps each code whose character the other encoding can also draw, under whatever code it has
// there; the rest become empty.
FontEncodingPtr FontEncoding::Within(const FontEncoding& other) const {
    EncodingChars kept = chars_;
    for (char16_t& c : kept) {
        if (!other.codeOf(c)) c = 0;
    }
    return Of(kept, symbolic_);
}

std::optional<uint8_t> FontEncoding::drawingCode(char16_t c) const {
    const auto code = codeOf(c);
    if (code || !symbolic_) return code;
    // A symbolic font is typed by key: "a" is no character of Symbol, but its code 0x61 draws an
    // alpha there, so that code is used. A code that draws nothing is not.
    const auto typed = DocEncoding()->codeOf(c);
    return typed && charOf(*typed) ? typed : std::nullopt;
}

std::string FontEncoding::Encode(std::u16string_view text) const {
    std::string codes;
    for (size_t at = 0; at < text.size(); ++at) {
        const char16_t c = text[at];
        // Control characters such as line breaks pass through as their own byte without asking the
        // font.
        std::optional<uint8_t> code = c < 0x20 ? std::optional{static_cast<uint8_t>(c)} : drawingCode(c);
        if (!code) {
            code = placeholder_;
            // A character beyond the first plane is one placeholder, not two.
            if (at + 1 < text.size() && CharOfSurrogates(c, text[at + 1])) ++at;
        }
        // Code 0 is never written, so a null character in the text vanishes. With a bullet as
        // placeholder, "A", U+1F600 and "B" give three codes.
        if (code && *code != 0) codes += static_cast<char>(*code);
    }
    return codes;
}

}  // namespace folivo::forms
