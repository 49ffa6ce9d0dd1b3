#include "ads/rewarded_ads.hpp"

#include "ads/ad_settings.hpp"
#include "ads/ads_manager.hpp"
#include "ads/pop_up_handler.hpp"
#include "engine/ui.hpp"
#include "state/game_manager.hpp"

namespace game {

void RewardedAdAdapter::CallRewardedAd() {
    AdsManager* ads = AdsManager::live();
    if (!ads) return;
    // The reward may come after this button's scene is gone: it pays only if the adapter lives.
    if (!alive_.get()) alive_ = std::make_shared<RewardedAdAdapter*>(this);
    std::weak_ptr<RewardedAdAdapter*> self = alive_.get();
    ads->ShowRewarded(
        [self] {
            if (auto s = self.lock(); s && *s && !(*s)->removed()) (*s)->OnRewardComplete.invoke();
        },
        PlacementName,
        [self] {
            auto s = self.lock();
            if (!s || !*s || (*s)->removed()) return;
            RewardedAdAdapter& adapter = **s;
            if (adapter.OnRewardFailed.listenerCount() > 0) {
                adapter.OnRewardFailed.invoke();
            } else if (auto* caller = adapter.gameObject().getComponent<RewardVideoAdCaller>()) {
                // The caller on the same button hears of it without a binding of its own.
                caller->RewardedVideoFailed();
            }
        });
}

// --- caller ----------------------------------------------------------------------------------------

void RewardVideoAdCaller::CallRewardedVideo() {
    if (ads::internetReachable(world())) return;  // the adapter on the same button shows the video
    ads::showToast(world(), "No, Network Available", true);
    OnWatchVideoFailed.invoke();
}

void RewardVideoAdCaller::VideoWatches() {
    OnWatchVideoSuccess.invoke();
    rewards::pay(world(), RewardInteger);
    if (showPopup)
        if (eng::GameObject* popup = confirmationPopup.get()) popup->setActive(false);
}

// --- what each reward pays -------------------------------------------------------------------------

namespace rewards {

namespace {

void startBookRecipe(eng::World& world) {
    // As the book selection does: books 1 to 6 are donut recipes, the rest glazed-donut ones.
    GameManager& gm = GameManager::Instance();
    if (gm.book_Ref < 6) {
        gm._G_Donut_Select = 1;
        world.scenes().load("2_Donut_Making");
    } else {
        world.scenes().load("1_Glaze_Donut");
    }
}

// The book retry of a failed Book-mode level, reached by name so that it needs nothing but the
// registered behaviour.
void refillBookRetry(eng::World& world) {
    constexpr const char* kType = "For_Retry_Btn_Watch_Video_Book_One";
    for (eng::GameObject* o : world.allObjects()) {
        if (o->destroying() || !o->componentByTypeName(kType)) continue;
        eng::invokeBinding({o->ref(), kType, "ON_FILLL_BACK", {}, {}});
        return;
    }
    world.log().write("No book retry to refill");
}

}  // namespace

void pay(eng::World& world, int reward) {
    switch (reward) {
        case 1:
            if (Hooks::addCoins) Hooks::addCoins(world, 50);
            if (PopUpHandler* p = PopUpHandler::live()) p->CloseCoinShopPopUp();
            if (eng::GameObject* pop = world.findIncludingInactive("UnLevelWithCoinPop");
                pop && !pop->destroying())
                pop->setActive(false);
            break;
        case 2:
            startBookRecipe(world);
            break;
        case 3:
            refillBookRetry(world);
            break;
        default:
            break;
    }
}

}  // namespace rewards

void RewardVideoAdCaller::RewardedVideoFailed() { OnWatchVideoFailed.invoke(); }

ENG_REGISTER_BEHAVIOUR(RewardedAdAdapter);
ENG_REGISTER_BEHAVIOUR(RewardVideoAdCaller);

}  // namespace game
