#include "fuzz/outside.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <utility>

#include "fuzz/documents.h"

namespace folivo::fuzz {
namespace {

std::string gOutgoing;
std::vector<host::IncomingReply> gReplies{1};
size_t gAnswered = 0;

}  // namespace

void KeepInside() {
    host::Outside().open = [](std::string_view target) {
        gOutgoing.append("open ").append(target) += '\n';
        return true;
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
        return true;
    };
    host::Outside().answer = [](const host::OutgoingRequest& request) {
        gOutgoing.append(request.body ? "post " : "get ").append(request.address) += '\n';
        return gReplies[std::min(gAnswered++, gReplies.size() - 1)];
    };
}

std::string TakeOutgoing() { return std::exchange(gOutgoing, {}); }

void SetReply(host::IncomingReply reply) { SetReplies({std::move(reply)}); }

void SetReplies(std::vector<host::IncomingReply> replies) {
    gReplies = replies.empty() ? std::vector<host::IncomingReply>(1) : std::move(replies);
    gAnswered = 0;
}

host::IncomingReply ReplyOf(std::string_view bytes) {
    std::string_view line = bytes.substr(0, bytes.find('\n'));
    host::IncomingReply reply{.body = std::string{bytes.substr(std::min(line.size() + 1, bytes.size()))}};
    if (line.starts_with("cut ")) {
        reply.cutShort = true;
        line.remove_prefix(4);
    }
    const std::string_view status = TakeWord(line);
    std::from_chars(status.data(), status.data() + status.size(), reply.status);
    reply.type = TakeWord(line);
    reply.address = line;
    reply.announced = static_cast<int64_t>(reply.body.size());
    return reply;
}

}  // namespace folivo::fuzz
