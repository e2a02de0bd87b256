// Starting, running and stopping the viewer, and its documents.
#include "host/app/application.h"

#include <QApplication>
#include <QPointingDevice>
#include <QTimer>

#include "host/app/commands.h"
#include "host/app/icons.h"
#include "host/objects/store.h"
#include "host/siblings/siblings.h"
#include "host/support/language.h"
#include "host/support/notifier.h"
#include "host/support/tables.h"
#include "host/viewer/actions.h"
#include "host/viewer/doc_window.h"
#include "host/viewer/events.h"
#include "host/viewer/frame.h"
#include "host/viewer/menus.h"
#include "host/viewer/progress.h"
#include "host/viewer/selection.h"
#include "host/viewer/toolbar.h"
#include "host/viewer/viewport.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/stand_in.h"

namespace folivo::host {
namespace {

/// Idle procedures may add others that are due at once, but Settle must end.
constexpr int kMostIdleRounds = 16;

void StartQt() {
    if (gAttended) {
        static char name[] = "folivo";
        static char* arguments[] = {name, nullptr};
        static int count = 1;
        // Never deleted: it lasts as long as the process, as it must for the windows that plug-ins leave open.
        new QApplication(count, arguments);
    } else {
        // Qt's remarks about a screen that is not there would bury the alerts.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
        });
        ui::Unattended();
        ui::EnsureApplication();
    }
    // Qt adopts the environment's locale, but numbers in files and scripts have a full stop everywhere.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationDisplayName(ui::ToQt(kProductName));
    UseViewerStyle();
    QApplication::setQuitOnLastWindowClosed(false);
    // Hiding a window at the end asks for the pointing devices. Their list is made at its first use and ends at exit
    // in the opposite order, so making it now lets it outlive an Application that is a static made after this.
    QPointingDevice::primaryPointingDevice();
}

void ServeTables() {
    TableServe<CoreTable>(VisitCoreTable);
    TableServe<SupportTable>(VisitSupportTable);
    TableServe<ObjectTable>(VisitObjectTable);
    TableServe<DocModelTable>(VisitDocModelTable);
    TableServe<ViewerTable>(VisitViewerTable);
    TableServe<WindowsTable>(VisitWindowsTable);
    TableServe<ViewerUITable>(VisitViewerUITable);
    ServeSiblings();
}

/// Runs `body` as the viewer runs a command of the user's, but lets a raise through.
template <class Body>
auto AsCommand(Application& application, Body body) {
    const ScopeExit settle{[&] { application.Settle(); }};
    const Busy busy;
    return body();
}

}  // namespace

Application::Application(const Options& options) {
    gLanguage = options.language;
    gAttended = options.attended;
    gWindowSize = options.windowSize;
    gUnseen = gPaintsHeld = options.unseen;
    StartQt();
    ServeTables();
    for (const std::string& name : options.withoutTables) TableRestrict(name, std::nullopt);

    const Busy busy;
    SelectionsStart();
    ViewportsStart();
    // A window's title marks a document with changes not saved from the change on, not from the next refresh.
    Store::onModifiedChange = &Frame::RefreshAllSoon;
    BuiltInActionsRegister();
    CommandsInstall();
    if (options.beforePlugIns) options.beforePlugIns();
    plugIns_ = std::make_unique<PlugIns>(options.plugIns, 0);
    Notify(notification::AppDidStart);
}

Application::~Application() {
    // A modal state that is never ended, so that no idle procedure runs while the windows close and the plug-ins go.
    ViewBeginModal();
    for (const ViewDoc window : OpenWindows()) BestEffort([&] { ViewCloseDoc(window, true); });
    Notify(notification::AppWillQuit);
    // The documents close before the plug-ins go: left to the end of the process, their closing would be announced to
    // plug-ins that are gone.
    DocumentsCloseAll();
    plugIns_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Store::onModifiedChange = nullptr;
}

void Application::Run(const std::vector<std::filesystem::path>& files) {
    QTimer::singleShot(0, [&] {
        for (const std::string& failure : PlugInFailures()) Dispatch([&] { Alert(failure, ui::Icon::Warning); });
        for (const auto& file : files) Dispatch([&] { OpenWithUser(file); });
    });
    const Frame empty{nullptr};
    QApplication::exec();
}

ViewDoc Application::Open(const std::filesystem::path& path) {
    return AsCommand(*this, [&] { return OpenFile(path); });
}

ViewDoc Application::OpenInBrowser(const std::filesystem::path& path, const std::string& address) {
    const ModelDoc doc = ModelDocOpen(path.native());
    if (!address.empty()) Document::From(doc).SetAddress(address);
    return AsCommand(*this, [&] { return OpenWindow(doc, DocWindow::Kind::InBrowser); });
}

bool Application::DeliverData(ViewDoc window, std::string_view type, std::string_view data) {
    return AsCommand(*this, [&] { return host::DeliverData(window, CoreAtomFromString(type), data); });
}

void Application::Save(ViewDoc window, const std::filesystem::path& path) {
    AsCommand(*this, [&] { SaveDocument(window, path); });
}

void Application::Close(ViewDoc window) {
    AsCommand(*this, [&] { ViewCloseDoc(window, true); });
}

void Application::Activate(ViewDoc window) {
    AsCommand(*this, [&] { BringToFront(window); });
}

bool Application::Execute(std::string_view name) {
    const auto* item = MenuItemNode::Find(ViewMenubarGetItem(ViewGetMenubar(), name));
    const auto* button = ToolButtonNode::Find(ViewToolbarGetButton(ViewGetToolbar(), CoreAtomFromString(name)));
    const Command* command = item ? &item->command : button ? &button->command : nullptr;
    if (!command || !command->IsEnabled()) return false;
    Dispatch([&] { command->Run(); });
    Settle();
    return true;
}

void Application::OnPopupMenu(std::function<std::string(const std::vector<std::string>&)> choose) {
    gPopupStandIn = std::move(choose);
}

void Application::CancelProgress() { host::CancelProgress(); }

void Application::Settle() {
    for (int round = 0; round < kMostIdleRounds && RunIdleProcs(); ++round) continue;
    QCoreApplication::processEvents();
    for (const ViewDoc window : OpenWindows()) ViewPageViewDrawNow(ViewDocGetPageView(window));
    if (IsIdle()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Application::PaintFromNowOn() {
    if (!std::exchange(gPaintsHeld, false)) return;
    for (const ViewDoc window : OpenWindows()) ViewPageViewDrawNow(ViewDocGetPageView(window));
}

void Application::Wait(int32_t milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    Settle();
}

}  // namespace folivo::host
