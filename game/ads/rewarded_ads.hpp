// The two behaviours a watch-video button carries: the adapter asks the facade for the video and
// raises its reward event when the video has paid; the caller checks the connection first and
// turns a paid video into the reward it stands for. Below them, what each reward number pays:
// the one place both the caller and the coin wallet's `GetReward` pay from, and what the rewards
// and the coin popups ask of the coin wallet, which stands above them.
#pragma once

#include <string>

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

namespace rewards {

// The coin wallet (economy/coin_handler.cpp) fills these in.
struct Hooks {
    // Adds coins to the balance (its live coin bar counts them, and a scene without one still gets
    // them). Unset, reward 1 pays no coins.
    static inline void (*addCoins)(eng::World& world, int coins) = nullptr;
    // The coin popups (PopUpHandler) start and stop the live wallet's effects; unset, nothing runs.
    static inline void (*startCoinEffect)() = nullptr;         // the shop opens: its packs animate
    static inline void (*resetCoin)() = nullptr;               // the shop closes: the packs reset
    static inline void (*startLevelCompleteCoin)() = nullptr;  // the big coins drop
    static inline void (*earnCoinPopUp)() = nullptr;           // the counter popup counts them
};

// Pays reward `reward`: 1, 50 coins, the coin shop closed and "UnLevelWithCoinPop" hidden; 2, the
// recipe chain of the book chosen in the book-unlock popup; 3, the refill of a failed Book-mode
// level. Any other number pays nothing.
void pay(eng::World& world, int reward);

}  // namespace rewards

class RewardedAdAdapter : public eng::Behaviour {
    ENG_BEHAVIOUR(RewardedAdAdapter)
public:
    ENG_FIELD(std::string, PlacementName);
    ENG_FIELD(eng::Event, OnRewardComplete);  // bound in the scene to the paying operation
    // Raised when nothing at all could be shown. Left unbound, the RewardVideoAdCaller on the same
    // object is told instead (its RewardedVideoFailed).
    ENG_FIELD(eng::Event, OnRewardFailed);

    ENG_OP(CallRewardedAd)();

private:
    eng::RunState<std::shared_ptr<RewardedAdAdapter*>> alive_;
};

class RewardVideoAdCaller : public eng::Behaviour {
    ENG_BEHAVIOUR(RewardVideoAdCaller)
public:
    ENG_FIELD(bool, showPopup) = false;
    ENG_FIELD(eng::ObjRef, confirmationPopup);
    ENG_FIELD(int, RewardInteger) = 1;  // 1: 50 coins, 2: the book level, 3: the book retry
    ENG_FIELD(eng::Event, OnWatchVideoSuccess);
    ENG_FIELD(eng::Event, OnWatchVideoFailed);

    ENG_OP(CallRewardedVideo)();
    ENG_OP(VideoWatches)();
    ENG_OP(RewardedVideoFailed)();
};

}  // namespace game
