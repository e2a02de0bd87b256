/*
 * Receives an FDF sent as a download, without blocking the viewer, and acts on it. Each
 * FdfDownload is a small state machine: an idle step asks for a block, the read callback stores it
 * and schedules the next step, and this repeats until the state leaves Starting. A complete reply
 * is imported, makes new pages, or names a form, which is then fetched by the same cycle before
 * the reply is imported into it. Viewer callbacks carry a handle, not a pointer, so one that comes
 * after its download has gone finds nothing.
 */
#include "plugin/exchange/submit/download.h"

#include <list>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/temporary_file.h"
#include "plugin/exchange/fdf/download_source.h"
#include "plugin/exchange/fdf/errors.h"
#include "plugin/exchange/fdf/fdf_file.h"
#include "plugin/exchange/fdf/fdf_import.h"
#include "plugin/exchange/fdf/locations.h"
#include "plugin/exchange/fdf/network_docs.h"
#include "plugin/exchange/fdf/template_pages.h"
#include "plugin/exchange/submit/open_fdf.h"
#include "plugin/exchange/submit/reply_failure.h"
#include "plugin/exchange/submit/spawned_doc.h"
#include "sdk/internet.h"
#include "sdk/owned.h"
#include "sdk/tracked.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

using enum DownloadStatus;

/// What is being read from an address into a temporary file.
class Incoming {
public:
    explicit Incoming(File source) : source_(source) {}

    File source() const { return source_; }
    int64_t announcedSize() const { return announced_; }
    bool empty() const { return received_ == 0; }

    /// Answers Starting while more is to come.
    DownloadStatus Add(std::string_view block, size_t requested) {
        // With an announced size of 1000, the transfer is complete at 1000 bytes, and an empty
        // block at 600 is a failure. Without a size, a block shorter than was requested marks the
        // end, so 100 bytes out of 4096 completes it.
        if (!block.empty()) Store(block);
        if (announced_ == 0) return block.size() < requested ? Complete : Starting;
        if (received_ >= announced_) return Complete;
        return block.empty() ? Failed : Starting;
    }

    TemporaryFile Finish() {
        // Both files are closed before the copy is handed on, so whoever opens it finds all that
        // was written.
        source_ = {};
        copy_ = {};
        return std::move(file_);
    }

private:
    void Store(std::string_view block) {
        // The size is asked for and the copy created with the first data, so an empty transfer
        // leaves no file behind.
        if (empty()) {
            announced_ = SupFileGetSize(source_);
            file_ = TemporaryFile{};
            copy_ = FileOpenOrRaise(file_.path(), {FileMode::Write, FileMode::Create});
        }
        SupFileWrite(copy_, block);
        received_ += std::ssize(block);
    }

    OwnedFile source_;
    TemporaryFile file_{""};
    OwnedFile copy_;
    int64_t announced_ = 0;
    int64_t received_ = 0;
};

class FdfDownload;
using DownloadId = Handle<FdfDownload>;

/// Made at the start, and kept until the plug-in unloads.
IdleProc gIdleProc = nullptr;
ReadProc gReadProc = nullptr;

class FdfDownload : public Tracked<FdfDownload> {
public:
    FdfDownload(File reply, const DownloadOwner& owner, int32_t userAgent)
        : source_{.address = SupFileGetPath(reply).str(), .owner = owner, .userAgent = userAgent},
          doc_(DocOf(owner)),
          incoming_(reply) {}

    ~FdfDownload() {
        // The idle procedure is registered under this download's handle and must go with it, also
        // when the plug-in unloads in mid-transfer.
        ViewRemoveIdleProc(gIdleProc, client());
        FdfDownloadListRemove(source_);
    }

    int32_t id() const { return id_; }
    void* client() const { return handle().ToClientData(); }

    /// Has Step called at the next idle time.
    void Schedule() {
        // Calls before the next step collapse into one registration.
        if (!std::exchange(stepIsDue_, true)) ViewAddIdleProc(gIdleProc, client(), 0);
    }

