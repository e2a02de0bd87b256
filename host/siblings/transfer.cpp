#include "host/siblings/transfer.h"

#include <curl/curl.h>

#include <charconv>
#include <map>

#include "host/siblings/web.h"
#include "host/support/addresses.h"
#include "host/support/outside.h"
#include "platform/ui/desktop.h"

namespace folivo::host {
namespace {

constexpr long kMostRedirects = 10;
constexpr std::chrono::milliseconds kPumpInterval{20};

template <auto Free>
struct Freeing {
    void operator()(auto* pointer) const { Free(pointer); }
};

/// An address as a message names it: without the query, which may be a form's data.
std::string_view WithoutQuery(std::string_view address) { return address.substr(0, address.find_first_of("?#")); }

/// A header line's field: its name in small letters, and its value without the blanks before it and the line end.
std::pair<std::string, std::string_view> FieldOf(std::string_view line) {
    const size_t colon = line.find(':');
    if (colon == line.npos) return {};
    std::string_view value = line.substr(colon + 1);
    value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
    return {AsciiLower(line.substr(0, colon)), value.substr(0, value.find_first_of("\r\n"))};
}

}  // namespace

/// All that knows the transfer library, or the stand-in that answers in its place (outside.h).
class Transfer::Connection {
public:
    Connection(const std::string& address, std::string& sink) : address_(address), sink_(sink) {
        if (!easy_ || !multi_) Raise(kErrNoMemory);
        Set(CURLOPT_URL, address.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https,ftp");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMostRedirects);
        Set(CURLOPT_FAILONERROR, 1L);
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_CONNECTTIMEOUT, long{gTransferPatience.count()});
        Set(CURLOPT_LOW_SPEED_TIME, long{gTransferPatience.count()});
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_TIMEOUT, long{gTransferLimit.count()});
        Set(CURLOPT_WRITEFUNCTION, Append);
        Set(CURLOPT_WRITEDATA, &sink);
        Set(CURLOPT_HEADERFUNCTION, NoteHeader);
        Set(CURLOPT_HEADERDATA, this);
    }
    ~Connection() { curl_multi_remove_handle(multi_.get(), easy_.get()); }

    /// Does what can be done without waiting, and answers whether the transfer is over.
    bool Step() {
        if (standIn_) return StepStandIn();
        if (!std::exchange(started_, true)) Start();
        int count = 0;
        if (curl_multi_perform(multi_.get(), &count) != CURLM_OK) return true;
        const CURLMsg* ended = curl_multi_info_read(multi_.get(), &count);
        if (ended) result_ = ended->data.result;
        return ended != nullptr;
    }

    void WaitForNetwork(std::chrono::milliseconds most) {
        if (standIn_) return;
        curl_multi_poll(multi_.get(), nullptr, 0, static_cast<int>(most.count()), nullptr);
    }

    /// An error status, or a redirect that leads nowhere or to another origin.
    std::optional<std::string> Refusal() const {
        if (redirectRefused) return "The server sent the request on to another site";
        const long status = standIn_ ? StandInStatus() : Info<long>(CURLINFO_RESPONSE_CODE);
        if (status < 300) return std::nullopt;
        return "The server answered with status " + std::to_string(status);
    }

    /// Of a transfer that is over.
    std::optional<std::string> Failure() const {
        if (standIn_) return standIn_->cutShort && !redirectRefused ? "The reply was cut short" : Refusal();
        if (result_ == CURLE_OK || result_ == CURLE_HTTP_RETURNED_ERROR || redirectRefused) return Refusal();
        return result_ == CURLE_PARTIAL_FILE ? "The reply was cut short" : curl_easy_strerror(result_);
    }

    int64_t AnnouncedSize() const {
        return std::max<int64_t>(standIn_ ? length_ : Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), 0);
    }
    std::string_view ContentType() const { return standIn_ ? type_ : Text(CURLINFO_CONTENT_TYPE); }
    std::string_view Address() const { return standIn_ ? address_ : Text(CURLINFO_EFFECTIVE_URL); }

    std::map<std::string, std::string> headers{{"User-Agent", std::string{kProductName}}, {"Expect", ""}};
    std::optional<std::string> body;
    bool keepsToOrigin = true;
    bool redirectRefused = false;

