// One request and its reply, read as a file.
#pragma once

#include <chrono>
#include <optional>

#include "host/support/open_file.h"

namespace folivo::host {

/// How long a server may stay silent.
inline std::chrono::seconds gTransferPatience{60};
/// How long a request and its whole reply may take, so that a reply without an end ends too.
inline std::chrono::seconds gTransferLimit{600};

/// The request goes out when the reply is first waited for. Certificates are verified, and a redirect can lead to
/// http and https only, and only to the origin of the address asked for, unless any redirect is to be followed.
class Transfer final : public OpenFile {
public:
    /// Null unless the address is a well-formed http, https or ftp one.
    static std::unique_ptr<Transfer> To(std::string_view address);
    /// Raises kErrBadArgument for any other kind of file.
    static Transfer& From(File file);
    explicit Transfer(std::string address);
    ~Transfer() override;

    void SetHeader(std::string_view name, std::string_view value);
    /// Tells the server which page the request comes from, as far as it may know.
    void SetReferer(std::string_view page);
    /// For what the user is shown, where a redirect sends nothing of the user's on.
    void FollowAnyRedirect();
    /// Makes the request a POST.
    void SetBody(std::string body, std::string_view contentType);

    static constexpr size_t kAll = SIZE_MAX;
    /// Calls `ready` at an idle time, once `size` bytes are waiting or the transfer is over. It may destroy this.
    void WhenReady(size_t size, std::function<void()> ready);
    /// What has come and has not been taken.
    std::string_view waiting() const { return std::string_view{received_}.substr(taken_); }
    /// Up to `size` of these bytes.
    std::string Take(size_t size);
    /// In lower case, without parameters.
    std::string MediaType() const;

    /// Whether the whole reply has come, or the transfer has failed.
    bool IsOver() const { return state_ != State::Running; }
    /// Whether the transfer has failed. The first call that finds so tells the user why, and this may be gone after.
    bool ReportFailure();
    /// Fails without a word.
    void Abort();

    /// Waits, with the windows alive but the viewer modal.
    size_t Read(std::span<char> buffer) override;
    int64_t Size() override;

private:
    class Connection;

    static void OnIdle(void* client);
    bool Has(size_t size) const { return state_ != State::Running || waiting().size() >= size; }
    /// Takes what the network has, until `size` bytes are waiting.
    void Advance(size_t size);

    enum class State { Running, Complete, Failed };
    State state_ = State::Running;
    /// Why it failed, until the user has been told.
    std::optional<std::string> unreported_;
    std::string received_;
    size_t taken_ = 0;
    size_t wanted_ = 0;
    std::function<void()> ready_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace folivo::host
