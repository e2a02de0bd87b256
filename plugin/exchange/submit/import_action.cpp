// The ImportData action.
#include "plugin/core/base/action_text.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/cursors.h"
#include "plugin/core/base/pages.h"
#include "plugin/exchange/fdf/errors.h"
#include "plugin/exchange/fdf/file_dialogs.h"
#include "plugin/exchange/fdf/locations.h"
#include "plugin/exchange/fdf/network_docs.h"
#include "plugin/exchange/submit/action_dicts.h"
#include "plugin/exchange/submit/form_actions.h"
#include "plugin/exchange/submit/open_fdf.h"
#include "plugin/script/upcalls.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

constexpr StringId kMsgFdfNotFound = IDS_FDF_WAS_NOT_FOUND;
constexpr StringId kActionName = IDS_IMPORT_FORM_DATA;
constexpr StringId kInstructions = IDS_IMPORT_FORM_DATA_FROM;
constexpr StringId kHelp = IDS_USE_BUTTON_SELECT_FILE;
constexpr StringId kButtonText = IDS_SELECT_FILE;

/// Empty when the file cannot be found.
std::string ImportActionResolveFile(ObjHandle fileSpec, ModelDoc doc) {
    // A document from the network names a file on its server, which only performing the action downloads: there is no
    // file here to find.
    if (DocNetworkAddress(doc)) return {};
    // The wait cursor stays until the return, and so covers the search of the system path as well.
    const CursorScope busy{CursorGet(CursorId::Wait)};
    const FileSpec spec = ModelFileSpecFromObj(fileSpec);
    if (!ModelFileSpecIsValid(spec)) return {};
    const std::string docPath = DocGetFileText(doc);
    // The document's path serves as the base only when it is absolute. Otherwise the base is
    // empty, and a relative name may find nothing here.
    const HostText path = ModelFileSpecAcquirePath(spec, docPath.starts_with('/') ? docPath : "");
    // The fallback drops the directories: for /forms/data.fdf it looks for data.fdf on the system
    // path.
    return path.empty() ? FileFindOnSystemPath(PathLastPart(FileSpecGetText(fileSpec))) : path.str();
}

// A file fetched for a network document is imported at once. Otherwise the file is looked for
// locally, and the user is asked when that finds nothing.
void ImportActionPerform(Action action, ViewDoc window) {
    const ModelDoc doc = ViewDocGetModelDoc(window);
    const ObjHandle fileSpec = ImportActionGetFile(action);
    // A failure raises, so that no action that follows sends what the import might have brought in.
    const std::optional<TemporaryFile> fetched = [&] {
        // This scope ends with the lambda, so the wait cursor is gone before the import starts or
        // a question is asked.
        const CursorScope busy{CursorGet(CursorId::Wait)};
        return FDFFetchForNetworkDoc(doc, FileSpecGetText(fileSpec));
    }();
    // The temporary file belongs to `fetched`, which lives until this function returns, so it
    // outlasts the import that reads it.
    if (fetched) return FDFOpenAndImport(window, doc, fetched->path());
    std::string path = ImportActionResolveFile(fileSpec, doc);
    // The file dialog comes up only after a Yes. A No, or a cancelled dialog, leaves the path
    // empty, and the action then ends without an import and without an error.
    if (path.empty() && AskToBrowse(window, kMsgFdfNotFound, fileSpec)) path = FormDataChooseImportFile(window);
    if (!path.empty()) FDFOpenAndImport(window, doc, path);
}

/// Asks until the user chooses an FDF file, or cancels.
std::string ChooseFdf(ViewDoc window) {
    for (;;) {
        std::string path = FormDataChooseImportFile(window);
        // An empty path means that the user cancelled, and has to leave the loop before the test
        // of the header, which it would fail for ever.
        if (path.empty() || FileIsFdf(path)) return path;
        FDFErrorText(window, kErrNotPdf);
    }
}

void ImportActionProperties(Action action, ViewDoc window) {
    const std::string path = ChooseFdf(window);
    if (path.empty()) return;
    const ModelDoc doc = ViewDocGetModelDoc(window);
    const FileSpec spec = ModelFileSpecFromPath(doc, path, DocGetFileText(doc));
    // When no valid file specification can be made of the path, the action keeps the file that it
    // had.
    if (ModelFileSpecIsValid(spec)) ImportActionSetFile(action, ModelFileSpecGetObj(spec));
}

HostText ImportActionDescription(Action action) {
    const ModelDoc doc = ObjGetModelDoc(ModelActionGetObj(action));
    const std::string path = ImportActionResolveFile(ImportActionGetFile(action), doc);
    // The editor shows the file as found now, not the name stored in the action. For a network
    // document ImportActionResolveFile answers empty at once, so the description is empty too.
    return path.empty() ? HostText{} : FormActionDescribe(path);
}

Action ImportActionCopy(ViewDoc source, Action action, ViewDoc target) {
    return FormActionCopy(source, action, target, {key::F});
}

}  // namespace

void ImportActionRegister() {
    // ActionFixedText takes its string as a template argument, which is why the ids above are
    // constexpr.
    const ActionHandlerProcs procs{.Perform = Callback(ImportActionPerform),
                                   .Edit = Callback(ImportActionProperties),
                                   .GetInstructions = Callback(ActionFixedText<kInstructions>),
                                   .GetButtonText = Callback(ActionFixedText<kButtonText>),
                                   .GetFirstDescription = Callback(ActionFixedText<kHelp>),
                                   .GetSecondDescription = Callback(ImportActionDescription),
                                   .Copy = Callback(ImportActionCopy)};
    ViewRegisterActionHandler(procs, key::ImportData, StringLoad(kActionName));
}

}  // namespace folivo::forms
