/*
 * Starts small decorative tweens and a move that can end with a message. Most behaviours build an
 * EffectTween row in a static tween() and pass it from start() to scaleBy or rotateBy, which tween
 * the behaviour's own object. TweenScaleHelper works on enable and disable instead, and keeps its
 * tween's id so that it can kill it. MoveTo tweens the object it is given and finds the operation
 * by name when the move completes.
 */
#include "effects/tween_effects.hpp"

#include <cmath>
#include <vector>

#include "engine/ease.hpp"
#include "engine/tween.hpp"

namespace game {

namespace {

constexpr int kForever = -1;

void scaleBy(eng::Behaviour& self, const EffectTween& t) {
    self.tweens().scale(self.gameObject().ref(), t.to, t.duration,
                        {.ease = t.ease, .loops = t.loops, .loopType = t.loopType});
}
void rotateBy(eng::Behaviour& self, const EffectTween& t) {
    self.tweens().rotate(self.gameObject().ref(), t.to.z, t.duration,
                         {.ease = t.ease, .loops = t.loops, .loopType = t.loopType});
}
// A turn made at once: a tween of no duration.
void turnAtOnce(eng::Behaviour& self, float degrees) {
    self.tweens().rotate(self.gameObject().ref(), degrees, 0);
}

}  // namespace

// --- pulses -------------------------------------------------------------------------------------

EffectTween ScaleBtnEffect_New::tween(float scaleX) {
    return {{scaleX, scaleX, 1}, 0.5f, eng::Ease::OutElastic, kForever, eng::LoopType::PingPong};
}
void ScaleBtnEffect_New::start() { scaleBy(*this, tween(Scale_X)); }

EffectTween hearteffect::tween() {
    return {{0.8f, 0.8f, 1}, 0.5f, eng::Ease::OutElastic, kForever, eng::LoopType::PingPong};
}
void hearteffect::start() { scaleBy(*this, tween()); }

EffectTween SoapBubbleEffect::tween() {
    return {{1, 1, 1}, 1, eng::Ease::OutBounce, 1, eng::LoopType::Restart};
}
// Only the target is given, so an object already at scale 1 shows no bounce.
void SoapBubbleEffect::start() { scaleBy(*this, tween()); }

// --- the popup's grow ---------------------------------------------------------------------------

void TweenScaleHelper::onEnable() {
    eng::GameObject& o = gameObject();
    if (!haveRestScale_.get()) {
        restScale_ = o.localScale();
        haveRestScale_ = true;
    }
    eng::TweenOptions opts{.delay = delay, .ease = EaseType};
    if (loopType != TweenLoop::none) {
        opts.loops = kForever;
        opts.loopType = loopType == TweenLoop::pingPong ? eng::LoopType::PingPong : eng::LoopType::Restart;
    }
    // An id of 0 means no tween. A looping one left running would go on writing the same scale as
    // the new tween.
    if (tween_.get() != 0) tweens().kill(tween_.get());
    if (toTransform == ScaleDirection::ScaleFrom) {
        // From the small size up to its own; until the delay is over it waits at the small size.
        o.setLocalScale({kScale, kScale, restScale_.z});
        tween_ = tweens().scale(o.ref(), restScale_, time, opts);
    } else {
        tween_ = tweens().scale(o.ref(), {kScale, kScale, o.localScale().z}, time, opts);
    }
}

void TweenScaleHelper::onDisable() {
    if (tween_.get() != 0) tweens().kill(tween_.get());
    // Clearing the id keeps the next onEnable from killing a tween that is already gone.
    tween_ = 0;
    gameObject().setLocalScale({0, 0, 0});
}

// --- turns --------------------------------------------------------------------------------------

EffectTween CranEffect::tween() {
    return {{0, 0, 3}, 1, eng::Ease::Linear, kForever, eng::LoopType::PingPong};
}
void CranEffect::start() {
    // The tip comes first so that the swing runs from -3 to 3. It is an absolute angle, while
    // Rotation adds its turn to the current one.
    turnAtOnce(*this, kStartTurn);
    rotateBy(*this, tween());
}

// The duration follows from the distance, so the speed is the same from any start: from 0 it is
// 1080 / 45 = 24 seconds, from 90 it is 1170 / 45 = 26.
EffectTween LoopRotate::tween(float from) {
    return {{0, 0, kTo},
            std::abs(kTo - from) / kDegreesPerSecond,
            eng::Ease::Linear,
            kForever,
            eng::LoopType::Restart};
}
void LoopRotate::start() { rotateBy(*this, tween(gameObject().localRotationZ())); }

EffectTween Rotation::tween(float from) {
    return {
        {0, 0, kTo}, std::abs(kTo - from) / kDegreesPerSecond, eng::Ease::Linear, 1, eng::LoopType::Restart};
}
void Rotation::start() {
    turnAtOnce(*this, gameObject().localRotationZ() + kStartTurn);
    // The angle is read again so that the duration counts from the turned position: placed at 0,
    // it is 15005 / 20 = 750.25 seconds.
    rotateBy(*this, tween(gameObject().localRotationZ()));
}

// --- a move with a message ----------------------------------------------------------------------

bool MoveTo::sendMessage(eng::World& w, eng::GameObject& target, const std::string& operation) {
    bool ran = false;
    // Collected first: an operation may add or remove behaviours.
    std::vector<eng::Behaviour*> behaviours;
    for (const auto& c : target.components())
        if (eng::Behaviour* b = c->asBehaviour(); b && !b->removed()) behaviours.push_back(b);
    for (eng::Behaviour* b : behaviours) {
        // An operation called earlier in this loop may have removed this one. The check relies on
        // removed behaviours staying allocated until the loop ends.
        if (b->removed()) continue;
        const eng::TypeInfo* type = eng::TypeRegistry::global().find(b->typeName());
        const eng::OpInfo* op = type ? type->op(operation) : nullptr;
        // Operations that take an argument count as not found, since there is none to pass.
        if (!op || op->arg != eng::OpArg::Kind::None) continue;
        op->call(*b, eng::OpArg::none());
        ran = true;
    }
    if (!ran) w.log().write("MoveTo: no operation \"" + operation + "\" on " + target.name());
    return ran;
}

void MoveTo::Moveto(eng::GameObject* target, float x, float y, float duration, float delay, eng::Ease ease,
                    const std::string& message, eng::GameObject* messageTarget) {
    if (!target) return;
    // Held as a reference, not a pointer, because the object may go away during the move; the
    // message is then dropped without a log line. The callback does not capture this MoveTo, but
    // the world must outlive the tween.
    const eng::ObjRef to = messageTarget ? messageTarget->ref() : eng::ObjRef{};
    eng::World& w = world();
    eng::TweenOptions opts{.delay = delay, .ease = ease};
    if (!message.empty())
        opts.onComplete = [&w, to, message] {
            if (eng::GameObject* o = to.get()) sendMessage(w, *o, message);
        };
    tweens().move(target->ref(), {x, y, target->position().z}, duration, std::move(opts));
}

ENG_REGISTER_BEHAVIOUR(ScaleBtnEffect_New);
ENG_REGISTER_BEHAVIOUR(hearteffect);
ENG_REGISTER_BEHAVIOUR(SoapBubbleEffect);
ENG_REGISTER_BEHAVIOUR(TweenScaleHelper);
ENG_REGISTER_BEHAVIOUR(CranEffect);
ENG_REGISTER_BEHAVIOUR(LoopRotate);
ENG_REGISTER_BEHAVIOUR(Rotation);
ENG_REGISTER_BEHAVIOUR(MoveTo);

}  // namespace game
