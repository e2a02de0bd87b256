// A document in a window, from opening to closing.
#pragma once

#include <memory>
#include <vector>

#include "host/viewer/viewer.h"
#include "sdk/tracked.h"

namespace folivo::host {

class Frame;
class Viewport;

/// Whatever calls a plug-in may close the window, so only handles are kept across such a call.
class DocWindow : public Tracked<DocWindow, ViewDoc> {
public:
    enum class Kind { Own, InBrowser, Windowless };

    struct Selection {
        const SelectionServerProcs* server = nullptr;
        void* data = nullptr;
        bool operator==(const Selection&) const = default;
    };

    DocWindow(ModelDoc doc, Kind kind);
    ~DocWindow();

    // Both raise kErrBadArgument for a windowless view.
    Frame& frame() const;
    Viewport& viewport() const;
    /// The name of the document's file, in UTF-8.
    std::string Title() const;

    const ModelDoc doc;
    const Kind kind;
    Selection selection;
    PaneMode pane = PaneMode::Default;
    bool closing = false;

private:
    /// Deleted by Qt, once the event that closed the window is over.
    Frame* frame_ = nullptr;
    std::unique_ptr<Viewport> viewport_;
};

/// In the order in which they opened.
std::vector<ViewDoc> OpenWindows();
/// Null for a document without one.
ViewDoc WindowShowing(ModelDoc doc);

ViewDoc OpenWindow(ModelDoc doc, DocWindow::Kind kind);
/// Through the table, where a plug-in may stand ready for files of its own.
ViewDoc OpenFile(const std::filesystem::path& path);
/// Makes it the front window, as when the user activates it.
void MakeFront(ViewDoc window);
/// The same, and asks the desktop to follow.
void BringToFront(ViewDoc window);

/// Ends any edit, and saves.
void SaveDocument(ViewDoc window, const std::filesystem::path& path);
/// The Save and Save As commands. Answers whether the document was saved; the user has been told if not.
bool SaveWithUser(ViewDoc window, bool askForName);

/// Hands data from a browser to the handler of its type, and answers whether that handled it.
bool DeliverData(ViewDoc window, Atom type, std::string_view data);

}  // namespace folivo::host
