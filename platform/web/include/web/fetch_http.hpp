// The engine's HTTP service in a browser: the page's fetch, with the desktop's limits (http and
// https only, 10 s until the answer starts, 30 s in all, the body counted as it comes and cut
// off past the cap; no cookies sent). The browser follows redirects itself, only to http and
// https. Answers are collected by poll() once a frame; a dropped request is aborted.
#pragma once

#include <memory>
#include <string>

#include "engine/http.hpp"

namespace web {

class FetchHttp : public eng::HttpService {
public:
    FetchHttp();
    ~FetchHttp() override;
    std::unique_ptr<eng::HttpRequest> get(const std::string& url, std::size_t maxBytes, Done done) override;
    void poll() override;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// The "promo" parameter of the page's address (the descriptor's address for a test), or "".
std::string promoUrlOfPage();

// The cross-promotion cache folder is kept in the page's IndexedDB: restored before the game
// starts (then `ready` runs), saved after each change.
void restorePromoCache(const std::string& folder, void (*ready)());
void savePromoCache();

}  // namespace web
