// Bubbles rising over the mode selection: for 15 s a wave every 3 s sends a few copies of the
// bubble templates up from below to the spawn points' height. A tapped bubble bursts (a coin
// bubble pays a coin and a skill star first); one not tapped is gone after 8 s.
#pragma once

#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class BubbleEffect : public eng::Behaviour {
    ENG_BEHAVIOUR(BubbleEffect)
public:
    // The live spawner of the scene (the last one started); cleared when it goes.
    ENG_STATIC(BubbleEffect*, Instance) = nullptr;

    // Where bubbles start (x) and how high they rise (y); index 0 is never used.
    ENG_FIELD(std::vector<eng::ObjRef>, _SpawnPoint);
    ENG_FIELD(std::vector<eng::ObjRef>, _Bubble_Pref);  // the bubble templates, hidden
    ENG_FIELD(std::string, _KissSprt) = "bubble_pop";   // the sprite a burst bubble shows

    void start() override;
    void onDestroy() override;

    static constexpr float kFirstWave = 0.2f;
    static constexpr float kWaveEvery = 3;
    static constexpr float kLastWaveBy = 15;
    static constexpr float kScaleMin = 0.8f, kScaleMax = 1.3f;
    static constexpr float kRiseMin = 10, kRiseMax = 12;
    static constexpr float kGapMin = 0.01f, kGapMax = 1;

    // One wave now (a sequence of its own); false, with one log line the first time, when there
    // are too few spawn points or no template to make one.
    bool Wave();

private:
    eng::Task bubbling();
    eng::Task wave(int count);
    void spawn(int spawnIndex);
    eng::RunState<bool> warned_;
};

// On each bubble (and each template).
class BubbleBtn : public eng::Behaviour {
    ENG_BEHAVIOUR(BubbleBtn)
public:
    void start() override;

    ENG_OP(OnClickSimpleBubble)();
    ENG_OP(OnClickCoinBubble)();
    ENG_OP(DestroyObj)();

    static constexpr float kLifetime = 8;
    static constexpr float kBurstWait = 0.01f;
    static constexpr float kBurstShown = 1;

    bool popped() const { return popped_.get(); }

private:
    void pop(bool coin);
    eng::Task expire();
    eng::Task burst(bool coin);
    eng::RunState<bool> popped_;
    eng::RunState<eng::SequenceId> expiry_;
};

}  // namespace game
