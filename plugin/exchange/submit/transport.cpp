// A submission's three ways out: by mail, through the browser that shows the document, or through the web capture.
#include "plugin/core/base/temporary_file.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/exchange/fdf/errors.h"
#include "plugin/exchange/fdf/fdf_file.h"
#include "plugin/exchange/fdf/form_data.h"
#include "plugin/exchange/fdf/locations.h"
#include "plugin/exchange/submit/addresses.h"
#include "plugin/exchange/upcalls.h"
#include "sdk/internet.h"
#include "sdk/mail.h"
#include "sdk/owned.h"
#include "sdk/viewer.h"
#include "sdk/web_capture.h"

namespace folivo::forms {
namespace {

constexpr std::string_view kMailScheme = "mailto:";

// Without the mail table even a mailto: address is not treated as mail, and Submit goes on to its
// other ways.
bool GoesByMail(std::string_view address) { return MailTable::IsPresent() && address.starts_with(kMailScheme); }

std::string ReadRest(File file) {
    // Reads from the current position: a file of 100 bytes standing at 20 gives 80. Callers have
    // to set the position first.
    std::string bytes(SupFileGetSize(file) - SupFileGetPos(file), '\0');
    if (SupFileRead(file, bytes.data(), bytes.size()) != bytes.size()) Raise(kErrFileRead);
    return bytes;
}

/// Empty for an address that cannot stand in a header.
std::string RefererLine(std::string_view address) {
    // A line break inside the address would end this header line early and begin another.
    return address.empty() || HasControlByte(address) ? "" : "Referer: " + std::string{address} + "\r\n";
}

OwnedFile WriteData(const Submission& submission, std::string_view path) {
    const FDFExportParams& data = submission.data;
    if (!submission.html) {
        const OwnedObjDoc fdf{FDFExportFields(data, submission.begun)};
        return OwnedFile{FDFSaveToFile(fdf, path)};
    }
    OwnedFile file = FileOpenOrRaise(path, {FileMode::Read, FileMode::Write, FileMode::Create});
    // Ends the edit in progress before the export, so that a value still being typed is among the
    // data.
    DocEndEdit(data.view);
    FormDataExport(data.doc, data.fields, data.onlyListed, data.includeEmpty, file, data.submitButton);
    return file;
}

// `address` has to begin with kMailScheme, as GoesByMail has checked, because that many characters
// are cut off: mailto:forms leaves forms.
void Mail(ViewDoc window, std::string_view address, std::string_view attachment) {
    if (HasControlByte(address)) Raise(FdfError::CannotSubmit);
    // The mail plug-in has told the user why it could not send.
    const std::string recipients = HostToUtf8(address.substr(kMailScheme.size()));
    if (!MailSend(window, true, {.to = recipients, .attachment = attachment})) {
        Raise(kErrTransfer);
    }
}

void PostInBrowser(ModelDoc doc, std::string_view address, File data, std::string_view contentType) {
    // Anything else would be opened for writing too: a file on disk, for one.
    const OwnedFile request{URLIsWeb(address) ? SupFileOpen(address, FileMode::Write) : nullptr};
    // An address that is not of the web and a request that cannot be opened both end here, before
    // the data is read.
    if (!request) Raise(FdfError::CannotSubmit);
    const std::string body = ReadRest(data);
    // The length has to stand before the body, which is why the body is read whole first. The
    // referer line may be empty; the line break after it closes the headers either way.
    SupFileWrite(request, "Content-Type: " + std::string{contentType} +
                              "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
                              RefererLine(URLWithoutSecrets(DocGetFileText(doc))) + "\r\n" + body);
}

// An empty referer means that none is sent.
struct Target {
    std::string address;
    std::string referer;
};

/// The address as seen from the document's base address, or else from the page that refers to it.
Target Resolve(const Submission& submission) {
    const std::optional<std::string> base = DocGetBaseURI(submission.data.doc);
    Target target{submission.address, submission.referer};
    // With neither a base nor a referer there is nothing to resolve against, and the address goes
    // on unchanged. Past this line at least one of them is there.
    if (!base && target.referer.empty()) return target;

    target.address = InetURLResolve(base.value_or(target.referer), target.address).str();
    if (target.address.empty()) Raise(FdfError::CannotSubmit);
    // `base` is read only when the referer is empty, and then the test above guarantees that it
    // has a value; swapping the two conditions would break that.
    if (const std::string path = DocGetFileText(submission.data.doc);
        target.referer.empty() && !HasControlByte(*base + path)) {
        // The document's file name is set against the base: a base ending in forms/ and the file
        // /tmp/a.pdf give a referer ending in forms/a.pdf.
        target.referer = InetURLResolve(*base, PathLastPart(path)).str();
    }
    return target;
}

/// Answers whether the web capture took the request. With a post it takes over the file too.
bool SubmitPostViaWeb(const Submission& submission, File data) {
    Target target = Resolve(submission);
    // A referer that the web capture does not allow for this address is left out, and the request
    // still goes.
    const bool mayRefer = !target.referer.empty() && CaptureRefererAllowed(target.referer, target.address);
    const std::string refererLine = mayRefer ? RefererLine(target.referer) : "";
    if (submission.useGet) {
        const std::string bytes = ReadRest(data);
        // A get carries the data in the address itself. HTML form data is already encoded for a
        // query, but the bytes of an FDF need percent-encoding first.
        target.address = URLAddQuery(target.address, submission.html ? bytes : PercentEncode(bytes));
    }
    const CaptureRequest request{.address = target.address,
                                 .window = submission.data.view,
                                 .referer = refererLine,
                                 .modifiers = submission.modifiers,
                                 .isSubmission = true};
    return submission.useGet ? CaptureGet(request) : CapturePost(request, data, submission.html ? "" : kFdfMediaType);
}

}  // namespace

bool SubmitIsPossible(ViewDoc window, std::string_view address) {
    return WebCaptureTable::IsPresent() || ViewDocIsExternal(window) || GoesByMail(address);
}

bool Submit(const Submission& submission) {
    const std::string& address = submission.address;
    const ViewDoc window = submission.data.view;
    const ModelDoc doc = submission.data.doc;
    // Declared before `data`, and so destroyed after it: the file is closed before its temporary
    // file is removed.
    TemporaryFile temporary = submission.html ? TemporaryFile{} : TemporaryFile{TempFileWithExt('f')};
    OwnedFile data = WriteData(submission, temporary.path());
    // Writing leaves the position behind the data. As ReadRest starts at the position, the body
    // would lack the data without this step.
    SupFileSetPos(data, 0);

    if (GoesByMail(address)) {
        // Closes the file, so that its contents are complete on disk when the mail plug-in
        // attaches it by its path.
        data = {};
        Mail(window, address, temporary.path());
    } else if (ViewDocIsExternal(window)) {
        PostInBrowser(doc, SupPathFromText(address, DocGetFileText(doc)), data,
                      submission.html ? kUrlEncodedMediaType : kFdfMediaType);
    } else if (address.find(':') != address.npos && !InetURLIsSupported(address)) {
        // An address with a scheme that the internet library does not support. The caller gets
        // false rather than an error; a relative address without a colon goes on to the web
        // capture.
        return false;
    } else if (!SubmitPostViaWeb(submission, data)) {
        Raise(FdfError::CannotSubmit);
    } else if (!submission.useGet) {
        // The web capture has taken over the posted file, so neither the handle nor the temporary
        // file may be disposed of here. After a get, whose bytes are in the address, both are.
        data.release();
        temporary.release();
    }
    return true;
}

void SubmitPostInBrowser(ModelDoc doc, ObjHandle fileSpec, File data, std::string_view contentType) {
    // Sends from the position at which the caller left `data`, and raises CannotSubmit when the
    // file specification does not lead to a web address.
    PostInBrowser(doc, ModelFileSpecAcquirePath(ModelFileSpecFromObj(fileSpec), DocGetFileText(doc)), data,
                  contentType);
}

}  // namespace folivo::forms
