// A small HTTP server for the download tests: 127.0.0.1 only, on an ephemeral port read back
// after bind, started by the test that builds it and stopped when it goes. It answers a fixed
// table of paths in the ways a real server may misbehave, and stops by itself after a number of
// requests or seconds, so no test can leave it running.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct Route {
    enum class Kind {
        Whole,     // with Content-Length
        NoLength,  // no length: the body ends when the connection closes
        Chunked,   // Transfer-Encoding: chunked, 4 KiB chunks
        Silent,    // accepts and never answers
        Dribble,   // a header, then one byte of the body every `dribbleMs`
        Redirect,  // 302 to `location`
    };
    Route(int status_ = 200, std::string body_ = {}, Kind kind_ = Kind::Whole, std::string location_ = {},
          int dribbleMs_ = 100)
        : status(status_),
          body(std::move(body_)),
          kind(kind_),
          location(std::move(location_)),
          dribbleMs(dribbleMs_) {}
    int status;
    std::string body;
    Kind kind;
    std::string location;
    int dribbleMs;
    std::string contentType = "application/octet-stream";
};

class LocalHttpServer {
public:
    // `port` 0: an ephemeral one, read back after bind.
    explicit LocalHttpServer(std::map<std::string, Route> routes, int maxRequests = 32,
                             double maxSeconds = 30, int port = 0);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    int requests() const { return requests_; }
    std::vector<std::string> paths() const;  // requested, in order
    void stop();

private:
    void serve();
    void answer(int fd);

    std::map<std::string, Route> routes_;
    int maxRequests_;
    double maxSeconds_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
    std::vector<std::thread> connections_;
    std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on (bound, read back and closed).
int closedPort();

}  // namespace testsupport
