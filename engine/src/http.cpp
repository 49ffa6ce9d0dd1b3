/*
 * Answers requests without a network: get() only queues a response, and poll() later passes it to
 * the caller's callback. The returned handle and the queued entry share a flag that the handle's
 * destructor clears, so dropping the handle cancels the answer. A caller must therefore keep the
 * handle until its callback has run.
 */
#include "engine/http.hpp"

#include <utility>

namespace eng {

namespace {

class QueuedRequest : public HttpRequest {
public:
    explicit QueuedRequest(std::shared_ptr<bool> live) : live_(std::move(live)) {}
    ~QueuedRequest() override { *live_ = false; }

private:
    std::shared_ptr<bool> live_;
};

HttpResponse noNetwork() {
    HttpResponse r;
    r.error = "no network";
    return r;
}

}  // namespace

std::unique_ptr<HttpRequest> QueuedHttp::answerLater(HttpResponse response, Done done) {
    auto live = std::make_shared<bool>(true);
    pending_.push_back({live, std::move(response), std::move(done)});
    return std::make_unique<QueuedRequest>(std::move(live));
}

void QueuedHttp::poll() {
    // An answer may start another request: that one waits for the next poll.
    std::vector<Pending> now = std::move(pending_);
    // A moved-from vector is only sure to be valid, not empty, so it is emptied explicitly.
    pending_.clear();
    // The flag is read just before each call, so one callback can still cancel a later answer of
    // the same batch.
    for (Pending& p : now)
        if (*p.live && p.done) p.done(std::move(p.response));
}

std::unique_ptr<HttpRequest> OfflineHttp::get(const std::string&, std::size_t, Done done) {
    return answerLater(noNetwork(), std::move(done));
}

std::unique_ptr<HttpRequest> ScriptedHttp::get(const std::string& url, std::size_t maxBytes, Done done) {
    requested.push_back(url);
    const auto it = answers.find(url);
    if (it == answers.end()) return answerLater(noNetwork(), std::move(done));
    HttpResponse r = it->second;
    if (r.body.size() > maxBytes) {
        r = {};
        r.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
    }
    return answerLater(std::move(r), std::move(done));
}

}  // namespace eng
