// The two behaviours a watch-video button carries: the adapter asks the facade for the video and
// raises its reward event when the video has paid; the caller checks the connection first and
// turns a paid video into the reward it stands for.
#pragma once

#include <string>

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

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
