// Breaking text into lines, and finding the font size at which it fits.
#pragma once

#include <optional>
#include <string>

#include "plugin/fields/appearance/font_metrics.h"

namespace folivo::forms {

/// Takes a text apart line by line: by words, or, when it holds a character above U+00FF, by characters under the
/// Japanese rules. CR and LF each end a line. The first character of a line is placed however wide it is.
class LineBreaker {
public:
    struct Line {
        /// Without a mark.
        std::string_view bytes;
        Fixed width;
    };

    /// `text`, bytes or for a Japanese font marked UTF-16, must outlive the breaker. Without a width only CR and LF end
    /// a line.
    LineBreaker(FontState font, std::optional<Fixed> width, std::string_view text);

    bool done() const { return position_ >= text_.size(); }
    /// The next line; not to be asked when done.
    Line next();
    /// Whether the text goes on after the last line with no white space before it.
    bool brokeWord() const;

private:
    Glyph glyphAt(size_t position) const { return font_.firstGlyph(text_.substr(position), utf16_); }
    void applyJapaneseRules(size_t start, bool forced, Line& line);

    FontState font_;
    std::optional<Fixed> width_;
    bool utf16_;
    std::string_view text_;
    /// UTF-16 text with a character beyond Latin-1 keeps the Japanese rules for the ends of lines, in any font.
    bool japaneseRules_ = false;
    /// A Japanese font breaks it after any character.
    bool byCharacters_ = false;
    size_t position_ = 0;
};

/// The number of lines; nothing when a character is wider than `width` or, unless the host is Japanese, when a word is.
std::optional<int32_t> AppearCountLines(const FontState& font, Fixed width, std::string_view text);

/// The range of an automatic font size.
struct SizeLimits {
    Fixed smallest = 4_fx;
    Fixed largest = 144_fx;
};

/// Where a text is to fit.
struct TextRoom {
    Fixed width, height;
    bool multiline = false;
};

/// The largest size, to a sixteenth of a point, at which the text fits. The font's own size is of no account.
Fixed AppearFitFontSize(const FontState& font, TextRoom room, SizeLimits limits, std::string_view text);

/// Nine tenths of the size at which one line is `height` high, within the default limits.
Fixed AppearAutoFontSize(const FontState& font, Fixed height);

}  // namespace folivo::forms
