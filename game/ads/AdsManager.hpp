// The advertising facade as the game calls it: banners, medium rectangles and paced
// interstitials. One object for the whole run; a second copy destroys itself when it wakes.
// The network behind it is an AdNetwork (the null one until the advertising work lands).
#pragma once

#include <memory>
#include <string>

#include "ads/AdNetwork.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class AdsManager : public eng::Behaviour {
    ENG_BEHAVIOUR(AdsManager)
public:
    static AdsManager* Instance;

    AdsManager() = default;
    AdsManager(const AdsManager& other);
    ~AdsManager() override;

    bool BannerStatus = false;       // the game wants the banner shown
    bool MrecStatus = false;         // the game wants the medium rectangle shown
    float InterstitialTimer = 0;     // engine time before which no interstitial may show
    float AppOpenTimer = 0;          // engine time before which no app-open ad may show
    int NextAppOpenDelay = 5;        // seconds of quiet for app-open ads after a full-screen ad
    int NextInterstitialDelay = 10;  // seconds between interstitials (a remote setting later)
    std::string lastPlacement;       // placement of the last interstitial asked for, for analytics
    int interstitialRequests = 0;    // interstitials asked for this run, for analytics
    int interstitialsShown = 0;

    void awake() override;
    void onDestroy() override;

    void ShowBanner();
    void HideBanner();
    void ShowMREC();
    void HideMREC();
    // Asks for an interstitial; shows nothing unless one is ready and the pacing allows it.
    void ShowInterstitial(const std::string& placement);

    // Replaces the network behind the facade (tests, and the advertising work later).
    void setNetwork(std::unique_ptr<AdNetwork> network);
    AdNetwork& network();

    static void describe(eng::TypeBuilder<AdsManager>& t);

private:
    std::unique_ptr<AdNetwork> network_;
};

}  // namespace game
