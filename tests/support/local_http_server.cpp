/*
 * Answers HTTP requests from a fixed route table, using one thread to accept and one more for each
 * connection. The constructor binds and listens before starting serve(), which hands each accepted
 * socket to answer(), where the path picks the route and the route's kind picks how the bytes go
 * out. The threads share the atomic stop flag and request count, and a mutex guards the recorded
 * paths. Waits are cut into short slices so that stop() can join every thread soon after raising
 * the flag.
 */
#include "local_http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// send() may take only part of the data, so this loops until all of it is handed over.
// MSG_NOSIGNAL makes a client that has hung up show as a false return instead of a SIGPIPE that
// would end the process.
bool sendAll(int fd, const std::string& data) {
    std::size_t at = 0;
    while (at < data.size()) {
        const ssize_t n = ::send(fd, data.data() + at, data.size() - at, MSG_NOSIGNAL);
        if (n <= 0) return false;
        at += static_cast<std::size_t>(n);
    }
    return true;
}

// With `wanted` 0 the kernel picks a free port, and getsockname reads the real number back into
// `port`. The caller owns the returned descriptor.
int loopbackSocket(int& port, int wanted = 0) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(wanted));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("bind failed");
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

}  // namespace

int closedPort() {
    int port = 0;
    ::close(loopbackSocket(port));
    return port;
}

LocalHttpServer::LocalHttpServer(std::map<std::string, Route> routes, int maxRequests, double maxSeconds,
                                 int port)
    : routes_(std::move(routes)), maxRequests_(maxRequests), maxSeconds_(maxSeconds) {
    listener_ = loopbackSocket(port_, port);
    if (::listen(listener_, 16) != 0) throw std::runtime_error("listen failed");
    // Started last: the socket already listens, so a client that connects before the first accept
    // waits in the backlog.
    thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() { stop(); }

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalHttpServer::paths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_;
}

void LocalHttpServer::stop() {
    stop_ = true;
    // The accept thread is joined first because it alone adds to connections_; after that the
    // vector can be walked without a lock. The listener is closed last, when nothing polls it any
    // more. A second call finds nothing left to do.
    if (thread_.joinable()) thread_.join();
    for (std::thread& t : connections_)
        if (t.joinable()) t.join();
    connections_.clear();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
}

void LocalHttpServer::serve() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds_);
    while (!stop_ && std::chrono::steady_clock::now() < end && requests_ < maxRequests_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        // Counted on accept, before the request is read, so requests() can run ahead of paths().
        ++requests_;
        connections_.emplace_back([this, fd] {
            answer(fd);
            ::close(fd);
        });
    }
}

void LocalHttpServer::answer(int fd) {
    // The request line and headers, up to 8 KiB.
    std::string request;
    char buf[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192 && !stop_) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // A client that closes before its headers are complete gets no answer and leaves no path.
        if (n <= 0) return;
        request.append(buf, static_cast<std::size_t>(n));
    }
    // For "GET /a.json HTTP/1.1" the spaces are at 3 and 11, which gives the 7 characters
    // "/a.json". A query string stays part of the path and must match the route's key.
    const auto sp1 = request.find(' '), sp2 = request.find(' ', sp1 + 1);
    const std::string path = sp1 == std::string::npos ? "" : request.substr(sp1 + 1, sp2 - sp1 - 1);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        paths_.push_back(path);
    }
    const auto it = routes_.find(path);
    const Route route = it != routes_.end() ? it->second : Route{404, "not here", Route::Kind::Whole};
    const std::string status =
        "HTTP/1.1 " + std::to_string(route.status) + " " + reason(route.status) + "\r\n";
    const std::string common = "Content-Type: " + route.contentType + "\r\nConnection: close\r\n";
    const auto waitMs = [this](int ms) {
        // Sleeps in 10 ms steps, rounding up: 25 takes three steps, 30 ms.
        for (int t = 0; t < ms && !stop_; t += 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    switch (route.kind) {
        case Route::Kind::Whole:
            sendAll(fd, status + common + "Content-Length: " + std::to_string(route.body.size()) +
                            "\r\n\r\n" + route.body);
            break;
        case Route::Kind::NoLength:
            sendAll(fd, status + common + "\r\n" + route.body);
            break;
        case Route::Kind::Chunked: {
            if (!sendAll(fd, status + common + "Transfer-Encoding: chunked\r\n\r\n")) return;
            // A body of 5000 bytes goes out as chunks of 4096 and 904, with the sizes written in
            // hex as 1000 and 388. An empty body skips the loop, leaving just the closing zero
            // chunk.
            for (std::size_t at = 0; at < route.body.size() && !stop_; at += 4096) {
                const std::string part = route.body.substr(at, 4096);
                char size[16];
                std::snprintf(size, sizeof size, "%zx\r\n", part.size());
                if (!sendAll(fd, size + part + "\r\n")) return;
            }
            sendAll(fd, "0\r\n\r\n");
            break;
        }
        case Route::Kind::Silent:
            waitMs(1000 * 3600);
            break;
        case Route::Kind::Dribble:
            if (!sendAll(fd, status + common + "Content-Length: " + std::to_string(route.body.size()) +
                                 "\r\n\r\n"))
                return;
            for (const char c : route.body) {
                if (stop_ || !sendAll(fd, std::string(1, c))) return;
                waitMs(route.dribbleMs);
            }
            break;
        case Route::Kind::Redirect:
            // The status line is fixed here, so the route's own status and body play no part.
            sendAll(fd, "HTTP/1.1 302 Found\r\nLocation: " + route.location + "\r\n" + common +
                            "Content-Length: 0\r\n\r\n");
            break;
    }
    ::shutdown(fd, SHUT_WR);
}

}  // namespace testsupport
