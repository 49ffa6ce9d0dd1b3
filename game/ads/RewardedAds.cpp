#include "ads/RewardedAds.hpp"

#include "ads/AdSettings.hpp"
#include "ads/AdsManager.hpp"
#include "ads/PopUpHandler.hpp"
#include "economy/CoinHandler.hpp"
#include "state/GameManager.hpp"

namespace game {

void RewardedAdAdapter::CallRewardedAd() {
    AdsManager* ads = AdsManager::Instance;
    if (!ads || ads->removed()) return;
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

namespace {

// The book retry of the recipe book's failed level, reached by name so that it needs nothing but
// the registered behaviour.
void refillBookRetry(eng::World& w) {
    constexpr const char* kType = "For_Retry_Btn_Watch_Video_Book_One";
    for (eng::GameObject* o : w.allObjects()) {
        if (o->destroying() || !o->getComponent<eng::Behaviour>()) continue;
        if (o->componentByTypeName(kType)) {
            eng::invokeBinding({o->ref(), kType, "ON_FILLL_BACK", {}, {}});
            return;
        }
    }
    w.log().write("No book retry to refill");
}

}  // namespace

void RewardVideoAdCaller::VideoWatches() {
    OnWatchVideoSuccess.invoke();
    switch (RewardInteger) {
        case 1:
            if (CoinHandler* c = CoinHandler::Instance; c && !c->removed())
                c->AddSimpleCoin(50);
            else
                CoinHandler::addToBalance(world(), 50);  // no wallet in this scene: the balance still grows
            if (PopUpHandler* p = PopUpHandler::Instance; p && !p->removed()) p->CloseCoinShopPopUp();
            if (eng::GameObject* pop = world().findIncludingInactive("UnLevelWithCoinPop"))
                pop->setActive(false);
            break;
        case 2:
            GetReward::startBookRecipe(world());
            break;
        case 3:
            refillBookRetry(world());
            break;
        default:
            break;
    }
    if (showPopup)
        if (eng::GameObject* popup = confirmationPopup.get()) popup->setActive(false);
}

void RewardVideoAdCaller::RewardedVideoFailed() { OnWatchVideoFailed.invoke(); }

ENG_REGISTER_BEHAVIOUR(RewardedAdAdapter);
ENG_REGISTER_BEHAVIOUR(RewardVideoAdCaller);

}  // namespace game
