// The advertising facade as the game calls it: banners, medium rectangles and paced
// interstitials. One object for the whole run; a second copy destroys itself when it wakes.
// The network behind it is an AdNetwork (the null one until the advertising work lands).
#pragma once

#include <memory>
#include <string>

#include "ads/AdNetwork.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "state/Instance.hpp"

namespace game {

class AdsManager : public eng::Behaviour {
    ENG_BEHAVIOUR(AdsManager)
public:
    GAME_INSTANCE(AdsManager, Instance);

    // Addresses set in the scene; opened in the system browser, and only when they are web addresses.
    ENG_FIELD(std::string, PrivacyPolicy) = "https://sprinkles-kitchen.example/privacy";
    ENG_FIELD(std::string, MoreGames) = "https://play.google.com/store/apps/developer?id=Sprinkles+Kitchen";

    ENG_FIELD(bool, BannerStatus) = false;       // the game wants the banner shown
    ENG_FIELD(bool, MrecStatus) = false;         // the game wants the medium rectangle shown
    ENG_FIELD(float, InterstitialTimer) = 0;     // engine time before which no interstitial may show
    ENG_FIELD(float, AppOpenTimer) = 0;          // engine time before which no app-open ad may show
    ENG_FIELD(int, NextAppOpenDelay) = 5;        // seconds of quiet for app-open ads after a full-screen ad
    ENG_FIELD(int, NextInterstitialDelay) = 10;  // seconds between interstitials (a remote setting later)
    ENG_FIELD(std::string, lastPlacement);     // placement of the last interstitial asked for, for analytics
    ENG_FIELD(int, interstitialRequests) = 0;  // interstitials asked for this run, for analytics
    ENG_FIELD(int, interstitialsShown) = 0;

    void awake() override;

    ENG_OP(ShowBanner)();
    ENG_OP(HideBanner)();
    ENG_OP(ShowMREC)();
    ENG_OP(HideMREC)();
    // Asks for an interstitial; shows nothing unless one is ready and the pacing allows it.
    ENG_OP(ShowInterstitial)(const std::string& placement);
    // Opens the privacy address; returning from the browser shows no app-open ad.
    ENG_OP(VisitPrivacyPolicy)();
    // The store page of this game: the store's app-details address and the application's id.
    std::string RateUsLink();
    // Opens an address in the system browser when it is http or https; anything else is ignored.
    void openAddress(const std::string& address);

    // Replaces the network behind the facade (tests, and the advertising work later).
    void setNetwork(std::unique_ptr<AdNetwork> network);
    AdNetwork& network();

private:
    eng::RunState<std::unique_ptr<AdNetwork>> network_;  // a copy starts with its own null network
};

}  // namespace game
