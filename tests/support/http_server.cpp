/*
 * Answers HTTP requests from prepared replies, so that a test can play a server that answers, cuts
 * off, stalls or goes on without end. The constructor binds a listening socket and starts a
 * thread. That thread accepts one connection at a time, reads one request, records it, looks the
 * reply up by path and sends it. The test's thread sets replies and reads the recorded requests
 * under the mutex that the server thread also takes. The destructor first makes the thread end,
 * and only then closes the sockets.
 */
#include "tests/support/http_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>

#include "host/support/addresses.h"

namespace folivo::test {
namespace {

// False when the peer has closed, on an error, and when the timeout set in Run expires, so the
// loops of Receive end in all three cases.
bool ReceiveMore(int connection, std::string& bytes) {
    char block[4096];
    const ssize_t count = recv(connection, block, sizeof block, 0);
    if (count > 0) bytes.append(block, count);
    return count > 0;
}

std::optional<HttpRequest> Receive(int connection) {
    constexpr std::string_view kEndOfHead = "\r\n\r\n";
    std::string bytes;
    while (bytes.find(kEndOfHead) == bytes.npos) {
        // Anything but HTTP, such as the start of a secure connection, is hung up on.
        if (!ReceiveMore(connection, bytes) || bytes.front() < 'A') return std::nullopt;
    }
    const size_t headSize = bytes.find(kEndOfHead);
    // The read that completes the head may bring the start of the body with it.
    HttpRequest request{.body = bytes.substr(headSize + kEndOfHead.size())};
    std::istringstream head{bytes.substr(0, headSize)};
    std::string version;
    head >> request.method >> request.target >> version;
    // Skips the line end left before a name, reads up to the colon, drops the one blank after it,
    // and stops the value at the CR. The last header has no CR, as the head was cut before it, and
    // ends with the stream.
    for (std::string name, value;
         std::getline(head >> std::ws, name, ':') && std::getline(head.ignore(), value, '\r');) {
        request.headers[host::AsciiLower(name)] = value;
    }
    const auto length = request.headers.find("content-length");
    const size_t size = length != request.headers.end() ? std::stoul(length->second) : 0;
    while (request.body.size() < size && ReceiveMore(connection, request.body)) continue;
    return request;
}

void Send(int connection, const HttpReply& reply) {
    std::string bytes = "HTTP/1.1 " + std::to_string(reply.status) + " Reply\r\nConnection: close\r\n";
    bytes += "Content-Type: " + reply.type + "\r\n" + reply.headers;
    // Announces the full size even where cutAt sends less: with a body of 10 bytes and cutAt 3,
    // the client is told 10 and gets 3.
    if (reply.announcesSize) bytes += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    bytes += "\r\n" + reply.body.substr(0, reply.cutAt.value_or(reply.body.size()));
    // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE and end the test
    // process.
    bool sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0;
    while (reply.endless && sent) sent = send(connection, reply.body.data(), reply.body.size(), MSG_NOSIGNAL) >= 0;
}

}  // namespace

HttpServer::HttpServer() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    setenv("no_proxy", "127.0.0.1", true);
    // The port stays 0, so the system picks a free one, which getsockname then reads back.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener_, generic, size) || listen(listener_, SOMAXCONN) || getsockname(listener_, generic, &size)) {
        throw std::system_error{errno, std::generic_category(), "listening on the loopback interface"};
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread{&HttpServer::Run, this};
}

HttpServer::~HttpServer() {
    // Wakes the thread from accept4, which then fails and ends Run. The join comes before the
    // closing, so the thread uses neither a closed descriptor nor stalled_ while it is emptied
    // here.
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
    for (const int connection : stalled_) close(connection);
}

std::string HttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_).append(path);
}

void HttpServer::Serve(const std::string& path, HttpReply reply) {
    const std::lock_guard lock{mutex_};
    replies_[path] = std::move(reply);
}

std::vector<HttpRequest> HttpServer::requests() const {
    const std::lock_guard lock{mutex_};
    return requests_;
}

void HttpServer::Run() {
    for (int connection; (connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        // A client that was abandoned halfway must not keep the server from ending.
        const timeval patience{.tv_sec = 5};
        for (const int way : {SO_RCVTIMEO, SO_SNDTIMEO})
            setsockopt(connection, SOL_SOCKET, way, &patience, sizeof patience);
        Answer(connection);
    }
}

void HttpServer::Answer(int connection) {
    HttpReply reply{.status = 404};
    if (const auto request = Receive(connection)) {
        std::unique_lock lock{mutex_};
        requests_.push_back(*request);
        // The query is cut off: "/a?x=1" looks up "/a". Without a question mark, find gives npos
        // and substr takes the whole target.
        const auto known = replies_.find(request->target.substr(0, request->target.find('?')));
        if (known != replies_.end()) reply = known->second;
        // The reply is a copy, so the lock need not be held while sending, which for an endless
        // reply would block Serve and requests.
        lock.unlock();
        Send(connection, reply);
    }
    if (reply.stalls) return stalled_.push_back(connection);
    close(connection);
}

bool WaitUntil(host::Application& app, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds{15};
    while (!done() && std::chrono::steady_clock::now() < end) app.Wait(5);
    return done();
}

}  // namespace folivo::test
