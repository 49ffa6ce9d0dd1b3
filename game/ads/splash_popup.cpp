/*
 * Gates the start of the game on a stored acceptance, then fills a bar while the next scene loads
 * with its activation held back. The stored acceptance and the Accept button both end in Continue,
 * which runs once; update then moves the bar and releases the scene when it is full.
 */
#include "ads/splash_popup.hpp"

#include "ads/ads_manager.hpp"
#include "engine/prefs.hpp"
#include "state/game_manager.hpp"

namespace game {

void SplashPopup::start() {
    GameManager::Instance();  // the game state of the run starts here
    if (world().prefs().getInt("PrivacyPolicy") == 1) {
        Continue();
        return;
    }
    if (eng::GameObject* p = policyPanel.get()) p->setActive(true);
    if (eng::GameObject* l = loadingPanel.get()) l->setActive(false);
}

void SplashPopup::Accept() {
    if (continued) return;
    world().prefs().setInt("PrivacyPolicy", 1);
    world().prefs().save();  // the one acceptance saved at once
    Continue();
}

void SplashPopup::VisitWebsite() {
    if (AdsManager* ads = AdsManager::live()) ads->VisitPrivacyPolicy();
}

void SplashPopup::Continue() {
    if (continued) return;
    continued = true;
    if (eng::GameObject* p = policyPanel.get()) p->setActive(false);
    if (eng::GameObject* l = loadingPanel.get()) l->setActive(true);
    if (eng::Image* bar = loadingBar.get()) bar->setFillAmount(0);
    if (AdsManager* ads = AdsManager::live()) ads->StartAdsLayer();
    load_ = world().scenes().loadAsync(LevelToLoadIndex);
    // Without this hold the scene could switch as soon as it had loaded, before the bar was full.
    if (load_.get()) load_->allowSceneActivation = false;
}

void SplashPopup::update() {
    if (!continued) return;
    eng::Image* bar = loadingBar.get();
    // With no bar the fill counts as complete, so the first update after Continue releases the
    // scene.
    float fill = 1;
    if (bar) {
        // A duration of 7 and a frame of 0.07 s add 0.01; zero or less skips the division and
        // fills the bar at once.
        const float step = LoadingDuration > 0 ? world().clock().deltaTime() / LoadingDuration : 1.0f;
        bar->setFillAmount(bar->fillAmount() + step);
        fill = bar->fillAmount();
    }
    if (fill >= 1 && load_.get()) load_->allowSceneActivation = true;
}

ENG_REGISTER_BEHAVIOUR(SplashPopup);

}  // namespace game
