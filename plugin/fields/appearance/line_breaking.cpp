#include "plugin/fields/appearance/line_breaking.h"

#include <algorithm>

#include "plugin/core/base/resources.h"
#include "plugin/core/base/text.h"

namespace folivo::forms {
namespace {

constexpr size_t kUnitBytes = 2;
constexpr Fixed kSizeStep = 1_fx / 16;
constexpr int kMaxTrials = 33;

/// Whether a character belongs to the scripts that are written without blanks between words, where a line may end
/// after any character.
constexpr bool IsIdeographic(char16_t c) {
    return (c >= 0x2E80 && c < 0xD800) || (c >= 0xF900 && c < 0xFB00) || (c >= 0xFF00 && c < 0xFFF0);
}

bool HasWideChar(std::string_view units) {
    for (size_t i = 0; i < units.size(); i += kUnitBytes) {
        if (units[i] != 0) return true;
    }
    return false;
}

/// How much of the room a text leaves free, in its tighter direction; nothing when it does not fit.
std::optional<Fixed> Slack(const FontState& font, TextRoom room, std::string_view text) {
    const std::optional<int32_t> lines = room.multiline ? AppearCountLines(font, room.width, text) : 1;
    if (!lines) return std::nullopt;
    Fixed slack = room.height - font.lineHeight() * *lines;
    if (!room.multiline) slack = std::min(slack, room.width - AppearStringWidth(font, text));
    return slack < 0_fx ? std::nullopt : std::optional{slack};
}

}  // namespace

LineBreaker::LineBreaker(FontState font, std::optional<Fixed> width, std::string_view text)
    : font_(std::move(font)), width_(width), utf16_(font_.takesUnicode(text)), text_(StrTerminated(text)) {
    if (!utf16_) return;
    text_.remove_prefix(kUtf16Mark.size());
    text_.remove_suffix(text_.size() % kUnitBytes);
    japaneseRules_ = width && HasWideChar(text_);
    byCharacters_ = japaneseRules_ && font_.isDoubleByte();
}

LineBreaker::Line LineBreaker::next() {
    struct Break {
        Line line;
        size_t next;
    };
    const size_t start = position_;
    Line line;
    std::optional<Break> atLastBreak;
    bool forced = false;
    while (!done()) {
        const Glyph glyph = glyphAt(position_);
        forced = glyph.code == '\r' || glyph.code == '\n';
        // Outside a Japanese font a line ends at a blank, or next to a character of a script without blanks.
        const bool ideographic = utf16_ && !byCharacters_ && IsIdeographic(glyph.code);
        if (ideographic && line.width > 0_fx) atLastBreak = {line, position_};
        if (!forced && width_ && line.width > 0_fx && line.width + glyph.width > *width_) {
            if (atLastBreak) {
                position_ = atLastBreak->next;
                line = atLastBreak->line;
            }
            break;
        }
        position_ += glyph.bytes;
        if (forced) break;
        if (glyph.code == ' ' && !byCharacters_) atLastBreak = {line, position_};
        line = {text_.substr(start, position_ - start), line.width + glyph.width};
        if (ideographic) atLastBreak = {line, position_};
    }
    if (japaneseRules_) applyJapaneseRules(start, forced, line);
    return line;
}

/// An opening mark may not end a line, nor a closing one begin it: the line's last character moves down.
void LineBreaker::applyJapaneseRules(size_t start, bool forced, Line& line) {
    if (done() || *width_ < font_.size() * 3 || line.bytes.size() < 2 * kUnitBytes) return;
    const size_t lastAt = start + line.bytes.size() - kUnitBytes;
    const Glyph last = glyphAt(lastAt);
    if (CharCannotEndLine(last.code) || (!forced && CharCannotStartLine(glyphAt(position_).code))) {
        line.bytes.remove_suffix(kUnitBytes);
        line.width -= last.width;
        position_ = lastAt;
    }
}

bool LineBreaker::brokeWord() const {
    if (done()) return false;
    const char16_t before = glyphAt(position_ - (utf16_ ? kUnitBytes : 1)).code;
    // Outside a Japanese font, only a line between two letters of a script that has blanks breaks a word.
    const bool ideographic = !font_.isDoubleByte() && (IsIdeographic(before) || IsIdeographic(glyphAt(position_).code));
    return !CharIsSpace(before) && !ideographic;
}

std::optional<int32_t> AppearCountLines(const FontState& font, Fixed width, std::string_view text) {
    const bool wordsMayBreak = AppLanguageIsJapanese();
    int32_t count = 0;
    for (LineBreaker lines{font, width, text}; !lines.done(); ++count) {
        if (lines.next().width > width || (lines.brokeWord() && !wordsMayBreak)) return std::nullopt;
    }
    return count;
}

// The size that this finds is written to files, so the course of the bisection is part of its contract.
Fixed AppearFitFontSize(const FontState& font, TextRoom room, SizeLimits limits, std::string_view text) {
    Fixed low = limits.smallest + kSizeStep, high = limits.largest + kSizeStep;
    for (int trial = 0; trial < kMaxTrials; ++trial) {
        const Fixed size = (low + high) / 2;
        const std::optional<Fixed> slack = Slack(font.at(size), room, text);
        (slack ? low : high) = size;
        if (high - low < kSizeStep || (slack && *slack < kSizeStep)) break;
    }
    return low < limits.smallest ? limits.smallest : std::min(low, limits.largest);
}

Fixed AppearAutoFontSize(const FontState& font, Fixed height) {
    constexpr int32_t kProbeSize = 10;
    constexpr SizeLimits kLimits;
    const Fixed filling = SupFixedDiv(height * kProbeSize, font.at(Fixed::FromInt(kProbeSize)).lineHeight());
    return std::clamp(SupFixedMul(filling, 0.9_fx), kLimits.smallest, kLimits.largest);
}

}  // namespace folivo::forms
