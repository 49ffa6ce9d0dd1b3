// What the advertising facade needs from one advertising network. The game's own back end is the
// pair of house-ad networks (house_ad_network.hpp); tests plug in their own.
//
// Events of a network (a banner loaded, an ad closed, a reward earned) may be raised on any
// thread: the facade hands each one to the main thread before it touches the game.
#pragma once

#include <functional>
#include <string>

namespace game {

enum class BannerPosition { Top = 0, Bottom = 1 };
enum class MrecPosition { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3, Centre = 4 };

struct AdNetworkEvents {
    std::function<void()> bannerLoaded;
    std::function<void()> bannerFailed;
    std::function<void()> interstitialClosed;
    std::function<void()> rewardEarned;
    std::function<void()> rewardClosed;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    void setEvents(AdNetworkEvents events) { events_ = std::move(events); }

    virtual void initialise() {}
    virtual bool initialised() const { return false; }
    // Called once a frame by the facade (loads that take time).
    virtual void tick(double /*realtime*/) {}

    virtual bool bannerExists() { return false; }
    virtual bool bannerLoaded() { return false; }
    virtual void createBanner() {}  // starts loading it; bannerLoaded or bannerFailed follows
    // Where the banner and the medium rectangle go (told before each show).
    virtual void setPositions(BannerPosition /*banner*/, MrecPosition /*mrec*/) {}
    virtual void showBanner() {}
    virtual void hideBanner() {}
    virtual void showMrec() {}
    virtual void hideMrec() {}
    virtual bool isInterstitialReady() { return false; }
    virtual void showInterstitial(const std::string& /*placement*/) {}
    virtual bool isRewardedReady() { return false; }
    virtual void showRewarded(const std::string& /*placement*/) {}

protected:
    void raise(const std::function<void()>& event) const {
        if (event) event();
    }
    AdNetworkEvents events_;
};

// No network: nothing ever loads and nothing is ever ready, which is exactly what the facade
// sees when no advertisement has loaded.
class NullAdNetwork : public AdNetwork {};

}  // namespace game
