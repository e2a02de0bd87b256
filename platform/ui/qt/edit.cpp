#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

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

std::vector<TextRange> ShownLines(Edit edit) {
    if (const auto* line = As<QLineEdit>(edit)) return {{0, static_cast<int32_t>(line->text().size())}};
    const auto* lines = As<QTextEdit>(edit);
    if (!lines) return {};

    std::vector<TextRange> ranges;
    const bool wraps = lines->lineWrapMode() != QTextEdit::NoWrap;
    for (QTextBlock block = lines->document()->begin(); block.isValid(); block = block.next()) {
        if (wraps) lines->document()->documentLayout()->blockBoundingRect(block);  // lays it out
        int32_t start = block.position();
        for (int index = 1; wraps && index < block.layout()->lineCount(); ++index) {
            const int32_t next = block.position() + block.layout()->lineAt(index).textStart();
            ranges.push_back({std::exchange(start, next), next});
        }
        ranges.push_back({start, block.position() + block.length() - 1});
    }
    return ranges;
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

int32_t Edit::lineCount() const { return static_cast<int32_t>(ShownLines(*this).size()); }

int32_t Edit::LineAt(int32_t position) const {
    const std::vector<TextRange> lines = ShownLines(*this);
    const auto after = std::ranges::upper_bound(lines, position, {}, &TextRange::start);
    return std::max(static_cast<int32_t>(after - lines.begin()) - 1, 0);
}

std::optional<TextRange> Edit::Line(int32_t line) const {
    const std::vector<TextRange> lines = ShownLines(*this);
    if (line < 0 || line >= std::ssize(lines)) return std::nullopt;
    return lines[line];
}

}  // namespace folivo::ui
