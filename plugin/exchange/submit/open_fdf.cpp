/*
 * Puts a hook before the viewer's procedure for opening files, so that opening an FDF file leads
 * to a filled form. The hook tells an FDF by its first bytes and hands other files to the
 * displaced procedure. An FDF with pages of its own is made into a new document; otherwise the
 * form that it names is located, opened and filled. When the form has a web address, the data is
 * set aside and the link table is asked to open it. Errors raised on the way are caught in the
 * hook, which reports them and answers null.
 */
#include "plugin/exchange/submit/open_fdf.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/message_box.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/base/viewer.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/exchange/fdf/errors.h"
#include "plugin/exchange/fdf/fdf_file.h"
#include "plugin/exchange/fdf/fdf_import.h"
#include "plugin/exchange/fdf/file_dialogs.h"
#include "plugin/exchange/fdf/locations.h"
#include "plugin/exchange/fdf/template_pages.h"
#include "plugin/exchange/submit/browser_data.h"
#include "plugin/exchange/submit/spawned_doc.h"
#include "sdk/link.h"

namespace folivo::forms {
namespace {

constexpr StringId kMsgNoForm = IDS_UNABLE_LOCATE_FORM_BECAUSE;
constexpr StringId kMsgFormNotFound = IDS_FORM_SPECIFIED_WITHIN_FDF;

// Null until OpenFileFdfHookInstall has run; the hook calls it for files that are not FDF.
decltype(ViewOpenFile)::Function gDisplacedOpenFile = nullptr;

ViewDoc ShowPages(ObjDoc fdf, std::string_view path) {
    const SpawnedPages pages = FDFSpawnTemplates(nullptr, fdf, false, path);
    if (!pages.doc) return nullptr;
    // Only pages from the web go to the browser, and only with the link table present. The caller
    // then gets null, as there is no window of the viewer's.
    if (!pages.fromWeb || !LinkTable::IsPresent()) return WindowShowSpawnedDoc(pages.doc);
    BrowserShowSpawnedDoc(pages.doc);
    return nullptr;
}

/// The file of the form to fill; empty when there is none to open now.
std::string LocateForm(ObjDoc fdf, const std::string& fdfPath) {
    const ObjHandle fileSpec = ObjDictGet(FDFGetDict(fdf), key::F);
    if (ObjIsNull(fileSpec)) {
        MsgBoxId(ui::Icon::Stop, ui::Buttons::Ok, kMsgNoForm);
        return {};
    }
    const std::string name = FileSpecGetText(fileSpec);
    // An FDF without the entry F gets a message, but one whose F has no text counts as invalid and
    // raises.
    if (name.empty()) Raise(FdfError::InvalidFdf);
    if (URLHasScheme(name)) {
        if (!LinkTable::IsPresent()) return {};
        // The data is remembered before the link is opened, so that it is there by the time the
        // form arrives.
        BrowserDataRemember(name, fdfPath);
        LinkOpenURL(nullptr, name);
        return {};
    }
    if (const HostText path = SupPathFromText(name, fdfPath); !path.empty()) return path.str();
    return AskToBrowse(nullptr, kMsgFormNotFound, fileSpec) ? FormChooseFormFile(fdfPath) : "";
}

/// `window` gets the window as soon as there is one.
void OpenFdf(const std::string& path, ViewDoc& window) {
    const OwnedObjDoc fdf{ObjDocOpen(path)};
    // A refusal by a listener is no error: `window` stays null, and the hook answers null without
    // an alert.
    if (!BroadcastAskImport(Broadcast::FdfArrived, nullptr, fdf).goOn) return;
    if (FDFHasPages(fdf)) {
        window = ShowPages(fdf, path);
    } else if (const std::string form = LocateForm(fdf, path); !form.empty()) {
        window = OpenFormFile(form);
        if (!window) Raise(kErrNoWindow);
        DocEndEdit(window);
        FDFImport(nullptr, ViewDocGetModelDoc(window), fdf);
    }
}

ViewDoc OpenFileFdfHook(std::string_view path) {
    if (!FileIsFdf(path)) return gDisplacedOpenFile(path);
    // This list is taken before anything is opened, so that a failure closes just a window that
    // this call has opened.
    const std::vector<ViewDoc> openBefore = ViewListDocs();
    ViewDoc window;
    const auto error = Try([&] { OpenFdf(SupPathFromPlatformName(path).str(), window); });
    if (!error) return window;

    ErrorAlert(window, *error);
    // A window that the user had open may hold work of theirs.
    if (ViewDocIsValid(window) && std::ranges::count(openBefore, window) == 0) ViewCloseDoc(window, true);
    return nullptr;
}

}  // namespace

void OpenFileFdfHookInstall() {
    const Proc hook = reinterpret_cast<Proc>(Callback(OpenFileFdfHook));
    gDisplacedOpenFile = reinterpret_cast<decltype(gDisplacedOpenFile)>(
        SupTableSetEntry(ViewerTable::entries, ViewOpenFile.kSlot, hook));
}

bool FileIsFdf(std::string_view path) {
    return TryOr(false, [&] {
        const OwnedFile file{SupFileOpen(path, FileMode::Read)};
        std::string header(kFdfHeader.size(), '\0');
        // A file shorter than the header gives a short read and so counts as no FDF.
        return file && SupFileRead(file, header.data(), header.size()) == header.size() && header == kFdfHeader;
    });
}

ViewDoc OpenFormFile(std::string_view path) {
    if (FileIsFdf(path)) Raise(kErrNotPdf);
    // Once the hook is installed this call passes through it, so an FDF let through here would
    // start the whole course again.
    return ViewOpenFile(path);
}

bool AskToBrowse(ViewDoc window, StringId question, ObjHandle fileSpec) {
    const std::string name = HostFromUtf8(PathLastPart(FileSpecGetText(fileSpec)));
    return MsgBoxIdParent(window, ui::Icon::Warning, ui::Buttons::YesNo, question, {name}) == ui::Answer::Yes;
}

}  // namespace folivo::forms