private:
    static size_t NoteHeader(char* bytes, size_t, size_t count, void* self) {
        bool read = false;
        // Nothing may be thrown through the library: a failure stops the transfer.
        const auto error = Try([&] { read = static_cast<Connection*>(self)->Header({bytes, count}); });
        return !error && read ? count : 0;
    }

    /// Reads a header line, as it came with its line end. Stops at a redirect to another origin, before it is
    /// followed, and answers false: the request, its body and its headers are for the server that it was made for.
    bool Header(std::string_view line) {
        // "HTTP/1.1 302 Found" or "HTTP/2 302": the code follows the first blank.
        if (line.starts_with("HTTP/")) {
            // A reply after a redirect is the one at the address that it led to, which the library goes to itself.
            if (standIn_ && !location_.empty()) address_ = std::exchange(location_, {});
            status_ = line.substr(std::min(line.find(' ') + 1, line.size()));
            type_.clear();
            length_ = -1;
            return true;
        }
        const auto [name, value] = FieldOf(line);
        // The library keeps the type and the length of what it receives itself.
        if (standIn_ && name == "content-type") type_ = value;
        if (standIn_ && name == "content-length") std::from_chars(value.data(), value.data() + value.size(), length_);
        if (name != "location" || !status_.starts_with('3')) return true;
        const std::string target = ResolveAddress(Address(), value);
        // The library itself refuses to follow one to anything but the web.
        if (!IsWebAddress(target)) return true;
        location_ = target;
        const std::string origin = OriginOf(Address());
        if (!keepsToOrigin || (!origin.empty() && OriginOf(target) == origin)) return true;
        redirectRefused = true;
        return false;
    }

    /// The code of the last status line; a reply without one is taken as it is.
    long StandInStatus() const {
        long status = status_.empty() ? 200 : 0;
        std::from_chars(status_.data(), status_.data() + status_.size(), status);
        return status;
    }

    static size_t Append(char* bytes, size_t, size_t count, void* sink) {
        return Try([&] { static_cast<std::string*>(sink)->append(bytes, count); }) ? 0 : count;
    }

    /// The stand-in answers at the first step, its header lines are read as the library's, and its body comes in two
    /// halves, as a reply may come in parts.
    bool StepStandIn() {
        if (!std::exchange(started_, true)) {
            *standIn_ = Outside().answer({address_, headers, body});
            for (const std::string& line : standIn_->headers) {
                if (!Header(line + "\r\n")) return true;
            }
            const size_t half = standIn_->body.size() / 2;
            sink_.append(standIn_->body, 0, half);
            standIn_->body.erase(0, half);
            return false;
        }
        sink_ += std::exchange(standIn_->body, {});
        return true;
    }

    void Start() {
        for (const auto& [name, value] : headers) {
            headerLines_.reset(curl_slist_append(headerLines_.release(), (name + ": ").append(value).c_str()));
        }
        Set(CURLOPT_HTTPHEADER, headerLines_.get());
        if (body) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
            Set(CURLOPT_POSTFIELDS, body->data());
        }
        if (curl_multi_add_handle(multi_.get(), easy_.get()) != CURLM_OK) Raise(kErrNoMemory);
    }

    void Set(CURLoption option, auto value) {
        if (curl_easy_setopt(easy_.get(), option, value) != CURLE_OK) Raise(kErrTransfer);
    }

    template <class Value>
    Value Info(CURLINFO which) const {
        Value value{};
        curl_easy_getinfo(easy_.get(), which, &value);
        return value;
    }

    std::string_view Text(CURLINFO which) const {
        const char* text = Info<char*>(which);
        return text ? text : "";
    }

    std::unique_ptr<curl_slist, Freeing<curl_slist_free_all>> headerLines_;
    std::unique_ptr<CURL, Freeing<curl_easy_cleanup>> easy_{curl_easy_init()};
    std::unique_ptr<CURLM, Freeing<curl_multi_cleanup>> multi_{curl_multi_init()};
    bool started_ = false;
    CURLcode result_ = CURLE_RECV_ERROR;
    std::string address_;
    std::string& sink_;
    /// Where the stand-in answers, its reply, and then what of its body has not yet come.
    std::optional<IncomingReply> standIn_ = Outside().answer ? std::optional{IncomingReply{}} : std::nullopt;
    /// Of the reply whose header lines are coming: its status code and what follows.
    std::string status_;
    /// Where its redirect leads.
    std::string location_;
    /// What its header lines announced, for the stand-in: the library reads them itself.
    std::string type_;
    int64_t length_ = -1;
};

