// Locked levels, book recipes and items. A lock keeps its state in the saved settings under the
// name of its own scene object (1 = unlocked), so lock objects carry names unique across the game
// and never one of the game's own saved-setting keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "state/instance.hpp"

namespace game {

// The game's own saved-setting keys; no lock may be named like one.
const std::vector<std::string>& cataloguedSettingKeys();
bool isCataloguedSettingKey(std::string_view name);

class LevelLock;

// The one unlock popup of a scene, pointed at the lock that opened it.
class UnlockLevelWithCoin : public eng::Behaviour {
    ENG_BEHAVIOUR(UnlockLevelWithCoin)
public:
    GAME_INSTANCE(UnlockLevelWithCoin, _inst);

    ENG_FIELD(eng::CompRef<eng::Text>, _CoinText);  // the price line
    ENG_FIELD(eng::ObjRef, _OkBtn);                 // the pay button's object
    ENG_FIELD(eng::ObjRef, _PopUp);
    ENG_FIELD(eng::ObjRef, _LevelL);  // the lock the popup serves (none until one opens it)

    void awake() override { claimInstance(); }
    // The scene's popup, found even while it is hidden (a hidden popup has not woken yet).
    static UnlockLevelWithCoin* scenePopup(eng::World& world);

    // Points the pay button at `lock`, dropping the previous lock's binding.
    void SetBtn(LevelLock& lock);
    ENG_OP(ClosePopUp)();

private:
    eng::Task rebindOk(eng::ObjRef lock);
};

// A coin lock on the button its parent carries.
class LevelLock : public eng::Behaviour {
    ENG_BEHAVIOUR(LevelLock)
public:
    ENG_FIELD(eng::ObjRef, _PopUp);
    ENG_FIELD(eng::CompRef<eng::Text>, _PopUpText);
    ENG_FIELD(int, _CoinToUnlock) = 100;
    ENG_FIELD(int, book_no) = 0;  // 1-based book recipe, for book locks

    void start() override;

    ENG_OP(SetLock)();
    ENG_OP(OpenPopUp)();
    ENG_OP(OpenPopUp_Book)();
    ENG_OP(OnClick_Lock)();
    ENG_OP(ClosePopUp)();

    bool unlocked() const;
};

// An item locked by coins or by reward videos, with its own popup.
class LockedItem : public eng::Behaviour {
    ENG_BEHAVIOUR(LockedItem)
public:
    ENG_FIELD(eng::ObjRef, _Button);  // the item's own press button
    ENG_FIELD(eng::ObjRef, _Lock);
    ENG_FIELD(eng::ObjRef, _AnimationObj);
    ENG_FIELD(eng::ObjRef, _PopUp);  // child 1: the two text lines; child 2: the panel
    ENG_FIELD(int, _TottalVideoTime) = 3;
    ENG_FIELD(bool, _WatchVideoPopBtn) = false;  // true: unlocked by videos
    ENG_FIELD(eng::ObjRef, _WatchVideoButton);
    ENG_FIELD(int, _TotalCoinForUnlock) = 0;

    void start() override;

    ENG_OP(OpenWatchVideoPopUp)();
    ENG_OP(VideoWatched)();
    ENG_OP(OnClickUnlockSceneByCoin)();

    bool unlocked() const;

private:
    std::string videoKey() const { return gameObject().name() + "totalVideo"; }
    void showState();
    void lockedLook();
    void unlockedLook();
    void showVideosLeft(int left);
    void setTexts(const std::string& main, const std::string& second);
    void closePopUp();
    // The bindings a UI or collider button had before the lock took it, given back on unlocking
    // when the item has no scene loader of its own.
    eng::RunState<std::vector<eng::Binding>> ownClicks_;
    eng::RunState<bool> tookButton_{false};
};

// A cover that goes for good once unlocked.
class Unlocking : public eng::Behaviour {
    ENG_BEHAVIOUR(Unlocking)
public:
    void start() override;
    ENG_OP(PermanentUnlock)();
};

// The idle squash of shop and lock items.
class ShopItemEffect : public eng::Behaviour {
    ENG_BEHAVIOUR(ShopItemEffect)
public:
    void start() override;

private:
    void stretch();
};

}  // namespace game
