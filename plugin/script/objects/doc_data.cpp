// The Doc methods that send form data out, bring it in, and open addresses.
#include "platform/text/code_page.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/base/temporary_file.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/doc_methods.h"
#include "plugin/script/objects/field_list.h"
#include "plugin/script/upcalls.h"
#include "sdk/link.h"
#include "sdk/mail.h"
#include "sdk/owned.h"
#include "sdk/viewer.h"
#include "sdk/web_capture.h"

namespace folivo::forms {
namespace {

using js::Call;
using js::Error;

/// A transfer that fails has told the user why, if anything is to be told: the script just ends.
template <class Transfer>
void StopOnRaise(Transfer transfer) {
    // Try answers true when the transfer raised. What the lambda has to report beyond that goes
    // out through captured variables, as hasWayOut and fetched do.
    if (Try(transfer)) js::Stop();
}

/// What the three exports share: the listed fields, in PDFDocEncoding.
FDFExportParams ExportOf(DocRef record, ObjHandle fields) {
    return {.view = record->view,
            .doc = record->doc,
            .fields = fields,
            .onlyListed = true,
            .encoding = key::PDFDocEncoding};
}

// The file is closed here, before the caller goes on, because MailFile attaches it by its path
// straight after. The FDF document is owned by this scope and goes with it, even when saving
// raises.
void WriteFdf(const FDFExportParams& params, std::string_view path) {
    const OwnedObjDoc fdf{FDFExportFields(params, nullptr)};
    SupFileClose(FDFSaveToFile(fdf, path));
}

/// The FDF that other plug-ins have begun for the submission; null when none has.
ObjDoc AnnounceSubmission(ModelDoc doc) {
    // Listeners fill in event.fdf, so the guard captures the event by reference and sees whatever
    // was begun by the time of a failure. On success the document passes to the caller.
    FieldEventData event{.doc = doc};
    const OnFailure close{[&] { ObjDocClose(event.fdf); }};
    BroadcastFire(Broadcast::ScriptWillSubmit, event);
    return event.fdf;
}

// Leaves the submission as it was when web capture is absent. The modifier keys are read only when
// the page has an address to give as the referer.
void NoteReferringPage(Submission& submission) {
    if (!WebCaptureTable::IsPresent()) return;
    const int32_t page = ViewPageViewGetPageNum(ViewDocGetPageView(submission.data.view));
    submission.referer = CaptureGetPageURL(submission.data.doc, page).str();
    if (!submission.referer.empty()) submission.modifiers = ViewGetModifierKeys();
}

/// Mails a temporary file, named as TempFileWithExt does for `letter`, once `write` has filled it.
template <class Write>
void MailFile(DocRef record, const Call& call, char letter, Write write) {
    // The plug-in, the arguments and the window are checked before a file is made, so a bad call
    // fails with its own error and leaves nothing behind.
    js::Require(MailTable::IsPresent(), Error::NoMailPlugIn);
    const MailArguments mail{call};
    const ViewDoc window = DocRequireWindow(record);
    StopOnRaise([&] {
        // The attachment must live until Send has returned, so both the writing and the sending
        // happen inside its scope.
        const TemporaryFile attachment{TempFileWithExt(letter)};
        write(attachment.path());
        // Send reports failure by its answer; raising turns that into the same quiet end as a
        // failed write.
        if (!mail.Send(window, attachment.path())) Raise(kErrTransfer);
    });
}

/// The document's own file when that is on disk; else empty.
HostText PathOnDisk(ModelDoc doc) {
    // A document without a file and one whose path has no leading slash both give an empty path,
    // which DocImportAnFDF then passes on as the base for the name.
    const File file = ModelDocGetFile(doc);
    const HostText path = file ? SupFileGetPath(file) : HostText{};
    return path.view().starts_with('/') ? path : HostText{};
}

}  // namespace

void DocSubmitForm(DocRef record, const Call& call) {
    call.RequireCount(1, 6);
    const std::string address = AddressOf(call[0]);
    const ViewDoc window = DocRequireWindow(record);
    js::Require(SubmitIsPossible(window, address), Error::NeedsBrowser);
    if (address.starts_with("mailto:")) RequireHeaderText(address);
    const ScriptFieldList fields{record->doc, call[3]};
    // The second argument asks for FDF and defaults to true, so a call with the address alone
    // sends FDF, and passing false sends HTML.
    Submission submission{.data = ExportOf(record, fields),
                          .address = address,
                          .html = !call.booleanOr(1, true),
                          .useGet = call[4].boolean()};
    submission.data.includeEmpty = call[2].boolean();
    submission.data.checkRequired = true;
    // GET goes only with HTML, and only from a window that is not external; other combinations
    // fail before the submission is announced.
    js::Require(!submission.useGet || (submission.html && !ViewDocIsExternal(window)), Error::InvalidArguments);

    bool hasWayOut = true;
    StopOnRaise([&, announce = call[5].boolean()] {
        NoteReferringPage(submission);
        // An HTML submission carries no FDF, so other plug-ins are asked to begin one only for the
        // FDF form, and only if the script wants it.
        if (announce && !submission.html) submission.begun = AnnounceSubmission(submission.data.doc);
        hasWayOut = Submit(submission);
    });
    // Checked outside the lambda so that the script gets NeedsBrowser as an error; a raise inside
    // would just have ended it.
    js::Require(hasWayOut, Error::NeedsBrowser);
}

void DocExportAsFDF(DocRef record, const Call& call) {
    call.RequireCount(0, 4);
    const ViewDoc window = DocRequireWindow(record);
    const ScriptFieldList fields{record->doc, call[2], ScriptFieldList::Flags{call[3].boolean()}};
    FDFExportParams params = ExportOf(record, fields);
    params.includeEmpty = call[0].boolean();
    params.skipPasswords = call.booleanOr(1, true);

    const std::string path = FormDataChooseExportFile(window);
    // An empty path means that no file was chosen, and the method returns without an error.
    if (path.empty()) return;
    params.relativeTo = path;
    StopOnRaise([&] { WriteFdf(params, path); });
}

void DocImportAnFDF(DocRef record, const Call& call) {
    call.RequireCount(0, 1);
    const std::string name = call.count() > 0 ? platform::ToUtf8(call[0].utf16()) : "";
    const ViewDoc window = DocRequireWindow(record);
    bool fetched = false;
    if (!name.empty()) {
        // A name is first offered to the network fetch. If that gives no file, fetched stays false
        // and the name is read as a path below. The temporary file lives until the import from it
        // is done.
        StopOnRaise([&] {
            const std::optional<TemporaryFile> file = FDFFetchForNetworkDoc(record->doc, name);
            if (file) FDFOpenAndImport(window, record->doc, file->path());
            fetched = file.has_value();
        });
    }
    if (fetched) return;
    // The name is resolved against the document's own path. With no name, or one that gives no
    // path, the user is asked; if that gives none either, nothing is imported.
    std::string path = name.empty() ? "" : SupPathFromText(name, PathOnDisk(record->doc)).str();
    if (path.empty()) path = FormDataChooseImportFile(window);
    if (!path.empty()) StopOnRaise([&] { FDFOpenAndImport(window, record->doc, path); });
}

void DocMailDoc(DocRef record, const Call& call) {
    MailFile(record, call, 'p', [&](std::string_view path) {
        // Saved as a copy under the temporary path, so the open document is not moved to a file
        // that is about to go.
        ModelDocSaveWithParams(record->doc, {.flags = SaveFlag::Copy, .path = path});
    });
}

void DocMailForm(DocRef record, const Call& call) {
    MailFile(record, call, 'f', [&](std::string_view path) {
        FDFExportParams params = ExportOf(record, {});
        // Unlike DocExportAsFDF, this turns on the check of required fields, as a submission does,
        // and takes in empty fields whatever the script passes.
        params.includeEmpty = params.checkRequired = true;
        WriteFdf(params, path);
    });
}

void DocGetURL(DocRef record, const Call& call) {
    call.RequireCount(1, 2);
    const std::string address = AddressOf(call[0]);
    const ViewDoc window = DocRequireWindow(record);
    // A page from the network would open the user's files, and run their scripts.
    js::Require(!DocIsFromNetwork(record->doc) || !StrStartsWithNoCase(address, "file:"));
    // On this path the second argument is not looked at: LinkOpenURL gets just the window and the
    // address.
    if (!WebCaptureTable::IsPresent() || ViewDocIsExternal(window)) {
        js::Require(LinkTable::IsPresent());
        LinkOpenURL(window, address);
        return;
    }
    const bool capture = call.booleanOr(1, true) && !address.starts_with("file:");
    if (!(capture ? CaptureOpenURL(address, window) : CaptureGet({.address = address, .window = window}))) js::Stop();
}

}  // namespace folivo::forms
