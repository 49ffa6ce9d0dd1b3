#include "ads/AdsManager.hpp"

#include "state/Instance.hpp"

namespace game {

AdsManager* AdsManager::Instance = nullptr;

AdsManager::AdsManager(const AdsManager& other)
    : eng::Behaviour(other),
      BannerStatus(other.BannerStatus),
      MrecStatus(other.MrecStatus),
      InterstitialTimer(other.InterstitialTimer),
      AppOpenTimer(other.AppOpenTimer),
      NextAppOpenDelay(other.NextAppOpenDelay),
      NextInterstitialDelay(other.NextInterstitialDelay) {}  // a copy starts with its own null network

AdsManager::~AdsManager() { releaseInstance(Instance, *this); }

void AdsManager::awake() {
    if (!claimInstance(Instance, *this)) {
        // The facade of the run already exists (a start-up scene entered again).
        world().destroy(&gameObject());
        return;
    }
    world().keepAcrossLoads(gameObject());
}

void AdsManager::onDestroy() { releaseInstance(Instance, *this); }

AdNetwork& AdsManager::network() {
    if (!network_) network_ = std::make_unique<NullAdNetwork>();
    return *network_;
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

void AdsManager::describe(eng::TypeBuilder<AdsManager>& t) {
    using A = AdsManager;
    t.staticField("Instance", &Instance)
        .field("BannerStatus", &A::BannerStatus)
        .field("MrecStatus", &A::MrecStatus)
        .field("InterstitialTimer", &A::InterstitialTimer)
        .field("AppOpenTimer", &A::AppOpenTimer)
        .field("NextAppOpenDelay", &A::NextAppOpenDelay)
        .field("NextInterstitialDelay", &A::NextInterstitialDelay)
        .field("lastPlacement", &A::lastPlacement)
        .field("interstitialRequests", &A::interstitialRequests)
        .field("interstitialsShown", &A::interstitialsShown)
        .op("ShowBanner", &A::ShowBanner)
        .op("HideBanner", &A::HideBanner)
        .op("ShowMREC", &A::ShowMREC)
        .op("HideMREC", &A::HideMREC)
        .op("ShowInterstitial", &A::ShowInterstitial);
}

ENG_REGISTER_TYPE(AdsManager);

}  // namespace game
