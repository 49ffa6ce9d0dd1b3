/*
 * Sends up bubbles in timed waves and handles what becomes of each one. The spawner starts every
 * wave as a sequence of its own, so a long wave may still be releasing bubbles when the next
 * begins. Each bubble then ends by itself, either through its lifetime or through a tap that
 * cancels the lifetime and plays the burst. A burst reaches back through Instance for the sprite
 * to show, and through a hook for the coin.
 */
#include "effects/bubble_effect.hpp"

#include "effects/effect_hooks.hpp"
#include "engine/pointer.hpp"
#include "engine/render.hpp"
#include "engine/tween.hpp"

namespace game {

// --- the spawner --------------------------------------------------------------------------------

void BubbleEffect::start() {
    Instance = this;
    startSequence(bubbling());
}

void BubbleEffect::onDestroy() {
    // A newer spawner may already have taken Instance, so an older one clears it only while it
    // still points at itself.
    if (Instance == this) Instance = nullptr;
}

eng::Task BubbleEffect::bubbling() {
    const double startedAt = world().clock().time();
    co_await eng::wait(kFirstWave);
    // Checks fall at about 0.2, 3.2, 6.2, 9.2 and 12.2 s; the one at 15.2 s is past the limit, so
    // five waves go out.
    while (world().clock().time() - startedAt <= kLastWaveBy + 1e-4) {
        Wave();
        co_await eng::wait(kWaveEvery);
    }
}

bool BubbleEffect::Wave() {
    const int points = static_cast<int>(_SpawnPoint.size());
    if (points < 2 || _Bubble_Pref.empty()) {
        if (!warned_.get())
            world().log().write(
                "BubbleEffect: bubbles need at least two spawn points and a template; none rise");
        warned_ = true;
        return false;
    }
    // The upper bound is exclusive, so the count runs from 1 to points - 1 and doubles as the
    // highest valid index. Two points always give one bubble.
    startSequence(wave(world().random().range(1, points)));
    return true;
}

eng::Task BubbleEffect::wave(int count) {
    eng::Random& random = world().random();
    for (int i = count; i >= 1; --i) {
        spawn(i);
        co_await eng::wait(random.range(kGapMin, kGapMax));
    }
}

void BubbleEffect::spawn(int i) {
    eng::World& w = world();
    eng::Random& random = w.random();
    const eng::ObjRef pick =
        _Bubble_Pref[static_cast<std::size_t>(random.range(0, static_cast<int>(_Bubble_Pref.size())))];
    const float scale = random.range(kScaleMin, kScaleMax);
    const eng::ObjRef to =
        _SpawnPoint[static_cast<std::size_t>(random.range(1, static_cast<int>(_SpawnPoint.size())))];
    const float seconds = random.range(kRiseMin, kRiseMax);
    const eng::GameObject* from = _SpawnPoint[static_cast<std::size_t>(i)].get();
    const eng::GameObject* bubble = pick.get();
    const eng::GameObject* target = to.get();
    if (!from || !bubble || !target) return;

    eng::GameObject& copy = w.instantiate(*bubble, &gameObject());
    // A copy's press buttons still name the template: they are the copy's own.
    for (auto* press : copy.getComponents<eng::PressButton>())
        for (auto* list : {&press->onPress, &press->onRelease})
            for (eng::Binding& b : *list)
                if (b.target == pick) b.target = copy.ref();
    copy.setActive(true);
    copy.setLocalScale({scale, scale, scale});
    // The bubble starts under point i at its template's height and rises to that point's height,
    // drifting sideways towards the x of the randomly picked point.
    copy.setPosition({from->position().x, bubble->position().y, 0});
    tweens().move(copy.ref(), {target->position().x, from->position().y, 0}, seconds);
}

// --- a bubble -----------------------------------------------------------------------------------

void BubbleBtn::start() { expiry_ = startSequence(expire()); }

eng::Task BubbleBtn::expire() {
    co_await eng::wait(kLifetime);
    DestroyObj();
}

void BubbleBtn::DestroyObj() { world().destroy(&gameObject()); }

void BubbleBtn::OnClickSimpleBubble() { pop(false); }
void BubbleBtn::OnClickCoinBubble() { pop(true); }

void BubbleBtn::pop(bool coin) {
    // A bubble bursts once: a second tap pays nothing more.
    if (popped_.get() || gameObject().destroying()) return;
    popped_ = true;
    // Without this, a bubble tapped at 7.5 s would vanish at 8 s, halfway through its burst.
    if (expiry_.get() != 0) stopSequence(expiry_.get());
    expiry_ = 0;
    eng::GameObject& self = gameObject();
    // Child sprites are switched off so that only the bubble's own renderer is left to show the
    // burst picture.
    for (eng::GameObject* o : self.subtree())
        if (o != &self)
            if (auto* s = o->getComponent<eng::SpriteRenderer>()) s->setEnabled(false);
    if (BubbleEffect* spawner = BubbleEffect::Instance; spawner && !spawner->removed())
        if (auto* s = self.getComponent<eng::SpriteRenderer>(); s && !spawner->_KissSprt.empty()) {
            s->sprite = spawner->_KissSprt;
            s->setEnabled(true);
        }
    // Ends the rise, so the burst stays where the bubble was tapped.
    tweens().kill(self.ref());
    startSequence(burst(coin));
}

eng::Task BubbleBtn::burst(bool coin) {
    co_await eng::wait(kBurstWait);
    // Paid before the bubble goes; a scene without a coin wallet bursts without a coin.
    if (coin && EffectHooks::coinStar) EffectHooks::coinStar(world(), gameObject().position());
    co_await eng::wait(kBurstShown);
    DestroyObj();
}

ENG_REGISTER_BEHAVIOUR(BubbleEffect);
ENG_REGISTER_BEHAVIOUR(BubbleBtn);

}  // namespace game