    /// Answers whether the download goes on.
    bool Step() {
        ViewRemoveIdleProc(gIdleProc, client());
        // Until this step is over, no other is due, whatever happens while it shows alerts or waits for files.
        const ScopeExit stepped{[this] { stepIsDue_ = false; }};
        // An error that escapes Advance ends the download as failed.
        if (Try([this] { Advance(); })) source_.state = Failed;
        // Tested after Advance, which may have gone from the finished reply to Starting on the
        // form.
        if (source_.state == Starting) return true;
        DownloadReportStatus(source_.owner, id_, source_.state);
        End();
        return false;
    }

    // A block that arrives after Stop is not stored, but a step is still scheduled to end the
    // download.
    void OnBlock(std::string_view block, size_t requested, ErrorCode error) {
        if (error) {
            source_.state = Failed;
        } else if (source_.state == Starting) {
            Receive(block, requested);
        }
        Schedule();
    }

    void Stop() {
        source_.state = Cancelled;
        Schedule();
    }

    // The owner is told at once, while the object itself goes at the next idle step. That step's
    // End finds no owner left to tell.
    void Cancel() {
        Stop();
        End();
    }

private:
    static ModelDoc DocOf(const DownloadOwner& owner) {
        // The owner's own procedure is asked first; only without an answer is its data read as a
        // document handle.
        const ModelDoc doc = owner.procs ? owner.procs->GetDoc(owner.data, owner.extra) : nullptr;
        return doc ? doc : ModelDoc::FromClientData(owner.data);
    }

    void Receive(std::string_view block, size_t requested) {
        if (const auto error = Try([&] { source_.state = incoming_.Add(block, requested); })) {
            source_.state = Failed;
            ErrorAlert(nullptr, *error);
        } else if (!block.empty()) {
            // Reported only for data that was stored, with an announced size of 0 when none is
            // known.
            DownloadReportBlock(source_.owner, id_, block.size(), incoming_.announcedSize());
        }
    }

    void Advance() {
        // The same state ends both transfers, and reply_ tells them apart: null means that the
        // reply has just arrived, otherwise it is the form.
        if (source_.state == Complete) {
            DownloadReportStatus(source_.owner, id_, Received);
            // An empty reply asks for nothing, so the download ends as done, not as failed.
            if (!reply_ && incoming_.empty()) return;
            if (!(reply_ ? TakeForm() : TakeReply())) source_.state = Failed;
        }
        // Not an else: BeginForm may have set Starting again just above, and the form's first
        // block is asked for here.
        if (source_.state == Starting) InetReadAsync(incoming_.source(), kDownloadBlockSize, gReadProc, client());
    }

    bool TakeReply() {
        return ReplyHandleOrReport(nullptr, formAddress_, [this] {
            reply_ = OwnedObjDoc{ObjDocOpen(incoming_.Finish().path())};
            if (!BroadcastAskImport(Broadcast::FdfArrived, nullptr, reply_).goOn) return true;
            const ObjHandle form = ObjDictGet(FDFGetDict(reply_), key::F);
            // The user may have closed the document during the transfer.
            if (doc_ && !ModelDocIsValid(doc_)) return false;
            FdfDownloadListAdd(reply_, source_);

            if (FDFHasPages(reply_)) {
                const ModelDoc spawned = FDFSpawnTemplates(doc_, reply_, false).doc;
                return openedWindow_ = spawned && WindowShowSpawnedDoc(spawned);
            }
            // A named form takes precedence over the document that the reply belongs to; the
            // import then waits for TakeForm.
            if (!ObjIsNull(form)) {
                BeginForm(form);
                return true;
            }
            if (doc_) FDFImport(nullptr, doc_, reply_);
            return static_cast<bool>(doc_);
        });
    }

    void BeginForm(ObjHandle fileSpec) {
        formAddress_ = FileSpecGetText(fileSpec);
        const std::optional<std::string> base = doc_ ? DocGetBaseURI(doc_) : std::nullopt;
        // Relative addresses count from the document's base, or else from the reply: beside
        // "/cgi/reply.fdf", "form.pdf" is "/cgi/form.pdf".
        const HostText address = InetURLResolve(base.value_or(source_.address), formAddress_);
        formUrl_ = address.str();
        // A fresh Incoming starts the byte counts at zero, and replaces the one whose file Finish
        // has already given away.
        incoming_ = Incoming{DownloadOpen(address, &source_)};
        // DownloadOpen is given source_ and may change its state; unless that is still Complete,
        // no second transfer begins.
        if (source_.state != Complete) return;
        source_.state = Starting;
        // The reply's id is closed before the form's is started, so the owner sees two transfers
        // one after the other.
        DownloadReportStatus(source_.owner, id_, Complete);
        id_ = DownloadNextId();
        DownloadReportStart(source_.owner, id_, address);
    }

