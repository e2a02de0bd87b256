// The progress monitor: a dialog that appears once the work turns out to be long.
#include "host/viewer/progress.h"

#include <QPointer>
#include <QProgressDialog>

#include "host/viewer/viewer.h"
#include "platform/ui/qt/bridge.h"

namespace folivo::host {
namespace {

constexpr int kPatienceMs = 500;

// Counts nested pieces of work. The dialog belongs to the outermost, at depth 1.
int32_t gDepth = 0;
bool gCancelled = false;
// Becomes null by itself if the parent widget deletes the dialog first, which the checks below
// rely on.
QPointer<QProgressDialog> gDialog;

void Begin() {
    ViewBeginModal();
    if (++gDepth > 1 || !gAttended) return;
    gDialog =
        new QProgressDialog{"Working...", "Cancel", 0, 0, ui::WidgetOf(ui::Window{WinGetPlatformWindow(nullptr)})};
    gDialog->setWindowModality(Qt::ApplicationModal);
    gDialog->setMinimumDuration(kPatienceMs);
    // Otherwise the dialog would reset and hide on reaching its maximum, though the work may go
    // on.
    gDialog->setAutoReset(false);
    QObject::connect(gDialog, &QProgressDialog::canceled, CancelProgress);
}

void End() {
    // An End without a Begin must not end a modal state that it did not begin.
    if (gDepth == 0) return;
    if (--gDepth == 0) {
        delete gDialog;
        // Cleared only here, so a cancel during inner work also stops the work around it.
        gCancelled = false;
    }
    ViewEndModal();
}

// Work within work leaves the bar to the outermost.

void SetDuration(int32_t duration) {
    if (gDialog && gDepth == 1) gDialog->setMaximum(duration);
}

void SetValue(int32_t value) {
    if (gDialog && gDepth == 1) gDialog->setValue(value);
}

constexpr ProgressMonitor kMonitor{.Begin = Begin, .End = End, .SetDuration = SetDuration, .SetValue = SetValue};

}  // namespace

void CancelProgress() { gCancelled = true; }

const ProgressMonitor* ViewGetProgressMonitor() { return &kMonitor; }

CancelProc ViewGetCancelProc() {
    return [] { return gCancelled; };
}

}  // namespace folivo::host
