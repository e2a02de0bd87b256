// A real HTTP server on the loopback interface.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/app/application.h"

namespace folivo::test {

struct HttpRequest {
    std::string method;
    /// With its query.
    std::string target;
    /// By name in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
};

struct HttpReply {
    int status = 200;
    std::string type = "text/html";
    std::string body;
    /// Further header lines, each ending in CR LF.
    std::string headers;
    bool announcesSize = true;
    /// Sends only so many bytes of the body.
    std::optional<size_t> cutAt;
    /// Keeps the connection open afterwards, and says no more.
    bool stalls = false;
    /// Sends the body again and again, until the client goes.
    bool endless = false;
};

/// Serves one request at a time, on a thread of its own.
class HttpServer {
public:
    HttpServer();
    ~HttpServer();

    /// "http://127.0.0.1:port", followed by `path`.
    std::string Url(std::string_view path) const;
    /// What a path answers, whatever the query. Any other path answers 404.
    void Serve(const std::string& path, HttpReply reply);
    std::vector<HttpRequest> requests() const;

private:
    void Run();
    void Answer(int connection);

    int listener_;
    int port_ = 0;
    std::vector<int> stalled_;
    mutable std::mutex mutex_;
    std::map<std::string, HttpReply> replies_;
    std::vector<HttpRequest> requests_;
    std::thread thread_;
};

/// Lets time pass in the viewer until `done` holds, and answers whether it did within some seconds.
bool WaitUntil(host::Application& app, const std::function<bool()>& done);

}  // namespace folivo::test