    bool TakeForm() {
        ViewDoc window;
        // The file stays on disk, for the window that shows it and after it. Its errors are those of a PDF, not of a
        // reply.
        if (const auto error = Try([&] {
                const std::string path = incoming_.Finish().release();
                // Noted before the file is opened, so that the form's scripts count as the
                // network's from the first.
                FileNoteFromNetwork(path, formUrl_);
                window = OpenFormFile(path);
            })) {
            ErrorAlert(nullptr, *error);
            return false;
        }
        return ReplyHandleOrReport(nullptr, formAddress_, [&] {
            if (window) FDFImport(window, ViewDocGetModelDoc(window), reply_);
            return openedWindow_ = static_cast<bool>(window);
        });
    }

    DownloadEndMessage Outcome() const {
        if (source_.state == Cancelled) return {.result = DownloadResult::Cancelled};
        if (source_.state == Failed) return {.result = DownloadResult::Failed, .error = kErrTransfer};
        return {.result = openedWindow_ ? DownloadResult::OpenedWindow : DownloadResult::Done};
    }

    /// The owner hears of the end once, and of nothing afterwards.
    void End() {
        // Emptied before the call, so that a call back into this download cannot report the end
        // twice.
        const DownloadOwner owner = std::exchange(source_.owner, {});
        if (owner.procs) owner.procs->End(owner.data, owner.extra, Outcome());
    }

    DownloadSource source_;
    /// The document that the reply belongs to; null without one.
    const ModelDoc doc_;
    int32_t id_ = DownloadNextId();
    /// First the reply, then any form that it names.
    Incoming incoming_;
    OwnedObjDoc reply_;
    std::string formAddress_;
    /// Where it was fetched from.
    std::string formUrl_;
    bool openedWindow_ = false;
    bool stepIsDue_ = false;
};

// A list, because downloads must keep their place in memory while others are added and removed.
std::list<FdfDownload> gDownloads;

FdfDownload* Find(void* client) { return FdfDownload::Find(DownloadId::FromClientData(client)); }

void* FdfDownloadNew(File reply, const DownloadOwner& owner, int32_t* id, int32_t userAgent) {
    FdfDownload& download = gDownloads.emplace_back(reply, owner, userAgent);
    // If scheduling raises, the download just added is still the last one and is taken out again.
    const OnFailure drop{[] { gDownloads.pop_back(); }};
    download.Schedule();
    *id = download.id();
    return download.client();
}

void FdfDownloadIdle(void* client) {
    FdfDownload* download = Find(client);
    // Step only answers that the download is over; it is destroyed here, once none of its methods
    // is running.
    if (download && !download->Step()) gDownloads.remove_if([&](const auto& each) { return &each == download; });
}

void FdfDownloadRead(File, std::string_view block, size_t requested, ErrorCode error, void* client) {
    if (FdfDownload* download = Find(client)) download->OnBlock(block, requested, error);
}

void FdfDownloadStop(void* client) {
    if (FdfDownload* download = Find(client)) download->Stop();
}

void FdfDownloadCancel(void* client) {
    if (FdfDownload* download = Find(client)) download->Cancel();
}

}  // namespace

void FdfDownloadRegister() {
    // Both callbacks must exist before the handler is added, since a new download schedules itself
    // with gIdleProc at once.
    gIdleProc = Callback(FdfDownloadIdle);
    gReadProc = Callback(FdfDownloadRead);
    CaptureMimeHandlerAdd(
        kFdfMediaType, "FDF", "QLNTZELVO:FDF",
        {.New = Callback(FdfDownloadNew), .Stop = Callback(FdfDownloadStop), .Cancel = Callback(FdfDownloadCancel)});
}

// Downloads still running are dropped without their owners being told of an end.
void FdfDownloadFreeAll() { gDownloads.clear(); }

}  // namespace folivo::forms
