// Pictures and a number that change by themselves: a twinkling sprite, two or three pictures that
// take turns, and a number that rolls up on a text before its final value shows.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

// Twinkles without end: hidden for a random 0 to 1 s, shown for a random 0 to 1 s.
class BlinkEffect : public eng::Behaviour {
    ENG_BEHAVIOUR(BlinkEffect)
public:
    ENG_FIELD(float, time) = 0;  // the last random wait drawn
    void start() override;
    // Stops the twinkle and leaves the sprite opaque white.
    ENG_OP(StopBlinking)();

private:
    eng::Task blink();
    eng::RunState<eng::SequenceId> blinking_;
};

// Two pictures taking turns every second, the first one first.
class TreeEffect : public eng::Behaviour {
    ENG_BEHAVIOUR(TreeEffect)
public:
    ENG_FIELD(eng::ObjRef, Go1);
    ENG_FIELD(eng::ObjRef, Go2);
    void start() override;
    // Shows state 0 (Go1) or 1 (Go2).
    void showState(int state);

private:
    eng::Task alternate();
};

// Three pictures in turn, a second each; `Go4` shows with the third.
class TreeEffectForThree : public eng::Behaviour {
    ENG_BEHAVIOUR(TreeEffectForThree)
public:
    ENG_FIELD(eng::ObjRef, Go1);
    ENG_FIELD(eng::ObjRef, Go2);
    ENG_FIELD(eng::ObjRef, Go3);
    ENG_FIELD(eng::ObjRef, Go4);
    void start() override;
    // Shows state 0, 1 or 2.
    void showState(int state);

private:
    eng::Task cycle();
};

// A rolling number on the text of its object: it starts at `startVal` and counts up 5 a second;
// at `i_wait` seconds the text clears and 0.3 s later shows `endVal`.
class TextEnable : public eng::Behaviour {
    ENG_BEHAVIOUR(TextEnable)
public:
    ENG_FIELD(int, startVal) = 0;
    ENG_FIELD(int, endVal) = 0;
    ENG_FIELD(float, val) = 0;
    ENG_FIELD(int, a) = 0;  // the whole part shown
    ENG_FIELD(float, waitingVal) = 0;
    ENG_FIELD(float, i_wait) = 1;
    ENG_FIELD(bool, b_start) = false;

    void onEnable() override;
    void update() override;

    static constexpr float kPerSecond = 5;
    static constexpr float kEndDelay = 0.3f;

private:
    void show(const std::string& text);
    eng::Task showEnd();
};

}  // namespace game
