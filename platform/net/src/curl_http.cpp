/*
 * Runs HTTP and HTTPS downloads on a libcurl multi handle, driven by the caller's thread. get()
 * checks an address and hands it to curl; bytes move only while poll() runs, and answers come from
 * poll() too, even for a request refused at once. Destroying the returned request object cancels
 * its answer. Those objects know their transfer by number and hold the shared state weakly, so
 * either side may go first.
 */
#include "net/curl_http.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace net {

namespace {

// Curl holds raw pointers to this object and its error buffer, so it must stay at one heap address
// until its easy handle is cleaned up.
struct Transfer {
    CURL* easy = nullptr;
    std::string body;
    std::size_t cap = 0;
    bool tooLarge = false;
    eng::HttpService::Done done;
    char error[CURL_ERROR_SIZE] = {};
};

// Keeps body.size() <= cap. Exactly cap bytes pass; with a cap of 10 and 8 held, a chunk of 3
// makes 11, so none of it is kept and tooLarge tells poll() why the transfer failed.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body.size() + n > t->cap) {
        t->tooLarge = true;
        return 0;  // curl stops the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

bool isLoopback(const curl_sockaddr* a) {
    if (a->family == AF_INET) {
        sockaddr_in in{};
        std::memcpy(&in, &a->addr, sizeof in);
        return ntohl(in.sin_addr.s_addr) == INADDR_LOOPBACK;
    }
    if (a->family == AF_INET6) {
        sockaddr_in6 in6{};
        std::memcpy(&in6, &a->addr, sizeof in6);
        return IN6_IS_ADDR_LOOPBACK(&in6.sin6_addr);
    }
    return false;
}

// Sees the resolved address, so a host name or redirect leading to another machine is stopped as
// well.
curl_socket_t openLoopbackOnly(void*, curlsocktype, curl_sockaddr* address) {
    if (!isLoopback(address)) return CURL_SOCKET_BAD;
    return socket(address->family, address->socktype, address->protocol);
}

std::string lowerPrefix(const std::string& s, std::size_t n) {
    std::string p = s.substr(0, n);
    for (char& c : p)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return p;
}

// A request refused before curl was asked; answered at the next poll.
struct EarlyFailure {
    std::shared_ptr<bool> live;
    std::string error;
    eng::HttpService::Done done;
};

}  // namespace

