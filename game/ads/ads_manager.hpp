// The advertising facade as the game calls it: banners from two networks (the mediation one
// preferred), the medium rectangle of the direct network, paced interstitials, reward videos with
// their fallback, and the start-up of the advertising layer. One object for the whole run; a
// second copy destroys itself when it wakes.
//
// Every event a network raises (possibly on a thread of its own) is handed to the main thread
// through the world's queue before it touches the game.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/ad_network.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "state/instance.hpp"

namespace game {

enum class BannerWidth { Standard = 0, Adaptive = 1 };

class AdsManager : public eng::Behaviour {
    ENG_BEHAVIOUR(AdsManager)
public:
    GAME_INSTANCE(AdsManager, Instance);

    static constexpr const char* kStoreAppDetails = "https://play.google.com/store/apps/details?id=";

    ENG_FIELD(std::string, PrivacyPolicy) = "https://sprinkles.example/privacy";  // the privacy address
    ENG_FIELD(std::string, MoreGames) = "https://sprinkles.example/games";        // more games of ours
    ENG_FIELD(std::string, textToShare) = "Look what I made in Sprinkles!";       // sent with a screenshot
    ENG_FIELD(bool, IsForFamily) = true;  // child-directed: told to consent; app-open ads never show
    ENG_FIELD(bool, TestAds) = false;     // consent runs in its test mode
    ENG_FIELD(BannerPosition, BannerPos) = BannerPosition::Bottom;
    ENG_FIELD(MrecPosition, MrecPos) = MrecPosition::BottomLeft;
    ENG_FIELD(BannerWidth, BannerSize) = BannerWidth::Adaptive;
    ENG_FIELD(int, NextAppOpenDelay) = 5;      // seconds of quiet for app-open ads after a full-screen ad
    ENG_FIELD(float, InterstitialTimer) = 0;   // engine time before which no interstitial may show
    ENG_FIELD(float, AppOpenTimer) = 0;        // engine time before which no app-open ad may show
    ENG_FIELD(bool, BannerStatus) = false;     // the game wants the banner shown
    ENG_FIELD(bool, MrecStatus) = false;       // the game wants the medium rectangle shown
    ENG_FIELD(bool, BannerWasActive) = false;  // remembered by HideAllBanners
    ENG_FIELD(bool, MrecWasActive) = false;    // remembered by HideAllBanners
    ENG_FIELD(eng::RunState<eng::Event>, OnRewardComplete);  // the pending reward (reads 1 while pending)
    ENG_FIELD(float, RamSize) = -1;              // device memory in GB, rounded up to 0.1; -1 until measured
    ENG_FIELD(int, NextInterstitialDelay) = 10;  // seconds between interstitials (remote setting)

    // Unit identifiers of the two networks (the house networks accept any).
    ENG_FIELD(std::string, DirectAppId) = "sprinkles-direct";
    ENG_FIELD(std::string, DirectBannerId) = "direct-banner";
    ENG_FIELD(std::string, DirectMrecId) = "direct-mrec";
    ENG_FIELD(std::string, DirectInterstitialId) = "direct-interstitial";
    ENG_FIELD(std::string, DirectRewardedId) = "direct-rewarded";
    ENG_FIELD(std::string, DirectAppOpenId) = "direct-app-open";
    ENG_FIELD(std::string, MediationAppId) = "sprinkles-mediation";
    ENG_FIELD(std::string, MediationBannerId) = "mediation-banner";
    ENG_FIELD(std::string, MediationInterstitialId) = "mediation-interstitial";
    ENG_FIELD(std::string, MediationRewardedId) = "mediation-rewarded";

    // What the layer has done, for analytics (and play scripts).
    ENG_FIELD(std::string, lastPlacement);  // placement of the last interstitial or reward asked for
    ENG_FIELD(int, interstitialRequests) = 0;
    ENG_FIELD(int, interstitialsShown) = 0;
    ENG_FIELD(int, rewardedShown) = 0;
    ENG_FIELD(std::string, ConsentStatus) = "Unknown";  // "Unknown", "Required", "NotRequired", "Obtained"
    ENG_FIELD(int, startUpStep) = 0;                    // start-up steps done (5 = the layer is up)
    ENG_FIELD(std::string, MemoryReport);               // what analytics was told, "nGB"

    void awake() override;
    void start() override;
    void update() override;

    ENG_OP(ShowBanner)();
    ENG_OP(HideBanner)();
    ENG_OP(ShowMREC)();
    ENG_OP(HideMREC)();
    ENG_OP(HideAllBanners)();
    ENG_OP(ResumeAllBanners)();
    // Asks for an interstitial; shows nothing unless one is ready and the pacing allows it.
    ENG_OP(ShowInterstitial)(const std::string& placement);
    // A reward video; `reward` runs once when it is earned (or when the fallback interstitial
    // closes). When nothing at all can be shown, `failed` runs instead and the timers stay.
    void ShowRewarded(std::function<void()> reward, const std::string& placement,
                      std::function<void()> failed = {});
    ENG_OP(VisitPrivacyPolicy)();
    // The store page of this game.
    std::string RateUsLink();
    ENG_OP(OpenRateUs)();
    ENG_OP(OpenMoreGames)();
    // Opens an address in the system browser when it is http or https; anything else is ignored.
    void openAddress(const std::string& address);
    // The platform says the app is in front again: queue an app-open ad.
    ENG_OP(OnAppForeground)();

    // Starts the advertising layer: consent, the wait for a connection, then one step a second.
    ENG_OP(StartAdsLayer)();

    // The networks behind the facade (the house networks unless replaced).
    void setNetworks(std::unique_ptr<AdNetwork> direct, std::unique_ptr<AdNetwork> mediation);
    void setNetwork(std::unique_ptr<AdNetwork> direct);  // the direct one only
    AdNetwork& direct();
    AdNetwork& mediation();
    AdNetwork& network() { return direct(); }

private:
    void ensureNetworks();
    void listen(AdNetwork& network, bool isMediation);
    // Hands a network's event to the main thread; safe to call from any thread.
    void fromNetwork(std::function<void(AdsManager&)> handler);
    void interstitialSteps(double now);  // steps 3 to 5 of showing an interstitial
    void paceTimers(double now);
    void runPendingReward();
    void showAppOpen();
    eng::Task startUp();
    void gatherConsent();
    void initialiseMediationIfAllowed();

    eng::RunState<std::unique_ptr<AdNetwork>> direct_;
    eng::RunState<std::unique_ptr<AdNetwork>> mediation_;
    eng::RunState<std::shared_ptr<AdsManager*>> alive_;  // posted events find their facade through this
    eng::RunState<bool> starting_;
};

}  // namespace game
