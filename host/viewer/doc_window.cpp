/*
 * Opens, orders and closes the windows of documents, and tells listeners of each step. One table
 * owns every view by its handle, and two lists hold the open windows by age and by activation;
 * opening fills all three, and closing empties them in an order that listeners rely on. A change
 * of front window goes through MakeFront or Close to AnnounceFront, which compares the front with
 * the one last announced. Since listeners may close windows, handles are looked up again after
 * calling them.
 */
#include "host/viewer/doc_window.h"

#include <algorithm>
#include <unordered_map>

#include "host/support/language.h"
#include "host/support/notifier.h"
#include "host/viewer/actions.h"
#include "host/viewer/frame.h"
#include "host/viewer/viewport.h"
#include "platform/ui/qt/bridge.h"

namespace folivo::host {
namespace {

// The only owner: erasing an entry destroys the DocWindow. Windowless views are in here too, but
// in neither of the lists below.
std::unordered_map<ViewDoc, std::unique_ptr<DocWindow>> gOwned;
std::vector<ViewDoc> gByOpening;
/// The front window is the last.
std::vector<ViewDoc> gByActivation;
/// The window that listeners take for the front one.
ViewDoc gAnnounced;

// One handler for each type of data; registering a type again replaces the handler before.
std::unordered_map<Atom, DataHandlerProcs> gDataHandlers;

ViewDoc NewView(ModelDoc doc, DocWindow::Kind kind) {
    auto view = std::make_unique<DocWindow>(doc, kind);
    const ViewDoc handle = view->handle();
    gOwned[handle] = std::move(view);
    return handle;
}

// The new front is recorded before anyone is told, so a listener that changes the front again
// starts a nested announcement from the right state. From A to B, A is deactivated, the change is
// told, and B is activated, each of the two only if still valid by then.
void AnnounceFront() {
    const ViewDoc front = ViewGetActiveDoc();
    const ViewDoc previous = std::exchange(gAnnounced, front);
    if (previous == front) return;
    if (ViewDocIsValid(previous)) Notify(notification::ViewDocDidDeactivate, previous);
    Notify(notification::FrontDocDidChange, front);
    if (ViewDocIsValid(front)) Notify(notification::ViewDocDidActivate, front);
}

DocWindow* WindowWithFrame(PlatformWindow frame) {
    // Asking each window for its frame cannot raise here, as windowless views are never in this
    // list.
    const auto found = std::ranges::find(gByOpening, frame, ViewDocGetWindow);
    return found != gByOpening.end() ? DocWindow::Find(*found) : nullptr;
}

/// Answers false when the user wants the window to stay.
bool OfferToSave(ViewDoc window) {
    const DocWindow& shown = DocWindow::From(window);
    if (!ModelDocGetFlags(shown.doc).has(DocFlag::Modified)) return true;
    // Brought to the front so that the user sees which document the question is about.
    BringToFront(window);
    const std::string question = "Do you want to save the changes to \"" + shown.Title() + "\" before closing?";
    const ui::Answer answer = Alert(question, ui::Icon::Question, ui::Buttons::YesNoCancel);
    // Cancel keeps the window, and so does Yes when the save fails or its file dialog is
    // cancelled, so no changes are lost that way.
    return answer == ui::Answer::No || (answer == ui::Answer::Yes && SaveWithUser(window, false));
}

/// Takes away a window that no listener has heard of. Its document stays with whoever opened it.
void Withdraw(ViewDoc window) {
    std::erase(gByOpening, window);
    std::erase(gByActivation, window);
    gOwned.erase(window);
}

// The steps go from what still needs a whole window to what needs none. The document's handle is
// read first, because it outlives the window and is closed last.
void Close(ViewDoc window) {
    const ModelDoc doc = ViewDocGetModelDoc(window);
    // Wrapped so that a page action that fails does not keep the window open.
    Reporting([&] { PerformPageAction(window, PageEvent::Close); });
    ViewPageViewSuspendDraw(ViewDocGetPageView(window));
    ViewDocClearSelection(window);
    Notify(notification::ViewDocWillClose, window);
    if (Document* document = Document::Find(doc)) document->AnnounceClose();

    // Out of both lists before the last notification, so its listeners no longer find the window
    // open or in front; it stays in gOwned until they are done, so its handle is still valid for
    // them.
    std::erase(gByOpening, window);
    std::erase(gByActivation, window);
    Notify(notification::ViewDocDidClose, window);
    gOwned.erase(window);
    ModelDocClose(doc);

    // The window activated before this one comes to the front. If it was already in front, because
    // a window behind it closed, AnnounceFront finds no change and stays silent.
    if (const ViewDoc next = ViewGetActiveDoc()) return BringToFront(next);
    // With no window left this announces a null front.
    AnnounceFront();
}

}  // namespace

DocWindow::DocWindow(ModelDoc doc, Kind kind) : doc(doc), kind(kind) {
    if (!ModelDocIsValid(doc)) Raise(kErrBadArgument);
    // A windowless view stops here, without frame or viewport, and may be of a document without
    // pages; a window needs at least one page to show.
    if (kind == Kind::Windowless) return;
    if (ModelDocGetPageCount(doc) == 0) Raise(kErrBadArgument);
    // Held by a unique_ptr until the viewport exists: if making that raises, the destructor of
    // this object does not run, and the frame would be left over.
    auto frame = std::make_unique<Frame>(handle());
    viewport_ = std::make_unique<Viewport>(handle(), doc, frame->pageWidget());
    frame_ = frame.release();
    // Before the window is first laid out and painted, so that the status line is not laid out and painted again.
    frame_->ShowPlace(*viewport_);
}

DocWindow::~DocWindow() {
    if (!frame_) return;
    // The viewport works on the frame's page widget, so it goes first. The frame is hidden at
    // once, since its deletion waits for the event loop.
    viewport_.reset();
    frame_->hide();
    frame_->deleteLater();
}

Frame& DocWindow::frame() const {
    if (!frame_) Raise(kErrBadArgument);
    return *frame_;
}

Viewport& DocWindow::viewport() const {
    if (!viewport_) Raise(kErrBadArgument);
    return *viewport_;
}

std::string DocWindow::Title() const {
    const std::filesystem::path& path = Document::From(doc).path();
    return path.empty() ? "Untitled" : path.filename().string();
}

// A copy, so a caller can walk it while windows open and close.
std::vector<ViewDoc> OpenWindows() { return gByOpening; }

ViewDoc WindowShowing(ModelDoc doc) {
    const auto found = std::ranges::find(gByOpening, doc, ViewDocGetModelDoc);
    return found != gByOpening.end() ? *found : nullptr;
}

ViewDoc OpenWindow(ModelDoc doc, DocWindow::Kind kind) {
    const ViewDoc window = NewView(doc, kind);
    // Being last in gByActivation makes it the active document at once, though listeners learn of
    // that only from AnnounceFront.
    gByOpening.push_back(window);
    gByActivation.push_back(window);
    {
        // Until listeners know of the window, a failure takes it away again: an opening is whole or none, never
        // a window that its handlers have not seen.
        bool announced = false;
        const OnFailure withdrawing{[&] {
            if (!announced) Withdraw(window);
        }};
        // Handlers get to know the document before they are asked to draw it.
        const DrawSuspension suspension{ViewDocGetPageView(window)};
        DocWindow::From(window).frame().show();
        // Showing lays the window out, and a page that fits the window's width only now has its zoom: the status line
        // says so before the first paint. The listeners of that change may have closed the window, which then was
        // never opened, and nobody hears that it was.
        const DocWindow* shown = DocWindow::Find(window);
        if (!shown) return nullptr;
        shown->frame().ShowPlace(shown->viewport());
        // Set before the listeners are called: from here on a failure leaves the window open, as
        // some of them may know it already.
        announced = true;
        Notify(notification::ViewDocDidOpen, window, ErrorCode{0});
        BringToFront(window);
        // A failing open action is reported and does not undo the opening.
        if (ViewDocIsValid(window)) Reporting([&] { PerformOpenActions(window); });
    }
    return ViewDocIsValid(window) ? window : nullptr;
}

ViewDoc OpenFile(const std::filesystem::path& path) { return folivo::ViewOpenFile(path.native()); }

void MakeFront(ViewDoc window) {
    // A closed or windowless view is not in the list, and nothing happens. Otherwise it moves to
    // the end: A, B, C with B made front becomes A, C, B.
    if (std::erase(gByActivation, window) == 0) return;
    gByActivation.push_back(window);
    AnnounceFront();
}

void BringToFront(ViewDoc window) {
    // Activating the frame may already lead to MakeFront through the frame's own event; the call
    // below then finds the front announced and tells nobody twice.
    if (const DocWindow* shown = DocWindow::Find(window)) shown->frame().Activate();
    MakeFront(window);
}

/// Whoever keeps a selection that holds unsaved work ends it when it hears that the document is about to be saved.
void SaveDocument(ViewDoc window, const std::filesystem::path& path) {
    Document::From(ViewDocGetModelDoc(window)).Save(path);
}

bool SaveWithUser(ViewDoc window, bool askForName) {
    std::filesystem::path path = Document::From(ViewDocGetModelDoc(window)).path();
    // A document that has no file yet is asked for a name even by plain Save.
    if (askForName || path.empty()) {
        const ModalScope modal;
        const auto chosen =
            ui::ChooseFile(ui::Window{ViewDocGetWindow(window)}, {.save = true,
                                                                  .title = "Save As",
                                                                  .folder = path.parent_path(),
                                                                  .name = path.filename(),
                                                                  .filters = {{"PDF Files (*.pdf)", "*.pdf"}},
                                                                  .extension = "pdf"});
        // Cancelling counts as not saved, but brings no message.
        if (!chosen) return false;
        path = *chosen;
    }
    // A raise from saving becomes a message and an answer of false, so OfferToSave keeps the
    // window.
    const auto error = Try([&] { SaveDocument(window, path); });
    if (error) Alert("\"" + path.filename().string() + "\" could not be saved. " + ErrorText(*error));
    return !error;
}

bool DeliverData(ViewDoc window, Atom type, std::string_view data) {
    const auto handler = gDataHandlers.find(type);
    return handler != gDataHandlers.end() && handler->second.Handle(data, window);
}

void ViewRegisterDataHandler(ExtensionId, Atom type, const DataHandlerProcs& procs) { gDataHandlers[type] = procs; }

ViewDoc ViewOpenFile(std::string_view path) {
    for (const ViewDoc window : gByOpening) {
        // Compares the files themselves, so another spelling of the path or a link finds the open
        // window. With the error code a file that does not exist, as for an untitled document,
        // counts as different instead of throwing.
        if (std::error_code missing; equivalent(Document::From(ViewDocGetModelDoc(window)).path(), path, missing)) {
            BringToFront(window);
            // Leaves the loop at once, as the listeners of BringToFront may have changed the list
            // it walks.
            return window;
        }
    }
    const ModelDoc doc = ModelDocOpen(path);
    // Until a window has taken it over, the document is closed here if opening raises.
    const OnFailure closing{[&] { ModelDocClose(doc); }};
    return ViewOpenDoc(doc);
}

ViewDoc ViewOpenDoc(ModelDoc doc) {
    const ViewDoc window = WindowShowing(doc);
    // A document has one window at most by this way: a second opening only brings the first to the
    // front.
    if (!window) return OpenWindow(doc, DocWindow::Kind::Own);
    BringToFront(window);
    return window;
}

bool ViewCloseDoc(ViewDoc window, bool discard) {
    // A listener called during the closing may ask for it again; that request is turned down.
    if (DocWindow::From(window).closing) return false;
    // The selection goes first, which ends an edit, so that what is being typed counts as a change when saving is
    // offered.
    ViewDocClearSelection(window);
    if (ViewDocIsValid(window) && !discard && !OfferToSave(window)) return false;
    // Looked up again, since ending the edit or offering to save may have closed the window, which
    // also counts as success.
    if (DocWindow* shown = DocWindow::Find(window)) {
        shown->closing = true;
        Close(window);
    }
    return true;
}

ViewDoc ViewGetActiveDoc() { return gByActivation.empty() ? nullptr : gByActivation.back(); }

void ViewEnumDocs(ViewDocEnumProc visit, void* client) {
    // Walks a copy and passes over windows that an earlier visit has closed. A visit that answers
    // false ends the walk.
    for (const ViewDoc window : OpenWindows()) {
        if (ViewDocIsValid(window) && !visit(window, client)) return;
    }
}

// Never listed, shown or announced. It lasts until ViewDocFreeWindowless, which leaves the
// document open.
ViewDoc ViewDocNewWindowless(ModelDoc doc) { return NewView(doc, DocWindow::Kind::Windowless); }

void ViewDocFreeWindowless(ViewDoc view) {
    const DocWindow* found = DocWindow::Find(view);
    // The kind is checked because a real window must go through Close, which tells listeners and
    // closes the document.
    if (found && found->kind == DocWindow::Kind::Windowless) gOwned.erase(view);
}

bool ViewDocIsValid(ViewDoc window) { return DocWindow::Find(window) != nullptr; }

ModelDoc ViewDocGetModelDoc(ViewDoc window) { return DocWindow::From(window).doc; }

PageView ViewDocGetPageView(ViewDoc window) {
    const DocWindow& shown = DocWindow::From(window);
    // Null for a windowless view, where asking for the viewport would raise.
    return shown.kind == DocWindow::Kind::Windowless ? nullptr : shown.viewport().handle();
}

PlatformWindow ViewDocGetWindow(ViewDoc window) { return ui::Wrap(&DocWindow::From(window).frame()).handle(); }

PlatformWindow WinGetPlatformWindow(ViewDoc window) {
    // A handle that is null, closed or windowless stands for the front window.
    if (std::ranges::find(gByOpening, window) == gByOpening.end()) window = ViewGetActiveDoc();
    return window ? ViewDocGetWindow(window) : nullptr;
}

void ViewWindowRedraw(PlatformWindow frame) {
    if (const DocWindow* shown = WindowWithFrame(frame)) ViewPageViewDrawNow(shown->viewport().handle());
}

HostText ViewWindowGetTitle(PlatformWindow frame) {
    const DocWindow* shown = WindowWithFrame(frame);
    return HostText{HostFromUtf8(shown ? shown->Title() : "")};
}

bool ViewDocIsExternal(ViewDoc window) { return DocWindow::From(window).kind == DocWindow::Kind::InBrowser; }

bool ViewDocIsLocked(ViewDoc window) { return DocWindow::From(window).frame().isFullScreen(); }

PaneMode ViewDocGetPaneMode(ViewDoc window) { return DocWindow::From(window).pane; }

void ViewDocSetPaneMode(ViewDoc window, PaneMode mode) { DocWindow::From(window).pane = mode; }

bool ViewIsFullScreen() { return std::ranges::any_of(gByOpening, ViewDocIsLocked); }

// Only the front window fills the screen, while ViewLeaveFullScreen puts back all of them,
// whichever is in front by then.
void ViewEnterFullScreen(const ColorValue& background) {
    const DocWindow* front = DocWindow::Find(ViewGetActiveDoc());
    if (!front) return;
    front->viewport().SetBackground(background);
    front->frame().SetFullScreen(true);
}

void ViewLeaveFullScreen() {
    for (const ViewDoc window : gByOpening) {
        DocWindow::From(window).viewport().SetBackground(std::nullopt);
        DocWindow::From(window).frame().SetFullScreen(false);
    }
}

HostText ViewUIGetText(ViewDoc window) {
    return HostText{"of " + std::to_string(ModelDocGetPageCount(ViewDocGetModelDoc(window)))};
}

}  // namespace folivo::host