bool downloadableUrl(const std::string& url) {
    std::size_t rest = 0;
    if (lowerPrefix(url, 7) == "http://")
        rest = 7;
    else if (lowerPrefix(url, 8) == "https://")
        rest = 8;
    else
        return false;
    if (url.size() <= rest || url[rest] == '/') return false;
    // Without the cast, bytes from 0x80 up could count as negative and be refused like control
    // characters.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

struct CurlHttp::State {
    CURLM* multi = nullptr;
    std::uint64_t next = 1;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
    std::vector<EarlyFailure> early;

    // The handle leaves the multi before its cleanup, and the Transfer goes last because curl
    // points into it. An unknown id does nothing, so a request may be destroyed after its answer.
    void drop(std::uint64_t id) {
        const auto it = transfers.find(id);
        if (it == transfers.end()) return;
        curl_multi_remove_handle(multi, it->second->easy);
        curl_easy_cleanup(it->second->easy);
        transfers.erase(it);
    }
};

namespace {

class CurlRequest : public eng::HttpRequest {
public:
    CurlRequest(std::weak_ptr<CurlHttp::State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    ~CurlRequest() override {
        if (auto s = state_.lock()) s->drop(id_);
    }

private:
    std::weak_ptr<CurlHttp::State> state_;
    std::uint64_t id_;
};

// A request that failed before it started: its answer comes at the next poll, as any other.
class FailedRequest : public eng::HttpRequest {
public:
    explicit FailedRequest(std::shared_ptr<bool> live) : live_(std::move(live)) {}
    ~FailedRequest() override { *live_ = false; }

private:
    std::shared_ptr<bool> live_;
};

}  // namespace

CurlHttp::CurlHttp(CurlLimits limits) : state_(std::make_shared<State>()), limits_(limits) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    state_->multi = curl_multi_init();
}

// Downloads in flight and refusals not yet answered end here without their callbacks being called.
CurlHttp::~CurlHttp() {
    for (auto& [id, t] : state_->transfers) {
        curl_multi_remove_handle(state_->multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
    state_->transfers.clear();
    curl_multi_cleanup(state_->multi);
}

std::size_t CurlHttp::active() const { return state_->transfers.size(); }

std::unique_ptr<eng::HttpRequest> CurlHttp::get(const std::string& url, std::size_t maxBytes, Done done) {
    // Moves from done, which must still hold the callback. The queue entry and the returned
    // request share the flag; the request's destructor clears it.
    const auto fail = [&](std::string why) -> std::unique_ptr<eng::HttpRequest> {
        auto live = std::make_shared<bool>(true);
        state_->early.push_back({live, std::move(why), std::move(done)});
        return std::make_unique<FailedRequest>(std::move(live));
    };
    if (!downloadableUrl(url)) return fail("only http and https addresses are downloaded");
    CURL* easy = curl_easy_init();
    if (!easy) return fail("the download could not be started");

    auto t = std::make_unique<Transfer>();
    t->easy = easy;
    t->cap = maxBytes;
    t->done = std::move(done);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits_.connectSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, limits_.totalSeconds);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Stops early when the server declares too long a body; onBody covers the rest. Curl takes a
    // cap of 0 as no limit, and then onBody refuses the first byte.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Sprinkles");
    if (limits_.loopbackOnly) curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, openLoopbackOnly);
    if (curl_multi_add_handle(state_->multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        // The callback went into the Transfer above, so it is put back for fail() to take.
        done = std::move(t->done);
        return fail("the download could not be started");
    }
    // Numbers are not reused, so an old request can't drop a later transfer.
    const std::uint64_t id = state_->next++;
    state_->transfers.emplace(id, std::move(t));
    return std::make_unique<CurlRequest>(state_, id);
}

void CurlHttp::poll() {
    // Failures found before curl was asked are answered first, as the next poll promises.
    if (!state_->early.empty()) {
        // The list is taken over first: a callback may call get() and queue another refusal, which
        // then waits for the next poll instead of growing the vector being walked.
        std::vector<EarlyFailure> now = std::move(state_->early);
        state_->early.clear();
        for (EarlyFailure& f : now) {
            if (!*f.live || !f.done) continue;
            eng::HttpResponse r;
            r.error = f.error;
            f.done(std::move(r));
        }
    }
    if (state_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(state_->multi, &running);
    int left = 0;
    // Results are copied out before any callback runs: dropping a transfer invalidates curl's
    // messages, and callbacks may change the map.
    std::vector<std::pair<std::uint64_t, CURLcode>> finished;
    while (CURLMsg* msg = curl_multi_info_read(state_->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto& [id, t] : state_->transfers)
            if (t->easy == msg->easy_handle) finished.emplace_back(id, msg->data.result);
    }
    for (auto& [id, code] : finished) {
        const auto it = state_->transfers.find(id);
        if (it == state_->transfers.end()) continue;  // dropped by an earlier answer
        Transfer& t = *it->second;
        eng::HttpResponse r;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        // Curl reports a 404 as CURLE_OK, so the status is checked too. The size case comes before
        // the general one, or onBody's stop would read as a write error.
        if (code == CURLE_OK && r.status >= 200 && r.status < 300) {
            r.ok = true;
            r.body = std::move(t.body);
        } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "the answer is larger than " + std::to_string(t.cap) + " bytes";
        } else if (code != CURLE_OK) {
            r.error = t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(code));
        } else {
            r.error = "HTTP " + std::to_string(r.status);
        }
        // The callback is moved out before drop() destroys t. Dropping before the call lets the
        // callback destroy its own request, and active() no longer counts this one.
        Done done = std::move(t.done);
        state_->drop(id);
        if (done) done(std::move(r));
    }
}

}  // namespace net
