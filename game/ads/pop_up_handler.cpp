/*
 * Shows and hides the coin and reward popups, replays a recurring overlay and warns when the
 * connection is gone. Popup steps switch objects on or off, then start tweens, delayed tasks or
 * optional reward hooks, which are tested before each call. Opening and closing the coin shop also
 * change the menu colliders and the canvas order, so the two must mirror each other. The
 * connection popup listens to scene loads, pauses the game while it shows and undoes that in
 * Retry.
 */
#include "ads/pop_up_handler.hpp"

#include "ads/ad_settings.hpp"
#include "ads/ads_manager.hpp"
#include "ads/rewarded_ads.hpp"
#include "audio/sound_halper.hpp"
#include "engine/animator.hpp"
#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/services.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"
#include "state/state_hooks.hpp"

namespace game {

namespace {

// A reference that leads to no object is skipped, so a scene may leave a popup unassigned.
void show(const eng::ObjRef& o, bool on) {
    if (eng::GameObject* g = o.get()) g->setActive(on);
}

// The mode menu hides the coin shop through its hook (state/state_hooks.hpp).
void hideCoinShop() {
    // In a scene without a live handler the hook does nothing.
    if (PopUpHandler* shop = PopUpHandler::live()) shop->DisableCoinShopPopUp();
}
// The comma expression installs the hook during static initialisation and yields true; the
// constant exists only to make that happen.
[[maybe_unused]] const bool kCoinShopHook = (StateHooks::hideCoinShop = &hideCoinShop, true);

}  // namespace

void PopUpHandler::setModeColliders(bool on) {
    // The order button stands for the whole mode menu: when it isn't found, the free-mode button
    // is left alone too.
    if (!world().findIncludingInactive("Order_Mode_New")) return;
    for (const char* name : {"Order_Mode_New", "free_Mode_New"})
        if (eng::GameObject* o = world().findIncludingInactive(name))
            if (auto* box = o->getComponent<eng::BoxCollider>()) box->setEnabled(on);
}

void PopUpHandler::setCanvasOrder(int order) {
    // The canvas the popup is drawn on: its own or the nearest above it.
    for (eng::GameObject* o = _CoinShopPopUp.get(); o; o = o->parent())
        if (auto* canvas = o->getComponent<eng::Canvas>()) {
            // The walk stops at the first canvas found, so canvases further up keep their order.
            // If there is none, nothing changes.
            canvas->sortingOrder = order;
            return;
        }
}

void PopUpHandler::OpenCoinShopPopUp() {
    setModeColliders(false);
    show(_DisableBtnObj, true);
    show(_CoinShopPopUp, true);
    // The open shop is drawn at 1800 and put back to 1700 on closing; both stay below the house
    // banners at 3000.
    setCanvasOrder(1800);
    if (eng::GameObject* popup = _CoinShopPopUp.get()) {
        world().tweens().rotate(popup->ref(), 0, 0.5f);
        world().tweens().localJump(popup->ref(), {0, 40, 0}, 1, 1, 0.5f);
    }
    if (rewards::Hooks::startCoinEffect) rewards::Hooks::startCoinEffect();
}

void PopUpHandler::CloseCoinShopPopUp() {
    setModeColliders(true);
    show(_DisableBtnObj, false);
    setCanvasOrder(1700);
    show(_CoinShopPopUp, false);
    if (rewards::Hooks::resetCoin) rewards::Hooks::resetCoin();
}

// Hides the panel alone. The blocker, the mode colliders and the canvas order are changed only by
// CloseCoinShopPopUp.
void PopUpHandler::DisableCoinShopPopUp() { show(_CoinShopPopUp, false); }

void PopUpHandler::Active_LevelComplete_CoinPopUp() {
    show(_DisableBtnObj, true);
    show(_LevelComplete_CoinPopUp, true);
    startSequence(levelCompleteCoins());
    // Reaches the button by position, the first child of this object's first child, so reordering
    // the hierarchy changes which button is turned off.
    if (eng::GameObject* first = gameObject().child(0))
        if (eng::GameObject* inner = first->child(0))
            if (auto* b = inner->getComponent<eng::Button>()) b->interactable = false;
}

eng::Task PopUpHandler::levelCompleteCoins() {
    // The hook is looked up after the wait, so the one called is the one installed at that moment.
    co_await eng::wait(0.1f);
    if (rewards::Hooks::startLevelCompleteCoin) rewards::Hooks::startLevelCompleteCoin();
}

void PopUpHandler::ActiveLevelComplete_CoinCounterPopUp() {
    show(LevelComplete_CoinCounterPopUp, true);
    // Index 2 is the third child; the order of the popup's children matters here.
    if (eng::GameObject* popup = _LevelComplete_CoinPopUp.get())
        if (eng::GameObject* third = popup->child(2)) third->setActive(false);
    // Width and height grow or shrink to 1 over a second while the depth scale keeps its present
    // value.
    if (eng::GameObject* counter = LevelComplete_CoinCounterPopUp.get())
        world().tweens().scale(counter->ref(), {1, 1, counter->localScale().z}, 1.0f);
    if (rewards::Hooks::earnCoinPopUp) rewards::Hooks::earnCoinPopUp();
    startSequence(praise());
}

eng::Task PopUpHandler::praise() {
    co_await eng::wait(0.4f);
    // The praise plays 0.4 s after the counter opens and the clapping 0.3 s later; without a
    // helper both are skipped.
    SoundHalper* helper = world().findBehaviour<SoundHalper>();
    if (!helper) {
        world().log().write("'/Sound Halper'/ Not ACtive");
        co_return;
    }
    helper->PlaySound("WelDonMy");
    co_await eng::wait(0.3f);
    // Looked up again because the helper may have gone during the wait, which would leave the
    // earlier pointer dangling.
    if ((helper = world().findBehaviour<SoundHalper>())) helper->PlaySound("CelClapping");
}

void PopUpHandler::OpenWatchVideoPopUP() { show(_WatchVideoPopUp, true); }
void PopUpHandler::CloseWatchVideoPopUP() { show(_WatchVideoPopUp, false); }

void PopUpHandler::LoadNextScene() {
    world().log().write("Load Next Scene Here!. ");
    world().scenes().load("SelectionScene");
}

// --- the play overlay ------------------------------------------------------------------------------

void PlayGameAds::start() { invokeRepeating("ShowBlack", kEvery, kEvery); }

// Called by name from the repeating timer, so the string in start must match. A missing overlay
// isn't counted in shows, and the overlay is activated before its animator is reset.
void PlayGameAds::ShowBlack() {
    eng::GameObject* overlay = black.get();
    if (!overlay) return;
    ++shows;
    overlay->setActive(true);
    if (auto* animator = overlay->getComponent<eng::Animator>()) animator->rebind();
}

// --- no connection ---------------------------------------------------------------------------------

void NoInternetPopup::awake() {
    // It watches every change of scene, so it stays for the run on its own root object.
    eng::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    world().keepAcrossLoads(*root);
    // The scene callback below stays in the list after this popup is destroyed, so it holds a weak
    // pointer and not `this`.
    alive_ = std::make_shared<NoInternetPopup*>(this);
    std::weak_ptr<NoInternetPopup*> self = alive_.get();
    world().scenes().sceneLoaded.push_back([self](const std::string&) {
        if (auto s = self.lock(); s && *s) (*s)->SceneChanged();
    });
}

void NoInternetPopup::onDestroy() {
    // Clears the address as well, so a callback that still gets the shared pointer finds null and
    // stops.
    if (alive_.get()) *alive_.get() = nullptr;
}

void NoInternetPopup::SceneChanged() {
    eng::World& w = world();
    // While the popup is up, further scene changes don't pause or hide banners again.
    if (showing || w.clock().realtime() < 3.0) return;
    // The setting is tested first, so with the popup turned off the connection isn't checked.
    if (!ads::cachedRemoteSettings(w).ShowInternetPopup || ads::internetReachable(w)) return;
    showing = true;
    show(popup, true);
    if (PauseTimeScale) w.clock().setTimeScale(0);
    if (MuteAudioListner) w.audio().listenerPaused = true;
    if (AdsManager* ads = AdsManager::live()) ads->HideAllBanners();
}

void NoInternetPopup::Retry() {
    eng::World& w = world();
    if (ads::internetReachable(w)) {
        // Clearing the flag lets a later scene change show the popup again if the connection
        // drops.
        showing = false;
        show(popup, false);
        w.clock().setTimeScale(1);
        w.audio().listenerPaused = false;
        if (AdsManager* ads = AdsManager::live()) ads->ResumeAllBanners();
        return;
    }
    // Still offline, so the popup and the pause stay: a device set to English gets the toast, any
    // other the Wi-Fi settings.
    if (w.device().systemLanguage() == "English")
        ads::showToast(w, "No Internet Connection!", false);
    else
        w.device().openWifiSettings();
}

ENG_REGISTER_BEHAVIOUR(PopUpHandler);
ENG_REGISTER_BEHAVIOUR(PlayGameAds);
ENG_REGISTER_BEHAVIOUR(NoInternetPopup);

}  // namespace game
