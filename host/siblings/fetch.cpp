/*
 * Runs requests in the background and decides from the first bytes and the media type of a reply
 * where it goes: to a registered handler, to nowhere for a submitted form, to a temporary file
 * that is then shown, or to the web browser. Each request is a `Fetch` that moves from step to
 * step through `Await` and deletes itself when a step says that no more is to come. `gFetches`
 * holds the ids of the live ones, so that callbacks, handlers and the stop and cancel calls can
 * look a fetch up instead of trusting a pointer. File addresses skip all this and wait in
 * `gFilesToShow` for an idle time.
 */
#include "host/siblings/fetch.h"

#include <QProgressDialog>
#include <map>
#include <set>

#include "host/siblings/web.h"
#include "host/support/addresses.h"
#include "host/support/files.h"
#include "host/viewer/events.h"

namespace folivo::host {
namespace {

constexpr std::string_view kPdfHeader = "%PDF-";
constexpr int kPatienceMs = 1000;
constexpr int kPercent = 100;
/// A reply that no handler takes is read this much at a time, so that one without an end holds no more.
constexpr size_t kReplyBlock = 1 << 16;

// Keyed by media type in lower case, as `FetchAddHandler` stores it.
std::map<std::string, MimeHandlerProcs> gHandlers;

enum class Downloaded : bool { No, Yes };

void ShowPdf(std::string_view path, std::string address, Downloaded downloaded) {
    const ModelDoc doc = ModelDocOpen(path);
    // From here on a failure has to close the document again, as no view holds it yet.
    const OnFailure closing{[&] { ModelDocClose(doc); }};
    Document::From(doc).SetAddress(std::move(address));
    if (downloaded == Downloaded::Yes) Document::From(doc).RemoveFileAtClose();
    ViewOpenDoc(doc);
}

/// The "file:" addresses that wait for an idle time.
std::vector<std::string> gFilesToShow;

void ShowFiles(void*) {
    // Removed before any file is opened, and the list is emptied before the loop: an address that
    // is added meanwhile finds the list empty and registers a new idle call.
    ViewRemoveIdleProc(ShowFiles, nullptr);
    for (const std::string& address : std::exchange(gFilesToShow, {})) {
        Reporting([&] { ShowPdf(FileAtAddress(address), address, Downloaded::No); });
    }
}

class Fetch;
using FetchId = Handle<Fetch>;
std::set<FetchId> gFetches;
int64_t gFailures = 0;

/// Owns itself, until the reply has been dealt with here or its handler has sent the end message.
class Fetch : public Tracked<Fetch> {
public:
    // `file_` is read from `transfer_`, so `transfer_` must stay declared before it.
    Fetch(std::unique_ptr<Transfer> transfer, ModelDoc doc, Purpose purpose)
        : transfer_(std::move(transfer)), file_(transfer_->handle()), doc_(doc), purpose_(purpose) {
        Await(kPdfHeader.size(), &Fetch::Route);
        ShowProgress();
        gFetches.insert(handle());
    }

    ~Fetch() {
        gFetches.erase(handle());
        // `document_` is still set only when the reply broke off, so this removes a partial file
        // and never one that has been shown.
        if (document_) BestEffort([&] { SupFileRemove(documentPath_); });
        if (progress_) {
            progress_->reset();
            progress_->deleteLater();
        }
    }

    void Stop() {
        if (download_) handler_.Stop(download_);
        // A reader that waits for a silent server must not go on waiting.
        if (OpenFile::Find(file_)) Transfer::From(file_).Abort();
    }

    void Cancel() {
        // Copied first, since the handler may send its end message from within Cancel and so
        // delete this fetch. The lookup then gives null, and deleting null does nothing.
        const FetchId self = handle();
        if (download_) BestEffort([&] { handler_.Cancel(download_); });
        delete Find(self);
    }

private:
    /// A step answers whether more is to come.
    using Step = bool (Fetch::*)();

