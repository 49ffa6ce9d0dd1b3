// A run with the advertising facade up and both house networks initialised, and a watch-video
// button wired as the scenes wire it: the caller checks the connection, the adapter asks for the
// video, and a paid video turns into the caller's reward.
#pragma once

#include <string>

#include "ads/ad_settings.hpp"
#include "ads/ads_manager.hpp"
#include "ads/house_ad_network.hpp"
#include "ads/rewarded_ads.hpp"
#include "engine/prefs.hpp"
#include "fixture.hpp"

namespace game::testing {

struct AdsWorld : GameWorld {
    AdsManager* ads = nullptr;

    AdsWorld() {
        device().dataDir = "";  // no settings file to fetch
        // A remote answer fetched earlier that gives the described defaults (the game's shipped
        // answer is another; its own tests say so).
        world.prefs().setInt("AdsRemote.NextInterstitialDelay", 10);
        world.prefs().setInt("AdsRemote.ShowInternetPopup", 1);
        enter("1_Shake_Making");
        ads = &world.create("AdsManager").addComponent<AdsManager>();
        ads->direct().initialise();
        ads->mediation().initialise();
        world.step();
    }
    void readiness(const char* direct, const char* mediation) {
        world.prefs().setString(ads::kDirectKey, direct);
        world.prefs().setString(ads::kMediationKey, mediation);
    }
    void videos(const char* direct, const char* mediation) {
        world.prefs().setString(ads::kDirectVideoKey, direct);
        world.prefs().setString(ads::kMediationVideoKey, mediation);
    }
    void offline() { world.prefs().setInt(ads::kInternetKey, 0); }
    int balance() { return world.prefs().getInt("TotalCoin"); }
    eng::GameObject* live(const char* name) {
        eng::GameObject* o = world.findIncludingInactive(name);
        return o && !o->destroying() ? o : nullptr;
    }
    // Presses a card's close button once it shows, and lets the network's event arrive.
    void closeCard(const char* card) {
        eng::GameObject* c = live(card);
        ASSERT_TRUE(c) << card;
        eng::GameObject* close = c->findChild("HouseAd_Close");
        ASSERT_TRUE(close && close->activeSelf()) << "the close button is not up yet";
        close->getComponent<eng::Button>()->click();
        world.steps(2);
    }

    struct WatchButton {
        eng::Button* button = nullptr;
        RewardedAdAdapter* adapter = nullptr;
        RewardVideoAdCaller* caller = nullptr;
        int failed = 0;
        int succeeded = 0;
    };
    WatchButton watch;
    // `bindFailure`: the adapter's failure event is bound to the caller, as a scene may do.
    void watchVideoButton(int reward, bool bindFailure = true) {
        eng::GameObject& o = world.create("WatchVideoBtn");
        watch.adapter = &o.addComponent<RewardedAdAdapter>();
        watch.adapter->PlacementName = "CoinShop";
        watch.caller = &o.addComponent<RewardVideoAdCaller>();
        watch.caller->RewardInteger = reward;
        RewardVideoAdCaller* caller = watch.caller;
        watch.adapter->OnRewardComplete.addUnownedListener([caller] { caller->VideoWatches(); });
        if (bindFailure)
            watch.adapter->OnRewardFailed.addUnownedListener([caller] { caller->RewardedVideoFailed(); });
        watch.caller->OnWatchVideoFailed.addUnownedListener([this] { ++watch.failed; });
        watch.caller->OnWatchVideoSuccess.addUnownedListener([this] { ++watch.succeeded; });
        watch.button = &o.addComponent<eng::Button>();
        watch.button->bind<&RewardVideoAdCaller::CallRewardedVideo>(o.ref())
            .bind<&RewardedAdAdapter::CallRewardedAd>(o.ref());
    }
};

}  // namespace game::testing
