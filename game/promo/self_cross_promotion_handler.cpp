/*
 * Shows one randomly picked game whose icon is cached, and keeps the cached list and icons up to
 * date. `start` uses a readable cached descriptor at once; without one it goes straight to a
 * download. `applyDownloaded` accepts only a newer version, stores it and runs `UpdatePanel`
 * again, which fetches icons one by one and then fills the card. `_currentDesc` has to be set
 * before `UpdatePanel` starts, because both the icon loop and `showGame` read the list from it.
 */
#include "promo/self_cross_promotion_handler.hpp"

#include <vector>

#include "ads/ad_settings.hpp"
#include "ads/ads_manager.hpp"
#include "engine/services.hpp"
#include "engine/ui.hpp"

namespace game {

ENG_REGISTER_BEHAVIOUR(SelfCrossPromotionHandler);

// The function-local static is created at the first call, so the command line can set it before a
// panel exists and each panel reads the same value.
std::optional<std::string>& promo::descriptorUrlOverride() {
    static std::optional<std::string> url;
    return url;
}

std::string SelfCrossPromotionHandler::descriptorUrl() const {
    // An override that is set but empty still wins over `configFileUrl`; `CheckForUpdates` then
    // logs that there is no address and downloads nothing.
    if (const auto& url = promo::descriptorUrlOverride()) return *url;
    return configFileUrl;
}

promo::PromoCache SelfCrossPromotionHandler::cache() {
    return promo::PromoCache(world().device().dataDirectory());
}

void SelfCrossPromotionHandler::info(const std::string& line) {
    if (logOn) world().log().write(line);
}

void SelfCrossPromotionHandler::hideCard() {
    if (PromoImage) PromoImage->setActive(false);
    // A splash copy leaves the window alone, since it does not own what is shown there.
    if (PromoWindow && !SplashLoadCrossPromotion) PromoWindow->setActive(false);
}

void SelfCrossPromotionHandler::start() {
    if (!SplashLoadCrossPromotion) hideCard();
    // This return comes after the card was hidden, so with the remote setting off the menu shows
    // no empty card.
    if (!ads::remoteShowAds(world())) return;

    const promo::PromoCache c = cache();
    bool cached = false;
    if (const auto text = c.readDescriptor()) {
        promo::ParsedDescriptor parsed = promo::parseDescriptor(*text, world().device().applicationId());
        if (parsed.descriptor) {
            _currentDesc = std::move(parsed.descriptor);
            cached = true;
            startSequence(UpdatePanel(false));
        } else {
            // A torn or damaged file: put aside, so that a download can replace it.
            world().log().write(parsed.error);
            world().log().write("SelfCrossPromo: the cached descriptor is unreadable; it is set aside");
            c.setAsideDescriptor();
            c.removeIconsFrom(0);  // whose they were is not known any more
        }
    }
    // Only the case without a usable cache downloads from here. With one, the check waits until
    // `UpdatePanel` has shown a cached game, so the card does not depend on the network.
    if (!cached && ads::internetReachable(world())) CheckForUpdates();
    info("SelfCrossPromo: data path: " + c.descriptorPath());
}

void SelfCrossPromotionHandler::CheckForUpdates() {
    // Set before the connectivity test, so an attempt made offline counts as the check too and
    // `UpdatePanel` does not ask again.
    _updatesChecked = true;
    if (!ads::internetReachable(world())) return;
    const std::string url = descriptorUrl();
    if (url.empty()) {
        world().log().write("SelfCrossPromo: no descriptor address is configured; nothing is downloaded");
        return;
    }
    descriptorRequest_ = world().http().get(url, promo::kDescriptorMaxBytes, [this](eng::HttpResponse r) {
        if (!r.ok) {
            world().log().write("SelfCrossPromo: " + promo::logExcerpt(r.error));
            return;
        }
        info("SelfCrossPromo: downloaded " + promo::logExcerpt(r.body));
        applyDownloaded(r.body);
    });
}

void SelfCrossPromotionHandler::applyDownloaded(const std::string& text) {
    const std::string ownId = world().device().applicationId();
    promo::ParsedDescriptor parsed = promo::parseDescriptor(text, ownId);
    // Dropped entries are logged even when the descriptor as a whole is refused, so the log shows
    // what led to the refusal.
    for (const std::string& line : parsed.dropped) world().log().write(line);
    if (!parsed.descriptor) {
        world().log().write(parsed.error);
        world().log().write("SelfCrossPromo: Error parsing downloaded descriptor file");
        return;
    }
    const promo::PromoCache c = cache();
    bool force = false;
    std::optional<promo::CrossPromoDescriptor> old;
    if (const auto cachedText = c.readDescriptor())
        old = promo::parseDescriptor(*cachedText, ownId).descriptor;
    if (old) {
        // An equal version counts as old: with version 3 cached, a downloaded 3 is ignored and a 4
        // is taken.
        if (old->Version >= parsed.descriptor->Version) {
            info("SelfCrossPromo: Downloaded version is not new.");
            return;
        }
        // Icons are named by position, and position 0 may be another game in the new list, so
        // files already there cannot be reused and every icon is requested again.
        force = true;
    } else {
        info("SelfCrossPromo: First time file load");
    }
    std::string why;
    // The text is stored before `_currentDesc` changes; when the write fails, the panel goes on
    // with the list it had.
    if (!c.writeDescriptor(text, why)) {
        world().log().write("SelfCrossPromo: " + why);
        return;
    }
    // Icons are named by position in the kept list: those past its end belong to no game now.
    c.removeIconsFrom(static_cast<int>(parsed.descriptor->Items.size()));
    _currentDesc = std::move(parsed.descriptor);
    startSequence(UpdatePanel(force));
}

eng::Task SelfCrossPromotionHandler::UpdatePanel(bool forceReplace) {
    if (!_currentDesc.get()) {
        world().log().write("SelfCrossPromo: desciptor is NULL");
        co_return;
    }
    const promo::PromoCache c = cache();
    // The sequence is suspended while each icon downloads; its own copy keeps the loop on one
    // list, even if `_currentDesc` is replaced meanwhile.
    const std::vector<promo::AppItem> items = _currentDesc.get()->Items;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (!forceReplace && c.hasIcon(i)) continue;
        if (!ads::internetReachable(world()) || items[i].IconUrl.empty()) continue;
        // Cleared before the request goes out, otherwise the wait below would end at once on the
        // previous icon's answer.
        iconAnswer_ = std::nullopt;
        iconRequest_ = world().http().get(items[i].IconUrl, promo::kIconMaxBytes,
                                          [this](eng::HttpResponse r) { iconAnswer_ = std::move(r); });
        co_await eng::waitUntil([this] { return iconAnswer_.get().has_value(); });
        iconRequest_ = nullptr;
        const eng::HttpResponse answer = std::move(*iconAnswer_.get());
        std::string why;
        // A failed download or a refused picture is only logged; the loop goes on with the next
        // icon.
        if (!answer.ok)
            why = "icon " + std::to_string(i) + ": " + promo::logExcerpt(answer.error);
        else if (c.writeIcon(i, answer.body, why))
            continue;
        world().log().write("SelfCrossPromo: " + why);
    }
    // A splash copy ends after the icons, so neither the card nor the update check at the end is
    // reached.
    if (SplashLoadCrossPromotion) co_return;

