#include <QAbstractTextDocumentLayout>
#include <QStyle>
#include <QTextBlock>
#include <climits>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/qt/node.h"
#include "platform/ui/qt/widgets.h"

namespace folivo::ui {
namespace {

Qt::Alignment ToQt(Alignment alignment) {
    if (alignment == Alignment::Center) return Qt::AlignHCenter;
    return alignment == Alignment::Right ? Qt::AlignRight : Qt::AlignLeft;
}

QWidget* NewBareLine(const EditOptions& options) {
    QLineEdit* line = NewLineEdit();
    line->setFrame(false);
    line->setReadOnly(options.readOnly);
    line->setAlignment(ToQt(options.alignment) | Qt::AlignVCenter);
    return line;
}

QWidget* NewBareLines(const EditOptions& options) {
    QTextEdit* lines = NewTextEdit();
    lines->setFrameShape(QFrame::NoFrame);
    lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lines->setUndoRedoEnabled(false);
    if (options.readOnly) lines->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lines->document()->setDocumentMargin(2);
    QTextOption layout = lines->document()->defaultTextOption();
    layout.setAlignment(ToQt(options.alignment));
    lines->document()->setDefaultTextOption(layout);
    return lines;
}

/// Visits the lines as shown, wrapped ones too, in order, until `visit` answers false. Only what is visited is laid
/// out, so that a question about one line does not lay out the whole text.
void VisitShownLines(Edit edit, const std::function<bool(const TextRange&)>& visit) {
    if (const auto* line = As<QLineEdit>(edit)) {
        visit({0, static_cast<int32_t>(line->text().size())});
        return;
    }
    const auto* lines = As<QTextEdit>(edit);
    if (!lines) return;

    const bool wraps = lines->lineWrapMode() != QTextEdit::NoWrap;
    for (QTextBlock block = lines->document()->begin(); block.isValid(); block = block.next()) {
        if (wraps) lines->document()->documentLayout()->blockBoundingRect(block);  // lays it out
        int32_t start = block.position();
        for (int index = 1; wraps && index < block.layout()->lineCount(); ++index) {
            const int32_t next = block.position() + block.layout()->lineAt(index).textStart();
            if (!visit({std::exchange(start, next), next})) return;
        }
        if (!visit({start, block.position() + block.length() - 1})) return;
    }
}

}  // namespace

QLineEdit* NewLineEdit() {
    auto* line = new QLineEdit;
    line->setMaxLength(INT32_MAX);
    const auto moved = [line] { Notify(line, Notice::SelectionChanged); };
    QObject::connect(line, &QLineEdit::textChanged, [line] { Notify(line, Notice::TextChanged); });
    QObject::connect(line, &QLineEdit::selectionChanged, moved);
    QObject::connect(line, &QLineEdit::cursorPositionChanged, moved);
    return line;
}

QTextEdit* NewTextEdit() {
    auto* lines = new QTextEdit;
    lines->setAcceptRichText(false);
    lines->setTabChangesFocus(true);
    const auto moved = [lines] { Notify(lines, Notice::SelectionChanged); };
    QObject::connect(lines, &QTextEdit::textChanged, [lines] { Notify(lines, Notice::TextChanged); });
    QObject::connect(lines, &QTextEdit::selectionChanged, moved);
    QObject::connect(lines, &QTextEdit::cursorPositionChanged, moved);
    return lines;
}

namespace {

/// How many of the lines of text in view Qt draws on other rows than the page would, and whether the first is one, with
/// the first block starting `start` pixels below the control's top. Qt starts each block on a whole pixel and draws a
/// baseline on the nearest row; the page draws it on the row that it falls in.
std::pair<int, int> RowsMissed(const QTextEdit& lines, const PageLines& place, int start) {
    int missed = 0, firstMissed = 0, index = 0;
    const QTextDocument& document = *lines.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        document.documentLayout()->blockBoundingRect(block);  // lays it out
        for (int line = 0; line < block.layout()->lineCount(); ++line, ++index) {
            const QTextLine shown = block.layout()->lineAt(line);
            const double baseline = start + block.layout()->position().y() + shown.y() + shown.ascent();
            if (lines.height() > 0 && baseline > lines.height()) return {missed, firstMissed};
            const bool miss = std::floor(baseline + 0.5) != std::floor(place.firstBaseline + index * place.lineHeight);
            missed += miss;
            if (index == 0) firstMissed = miss;
        }
    }
    return {missed, firstMissed};
}

/// Qt rounds each advance to 64ths of a pixel, which over a line can come to a fraction more than the page measures.
constexpr double kRounding = 0.25;

/// Where each line of a paragraph after the first starts in a room of `width` pixels, measured by the control's font:
/// a line ends after its last blank before a letter that would pass the room, or, where blanks do not hang, before a
/// blank that would. The page lets none hang, so that it wraps a word when the blank after it would not fit; Qt lets
/// the blanks at the end of a line hang past it. Nothing for a text of scripts without blanks, which both break
/// between any two letters.
std::optional<std::vector<int>> LineStarts(const QString& text, const QFontMetricsF& metrics, double width,
                                           bool blanksHang) {
    std::vector<int> starts;
    int lineStart = 0, afterBlank = -1;
    for (int at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        constexpr char16_t kFirstWithoutBlanks = 0x2E80;
        if (c.unicode() >= kFirstWithoutBlanks) return std::nullopt;
        if (at > lineStart && !(blanksHang && c == ' ') &&
            metrics.horizontalAdvance(text.mid(lineStart, at + 1 - lineStart)) > width) {
            lineStart = afterBlank > lineStart ? afterBlank : at;
            starts.push_back(lineStart);
            afterBlank = -1;
            at = lineStart - 1;
            continue;
        }
        if (c == ' ') afterBlank = at + 1;
    }
    return starts;
}

/// What the room of a paragraph was last reckoned from, so that a keystroke measures only the paragraph it changed.
struct ReckonedRoom : QTextBlockUserData {
    QString text;
    QFont font;
    double pageEms = 0, width = 0;
};

/// Makes Qt wrap each paragraph where the page does: one whose lines Qt would end elsewhere gets a room as narrow as
/// its widest line on the page, which Qt then fills as the page does, taken from the side that its alignment leaves
/// free.
void KeepPageBreaks(QTextEdit& lines, double pageEms, double width) {
    QTextDocument& document = *lines.document();
    const QFontMetricsF metrics{lines.font()};
    // The page measures its letters exactly, which a font of a thousand pixels does to a few millionths of an em.
    constexpr int kExact = 1000;
    QFont exact = lines.font();
    exact.setLetterSpacing(QFont::PercentageSpacing, 100);
    exact.setPixelSize(kExact);
    const QFontMetricsF exactMetrics{exact};
    const Qt::Alignment alignment = document.defaultTextOption().alignment() & Qt::AlignHorizontal_Mask;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const auto* known = static_cast<const ReckonedRoom*>(block.userData());
        if (known && known->text == text && known->font == lines.font() && known->pageEms == pageEms &&
            known->width == width) {
            continue;
        }
        const std::optional<std::vector<int>> starts = LineStarts(text, exactMetrics, pageEms * kExact, false);
        double narrower = 0;
        if (starts && starts != LineStarts(text, metrics, width, true)) {
            double widest = 0;
            int from = 0;
            std::vector<int> ends = *starts;
            ends.push_back(static_cast<int>(text.size()));
            for (const int end : ends) {
                int last = end;
                while (last > from && text[last - 1] == ' ') --last;
                // Qt fits a line by its advances and by the ink of its last letter, which may reach past them.
                const QString line = text.mid(from, last - from);
                widest = std::max({widest, metrics.horizontalAdvance(line), metrics.boundingRect(line).right()});
                from = end;
            }
            narrower = std::max(std::floor(width - widest - kRounding), 0.0);
        }
        const double left = alignment == Qt::AlignRight     ? narrower
                            : alignment == Qt::AlignHCenter ? std::floor(narrower / 2)
                                                            : 0;
        auto* reckoned = new ReckonedRoom;
        reckoned->text = text;
        reckoned->font = lines.font();
        reckoned->pageEms = pageEms;
        reckoned->width = width;
        block.setUserData(reckoned);  // which the block owns from now on
        const QTextBlockFormat now = block.blockFormat();
        if (now.leftMargin() == left && now.rightMargin() == narrower - left) continue;
        QTextBlockFormat margins;
        margins.setLeftMargin(left);
        margins.setRightMargin(narrower - left);
        QTextCursor{block}.mergeBlockFormat(margins);
    }
}

}  // namespace

