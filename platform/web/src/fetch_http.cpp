/*
 * Turns page-side fetches, known by integer ids, into engine requests with callbacks. A started
 * fetch leaves its callback in a shared table of pending ids; a later poll takes finished ones
 * out, copies status, error and body from the page, and runs the callback. Whoever removes an id
 * from the table also drops it on the page, so each id is dropped once. The promo functions just
 * pass through to the script.
 */
#include "web/fetch_http.hpp"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

extern "C" {
// http.js
int sprinkles_http_start(const char* url, double maxBytes, int connectMs, int totalMs);
int sprinkles_http_done(int id);
int sprinkles_http_status(int id);
int sprinkles_http_size(int id);
void sprinkles_http_copy(int id, char* to);
char* sprinkles_http_error(int id);  // malloc'd
void sprinkles_http_drop(int id);
char* sprinkles_http_page_parameter(const char* name);  // malloc'd, or null
void sprinkles_promo_cache_restore(const char* folder, void (*ready)());
void sprinkles_promo_cache_save();
}

namespace web {

struct FetchHttp::State {
    std::map<int, Done> pending;
};

namespace {

constexpr int kConnectMs = 10000;
constexpr int kTotalMs = 30000;

class FetchRequest : public eng::HttpRequest {
public:
    FetchRequest(std::weak_ptr<FetchHttp::State> state, int id) : state_(std::move(state)), id_(id) {}
    // The weak pointer lets a request outlive the service: the lock then fails and nothing is
    // done. After its answer was delivered, erase returns 0 and the id isn't dropped again.
    ~FetchRequest() override {
        if (auto s = state_.lock())
            if (s->pending.erase(id_)) sprinkles_http_drop(id_);
    }

private:
    std::weak_ptr<FetchHttp::State> state_;
    int id_;
};

}  // namespace

FetchHttp::FetchHttp() : state_(std::make_shared<State>()) {}

FetchHttp::~FetchHttp() {
    for (auto& [id, done] : state_->pending) sprinkles_http_drop(id);
}

std::unique_ptr<eng::HttpRequest> FetchHttp::get(const std::string& url, std::size_t maxBytes, Done done) {
    const int id = sprinkles_http_start(url.c_str(), static_cast<double>(maxBytes), kConnectMs, kTotalMs);
    state_->pending.emplace(id, std::move(done));
    return std::make_unique<FetchRequest>(state_, id);
}

void FetchHttp::poll() {
    // Ids are gathered first because a callback may start or destroy requests, changing the map.
    // If 3 and 4 finish together and 3's callback destroys request 4, the lookup of 4 fails and it
    // is skipped.
    std::vector<int> finished;
    for (auto& [id, done] : state_->pending)
        if (sprinkles_http_done(id)) finished.push_back(id);
    for (const int id : finished) {
        const auto it = state_->pending.find(id);
        if (it == state_->pending.end()) continue;  // dropped by an earlier answer
        Done done = std::move(it->second);
        state_->pending.erase(it);
        eng::HttpResponse r;
        r.status = sprinkles_http_status(id);
        if (char* error = sprinkles_http_error(id)) {
            r.error = error;
            std::free(error);
        }
        // Success means no error text; the status isn't consulted.
        if (r.error.empty()) {
            r.ok = true;
            r.body.resize(static_cast<std::size_t>(sprinkles_http_size(id)));
            if (!r.body.empty()) sprinkles_http_copy(id, r.body.data());
        }
        sprinkles_http_drop(id);
        if (done) done(std::move(r));
    }
}

std::string promoUrlOfPage() {
    char* text = sprinkles_http_page_parameter("promo");
    if (!text) return {};
    std::string url = text;
    std::free(text);
    return url;
}

void restorePromoCache(const std::string& folder, void (*ready)()) {
    sprinkles_promo_cache_restore(folder.c_str(), ready);
}

void savePromoCache() { sprinkles_promo_cache_save(); }

}  // namespace web