    // Runs the step once the transfer is ready. Both flags start at the worst case, so a step that
    // raises counts as a failure and ends the fetch, while one that answers false ends it without
    // being counted. The fetch is found by id at the end, as the step may have led to its
    // deletion.
    void Await(size_t size, Step step) {
        transfer_->WhenReady(size, [this, step, self = handle()] {
            bool goesOn = false;
            bool failed = true;
            const ScopeExit ending{[&] {
                if (failed) ++gFailures;
                if (!goesOn) delete Find(self);
            }};
            if (transfer_->ReportFailure()) return;
            goesOn = (this->*step)();
            failed = false;
        });
    }

    bool Route() {
        // A handler comes first, even for the reply to a form. The header is only looked at, not
        // taken, so that whoever receives the reply still gets it from its first byte.
        if (const auto handler = gHandlers.find(transfer_->MediaType()); handler != gHandlers.end()) {
            HandOver(handler->second);
        } else if (purpose_ == Purpose::Submit) {
            Await(kReplyBlock, &Fetch::SkipReply);
        } else if (transfer_->waiting().starts_with(kPdfHeader)) {
            documentPath_ = SupPathNewTemporary();
            document_ = DiskFileOpen(documentPath_.view(), FileMode::Write);
            if (!document_) Raise(kErrFileWrite);
            Await(kReplyBlock, &Fetch::SaveDocument);
        } else {
            if (!OpenOnDesktop(transfer_->path())) Alert("No web browser could be started.");
            return false;
        }
        return true;
    }

    /// What nobody reads is let go as it comes.
    bool SkipReply() {
        transfer_->Take(Transfer::kAll);
        if (!transfer_->IsOver()) return Await(kReplyBlock, &Fetch::SkipReply), true;
        // The progress dialog is put away before the message appears.
        if (progress_) progress_->reset();
        Alert("The form was sent.", ui::Icon::Information);
        return false;
    }

    /// Goes to disk as it comes, and is shown once it is whole.
    bool SaveDocument() {
        document_->Write(transfer_->Take(Transfer::kAll));
        if (!transfer_->IsOver()) return Await(kReplyBlock, &Fetch::SaveDocument), true;
        // Closes the file before it is opened for reading, and tells the destructor to leave it
        // alone. Until it is shown, the guard below removes it on failure.
        document_.reset();
        const OnFailure removing{[&] { SupFileRemove(documentPath_); }};
        ShowPdf(documentPath_, transfer_->path(), Downloaded::Yes);
        return false;
    }

    // Passes the open file to the handler, which reports back through `kProcs`. The table is
    // static because the handler uses it after this call returns, and the fetch is given as an id,
    // so a late message finds nothing instead of a deleted object.
    void HandOver(const MimeHandlerProcs& handler) {
        static constexpr FdfDownloadOwnerProcs kProcs{
            .End =
                [](void*, void* self, const DownloadEndMessage& end) {
                    if (end.result == DownloadResult::Failed) ++gFailures;
                    delete Find(FetchId::FromClientData(self));
                },
            .Status =
                [](void*, void* self, const DownloadStatusMessage& message) {
                    if (Fetch* fetch = Find(FetchId::FromClientData(self))) fetch->NoteStatus(message);
                },
            .GetDoc = [](void* doc, void*) { return ModelDoc::FromClientData(doc); },
        };
        // The fetch gives up the transfer here, so the steps must not touch `transfer_`
        // afterwards. If the handler does not take the file, the guard closes it.
        const File file = transfer_.release()->handle();
        const OnFailure closing{[&] { SupFileClose(file); }};
        // A copy, so that registering another handler for the type does not change the one that
        // this download calls.
        handler_ = handler;
        int32_t id = 0;
        download_ = handler.New(file, {doc_.ToClientData(), &kProcs, handle().ToClientData()}, &id, 0);
        if (!download_) Raise(kErrTransfer);
    }

