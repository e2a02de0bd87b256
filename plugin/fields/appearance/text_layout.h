// Laying out the text of a field: one line, several lines, or the rows of a list. A text is UTF-16 with its mark,
// or PDFDocEncoding. `inset` is how far the border reaches into the box.
#pragma once

#include "plugin/fields/appearance/context.h"
#include "plugin/fields/appearance/line_breaking.h"
#include "sdk/forms_types.h"

namespace folivo::forms {

/// A text of any encoding as the layouts take it.
std::string AppearPdfText(const TextStr& text);

/// The text without its line feeds, so that carriage returns alone end lines.
TextStr WithoutLineFeeds(const TextStr& text);
/// The text with each line end a carriage return: a line feed alone ends a line too, and with one before it does not
/// end another.
TextStr LineEndsAsReturns(const TextStr& text);

/// The metrics of the state's font at its size.
FontState AppearGetFont(const AppearCtx& ctx, const TextState& state);

/// A PDF text as a font takes it: marked UTF-16 for a Japanese font, else in the codes of the font's encoding, where
/// a character that it cannot draw is a placeholder.
std::string AppearEncodeText(const FontState& font, std::string_view text);

/// Shows a text that AppearEncodeText prepared, in pieces of at most so many bytes, or of 31 characters in a Japanese
/// font; an empty text is one empty piece. A piece of a one-byte font that begins with the bytes of the UTF-16 mark
/// is shown a byte at first.
void AppearShowText(AppearCtx& ctx, const FontState& font, std::string_view text,
                    size_t bytes = std::string_view::npos);

/// The size at which a text fits the box less twice the inset on every side.
Fixed AppearFitToBox(const AppearCtx& ctx, Fixed inset, const TextState& state, std::string_view text,
                     SizeLimits limits = {}, bool multiline = false);

/// Opens a text object with the state's operators and its origin at `origin`, and notes the font as used.
void AppearTextBegin(AppearCtx& ctx, const TextState& state, FixedPoint origin);

/// One line, centred vertically and aligned by the quadding. An automatic size follows the height of the box.
/// Writes nothing for an empty text, a state that is not valid, or no fill colour.
void AppearTextLine(AppearCtx& ctx, Fixed inset, TextState state, std::string_view text);

enum class Wrap : bool { No, Yes };

/// As many lines as can be seen, from the top. An automatic size is fitted to the text and left in `state`.
/// Writes nothing for an empty text or a state that is not valid.
void AppearMultiline(AppearCtx& ctx, Wrap wrap, Fixed inset, TextState& state, std::string_view text,
                     SizeLimits limits);

/// Rows of text from the top of the box: first the highlights, then the rows, then End.
class AppearList {
public:
    /// An automatic size is 12.
    AppearList(AppearCtx& ctx, Fixed inset, const TextState& state);

    const FontState& font() const { return font_; }
    /// The number of rows that can be seen at least in part.
    int32_t visibleRows() const;

    /// Fills the background of a row, counting from 0. Does nothing once the text has begun.
    void HighlightRow(int32_t row, const ColorValue& color);
    /// Opens the text object, if it is not open.
    void BeginText();
    /// Adds a row that AppearEncodeText has prepared.
    void AddRow(std::string_view text);
    /// Closes the text object, if it is open.
    void End();

private:
    AppearCtx& ctx_;
    Fixed inset_;
    TextState state_;
    FontState font_;
    Fixed lastX_;
    bool begun_ = false;
};

}  // namespace folivo::forms
