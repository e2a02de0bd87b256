// The Doc methods that send form data out, bring it in, and open addresses.
#include "platform/text/code_page.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/temporary_file.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/doc_methods.h"
#include "plugin/script/objects/field_list.h"
#include "plugin/script/upcalls.h"
#include "sdk/internet.h"
#include "sdk/link.h"
#include "sdk/mail.h"
#include "sdk/owned.h"
#include "sdk/viewer.h"
#include "sdk/web_capture.h"

namespace folivo::forms {
namespace {

using js::Call;
using js::Error;

constexpr std::string_view kMailScheme = "mailto:";
constexpr std::string_view kFdfType = "application/vnd.fdf";
constexpr std::string_view kUrlEncodedType = "application/x-www-form-urlencoded";

/// A transfer that fails has told the user why, if anything is to be told: the script just ends.
template <class Transfer>
void StopOnRaise(Transfer transfer) {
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

OwnedFile WriteFdf(const FDFExportParams& params, std::string_view path, ObjDoc begun = nullptr) {
    const OwnedObjDoc fdf{FDFExportFields(params, begun)};
    return OwnedFile{FDFSaveToFile(fdf, path)};
}

// Submitting

enum class Route { Mail, Web, Browser };

struct Submission {
    FDFExportParams data;
    std::string address;
    Route route;
    bool asFdf;
    bool useGet;
    /// Whether other plug-ins may add to the FDF.
    bool announce;
};

Route RouteTo(std::string_view address, ViewDoc window) {
    if (MailTable::IsPresent() && address.starts_with(kMailScheme)) {
        RequireHeaderText(address);
        return Route::Mail;
    }
    if (ViewDocIsExternal(window)) return Route::Browser;
    js::Require(WebCaptureTable::IsPresent(), Error::NeedsBrowser);
    return Route::Web;
}

bool IsWebAddress(std::string_view address) {
    const bool relative = address.find(':') == std::string_view::npos;
    return relative || (InternetTable::IsPresent() && InetURLIsSupported(address));
}

OwnedFile WriteSubmission(const Submission& submission, std::string_view path) {
    const FDFExportParams& data = submission.data;
    if (submission.asFdf) {
        FieldEventData event{.doc = data.doc};
        const ScopeExit closeBegun{[&] { ObjDocClose(event.fdf); }};
        if (submission.announce) BroadcastFire(Broadcast::ScriptWillSubmit, event);
        return WriteFdf(data, path, event.fdf);
    }
    OwnedFile file{SupFileOpen(path, {FileMode::Read, FileMode::Write, FileMode::Create})};
    if (!file) Raise(kErrGeneral);
    DocEndEdit(data.view);
    FormDataExport(data.doc, data.fields, data.onlyListed, data.includeEmpty, file, {});
    return file;
}

bool PostViaWeb(const Submission& submission, File file) {
    const ViewDoc window = submission.data.view;
    const HostText source = CaptureGetPageURL(submission.data.doc, ViewPageViewGetPageNum(ViewDocGetPageView(window)));
    const std::string referer = source.empty() ? "" : "Referer: " + source.str();
    const auto modifiers = source.empty() ? std::nullopt : std::optional{ViewGetModifierKeys()};
    return SubmitPostViaWeb(window, submission.address, file, submission.asFdf ? kFdfType : "", referer, modifiers,
                            submission.useGet);
}

ObjHandle NewAddressSpec(ModelDoc doc, std::string_view address) {
    const KeepModifiedFlag unmodified{doc};
    const ObjHandle spec = ObjNewDict(ModelDocGetObjDoc(doc), Storage::Direct);
    ObjDictPutName(spec, key::FS, key::URL);
    ObjDictPutString(spec, key::F, address);
    return spec;
}

void PostInBrowser(const Submission& submission, File file) {
    const ObjHandle target = NewAddressSpec(submission.data.doc, submission.address);
    const ScopeExit destroy{[&] { ObjDestroy(target); }};
    SubmitPostInBrowser(submission.data.doc, target, file, submission.asFdf ? kFdfType : kUrlEncodedType);
}

void Submit(const Submission& submission) {
    TemporaryFile outgoing{submission.asFdf ? TempFileWithExt('f') : SupPathNewTemporary().str()};
    OwnedFile file = WriteSubmission(submission, outgoing.path());
    SupFileSetPos(file, 0);

    switch (submission.route) {
        case Route::Browser: return PostInBrowser(submission, file);
        case Route::Mail:
            file = {};
            MailSend(
                submission.data.view, true,
                {.to = std::string_view{submission.address}.substr(kMailScheme.size()), .attachment = outgoing.path()});
            return;
        case Route::Web:
            if (!PostViaWeb(submission, file)) Raise(kErrGeneral);
            if (submission.useGet) return;
            file.release();
            outgoing.release();
    }
}

/// Mails a temporary file, named as TempFileWithExt does for `letter`, once `write` has filled it.
template <class Write>
void MailFile(DocRef record, const Call& call, char letter, Write write) {
    js::Require(MailTable::IsPresent(), Error::NoMailPlugIn);
    const MailArguments mail{call};
    const ViewDoc window = DocRequireWindow(record);
    StopOnRaise([&] {
        const TemporaryFile attachment{TempFileWithExt(letter)};
        write(attachment.path());
        mail.Send(window, attachment.path());
    });
}

/// The document's own file when that is on disk; else empty.
HostText PathOnDisk(ModelDoc doc) {
    const File file = ModelDocGetFile(doc);
    const HostText path = file ? SupFileGetPath(file) : HostText{};
    return path.view().starts_with('/') ? path : HostText{};
}

}  // namespace

void DocSubmitForm(DocRef record, const Call& call) {
    call.RequireCount(1, 6);
    const std::string address = call[0].text();
    const ViewDoc window = DocRequireWindow(record);
    const Route route = RouteTo(address, window);
    const ScriptFieldList fields{record->doc, call[3]};
    Submission submission{.data = ExportOf(record, fields),
                          .address = address,
                          .route = route,
                          .asFdf = call.booleanOr(1, true),
                          .useGet = call[4].boolean(),
                          .announce = call[5].boolean()};
    submission.data.includeEmpty = call[2].boolean();
    submission.data.checkRequired = true;

    js::Require(!submission.useGet || !(submission.asFdf || ViewDocIsExternal(window)), Error::InvalidArguments);
    js::Require(route != Route::Web || IsWebAddress(address), Error::NeedsBrowser);
    StopOnRaise([&] { Submit(submission); });
}

void DocExportAsFDF(DocRef record, const Call& call) {
    call.RequireCount(0, 4);
    const ViewDoc window = DocRequireWindow(record);
    const ScriptFieldList fields{record->doc, call[2], ScriptFieldList::Flags{call[3].boolean()}};
    FDFExportParams params = ExportOf(record, fields);
    params.includeEmpty = call[0].boolean();
    params.skipPasswords = call.booleanOr(1, true);

    const std::string path = FormDataChooseExportFile(window);
    if (path.empty()) return;
    params.relativeTo = path;
    StopOnRaise([&] { WriteFdf(params, path); });
}

void DocImportAnFDF(DocRef record, const Call& call) {
    call.RequireCount(0, 1);
    const std::string name = call.count() > 0 ? platform::ToUtf8(call[0].utf16()) : "";
    const ViewDoc window = DocRequireWindow(record);
    std::string path = name.empty() ? "" : SupPathFromText(name, PathOnDisk(record->doc)).str();
    if (path.empty()) path = FormDataChooseImportFile(window);
    if (!path.empty()) StopOnRaise([&] { FDFOpenAndImport(window, record->doc, path); });
}

void DocMailDoc(DocRef record, const Call& call) {
    MailFile(record, call, 'p', [&](std::string_view path) {
        ModelDocSaveWithParams(record->doc, {.flags = SaveFlag::Copy, .path = path});
    });
}

void DocMailForm(DocRef record, const Call& call) {
    MailFile(record, call, 'f', [&](std::string_view path) {
        FDFExportParams params = ExportOf(record, {});
        params.includeEmpty = params.checkRequired = true;
        WriteFdf(params, path);
    });
}

void DocGetURL(DocRef record, const Call& call) {
    call.RequireCount(1, 2);
    const std::string address = call[0].text();
    const ViewDoc window = DocRequireWindow(record);
    if (!WebCaptureTable::IsPresent() || ViewDocIsExternal(window)) {
        js::Require(LinkTable::IsPresent());
        LinkOpenURL(window, address);
        return;
    }
    const bool capture = call.booleanOr(1, true) && !address.starts_with("file:");
    if (!(capture ? CaptureOpenURL(address, window) : CaptureGet({.address = address, .window = window}))) js::Stop();
}

}  // namespace folivo::forms
