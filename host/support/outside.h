// Where the viewer reaches past its own process: the desktop's programs, the network and the printer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folivo::host {

/// A request as it would go to a server.
struct OutgoingRequest {
    std::string address;
    std::map<std::string, std::string> headers;
    /// For a POST.
    std::optional<std::string> body;
};

/// What a server would answer.
struct IncomingReply {
    /// The header lines as they came, each without its line end: the status line ("HTTP/1.1 200 OK"), the fields
    /// (Content-Type, Content-Length, Location...) and an empty line. A redirect's lines come first, and then those of
    /// the reply at the address that it led to, as the transfer library hands them over when it follows one. No status
    /// line reads as 200.
    std::vector<std::string> headers;
    std::string body;
    /// Whether the connection ended before the whole body had come.
    bool cutShort = false;
};

/// Takes in the process what would leave it. Where a member is set, its requests go to it and nowhere else, and it
/// answers as the program or the server would: the fuzz engines set them all, so that an input reaches the code that
/// hands over and reads back, yet starts no program and sends nothing to any address.
struct OutsideStandIn {
    /// What the desktop would open; answers whether it did.
    std::function<bool(std::string_view target)> open;
    /// The mail program's arguments; answers whether it took the mail.
    std::function<bool(const std::vector<std::string>& arguments)> mail;
    /// A request, and the reply that comes back for it.
    std::function<IncomingReply(const OutgoingRequest&)> answer;
    /// What a printer would print: the pages, each painted at the printer's resolution, in a PDF file in memory.
    /// Answers whether it printed them.
    std::function<bool(std::string_view pages)> print;
};

/// Empty until filled in: then the real programs and the network are used.
OutsideStandIn& Outside();

}  // namespace folivo::host
