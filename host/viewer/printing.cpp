// Printing: each page as a picture, with the appearances of the widgets that ask to be printed.
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "host/document/rasteriser.h"
#include "host/support/notifier.h"
#include "host/support/outside.h"
#include "host/viewer/doc_window.h"
#include "host/viewer/frame.h"
#include "host/viewer/viewport.h"
#include "platform/ui/qt/bridge.h"

namespace folivo::host {
namespace {

constexpr double kPointsPerInch = 72;
constexpr int kDotsPerInch = 300;

bool IsPrintedWidget(ModelAnnot annot) {
    if (!IsWidget(annot)) return false;
    const AnnotFlags flags = ModelAnnotGetFlags(annot);
    return flags.has(AnnotFlag::Print) && !flags.has(AnnotFlag::Hidden);
}

void PrintPage(QPainter& painter, ModelPage page, double scale) {
    const QRect whole{{}, (PageSize(page) * scale).toSize()};
    painter.drawImage(0, 0, PageRasteriser{page}.Render(scale, whole & painter.viewport()));

    const QTransform toPaper = ToQt(ModelPageGetDrawMatrix(page)) * QTransform::fromScale(scale, scale);
    for (const ObjHandle annot : ElementsOf(Lookup(ModelPageGetObj(page), "Annots"_name))) {
        const ObjHandle appearance = NormalAppearance({annot});
        if (!IsPrintedWidget({annot}) || !IsA(appearance, ObjType::Stream)) continue;
        const QRect place = ui::ToQt(MapRect(toPaper, ModelAnnotGetRect({annot})));
        painter.drawImage(place, RasteriseForm(appearance, place.size(), ModelPageGetRotate(page)));
    }
}

/// False when the user cancelled before the last page, after `cancelled` was called while the pages were still being
/// painted.
bool PrintPages(QPagedPaintDevice& paper, ModelDoc doc, const PrintParams& params,
                const std::function<void()>& cancelled) {
    QPainter painter;
    if (!painter.begin(&paper)) Raise(kErrFileWrite);
    const Progress progress{params.lastPage - params.firstPage + 1};
    for (int32_t index = params.firstPage; index <= params.lastPage; ++index) {
        if (params.cancellable && progress.IsCancelled()) {
            cancelled();
            return false;
        }
        if (index > params.firstPage) paper.newPage();
        const ModelPage page = Document::From(doc).Page(index);
        const double actual = paper.logicalDpiX() / kPointsPerInch;
        const double fitting =
            PageSize(page).scaled(painter.viewport().size(), Qt::KeepAspectRatio).width() / PageSize(page).width();
        PrintPage(painter, page, params.shrinkToFit ? std::min(actual, fitting) : actual);
        progress.SetValue(index - params.firstPage + 1);
    }
    return true;
}

/// The paper that the document's first page was made for, as the printer knows it: a Letter document prints on
/// Letter, whatever the printer's own default.
void SuggestPaper(QPagedPaintDevice& printer, ModelDoc doc) {
    if (ModelDocGetPageCount(doc) == 0) return;
    const QSizeF size = PageSize(Document::From(doc).Page(0));
    const QSizeF upright{std::min(size.width(), size.height()), std::max(size.width(), size.height())};
    const QPageSize paper{upright, QPageSize::Point, {}, QPageSize::FuzzyMatch};
    printer.setPageSize(paper);
    printer.setPageOrientation(size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

/// Lets the user choose printer and pages. False when they cancel.
bool AskUser(QPrinter& printer, ViewDoc window, PrintParams& params) {
    const int32_t count = ModelDocGetPageCount(ViewDocGetModelDoc(window));
    QPrintDialog dialog{&printer, &DocWindow::From(window).frame()};
    dialog.setMinMax(1, count);
    const ModalScope modal;
    if (dialog.exec() != QDialog::Accepted) return false;
    params.firstPage = std::max(printer.fromPage(), 1) - 1;
    params.lastPage = (printer.toPage() > 0 ? printer.toPage() : count) - 1;
    return true;
}

bool AskForFile(QPrinter& printer, ViewDoc window) {
    const ModalScope modal;
    const auto path = ui::ChooseFile(
        ui::Window{ViewDocGetWindow(window)},
        {.save = true, .title = "Print to File", .filters = {{"PDF Files (*.pdf)", "*.pdf"}}, .extension = "pdf"});
    if (!path) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QFile::decodeName(path->c_str()));
    return true;
}

/// Without a printer, or without a person to fetch the paper, the pages go to a file.
bool ChooseOutput(QPrinter& printer, ViewDoc window, PrintParams& params) {
    if (gAttended && params.interactive) return AskUser(printer, window, params);
    return (gAttended && printer.outputFormat() == QPrinter::NativeFormat) || AskForFile(printer, window);
}

/// Paints the chosen pages on `paper`, calls `cancelled` where the user cancels while they are painted, hands them on
/// with `deliver` (told whether the last page was painted), and tells the listeners how it went.
void PrintAndNotify(QPagedPaintDevice& paper, ModelDoc doc, PrintParams chosen, const std::function<void()>& cancelled,
                    const std::function<void(bool finished)>& deliver) {
    const int32_t last = std::max(ModelDocGetPageCount(doc) - 1, 0);
    chosen.firstPage = std::clamp(chosen.firstPage, 0, last);
    chosen.lastPage = std::clamp(chosen.lastPage, chosen.firstPage, last);
    const auto error = Try([&] { deliver(PrintPages(paper, doc, chosen, cancelled)); });
    Notify(notification::DocDidPrint, doc, chosen.firstPage, chosen.lastPage, error.value_or(0));
    if (error) Raise(*error);
}

/// The printer that the stand-in of outside.h plays takes the pages as a PDF file. No printer of the system is
/// looked for, which would ask the print server on the network.
void PrintToStandIn(ModelDoc doc, const PrintParams& params) {
    QBuffer pages;
    pages.open(QIODevice::WriteOnly);
    QPdfWriter paper{&pages};
    paper.setResolution(kDotsPerInch);
    SuggestPaper(paper, doc);
    PrintAndNotify(
        paper, doc, params, [] {},
        [&](bool finished) {
            const QByteArray& bytes = pages.data();
            if (finished && !Outside().print({bytes.constData(), static_cast<size_t>(bytes.size())})) {
                Raise(kErrFileWrite);
            }
        });
}

}  // namespace

void ViewDocPrint(ViewDoc window, const PrintParams& params) {
    ViewDocClearSelection(window);
    const ModelDoc doc = ViewDocGetModelDoc(window);
    if (!ModelDocGetPermissions(doc).has(Permission::Print)) Raise(kErrFileAccess);
    if (Outside().print) return PrintToStandIn(doc, params);

    QPrinter printer;
    printer.setResolution(kDotsPerInch);
    // The dialog suggests a file of this name, which must not be the document's own.
    printer.setDocName(ui::ToQt(std::filesystem::path{DocWindow::From(window).Title()}.stem().string() + "-printed"));
    SuggestPaper(printer, doc);
    PrintParams chosen = params;
    if (!ChooseOutput(printer, window, chosen)) return;
    // Aborted while its painter is still active, before the job is handed to the system.
    PrintAndNotify(
        printer, doc, chosen, [&] { printer.abort(); }, [](bool) {});
}

}  // namespace folivo::host