std::unique_ptr<Transfer> Transfer::To(std::string_view address) {
    // Authors write blanks and accented letters into addresses, and no server takes them so.
    std::string escaped = PercentEncode(address, "!#$%&'()*+,/:;=?@[]");
    const bool usable = InetURLIsSupported(address) && !HasControlByte(address) && !ResolveAddress(escaped, "").empty();
    return usable ? std::make_unique<Transfer>(std::move(escaped)) : nullptr;
}

Transfer& Transfer::From(File file) {
    auto* transfer = dynamic_cast<Transfer*>(Find(file));
    if (!transfer) Raise(kErrBadArgument);
    return *transfer;
}

Transfer::Transfer(std::string address)
    : OpenFile(std::move(address)), connection_(std::make_unique<Connection>(path(), received_)) {}

Transfer::~Transfer() { ViewRemoveIdleProc(OnIdle, this); }

void Transfer::SetHeader(std::string_view name, std::string_view value) {
    if (!HasControlByte(value)) connection_->headers[std::string{name}] = value;
}

void Transfer::SetReferer(std::string_view page) { SetHeader("Referer", RefererFor(page, path())); }

void Transfer::FollowAnyRedirect() { connection_->keepsToOrigin = false; }

void Transfer::SetBody(std::string body, std::string_view contentType) {
    connection_->body = std::move(body);
    SetHeader("Content-Type", contentType);
}

void Transfer::Advance(size_t size) {
    while (!Has(size)) {
        const size_t before = received_.size();
        const bool over = connection_->Step();
        const bool grew = received_.size() > before;
        if (!over && !grew) return;
        SetPath(connection_->Address());
        unreported_ = over ? connection_->Failure() : connection_->Refusal();
        if (over || unreported_) state_ = unreported_ ? State::Failed : State::Complete;
    }
}

void Transfer::WhenReady(size_t size, std::function<void()> ready) {
    if (ready_) Raise(kErrBadArgument);
    wanted_ = size;
    ready_ = std::move(ready);
    ViewAddIdleProc(OnIdle, this, 0);
}

void Transfer::OnIdle(void* client) {
    auto& self = *static_cast<Transfer*>(client);
    if (const auto error = Try([&] { self.Advance(self.wanted_); })) {
        self.state_ = State::Failed;
        self.unreported_ = ErrorText(*error);
    }
    if (!self.Has(self.wanted_)) return;
    ViewRemoveIdleProc(OnIdle, client);
    std::exchange(self.ready_, nullptr)();
}

std::string Transfer::Take(size_t size) {
    std::string block{waiting().substr(0, size)};
    taken_ += block.size();
    if (taken_ > received_.size() / 2) received_.erase(0, std::exchange(taken_, 0));
    return block;
}

std::string Transfer::MediaType() const {
    const std::string_view type = connection_->ContentType();
    return AsciiLower(type.substr(0, type.find_first_of("; \t")));
}

bool Transfer::ReportFailure() {
    if (state_ != State::Failed) return false;
    if (const auto reason = std::exchange(unreported_, std::nullopt)) {
        Alert("The request to " + std::string{WithoutQuery(WithoutSecrets(path()))} + " failed: " + *reason + ".");
    }
    return true;
}

void Transfer::Abort() {
    state_ = State::Failed;
    unreported_.reset();
}

size_t Transfer::Read(std::span<char> buffer) {
    const ModalScope modal;
    const File self = handle();
    for (Advance(buffer.size()); !Has(buffer.size()); From(self).Advance(buffer.size())) {
        connection_->WaitForNetwork(kPumpInterval);
        // Nobody waits for a silent server once the viewer is to end.
        if (ui::EscapePressed() || ui::IsQuitting()) Abort();
        ui::PumpEvents();
    }
    // For what is read, as for what is asked of another origin at once, the file cannot be had.
    if (connection_->redirectRefused) Abort(), Raise(kErrFileOpen);
    if (ReportFailure()) Raise(kErrTransfer);
    return Take(buffer.size()).copy(buffer.data(), buffer.size());
}

int64_t Transfer::Size() { return connection_->AnnouncedSize(); }

}  // namespace folivo::host