    // Only a game whose icon is on the device can be shown; with none the card stays hidden.
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (c.hasIcon(i)) shown.push_back(i);
    if (shown.empty()) {
        hideCard();
        info("SelfCrossPromo: no game to show");
    } else {
        // The random number indexes `shown`, not `items`: with icons for games 0 and 2, `shown` is
        // {0, 2}, and drawing 1 gives game 2. The indexing relies on `range` leaving out its upper
        // bound.
        showGame(shown[static_cast<std::size_t>(world().random().range(0, static_cast<int>(shown.size())))]);
        info("SelfCrossPromo: showing " + id);
    }

    // The flag also stops a loop: a first download runs `UpdatePanel(false)` too, but by then
    // `CheckForUpdates` has set `_updatesChecked`.
    if (!forceReplace && !_updatesChecked) CheckForUpdates();
}

void SelfCrossPromotionHandler::showGame(int index) {
    const promo::PromoCache c = cache();
    randomNumberofApps = index;
    id = _currentDesc.get()->Items[static_cast<std::size_t>(index)].Id;
    if (PromoImage) {
        if (auto* image = PromoImage->getComponent<eng::Image>()) image->sprite = c.iconPath(index);
        PromoImage->setActive(true);
    }
    if (PromoWindow) PromoWindow->setActive(true);
    // The identifier was checked as letters, digits, underscores and dots: it cannot leave the
    // store's page.
    const std::string page = std::string(AdsManager::kStoreAppDetails) + id;
    for (eng::GameObject* b : {PlayBtn.get(), OkBtn.get()}) {
        if (!b) continue;
        if (auto* button = b->getComponent<eng::Button>()) {
            // The panel can be filled twice in one visit, first from the cache and then from a
            // download; without the clear, a tap would open the earlier game's page as well.
            button->onClick.clear();
            eng::World* w = &world();
            // The handler holds the page by value, so it does not read `id` or this behaviour when
            // tapped.
            button->bind([w, page] { w->device().openUrl(page); });
        }
    }
}

}  // namespace game
