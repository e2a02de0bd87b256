// Measuring text without a renderer, from the metrics that the tools table supplies.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "plugin/fields/appearance/font_encoding.h"
#include "sdk/types.h"

namespace folivo::forms {

/// One character of a text, as a font takes it.
struct Glyph {
    /// The code unit, or the first byte.
    char16_t code = 0;
    size_t bytes = 0;
    Fixed width;
};

/// How a face draws one character.
struct CharDraw {
    enum class Way : uint8_t {
        /// By a code of the font's encoding.
        Code,
        /// By a glyph of the font that its encoding has no code for, which a copy of the font gives one.
        NewCode,
        /// By a glyph of a fallback font of the system.
        Fallback,
        /// By the font's placeholder, where no font has the character.
        Placeholder,
    };
    Way way = Way::Placeholder;
    /// The code for Code, or the placeholder's; nothing where the font has no placeholder.
    std::optional<uint8_t> code;
    /// The fallback font and its glyph.
    int32_t fallbackFont = -1;
    uint32_t glyph = 0;
    /// At size 1.
    Fixed width;
};

/// The glyphs that a font holds, by character.
struct GlyphRepertoire;

/// A font's metrics at one size. Cheap to copy.
class FontState {
public:
    /// The metrics at size 1.
    struct Metrics;

    FontState(std::shared_ptr<const Metrics> metrics, Fixed size) : metrics_(std::move(metrics)), size_(size) {}

    /// The same font at another size.
    FontState at(Fixed size) const { return {metrics_, size}; }

    Fixed size() const { return size_; }
    /// The distance between baselines.
    Fixed lineHeight() const;
    /// Negative below the baseline.
    Fixed descent() const;
    /// Whether it is one of the two Japanese fonts.
    bool isDoubleByte() const;
    /// What its codes draw; only those that it has widths for.
    const FontEncoding& encoding() const;

    /// Whether a text for this font is in the characters themselves, marked UTF-16, rather than in its codes: for a
    /// Japanese font, or for another one a text that it draws in part with glyphs that its encoding lacks.
    bool takesUnicode(std::string_view text) const;
    /// How the character is drawn. A Japanese font draws by Code what its characters hold, with no byte code.
    CharDraw drawOf(char32_t c) const;
    /// How the character is drawn where the font's own glyph cannot be: by a fallback font, else the placeholder.
    CharDraw drawWithoutOwnGlyph(char32_t c) const;
    /// The name of the glyph that a copy of the font gives a new code, for a character that it draws so.
    std::string newGlyphName(char16_t c) const;

    /// The character with which `text` begins; `text` is not empty and has no mark. UTF-16 is measured as drawOf()
    /// draws it.
    Glyph firstGlyph(std::string_view text, bool utf16) const;

private:
    std::shared_ptr<const Metrics> metrics_;
    Fixed size_;
};

/// Whether the font brings a program of its own.
bool FontDictIsEmbedded(ObjHandle fontDict);

/// The metrics of a base font, by the codes of its dictionary's encoding. For one that is not standard they come from
/// its dictionary, when that is given. Raises kErrBadArgument without the tools table.
FontState AppearLoadFont(Atom baseFont, Fixed size, ObjHandle fontDict = {});

/// The advance of a text, without character and word spacing: bytes, or for a Japanese font marked UTF-16.
Fixed AppearStringWidth(const FontState& font, std::string_view text);

}  // namespace folivo::forms
