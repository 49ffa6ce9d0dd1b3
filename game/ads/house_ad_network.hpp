// The game's own advertising back end: two simulated networks ("Direct" and "Mediation") whose
// advertisements are house cards for the game's other treats and modes. A card is clearly marked
// as an ad, shows its close button after a 5 s countdown (the back key closes it from then on) and
// leads nowhere outside the game; a reward video pays only when it has played to its end. While a
// card is up the game is paused as a phone pauses an app: time scale 0 and the listener paused.
//
// What each network has ready is read from its saved setting when asked (ad_settings.hpp):
//   ready    everything loads at once
//   empty    nothing to fill: nothing is ever ready
//   failing  every load fails
//   slow     a load takes 8 s of real time
//
// The objects, kept across scene loads on the canvases "HouseAdsCanvas" (cards, above everything)
// and "HouseAdsBannerCanvas" (banners, above the game's popups):
//   "HouseAd_Interstitial", "HouseAd_RewardVideo"  the full-screen cards, with their children
//       "HouseAd_Close" (button), "HouseAd_Countdown" (text), "HouseAd_Badge" ("Ad"),
//       "HouseAd_Picture", "HouseAd_Title" and, on a reward video, "HouseAd_Progress" (fill)
//   "HouseAd_Banner_Direct", "HouseAd_Banner_Mediation"  the banners along the bottom
//   "HouseAd_Mrec"  the medium rectangle of the direct network, bottom left
#pragma once

#include <memory>
#include <string>

#include "ads/ad_network.hpp"
#include "ads/ad_settings.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class HouseAdNetwork : public AdNetwork {
public:
    static constexpr double kSlowLoadSeconds = 8;

    // `name` is "Direct" or "Mediation"; its readiness is the saved setting `readinessKey`, and
    // that of its reward videos `videoKey` when that is set.
    HouseAdNetwork(eng::World& world, std::string name, std::string readinessKey, std::string videoKey);
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    void initialise() override;
    bool initialised() const override { return initialised_; }
    void tick(double realtime) override;

    bool bannerExists() override { return bannerState_ != BannerState::None; }
    bool bannerLoaded() override { return bannerState_ == BannerState::Loaded; }
    void createBanner() override;
    void setPositions(BannerPosition banner, MrecPosition mrec) override {
        bannerPos_ = banner;
        mrecPos_ = mrec;
    }
    void showBanner() override;
    void hideBanner() override;
    void showMrec() override;
    void hideMrec() override;
    bool isInterstitialReady() override;
    void showInterstitial(const std::string& placement) override;
    bool isRewardedReady() override;
    void showRewarded(const std::string& placement) override;

    const std::string& name() const { return name_; }
    // Called by a card of this network.
    void cardClosed(bool rewardVideo);
    void videoWatched();

private:
    enum class BannerState { None, Loading, Loaded, Failed };
    // A full-screen ad can be shown: the network is up, no card is up and its load is done.
    bool fullScreenReady(const std::string& key);
    void showCard(bool rewardVideo, const std::string& placement);
    void pauseGame();
    void resumeGame();
    eng::GameObject& adsCanvas(bool fullScreen);
    eng::GameObject* bannerObject(bool create);

    eng::World& world_;
    std::string name_;
    std::string key_;
    std::string videoKey_;
    bool initialised_ = false;
    bool cardUp_ = false;
    double loadStarted_ = 0;  // real time the current full-screen load began
    BannerState bannerState_ = BannerState::None;
    BannerPosition bannerPos_ = BannerPosition::Bottom;
    MrecPosition mrecPos_ = MrecPosition::BottomLeft;
    double bannerLoadStarted_ = 0;
    int cardsShown_ = 0;         // picks the next card's treat
    bool paused_ = false;        // this network's card paused the game
    float resumeTimeScale_ = 1;  // what the card found, given back when it closes
    bool resumeListenerPaused_ = false;
    std::shared_ptr<HouseAdNetwork*> self_;  // cards reach their network through this
};

// The behaviour of a full-screen card: counts down to its close button and, on a reward video,
// fills the progress bar and reports the reward at the end of the video.
class HouseAdCard : public eng::Behaviour {
    ENG_BEHAVIOUR(HouseAdCard)
public:
    static constexpr float kCloseAfter = 5;   // seconds before the close button shows
    static constexpr float kVideoLength = 8;  // seconds a reward video plays

    ENG_FIELD(bool, rewardVideo) = false;
    ENG_FIELD(std::string, network);    // "Direct" or "Mediation"
    ENG_FIELD(std::string, placement);  // what the game asked for
    ENG_FIELD(float, elapsed) = 0;      // real seconds the card has been up
    ENG_FIELD(bool, watched) = false;   // the video played to its end

    void update() override;
    ENG_OP(Close)();

    eng::RunState<std::weak_ptr<HouseAdNetwork*>> owner;

private:
    eng::RunState<bool> closed_;
};

}  // namespace game
