#include "fuzz/outside.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "fuzz/documents.h"
#include "host/support/addresses.h"
#include "platform/speech/audio_output.h"
#include "plugin/exchange/fdf/locations.h"

namespace folivo::fuzz {
namespace {

std::string gOutgoing;
std::vector<host::IncomingReply> gReplies{1};
size_t gAnswered = 0;
std::atomic<size_t> gPlayed = 0;
/// Whether the desktop opens, the mail program takes and the printer prints what they are given.
bool gOpens = true;
bool gMails = true;
bool gPrints = true;

/// A sound device that takes each stretch of samples at once, as though it had played them.
class SoundDevice final : public platform::AudioOutput {
public:
    bool Open(int) override { return true; }
    bool Write(std::span<const int16_t> samples) override {
        gPlayed += samples.size();
        return true;
    }
    void Close(bool) override {}
};

/// The only servers there are. Each origin that a document comes from keeps a realm of its own for the rest of the
/// run, as it must, so that its later documents find its `global`: with an origin for every host that an input
/// spells, a long run would make a realm for nearly every input, and never free one. Three hosts, each under the
/// three schemes, are an origin like the request's and others, with and without a port.
constexpr std::string_view kHosts[] = {"127.0.0.1", "127.0.0.2", "127.0.0.1:8080"};
constexpr std::string_view kSchemes[] = {"http", "https", "ftp"};

/// Whether a server is there to answer at the address.
bool IsServed(std::string_view address) {
    const std::string origin = forms::URLOrigin(address);
    return std::ranges::any_of(kSchemes, [&](std::string_view scheme) {
        return std::ranges::any_of(kHosts, [&](std::string_view host) {
            return origin == forms::URLOrigin(std::string{scheme} + "://" + std::string{host} + "/");
        });
    });
}

/// The same web address at one of the servers: its scheme, path and query as they are, and its host where that is
/// one of theirs, else the one that its bytes choose.
std::string AtServer(std::string_view address) {
    const size_t separator = address.find("://");
    if (separator == address.npos) return std::string{address};
    const size_t begin = separator + 3;
    const size_t end = std::min(address.find_first_of("/?#", begin), address.size());
    const std::string_view authority = address.substr(begin, end - begin);
    std::string_view host = authority;
    if (std::ranges::find(kHosts, authority) == std::end(kHosts)) {
        size_t sum = 0;
        for (const char byte : authority) sum += static_cast<unsigned char>(byte);
        host = kHosts[sum % std::size(kHosts)];
    }
    return std::string{address.substr(0, begin)}.append(host).append(address.substr(end));
}

/// Has each redirect of a reply to `address` lead to one of the servers. The transfer follows one to the web alone.
void RedirectToServers(host::IncomingReply& reply, std::string address) {
    constexpr std::string_view kField = "location:";
    for (std::string& line : reply.headers) {
        if (host::AsciiLower(std::string_view{line}.substr(0, kField.size())) != kField) continue;
        std::string_view to = std::string_view{line}.substr(kField.size());
        to.remove_prefix(std::min(to.find_first_not_of(" \t"), to.size()));
        const std::string target = host::ResolveAddress(address, to);
        if (!host::IsWebAddress(target)) continue;
        address = AtServer(target);
        line = "Location: " + address;
    }
}

}  // namespace

void KeepInside() {
    host::Outside().open = [](std::string_view target) {
        gOutgoing.append("open ").append(target) += '\n';
        return gOpens;
    };
    host::Outside().mail = [](const std::vector<std::string>& arguments) {
        gOutgoing += "mail";
        for (size_t index = 0; index < arguments.size(); ++index) {
            gOutgoing.append(" ").append(arguments[index]);
            // The mail program takes its copy of the attachment, as the viewer leaves it to do.
            if (arguments[index] == "--attach" && index + 1 < arguments.size()) {
                std::error_code gone;
                std::filesystem::remove(arguments[index + 1], gone);
            }
        }
        gOutgoing += '\n';
        return gMails;
    };
    host::Outside().answer = [](const host::OutgoingRequest& request) {
        gOutgoing.append(request.body ? "post " : "get ").append(request.address) += '\n';
        // A gateway's answer for a host that nobody serves: the request reached nothing.
        if (!IsServed(request.address)) return host::IncomingReply{.headers = {"HTTP/1.1 502 Bad Gateway", ""}};
        host::IncomingReply reply = gReplies[std::min(gAnswered++, gReplies.size() - 1)];
        RedirectToServers(reply, request.address);
        return reply;
    };
    host::Outside().print = [](std::string_view pages) {
        // Each page of the file that the viewer writes begins so.
        size_t count = 0;
        for (size_t at = pages.find("/Type /Page\n"); at != pages.npos; at = pages.find("/Type /Page\n", at + 1)) {
            ++count;
        }
        gOutgoing.append("print ").append(std::to_string(count)) += " pages\n";
        return gPrints;
    };
    platform::AudioOutputSubstitute([] { return std::make_unique<SoundDevice>(); });
    // The speech library opens a sound device of its own as it starts, although it hands its samples to the one
    // above: told of a sound server on another machine only, the sound library gives up without a connection.
    setenv("PULSE_SERVER", "{elsewhere}", true);
}

size_t SamplesPlayed() { return gPlayed; }

std::string TakeOutgoing() {
    gOpens = gMails = gPrints = true;
    return std::exchange(gOutgoing, {});
}

void Fail(std::string_view which) {
    for (const auto& [name, answer] : {std::pair{"open", &gOpens}, {"mail", &gMails}, {"print", &gPrints}}) {
        if (which == name) *answer = false;
    }
}

void SetReply(host::IncomingReply reply) { SetReplies({std::move(reply)}); }

void SetReplies(std::vector<host::IncomingReply> replies) {
    gReplies = replies.empty() ? std::vector<host::IncomingReply>(1) : std::move(replies);
    gAnswered = 0;
}

host::IncomingReply ReplyOf(std::string_view bytes) {
    host::IncomingReply reply;
    if (bytes.starts_with("cut ")) {
        reply.cutShort = true;
        bytes.remove_prefix(4);
    }
    if (bytes.starts_with("HTTP/")) {
        while (!bytes.empty()) {
            const std::string_view line = TakeLine(bytes);
            reply.headers.emplace_back(line.substr(0, line.find_last_not_of('\r') + 1));
            if (reply.headers.back().empty() && !bytes.starts_with("HTTP/")) break;
        }
        reply.body = bytes;
        return reply;
    }
    std::string_view line = TakeLine(bytes);
    reply.body = bytes;
    const std::string_view status = TakeWord(line);
    const std::string_view type = TakeWord(line);
    if (!line.empty()) reply.headers = {"HTTP/1.1 302 Found", "Location: " + std::string{line}, ""};
    reply.headers.insert(reply.headers.end(), {"HTTP/1.1 " + std::string{status}, "Content-Type: " + std::string{type},
                                               "Content-Length: " + std::to_string(reply.body.size()), ""});
    return reply;
}

}  // namespace folivo::fuzz