void KeepPageLines(QTextEdit* lines) {
    const Node* node = Node::Existing(lines);
    if (!node || !node->pageLines) return;
    const PageLines& place = *node->pageLines;
    QTextDocument& document = *lines->document();
    const auto spaceLines = [&](double height) {
        QTextBlockFormat block;
        block.setLineHeight(height, QTextBlockFormat::FixedHeight);
        QTextCursor all{&document};
        all.select(QTextCursor::Document);
        all.mergeBlockFormat(block);
    };
    spaceLines(place.lineHeight);

    // Qt puts the baseline of a line of fixed height at four fifths of it.
    constexpr double kBaselineShare = 0.8;
    const double top = place.firstBaseline - kBaselineToRowOfPage - kBaselineShare * place.lineHeight;
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setTopMargin(0);
    frame.setBottomMargin(0);
    // Qt keeps whole pixels free at either side. The lines have at least the room that the page wraps them in, so that
    // a line that the page fits to its box to a fraction of a pixel is not wrapped again.
    const int left = qRound(place.left);
    int right = qRound(place.right);
    const bool pageRoom = place.wrapEms > 0 && lines->font().pixelSize() > 0;
    if (pageRoom) {
        const QFont font = lines->font();
        const bool spaced = font.letterSpacingType() == QFont::PercentageSpacing && font.letterSpacing() > 0;
        const double em = font.pixelSize() * (spaced ? font.letterSpacing() / 100 : 1);
        // A box narrower than its padding has no room to give back: its margin stays as the page puts it.
        const int room = static_cast<int>(std::floor(lines->width() - left - place.wrapEms * em - kRounding));
        right = std::min(right, std::max(room, 0));
    }
    frame.setLeftMargin(left);
    frame.setRightMargin(right);
    document.rootFrame()->setFrameFormat(frame);
    // Qt gives the text the control's width as it next resizes or shows it; what is chosen below needs it now.
    if (document.textWidth() != lines->width()) document.setTextWidth(lines->width());
    if (pageRoom && lines->lineWrapMode() != QTextEdit::NoWrap)
        KeepPageBreaks(*lines, place.wrapEms, lines->width() - left - right);
    // Qt would round a top between two pixels to the nearer, which can put every line a pixel above or below the
    // face's: of the two, take the one that puts more of the lines in view on the face's rows, then the one that puts
    // the first line there, and else the nearer.
    const int nearer = static_cast<int>(std::round(top)), other = top < nearer ? nearer - 1 : nearer + 1;
    struct Choice {
        int start;
        double lineHeight;
        std::pair<int, int> missed;
    };
    const auto tryStarts = [&](double height, Choice& best) {
        for (const int start : {nearer, other}) {
            const std::pair<int, int> missed = RowsMissed(*lines, place, start);
            if (missed < best.missed) best = {start, height, missed};
        }
    };
    Choice best{nearer, place.lineHeight, {INT_MAX, INT_MAX}};
    tryStarts(place.lineHeight, best);
    // From a whole pixel no line height puts every line on the face's rows where a line's own height has a fraction
    // that the start lacks. Lines a little nearer or farther apart do, in view, and Qt spaces lines by 64ths of a
    // pixel.
    constexpr int kSteps = 16;
    constexpr double kStep = 1.0 / 64;
    const bool searched = best.missed.first > 0;
    for (int step = 1; step <= kSteps && best.missed.first > 0; ++step) {
        for (const int sign : {-1, 1}) {
            const double height = place.lineHeight + sign * step * kStep;
            spaceLines(height);
            tryStarts(height, best);
        }
    }
    if (searched) spaceLines(best.lineHeight);
    frame.setTopMargin(best.start);
    document.rootFrame()->setFrameFormat(frame);
}

