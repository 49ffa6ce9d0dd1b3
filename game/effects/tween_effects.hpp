// Small self-running tweens that decorate the scenes: pulsing buttons and hearts, a soap bubble
// that pops into shape, a popup that grows in, a swinging sign, spinners, and a world-position
// move that scenes start with a completion message.
#pragma once

#include <string>

#include "engine/ease.hpp"
#include "engine/registry.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"

namespace game {

// What the family's tweens are made of, one row per member: the table the behaviours read and the
// tests check.
struct EffectTween {
    eng::Vec3 to;  // target (a rotation uses .z, in degrees)
    float duration;
    eng::Ease ease;
    int loops;  // -1: without end
    eng::LoopType loopType;
};

// Pulses to (`Scale_X`, `Scale_X`) and back, for ever.
class ScaleBtnEffect_New : public eng::Behaviour {
    ENG_BEHAVIOUR(ScaleBtnEffect_New)
public:
    ENG_FIELD(float, Scale_X) = 1.1f;
    void start() override;
    static EffectTween tween(float scaleX);
};

// A heart that beats: (0.8, 0.8) and back, for ever.
class hearteffect : public eng::Behaviour {
    ENG_BEHAVIOUR(hearteffect)
public:
    void start() override;
    static EffectTween tween();
};

// Bounces once into its full size.
class SoapBubbleEffect : public eng::Behaviour {
    ENG_BEHAVIOUR(SoapBubbleEffect)
public:
    void start() override;
    static EffectTween tween();
};

enum class TweenLoop { none = 0, loop = 1, pingPong = 2 };
enum class ScaleDirection { ScaleTo = 0, ScaleFrom = 1 };

// A popup's grow: each time it shows it scales to (0.7, 0.7), or with `ScaleFrom` from (0.7, 0.7)
// up to the scale it had the first time it showed; hidden, it is set to scale 0.
class TweenScaleHelper : public eng::Behaviour {
    ENG_BEHAVIOUR(TweenScaleHelper)
public:
    ENG_FIELD(eng::Ease, EaseType) = eng::Ease::Linear;
    ENG_FIELD(TweenLoop, loopType) = TweenLoop::none;
    ENG_FIELD(ScaleDirection, toTransform) = ScaleDirection::ScaleTo;
    ENG_FIELD(float, time) = 1;
    ENG_FIELD(float, delay) = 0;

    void onEnable() override;
    void onDisable() override;

    static constexpr float kScale = 0.7f;

private:
    // The scale a `ScaleFrom` grows back to: the one it had when it first showed. Deactivation
    // leaves the object at scale 0, which must not become the next showing's target.
    eng::RunState<bool> haveRestScale_;
    eng::Vec3 restScale_{1, 1, 1};
    eng::RunState<eng::TweenId> tween_;
};

// A sign hanging on a nail: tipped to -3 degrees, it swings to 3 and back, for ever.
class CranEffect : public eng::Behaviour {
    ENG_BEHAVIOUR(CranEffect)
public:
    void start() override;
    static constexpr float kStartTurn = -3;
    static EffectTween tween();
};

// Spins clockwise at 45 degrees a second, for ever (three turns, then again from the start).
class LoopRotate : public eng::Behaviour {
    ENG_BEHAVIOUR(LoopRotate)
public:
    void start() override;
    static constexpr float kDegreesPerSecond = 45;
    static constexpr float kTo = -1080;
    // From a start angle (degrees) at the family's speed.
    static EffectTween tween(float fromDegrees);
};

// Turned 5 degrees, then spins clockwise at 20 degrees a second for a long while, once.
class Rotation : public eng::Behaviour {
    ENG_BEHAVIOUR(Rotation)
public:
    void start() override;
    static constexpr float kStartTurn = 5;
    static constexpr float kDegreesPerSecond = 20;
    static constexpr float kTo = -15000;
    static EffectTween tween(float fromDegrees);
};

// Moves an object to a world point; when it arrives, the operation named `message` (without an
// argument) runs on the behaviours of `messageTarget`. An operation no behaviour there has is
// logged and nothing runs.
class MoveTo : public eng::Behaviour {
    ENG_BEHAVIOUR(MoveTo)
public:
    void Moveto(eng::GameObject* target, float x, float y, float duration, float delay, eng::Ease ease,
                const std::string& message, eng::GameObject* messageTarget);
    // Runs `operation` on every behaviour of `target` that has it; false (and a log line) if none.
    static bool sendMessage(eng::World& w, eng::GameObject& target, const std::string& operation);
};

}  // namespace game
