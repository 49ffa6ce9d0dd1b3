// The engine's HTTP service over libcurl: one multi handle, moved on by poll() once a frame, so
// no download ever blocks a frame and no thread of ours runs (names are looked up by curl's own
// resolver without blocking).
//
// Every download: http or https only, redirects included (at most 3), TLS peers and host names
// verified, 10 s to connect and 30 s in all, the body counted as it arrives and cut off past the
// request's cap. No compressed answers are asked for, so the cap is what reaches the game.
#pragma once

#include <memory>
#include <string>

#include "engine/http.hpp"

namespace net {

struct CurlLimits {
    long connectSeconds = 10;
    long totalSeconds = 30;
    long maxRedirects = 3;
    // Connect only to 127.0.0.1 and ::1 (a headless run pointed at a local server).
    bool loopbackOnly = false;
};

// True for an address the client may ask for at all: http:// or https:// with a host.
bool downloadableUrl(const std::string& url);

class CurlHttp : public eng::HttpService {
public:
    explicit CurlHttp(CurlLimits limits = {});
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    std::unique_ptr<eng::HttpRequest> get(const std::string& url, std::size_t maxBytes, Done done) override;
    void poll() override;
    // Downloads still in flight.
    std::size_t active() const;

    struct State;

private:
    std::shared_ptr<State> state_;
    CurlLimits limits_;
};

}  // namespace net
