#include "fuzz/outside.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "fuzz/documents.h"
#include "platform/speech/audio_output.h"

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

/// Takes the text up to its first line end, and the line end.
std::string_view TakeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line;
}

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
        return gReplies[std::min(gAnswered++, gReplies.size() - 1)];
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
