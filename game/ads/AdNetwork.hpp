// What the advertising facade needs from an advertising network. The real networks plug in
// behind this later; until then the null network below is used, which never has an ad ready.
#pragma once

#include <string>

namespace game {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void showMrec() = 0;
    virtual void hideMrec() = 0;
    virtual bool isInterstitialReady() = 0;
    virtual void showInterstitial(const std::string& placement) = 0;
};

// No network: banners and medium rectangles have nothing to show and no interstitial is ever
// ready, which is exactly what the facade sees when no advertisement has loaded.
class NullAdNetwork : public AdNetwork {
public:
    void showBanner() override {}
    void hideBanner() override {}
    void showMrec() override {}
    void hideMrec() override {}
    bool isInterstitialReady() override { return false; }
    void showInterstitial(const std::string&) override {}
};

}  // namespace game