Edit Edit::Create(Window parent, const EditOptions& options) {
    EnsureApplication();
    return {Overlay(options.multiLine ? NewBareLines(options) : NewBareLine(options), parent)};
}

TextRange Edit::selection() const {
    if (const auto* line = As<QLineEdit>(*this)) {
        if (line->hasSelectedText()) return {line->selectionStart(), line->selectionEnd()};
        return {line->cursorPosition(), line->cursorPosition()};
    }
    const auto* lines = As<QTextEdit>(*this);
    return lines ? TextRange{lines->textCursor().selectionStart(), lines->textCursor().selectionEnd()} : TextRange{};
}

void Edit::Select(TextRange range) const {
    const auto within = [range](int32_t length) {
        return TextRange{std::clamp(range.start, 0, length), std::clamp(range.end, 0, length)};
    };
    if (auto* line = As<QLineEdit>(*this)) {
        const auto [start, end] = within(static_cast<int32_t>(line->text().size()));
        if (start == end) return line->setCursorPosition(start);
        line->setSelection(start, end - start);
    } else if (auto* lines = As<QTextEdit>(*this)) {
        const auto [start, end] = within(lines->document()->characterCount() - 1);
        QTextCursor cursor = lines->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        lines->setTextCursor(cursor);
    }
}

