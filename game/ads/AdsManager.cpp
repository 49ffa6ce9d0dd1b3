#include "ads/AdsManager.hpp"

namespace game {

void AdsManager::awake() {
    if (!claimInstance()) {
        // The facade of the run already exists (a start-up scene entered again).
        world().destroy(&gameObject());
        return;
    }
    world().keepAcrossLoads(gameObject());
}

AdNetwork& AdsManager::network() {
    if (!network_.get()) network_ = std::make_unique<NullAdNetwork>();
    return *network_.get();
}

void AdsManager::setNetwork(std::unique_ptr<AdNetwork> network) { network_ = std::move(network); }

void AdsManager::ShowBanner() {
    BannerStatus = true;
    network().showBanner();
}

void AdsManager::HideBanner() {
    BannerStatus = false;
    network().hideBanner();
}

void AdsManager::ShowMREC() {
    MrecStatus = true;
    network().showMrec();
}

void AdsManager::HideMREC() {
    MrecStatus = false;
    network().hideMrec();
}

void AdsManager::ShowInterstitial(const std::string& placement) {
    lastPlacement = placement;
    ++interstitialRequests;
    const double now = world().clock().time();
    // The game never waits for an advertisement: nothing ready or too soon means nothing shows.
    if (!network().isInterstitialReady() || !(now > InterstitialTimer)) return;
    AppOpenTimer = static_cast<float>(now + NextAppOpenDelay);
    InterstitialTimer = static_cast<float>(now + NextInterstitialDelay);
    ++interstitialsShown;
    network().showInterstitial(placement);
}

void AdsManager::VisitPrivacyPolicy() {
    AppOpenTimer = static_cast<float>(world().clock().time() + NextAppOpenDelay);
    if (PrivacyPolicy.empty()) {
        world().device().showToast("PrivacyPolicy is missing!", false);
        world().log().write("PrivacyPolicy is missing!");
        return;
    }
    openAddress(PrivacyPolicy);
}

std::string AdsManager::RateUsLink() {
    return "https://play.google.com/store/apps/details?id=" + world().device().applicationId();
}

void AdsManager::openAddress(const std::string& address) {
    // Only web pages leave the game; a mistyped or other kind of address opens nothing.
    if (address.starts_with("https://") || address.starts_with("http://")) world().device().openUrl(address);
}

}  // namespace game
