// print_markdown IN.md OUT.pdf
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <iostream>

namespace {

constexpr int kUnitsPerInch = 96;
constexpr double kMarginMillimetres = 18;

void StyleTable(QTextTable& table) {
    const auto percent = [](double share) { return QTextLength{QTextLength::PercentageLength, share}; };
    QTextTableFormat format = table.format();
    // Each list of shares adds up to 100. A table with any column count but two takes the
    // three-column widths.
    format.setColumnWidthConstraints(table.columns() == 2 ? QList{percent(45), percent(55)}
                                                          : QList{percent(15), percent(30), percent(55)});
    // A header row is repeated at the top of each page that the table runs on to.
    format.setHeaderRowCount(1);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    format.setBorder(0.5);
    format.setBorderBrush(Qt::lightGray);
    format.setBorderCollapse(true);
    format.setBottomMargin(14);
    table.setFormat(format);
}

void Style(QTextDocument& text) {
    for (QTextFrame* frame : text.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) StyleTable(*table);
    }
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        // Level 0 is a block that is no heading, which keeps its margins.
        if (format.headingLevel() == 0) continue;
        format.setTopMargin(16);
        format.setBottomMargin(8);
        // blockFormat() gave a copy, so the new margins reach the document only through a cursor.
        QTextCursor{block}.setBlockFormat(format);
    }
}

bool Print(QTextDocument& text, const QString& path) {
    QFile file{path};
    if (!file.open(QIODevice::WriteOnly)) return false;
    QPdfWriter writer{&file};
    writer.setTitle(text.firstBlock().text());
    writer.setResolution(kUnitsPerInch);
    writer.setPageLayout(
        {QPageSize{QPageSize::A4}, QPageLayout::Portrait, QMarginsF{} + kMarginMillimetres, QPageLayout::Millimeter});
    // Needs the resolution and layout set above: A4 less two margins is 174 mm wide, and 174 /
    // 25.4 * 96 is about 657 units. With a page size of its own the text is printed as it is laid
    // out; without one, print() would add margins and page numbers.
    text.setPageSize(QSizeF(writer.width(), writer.height()));
    text.print(&writer);
    return file.flush();
}

}  // namespace

int main(int count, char** arguments) {
    // Has to come before the application is constructed, which is when Qt picks its platform;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application{count, arguments};
    if (QFile source{count == 3 ? arguments[1] : ""}; source.open(QIODevice::ReadOnly)) {
        QTextDocument text;
        text.setDefaultFont({"Nimbus Sans", 10});
        text.setMarkdown(source.readAll());
        Style(text);
        // When Print fails, control falls out of both ifs to the message and status 1, just as for
        // a source that does not open.
        if (Print(text, arguments[2])) return 0;
    }
    std::cerr << "usage: print_markdown IN.md OUT.pdf, with a readable IN and a writable OUT\n";
    return 1;
}
