// "Tresk" and "Morvik".
#include "host/siblings/fetch.h"
#include "host/siblings/web.h"
#include "host/support/addresses.h"

namespace folivo::host {
namespace {

// A null window yields a null document, which the callers below hand on to the fetch.
ModelDoc DocOf(ViewDoc window) { return window ? ViewDocGetModelDoc(window) : nullptr; }

/// The address in a "Referer: " line.
std::string_view RefererOf(const CaptureRequest& request) {
    constexpr std::string_view kName = "Referer: ";
    std::string_view line = request.referer;
    if (line.ends_with("\r\n")) line.remove_suffix(2);
    return line.starts_with(kName) ? line.substr(kName.size()) : "";
}

std::string ReadRest(File file) {
    // Reading starts at the file's current position, not at its beginning; a position at or past
    // the end gives an empty body.
    std::string bytes(std::max<int64_t>(SupFileGetSize(file) - SupFileGetPos(file), 0), '\0');
    if (SupFileRead(file, bytes.data(), bytes.size()) != bytes.size()) Raise(kErrFileRead);
    return bytes;
}

/// Null for an address to which nothing can be submitted.
std::unique_ptr<Transfer> NewSubmission(const CaptureRequest& request) {
    auto transfer = IsWebAddress(request.address) ? Transfer::To(request.address) : nullptr;
    if (transfer) transfer->SetReferer(RefererOf(request));
    return transfer;
}

}  // namespace

void CaptureMimeHandlerAdd(std::string_view mediaType, std::string_view, std::string_view,
                           const MimeHandlerProcs& procs) {
    FetchAddHandler(mediaType, procs);
}

bool CapturePost(const CaptureRequest& request, File data, std::string_view contentType) {
    auto transfer = NewSubmission(request);
    // On this way out the file is neither closed nor removed; both happen only once the transfer
    // has started.
    if (!transfer) return false;
    // Asked for while the file is still open, because the path is needed after the close to remove
    // it.
    const HostText path = SupFileGetPath(data);
    // The transfer gets the bytes themselves, so the file can go as soon as it has started.
    // Without a content type, the body is declared an ordinary HTML form.
    transfer->SetBody(ReadRest(data), contentType.empty() ? "application/x-www-form-urlencoded" : contentType);
    FetchStart(std::move(transfer), DocOf(request.window), Purpose::Submit);
    SupFileClose(data);
    SupFileRemove(path);
    return true;
}

bool CaptureGet(const CaptureRequest& request) {
    // Only a form's submission needs a transfer of its own; a plain request is fetched and shown
    // as an opened link is.
    if (!request.isSubmission) return FetchAndShow(request.address, DocOf(request.window), RefererOf(request));
    auto transfer = NewSubmission(request);
    if (!transfer) return false;
    FetchStart(std::move(transfer), DocOf(request.window), Purpose::Submit);
    return true;
}

bool CaptureOpenURL(std::string_view address, ViewDoc window) { return FetchAndShow(address, DocOf(window)); }

bool CaptureRefererAllowed(std::string_view referer, std::string_view address) {
    if (!IsWebAddress(referer) || HasControlByte(referer)) return false;
    return SchemeOf(referer) != "https" || SchemeOf(address) == "https";
}

HostText CaptureGetPageURL(ModelDoc doc, int32_t) {
    // A document comes from the network whole, so each of its pages has the address of the document.
    const File file = ModelDocGetFile(doc);
    // A document whose file has a path that is no web address, such as one on disk, gives an empty
    // text.
    return file && IsWebAddress(SupFileGetPath(file)) ? SupFileGetPath(file) : HostText{};
}

bool LinkOpenURL(ViewDoc window, std::string_view address) { return FetchAndShow(address, DocOf(window)); }

}  // namespace folivo::host
