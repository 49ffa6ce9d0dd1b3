// Downloads over HTTP, as a device service: a GET of text or bytes with a size cap, answered
// later on the main thread. The caller owns the request it gets back; dropping it cancels the
// download and its answer never arrives, so a behaviour that goes away takes its downloads with it.
//
// The world polls its service once a frame (step 2 of World::step); answers are delivered there.
// A world starts with OfflineHttp, which fails every request at once with "no network"; the
// desktop and the browser give it a real client, and tests give it scripted answers.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct HttpResponse {
    bool ok = false;    // a 2xx answer, received whole within the cap
    long status = 0;    // the HTTP status; 0 when no answer came
    std::string body;   // what was received (empty unless ok)
    std::string error;  // one line saying why it failed (empty when ok)
};

// A request in flight. Dropping it cancels the request: its answer is never delivered.
class HttpRequest {
public:
    virtual ~HttpRequest() = default;
};

class HttpService {
public:
    using Done = std::function<void(HttpResponse)>;
    virtual ~HttpService() = default;
    // Starts a GET of `url`; a body above `maxBytes` fails the request. `done` runs once, from
    // poll() on the main thread, unless the request was dropped first. Never calls `done` itself.
    virtual std::unique_ptr<HttpRequest> get(const std::string& url, std::size_t maxBytes, Done done) = 0;
    // Moves the downloads on and delivers what has finished. Called once a frame by the world.
    virtual void poll() = 0;
};

// Answers queued for the next poll; the base of the offline and scripted services.
class QueuedHttp : public HttpService {
public:
    void poll() override;

protected:
    // Queues `response` for `done`; the request returned cancels it when dropped.
    std::unique_ptr<HttpRequest> answerLater(HttpResponse response, Done done);

private:
    struct Pending {
        std::shared_ptr<bool> live;
        HttpResponse response;
        Done done;
    };
    std::vector<Pending> pending_;
};

// No network at all: every request fails with "no network".
class OfflineHttp : public QueuedHttp {
public:
    std::unique_ptr<HttpRequest> get(const std::string& url, std::size_t maxBytes, Done done) override;
};

// Answers given by a test, by address; an address without one fails with "no network". Each
// request is recorded. A body above the request's cap fails it as a real client would.
class ScriptedHttp : public QueuedHttp {
public:
    std::map<std::string, HttpResponse> answers;
    std::vector<std::string> requested;
    std::unique_ptr<HttpRequest> get(const std::string& url, std::size_t maxBytes, Done done) override;

    static HttpResponse okBody(std::string body) { return {true, 200, std::move(body), {}}; }
};

}  // namespace eng
