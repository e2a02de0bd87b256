/*
 * Handles an FDF that a browser received as the answer to a form. The data goes into a temporary
 * file, is opened from there, and then takes one of three ways: its template pages become a new
 * document, its values go into the document shown, or they wait in the browser data while the form
 * they name is opened.
 */
#include "plugin/exchange/submit/browser_reply.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/exchange/fdf/errors.h"
#include "plugin/exchange/fdf/fdf_file.h"
#include "plugin/exchange/fdf/fdf_import.h"
#include "plugin/exchange/fdf/locations.h"
#include "plugin/exchange/fdf/template_pages.h"
#include "plugin/exchange/submit/addresses.h"
#include "plugin/exchange/submit/browser_data.h"
#include "plugin/exchange/submit/reply_failure.h"
#include "plugin/exchange/submit/spawned_doc.h"
#include "sdk/link.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

/// No FDF file is shorter.
constexpr size_t kShortestReply = 74;

TemporaryFile WriteTemporary(std::string_view data) {
    TemporaryFile temporary;
    // Closed on return, so the data is fully written before the caller opens the file by its path.
    const OwnedFile file = FileOpenOrRaise(temporary.path(), {FileMode::Write, FileMode::Create});
    SupFileWrite(file, data);
    return temporary;
}

/// The address of the form that the reply is for.
std::string FormAddress(ObjDoc fdf, const std::string& docAddress) {
    const ObjHandle named = ObjDictGet(FDFGetDict(fdf), key::F);
    // A reply that names no form is for the document that is shown.
    if (ObjIsNull(named)) return docAddress;
    const FileSpec spec = ModelFileSpecFromObj(named);
    if (!ModelFileSpecIsValid(spec)) Raise(FdfError::InvalidFdf);
    // A relative name is resolved against the document's address; when that gives no path, the
    // specification's own text serves.
    const HostText path = ModelFileSpecAcquirePath(spec, docAddress);
    return path.empty() ? FileSpecGetText(named) : path.str();
}

void ImportReply(ViewDoc window, ObjDoc fdf, TemporaryFile file, std::string_view address) {
    std::string copy;
    const bool usedUp = FDFImport(window, ViewDocGetModelDoc(window), fdf, &copy);
    // When the import has left a copy, that copy replaces the whole reply as what waits for the
    // next showing.
    if (!copy.empty()) file = TemporaryFile{copy};
    if (!usedUp) BrowserDataRemember(address, std::move(file));
}

bool HandleReply(std::string_view data, ViewDoc window, std::string& formAddress) {
    TemporaryFile file = WriteTemporary(data);
    const OwnedObjDoc fdf{ObjDocOpen(file.path())};
    // A listener that declines the import has settled the matter, so the reply counts as handled.
    if (!BroadcastAskImport(Broadcast::FdfArrived, nullptr, fdf).goOn) return true;

    const ModelDoc doc = ViewDocGetModelDoc(window);
    if (FDFHasPages(fdf)) {
        const ModelDoc spawned = FDFSpawnTemplates(doc, fdf, false).doc;
        if (spawned) BrowserShowSpawnedDoc(spawned);
        return static_cast<bool>(spawned);
    }
    const std::string ownAddress = DocGetFileText(doc);
    formAddress = FormAddress(fdf, ownAddress);
    if (formAddress == ownAddress) {
        ImportReply(window, fdf, std::move(file), formAddress);
        return true;
    }
    // The server chooses this address, and only http, https and ftp are followed.
    if (!URLIsRemote(formAddress)) Raise(FdfError::BadFormAddress);
    // Remembered before the link is opened, because the data must be waiting when the form's
    // window looks for it.
    BrowserDataRemember(formAddress, std::move(file));
    LinkOpenURL(window, formAddress);
    return true;
}

}  // namespace

bool BrowserFdfDataHandler(std::string_view data, ViewDoc window) {
    std::string formAddress;
    return ReplyHandleOrReport(window, formAddress, [&] {
        // The tests come in this order so that HandleReply runs only with a window and with enough
        // data.
        return data.size() >= kShortestReply && window && HandleReply(data, window, formAddress);
    });
}

}  // namespace folivo::forms
