#include "plugin/exchange/fdf/fetch.h"

#include "platform/text/percent_encoding.h"
#include "platform/ui/desktop.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/exchange/fdf/fdf_file.h"
#include "plugin/exchange/fdf/locations.h"
#include "plugin/exchange/fdf/network_docs.h"
#include "plugin/exchange/fdf/pending_files.h"
#include "plugin/script/upcalls.h"
#include "sdk/internet.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

constexpr std::string_view kFileScheme = "file:";

/// The owner's view of one further download on behalf of a reply, if there is one.
class Reporter {
public:
    Reporter(const DownloadSource* reply, std::string_view address) : reply_(reply) {
        if (!IsHeard()) return;
        id_ = DownloadNextId();
        DownloadReportStart(reply_->owner, id_, address);
        ui::PumpEvents();
    }

    bool IsCancelled() const { return reply_ && reply_->state == DownloadStatus::Cancelled; }

    void Block(size_t size, int64_t announced) const {
        if (!IsHeard()) return;
        DownloadReportBlock(reply_->owner, id_, size, announced);
        ui::PumpEvents();
    }

    void End(DownloadStatus status) const {
        if (!IsHeard()) return;
        DownloadReportStatus(reply_->owner, id_, status);
        ui::PumpEvents();
    }

private:
    bool IsHeard() const { return reply_ && reply_->owner.procs && !IsCancelled(); }

    const DownloadSource* reply_;
    int32_t id_ = 0;
};

/// Raises kErrTransfer unless there is data and all of it comes.
void CopyToEnd(File remote, File local, const Reporter& reporter) {
    std::string block(kDownloadBlockSize, '\0');
    int64_t total = 0;
    while (!reporter.IsCancelled()) {
        const size_t size = SupFileRead(remote, block.data(), block.size());
        if (size == 0) break;
        SupFileWrite(local, std::string_view{block}.substr(0, size));
        total += static_cast<int64_t>(size);
        reporter.Block(size, SupFileGetSize(remote));
    }
    if (reporter.IsCancelled() || total == 0 || total < SupFileGetSize(remote)) Raise(kErrTransfer);
}

TemporaryFile FDFFetchURL(std::string_view address, const DownloadSource* reply) {
    const OwnedFile remote{DownloadOpen(address, reply)};
    TemporaryFile file;
    const OwnedFile local = FileOpenOrRaise(file.path(), {FileMode::Write, FileMode::Create});

    const Reporter reporter{reply, address};
    const auto error = Try([&] { CopyToEnd(remote, local, reporter); });
    reporter.End(error ? DownloadStatus::Failed : DownloadStatus::Complete);
    if (error) Raise(*error);
    return file;
}

/// What a relative name means when it is not a file on disk; empty when it is one.
std::string BaseAddress(ModelDoc source, const DownloadSource* reply) {
    std::string own = DocGetFileText(source);
    if (URLHasScheme(own)) return own;
    std::string base = source ? DocGetBaseURI(source).value_or("") : "";
    if (URLHasScheme(base)) return base;
    return reply ? reply->address : "";
}

OwnedModelDoc Download(std::string_view name, std::string_view base, const DownloadSource* reply) {
    if (!InternetTable::IsPresent() || (reply && reply->state == DownloadStatus::Cancelled)) return {};
    const HostText absolute = InetURLResolve(base, name);
    const std::string_view address = absolute.empty() ? name : absolute.view();
    TemporaryFile file = FDFFetchURL(address, reply);
    FileNoteFromNetwork(file.path(), address);
    const OnFailure forget{[&] { FileForgetFromNetwork(file.path()); }};
    OwnedModelDoc doc{ModelDocOpen(file.path())};
    PendingDeleteAdd(std::move(file));
    return doc;
}

/// The path that a file address spells; empty for one on another machine.
std::string FileAtAddress(std::string_view address) {
    address.remove_prefix(kFileScheme.size());
    for (const std::string_view thisMachine : {"///", "//localhost/"}) {
        if (address.starts_with(thisMachine)) address.remove_prefix(thisMachine.size() - 1);
    }
    if (!address.starts_with('/') || address.starts_with("//")) return {};
    return platform::PercentDecode(address);
}

OwnedModelDoc OpenOnDisk(std::string_view path) { return OwnedModelDoc{path.empty() ? nullptr : ModelDocOpen(path)}; }

}  // namespace

std::optional<TemporaryFile> FDFFetchForNetworkDoc(ModelDoc doc, std::string_view name) {
    const std::optional<std::string> base = DocNetworkAddress(doc);
    if (!base) return std::nullopt;
    // An empty name would be the document's own address.
    const HostText address = name.empty() ? HostText{} : InetURLResolve(*base, name);
    const bool isWeb = StrStartsWithNoCase(address.view(), "http:") || StrStartsWithNoCase(address.view(), "https:");
    // Another server would learn what the user has seen, and could answer with what this one would not send.
    const bool isOwnOrigin = !URLOrigin(*base).empty() && URLOrigin(address.view()) == URLOrigin(*base);
    if (!isWeb || !isOwnOrigin || !InternetTable::IsPresent()) Raise(kErrFileOpen);
    return FDFFetchURL(address.view(), nullptr);
}

FetchedDoc FetchedDocs::Fetch(ObjHandle fileSpec) {
    FetchedDoc fetched;
    BestEffort([&] {
        const std::string name = FileSpecGetText(fileSpec);
        if (name.empty()) return;
        const DownloadSource* reply = FdfDownloadFind(fdf_);
        const std::string base = BaseAddress(source_, reply);
        fetched.fromWeb = URLHasScheme(name) || URLHasScheme(base);

        // A server must not get at the user's files.
        const bool isTrusted = !reply && !DocNetworkAddress(source_);
        std::optional<std::string> path;
        if (isTrusted && StrStartsWithNoCase(name, kFileScheme)) {
            path = FileAtAddress(name);
        } else if (isTrusted && !fetched.fromWeb) {
            const std::string base = source_ ? DocGetFileText(source_) : fdfPath_;
            path = ModelFileSpecAcquirePath(ModelFileSpecFromObj(fileSpec), base).str();
        }
        const auto [kept, isNew] = kept_.try_emplace(path ? "file " + *path : "web " + name);
        // Each file or address is opened once however many faces and templates name it, and one that could not be had
        // is kept as such, so that it is not tried again.
        if (isNew) kept->second = path ? OpenOnDisk(*path) : Download(name, base, reply);
        fetched.doc = kept->second;
    });
    return fetched;
}

}  // namespace folivo::forms
