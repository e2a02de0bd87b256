// What the codes of a one-byte font draw, and a text written in those codes.
#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <string>

#include "sdk/objects.h"

namespace folivo::forms {

/// Each code's character; U+0000 for a code that draws none.
using EncodingChars = std::array<char16_t, 256>;

/// The character that a glyph name stands for; U+0000 for a name without one.
char16_t GlyphNameChar(std::string_view name);
/// The standard name of a character's glyph, else one that spells it, as "uni0416".
std::string GlyphNameOf(char16_t c);

class FontEncoding;
using FontEncodingPtr = std::shared_ptr<const FontEncoding>;

class FontEncoding {
public:
    /// One made recently for the same characters is shared.
    static FontEncodingPtr Of(const EncodingChars& chars, bool symbolic = false);

    /// How a font lays out its codes: by its /Encoding, which names a base encoding or is a dictionary of one with
    /// /Differences by glyph name; else by the font's own, taken for any font but Symbol and ZapfDingbats as the
    /// standard Latin encoding. Without a dictionary, as in the font that the form's resources would get for it.
    static FontEncodingPtr Of(Atom baseFont, ObjHandle fontDict);
    static const FontEncodingPtr& DocEncoding();

    char16_t charOf(uint8_t code) const { return chars_[code]; }
    /// The lowest code that draws the character.
    std::optional<uint8_t> codeOf(char16_t c) const;
    /// The code that Encode gives a character that is drawn; in Symbol and ZapfDingbats also one that is typed.
    std::optional<uint8_t> drawingCode(char16_t c) const;
    /// What Encode gives a character that is not drawn: a bullet, a question mark, or nothing.
    std::optional<uint8_t> placeholderCode() const { return placeholder_; }
    /// Only the codes whose characters `other` draws too.
    FontEncodingPtr Within(const FontEncoding& other) const;

    /// The codes that draw a text. Controls pass as their own codes. A character that no code draws becomes a
    /// bullet, or a question mark, or goes where the font has neither; in Symbol and ZapfDingbats one that has a
    /// PDFDocEncoding byte that the font draws is that code, as the symbols are typed.
    std::string Encode(std::u16string_view text) const;

    bool operator==(const FontEncoding& other) const { return chars_ == other.chars_ && symbolic_ == other.symbolic_; }

private:
    FontEncoding(const EncodingChars& chars, bool symbolic);

    struct CharCode {
        char16_t c;
        uint8_t code;
        auto operator<=>(const CharCode&) const = default;
    };

    EncodingChars chars_;
    bool symbolic_;
    /// By character, then code.
    std::array<CharCode, 256> byChar_;
    /// The lowest code of each character below 256, -1 for none: most texts are of those, found in one step.
    std::array<int16_t, 256> latinCodes_;
    /// The characters from 256 on that a code draws: most of those that a text brings are not, and need no search.
    std::bitset<0x10000> beyondLatin_;
    /// What a character that no code draws becomes, found once: Encode asks for it at each such character.
    std::optional<uint8_t> placeholder_;
};

}  // namespace folivo::forms