    void ShowProgress() {
        // `progress_` then stays null, which is why its uses are guarded.
        if (!gAttended) return;
        progress_ = new QProgressDialog{"Waiting for the server...", "Cancel", 0, kPercent};
        progress_->setMinimumDuration(kPatienceMs);
        // Otherwise the dialog would reset itself on reaching 100, though more may follow.
        progress_->setAutoReset(false);
        progress_->setValue(0);
        // Cancel stops every fetch, not just this one. The lambda captures nothing, so it does not
        // depend on the fetch being alive.
        QObject::connect(progress_, &QProgressDialog::canceled, [] { Dispatch(FetchStopAll); });
    }

    void NoteStatus(const DownloadStatusMessage& message) {
        // A new address starts the count again, so the percentage is for one address at a time.
        if (message.fields.has(StatusField::Address)) received_ = 0;
        if (message.fields.has(StatusField::BlockSize)) received_ += message.blockSize;
        if (!progress_) return;
        if (message.status == DownloadStatus::Received) progress_->reset();
        if (message.fields.has(StatusField::TotalSize) && message.totalSize > 0) {
            // Multiplies before dividing, as whole numbers would otherwise give 0: 300 of 1200
            // bytes make 25. The smaller of the two counts keeps a block beyond the stated total
            // from passing 100.
            progress_->setValue(
                static_cast<int>(std::min(received_, message.totalSize) * kPercent / message.totalSize));
        }
    }

    /// Null once a handler has it.
    std::unique_ptr<Transfer> transfer_;
    const File file_;
    const ModelDoc doc_;
    const Purpose purpose_;
    MimeHandlerProcs handler_;
    void* download_ = nullptr;
    int64_t received_ = 0;
    QProgressDialog* progress_ = nullptr;
    /// The document being received, until it is shown.
    HostText documentPath_;
    std::unique_ptr<OpenFile> document_;
};

void ForEachFetch(void (Fetch::*act)()) {
    // Walks a copy, because a fetch that ends erases itself from `gFetches`. The lookup skips
    // those that ended during an earlier turn.
    for (const FetchId id : std::set{gFetches}) {
        if (Fetch* fetch = Fetch::Find(id)) (fetch->*act)();
    }
}

}  // namespace

void FetchStart(std::unique_ptr<Transfer> transfer, ModelDoc doc, Purpose purpose) {
    // Has to come before the move below, which leaves `transfer` null.
    InetFileSetUserAgent(transfer->handle(), NewestUserAgent());
    new Fetch{std::move(transfer), doc, purpose};
}

bool FetchAndShow(std::string_view address, ModelDoc doc, std::string_view referer) {
    if (!FileAtAddress(address).empty()) {
        // A page from the network would open the user's files, and run their scripts.
        if (doc && Document::From(doc).CameFromNetwork()) return false;
        // One idle call serves the whole list, so it is added only for the first address. True
        // here means queued, not yet shown.
        if (gFilesToShow.empty()) ViewAddIdleProc(ShowFiles, nullptr, 0);
        gFilesToShow.emplace_back(address);
        return true;
    }
    auto transfer = Transfer::To(address);
    if (!transfer) return false;
    transfer->SetReferer(referer);
    transfer->FollowAnyRedirect();
    FetchStart(std::move(transfer), doc, Purpose::Show);
    return true;
}

void FetchAddHandler(std::string_view mediaType, const MimeHandlerProcs& procs) {
    // `Fetch` calls these three without testing them, so a handler that lacks one is refused at
    // the start.
    if (!procs.New || !procs.Stop || !procs.Cancel) Raise(kErrBadArgument);
    gHandlers[AsciiLower(mediaType)] = procs;
}

bool FetchIsUnderWay() { return !gFetches.empty(); }

int64_t FetchFailureCount() { return gFailures; }

// Stopping lets each fetch end through its own callback or its handler's end message; cancelling
// deletes it at once.
void FetchStopAll() { ForEachFetch(&Fetch::Stop); }

void FetchCancelAll() { ForEachFetch(&Fetch::Cancel); }

}  // namespace folivo::host