void Edit::ReplaceSelection(std::string_view text) const {
    if (auto* line = As<QLineEdit>(*this)) return line->insert(ui::ToQt(text));
    auto* lines = As<QTextEdit>(*this);
    if (!lines) return;
    lines->textCursor().insertText(ui::ToQt(text));
    lines->ensureCursorVisible();
}

void Edit::Append(std::string_view text) const {
    Select({INT32_MAX, INT32_MAX});
    ReplaceSelection(text);
}

void Edit::LimitLength(int32_t characters) const {
    if (auto* line = As<QLineEdit>(*this)) line->setMaxLength(characters);
}

void Edit::PlaceLines(const PageLines& lines) const {
    if (auto* multiple = As<QTextEdit>(*this)) {
        Node::Of(multiple).pageLines = lines;
        return KeepPageLines(multiple);
    }
    auto* line = As<QLineEdit>(*this);
    if (!line) return;
    // The room, in pixels, that QLineEdit keeps free of its own beside and above its text.
    constexpr int kAside = 2, kAbove = 1;
    const Qt::Alignment horizontal = line->alignment() & Qt::AlignHorizontal_Mask;
    line->setAlignment(horizontal | Qt::AlignTop);
    // Centred or on the right, QLineEdit lays out its text with room for the caret after it.
    const int caretRoom = horizontal == Qt::AlignLeft ? 0 : 1 + line->style()->pixelMetric(QStyle::PM_TextCursorWidth);
    // QLineEdit puts the baseline the font's ascent in whole pixels below the top of its line.
    const double above = lines.firstBaseline - kBaselineToRowOfPage - QFontMetrics{line->font()}.ascent();
    line->setTextMargins(qRound(lines.left) - kAside, qRound(above) - kAbove, qRound(lines.right) - kAside - caretRoom,
                         0);
}

int32_t Edit::lineCount() const {
    int32_t count = 0;
    VisitShownLines(*this, [&](const TextRange&) {
        ++count;
        return true;
    });
    return count;
}

int32_t Edit::LineAt(int32_t position) const {
    // The last line that starts at or before the position.
    int32_t before = 0;
    VisitShownLines(*this, [&](const TextRange& line) {
        if (line.start > position) return false;
        ++before;
        return true;
    });
    return std::max(before - 1, 0);
}

std::optional<TextRange> Edit::Line(int32_t line) const {
    if (line < 0) return std::nullopt;
    std::optional<TextRange> found;
    int32_t index = 0;
    VisitShownLines(*this, [&](const TextRange& shown) {
        if (index++ < line) return true;
        found = shown;
        return false;
    });
    return found;
}

}  // namespace folivo::ui
