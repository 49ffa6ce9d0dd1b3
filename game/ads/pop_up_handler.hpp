// The popups around coins and rewards, the recurring "play" overlay and the no-connection popup.
#pragma once

#include <string>

#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "state/instance.hpp"

namespace game {

// One per scene that has coin popups; registered when it starts.
class PopUpHandler : public eng::Behaviour {
    ENG_BEHAVIOUR(PopUpHandler)
public:
    ENG_STATIC(PopUpHandler*, Instance) = nullptr;

    ENG_FIELD(eng::ObjRef, _CoinShopPopUp);
    ENG_FIELD(eng::ObjRef, _DisableBtnObj);  // a full-screen blocker that swallows presses
    ENG_FIELD(eng::ObjRef, _LevelComplete_CoinPopUp);
    ENG_FIELD(eng::ObjRef, LevelComplete_CoinCounterPopUp);
    ENG_FIELD(eng::ObjRef, _WatchVideoPopUp);
    ENG_FIELD(eng::ObjRef, _NextBtn);  // the counter popup's next button, shown once the count is done

    void start() override { Instance = this; }
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    // The registered handler while it is live, else null.
    static PopUpHandler* live() { return Instance && !Instance->removed() ? Instance : nullptr; }

    ENG_OP(OpenCoinShopPopUp)();
    ENG_OP(CloseCoinShopPopUp)();
    ENG_OP(DisableCoinShopPopUp)();
    ENG_OP(Active_LevelComplete_CoinPopUp)();
    ENG_OP(ActiveLevelComplete_CoinCounterPopUp)();
    ENG_OP(OpenWatchVideoPopUP)();
    ENG_OP(CloseWatchVideoPopUP)();
    ENG_OP(LoadNextScene)();

private:
    void setModeColliders(bool on);
    void setCanvasOrder(int order);
    eng::Task levelCompleteCoins();
    eng::Task praise();
};

// Every 27 s from 27 s after it starts, shows `black` and plays its animation from the start.
class PlayGameAds : public eng::Behaviour {
    ENG_BEHAVIOUR(PlayGameAds)
public:
    static constexpr float kEvery = 27;
    ENG_FIELD(eng::ObjRef, black);  // an animated overlay
    ENG_FIELD(int, shows) = 0;

    void start() override;
    ENG_OP(ShowBlack)();
};

// On every change of scene, 3 s or more after start-up, with the remote setting on and no
// connection: the popup shows (and may pause time and sound) and the banners hide. Retry hides it
// once the connection is back.
class NoInternetPopup : public eng::Behaviour {
    ENG_BEHAVIOUR(NoInternetPopup)
public:
    ENG_FIELD(eng::ObjRef, popup);  // the panel shown while offline
    ENG_FIELD(bool, PauseTimeScale) = true;
    ENG_FIELD(bool, MuteAudioListner) = true;
    ENG_FIELD(bool, showing) = false;

    void awake() override;
    void onDestroy() override;
    ENG_OP(Retry)();
    // The check made on every change of scene (public for the scene-change hook and tests).
    void SceneChanged();

private:
    eng::RunState<std::shared_ptr<NoInternetPopup*>> alive_;
};

}  // namespace game
