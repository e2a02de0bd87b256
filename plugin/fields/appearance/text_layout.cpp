/*
 * Turns the text of a field into content stream operators, written to the AppearCtx. A text is
 * first put into the codes of its font, then measured and placed, and shown between BT and ET. A
 * single line does all this in one call, while several lines go through AppearList, which
 * remembers where the last row began and whether the text object is open. Text must be encoded
 * before it is measured or shown, and AppearTextBegin must come before showing, since it notes the
 * font in the context.
 */
#include "plugin/fields/appearance/text_layout.h"

#include <algorithm>

#include "plugin/core/base/geometry.h"
#include "plugin/core/base/text.h"
#include "plugin/fields/appearance/emitter.h"
#include "plugin/fields/appearance/face_glyphs.h"
#include "plugin/fields/appearance/resource_fonts.h"
#include "plugin/fields/appearance/text_state.h"

namespace folivo::forms {
namespace {

constexpr Fixed kFallbackSize = 12_fx;
constexpr size_t kBytesPerShow = 64;
// An even number, so that no two-byte unit is split: 31 units, which come to 64 bytes with the
// two-byte mark.
constexpr size_t kUtf16BytesPerShow = 62;

Fixed OrFallback(Fixed size) { return size == 0_fx ? kFallbackSize : size; }

TextState WithSize(TextState state) {
    state.fontSize = OrFallback(state.fontSize);
    return state;
}

/// Where a line of that width starts.
Fixed AlignedX(const FixedRect& box, Quadding quadding, Fixed width, Fixed leftMargin, Fixed rightMargin) {
    // In a box from 0 to 100, with a width of 40 and margins of 2 and 4, a centred line starts at
    // 30, a right-aligned one at 100 - 4 - 40 = 56, and any other at 2. Centring takes no account
    // of the margins.
    switch (quadding) {
        case Quadding::Centred: return (box.width() - width) / 2;
        case Quadding::Right: return box.right - rightMargin - width;
        default: return box.left + leftMargin;
    }
}

/// The mark of a text for a font: UTF-16 for a Japanese one, or for a text in characters.
std::string_view MarkOf(const FontState& font, std::string_view text) {
    return font.takesUnicode(text) ? kUtf16Mark : "";
}

/// Goes by code unit, so that a UTF-16 text loses no byte of another character. A line feed after a carriage return
/// goes; one alone becomes a carriage return, or goes too.
TextStr RewriteLineFeeds(const TextStr& text, bool loneAsReturn) {
    using namespace std::string_view_literals;
    const size_t unit = text.isUtf16() ? 2 : 1;
    const std::string_view bytes = text.bytes();
    // The sv suffix keeps the leading zero byte; as plain C strings the two-byte forms would end
    // at it and be empty.
    const std::string_view carriageReturn = unit == 2 ? "\0\r"sv : "\r"sv, lineFeed = unit == 2 ? "\0\n"sv : "\n"sv;
    std::string rewritten;
    size_t at = 0;
    for (; at + unit <= bytes.size(); at += unit) {
        // The text "a\r\nb\nc" becomes "a\rb\rc" with loneAsReturn and "a\rbc" without it.
        if (bytes.substr(at, unit) != lineFeed) {
            rewritten.append(bytes.substr(at, unit));
        } else if (loneAsReturn && (at == 0 || bytes.substr(at - unit, unit) != carriageReturn)) {
            rewritten.append(carriageReturn);
        }
    }
    // An odd last byte of a UTF-16 text is not a whole unit, so the loop leaves it and it is
    // copied as it is.
    return {rewritten.append(bytes.substr(at)), text.encoding()};
}

}  // namespace

std::string AppearPdfText(const TextStr& text) {
    if (text.empty()) return {};
    return std::string{text.isUtf16() ? text.bytes() : TextStrConvert(text, Encoding::PdfText).bytes()};
}

TextStr WithoutLineFeeds(const TextStr& text) { return RewriteLineFeeds(text, /*loneAsReturn=*/false); }

TextStr LineEndsAsReturns(const TextStr& text) { return RewriteLineFeeds(text, /*loneAsReturn=*/true); }

FontState AppearGetFont(const AppearCtx& ctx, const TextState& state) {
    return AppearLoadFont(state.baseFont, state.fontSize, AppearFontDict(ctx, {state.baseFont, state.fontResource}));
}

std::string AppearEncodeText(const FontState& font, std::string_view text) {
    const TextStr pdfText = TextStrNew(text, Encoding::PdfText);
    if (font.isDoubleByte()) return std::string{TextStrConvert(pdfText, Encoding::Utf16).bytes()};
    const std::u16string units = TextStrToUtf16(pdfText);
    std::string codes = font.encoding().Encode(units);
    // Codes that would read as the mark, or characters that the codes cannot draw, leave the text in characters.
    const bool drawn =
        std::ranges::all_of(units, [&](char16_t c) { return c < 0x20 || font.encoding().drawingCode(c); });
    // The mark is looked for anywhere, not just at the start, because a line broken off later
    // could begin with it and be taken for UTF-16.
    if (drawn && codes.find(kUtf16Mark) == codes.npos) return codes;
    return std::string{TextStrConvert(pdfText, Encoding::Utf16).bytes()};
}

void AppearShowText(AppearCtx& ctx, const FontState& font, std::string_view text, size_t bytes) {
    const bool characters = font.takesUnicode(text);
    // Runs need the font that AppearTextBegin notes in the context; without it the text is shown
    // in plain marked pieces.
    if (characters && ctx.font) return AppearShowRuns(ctx, font, text, bytes);
    const std::string_view mark = characters ? kUtf16Mark : "";
    // The mark comes off the whole text and is handed on for the pieces. The minimum matters for a
    // text shorter than the mark, where substr would throw. Marked text ignores the caller's
    // limit.
    AppearShowPieces(ctx, text.substr(std::min(mark.size(), text.size())), mark.empty() ? bytes : kUtf16BytesPerShow,
                     mark);
}

Fixed AppearFitToBox(const AppearCtx& ctx, Fixed inset, const TextState& state, std::string_view text,
                     SizeLimits limits, bool multiline) {
    // With an inset of 2, a box of 100 by 20 leaves 92 by 12.
    const FixedRect area = RectInset(ctx.box, inset * 2, inset * 2);
    const FontState font = AppearGetFont(ctx, state);
    return OrFallback(
        AppearFitFontSize(font, {area.width(), area.height(), multiline}, limits, AppearEncodeText(font, text)));
}

void AppearTextBegin(AppearCtx& ctx, const TextState& state, FixedPoint origin) {
    AppearEmit(ctx, "BT %c", TextStateWriteOps(state));
    // Sets an absolute position without scaling, from which the Td operators of later rows count.
    AppearEmit(ctx, "1 0 0 1 %f %f Tm", origin.x, origin.y);
    ctx.font = {state.baseFont, state.fontResource};
}

void AppearTextLine(AppearCtx& ctx, Fixed inset, TextState state, std::string_view text) {
    if (!TextStateIsValid(state) || text.empty() || ColorIsNone(state.fillColor)) return;
    FontState font = AppearGetFont(ctx, state);
    if (state.fontSize == 0_fx) {
        state.fontSize = AppearAutoFontSize(font, ctx.box.height() - inset);
        // The width and line height below come from the font, so it has to follow the new size.
        font = font.at(state.fontSize);
    }
    const std::string shown = AppearEncodeText(font, text);
    const Fixed x = AlignedX(ctx.box, state.quadding, AppearStringWidth(font, shown), inset * 2, inset * 2);
    // The descent is negative, so subtracting it lifts the baseline: a box 20 high with a line
    // height of 12 and a descent of -3 gives 4 + 3 = 7.
    AppearTextBegin(ctx, state, {x, (ctx.box.height() - font.lineHeight()) / 2 - font.descent()});
    AppearShowText(ctx, font, shown, kBytesPerShow);
    AppearEmit(ctx, "ET");
}

void AppearMultiline(AppearCtx& ctx, Wrap wrap, Fixed inset, TextState& state, std::string_view text,
                     SizeLimits limits) {
    if (!TextStateIsValid(state) || text.empty()) return;
    AppearSetColor(ctx, state.fillColor, Paint::Fill);
    // Done before the list is made, which would otherwise replace a size of 0 with 12.
    if (state.fontSize == 0_fx) state.fontSize = AppearFitToBox(ctx, inset, state, text, limits, /*multiline=*/true);

    AppearList list{ctx, inset, state};
    const std::string shown = AppearEncodeText(list.font(), text);
    LineBreaker lines{list.font(), wrap == Wrap::Yes ? std::optional{ctx.box.width() - inset * 4} : std::nullopt,
                      shown};
    for (int32_t rows = list.visibleRows(); rows > 0 && !lines.done(); --rows) {
        // The mark is put back on each line, since AddRow measures and shows every row as a text
        // of its own.
        list.AddRow(std::string{MarkOf(list.font(), shown)}.append(lines.next().bytes));
    }
    list.End();
}

// The font is measured from state_, not from the argument, so that it has the fallback size. This
// relies on state_ being declared before font_.
AppearList::AppearList(AppearCtx& ctx, Fixed inset, const TextState& state)
    : ctx_(ctx), inset_(inset), state_(WithSize(state)), font_(AppearGetFont(ctx, state_)) {}

int32_t AppearList::visibleRows() const {
    // The added 1 counts the row that is cut off: a height of 52 with an inset of 1 and a line
    // height of 12 gives 4.17 + 1, hence 5.
    return (SupFixedDiv(ctx_.box.height() - inset_ * 2, font_.lineHeight()) + 1_fx).Truncate();
}

void AppearList::HighlightRow(int32_t row, const ColorValue& color) {
    // Painting a rectangle is not allowed between BT and ET.
    if (begun_) return;
    FixedRect band = RectInset(ctx_.box, inset_, inset_);
    band.top -= font_.lineHeight() * row;
    band.bottom = band.top - font_.lineHeight();
    AppearSetColor(ctx_, color, Paint::Fill);
    AppearRect(ctx_, band, "f");
}

void AppearList::BeginText() {
    if (std::exchange(begun_, true)) return;
    // The origin is one row above the first, as AddRow moves down before it shows. With a height
    // of 100, an inset of 1, a line height of 12 and a descent of -3 it is 102, so the first
    // baseline is 90, inside the band from 99 to 87 that HighlightRow fills.
    AppearTextBegin(ctx_, state_, {inset_, ctx_.box.height() - font_.descent() - inset_});
}

void AppearList::AddRow(std::string_view text) {
    BeginText();
    const Fixed x = AlignedX(ctx_.box, state_.quadding, AppearStringWidth(font_, text), inset_, inset_ * 2);
    // Td counts from the start of the previous row, so the move is a difference: rows at 30 and
    // then 20 give 30 and then -10.
    AppearEmit(ctx_, "%f %f Td", x - lastX_, -font_.lineHeight());
    AppearShowText(ctx_, font_, text);
    lastX_ = x;
}

void AppearList::End() {
    if (std::exchange(begun_, false)) AppearEmit(ctx_, "ET");
}

}  // namespace folivo::forms
