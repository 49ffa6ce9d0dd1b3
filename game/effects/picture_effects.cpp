/*
 * Changes pictures and text over time by sequences that wait between steps, and by a per-frame
 * count for the rolling number. The pictures are hidden and shown through the alpha of their
 * colour, found by one shared helper, so their objects stay active. The picture loops have no end
 * of their own; only the twinkle has a call here that stops it.
 */
#include "effects/picture_effects.hpp"

#include <string>

#include "engine/render.hpp"
#include "engine/ui.hpp"

namespace game {

namespace {

// The colour of an object's sprite, or of its UI image when it has no sprite.
eng::Color* colourOf(eng::GameObject* o) {
    // A null object, or one with neither component, gives nullptr, which setAlpha skips, so an
    // unset picture slot does no harm.
    if (!o) return nullptr;
    if (auto* s = o->getComponent<eng::SpriteRenderer>()) return &s->color;
    if (auto* i = o->getComponent<eng::Image>()) return &i->color;
    return nullptr;
}
void setAlpha(eng::GameObject* o, float alpha) {
    if (eng::Color* c = colourOf(o)) c->a = alpha;
}

}  // namespace

// --- twinkle ------------------------------------------------------------------------------------

void BlinkEffect::start() { blinking_ = startSequence(blink()); }

eng::Task BlinkEffect::blink() {
    eng::Random& random = world().random();
    for (;;) {
        setAlpha(&gameObject(), 0);
        time = random.range(0.0f, 1.0f);
        co_await eng::wait(time);
        setAlpha(&gameObject(), 1);
        time = random.range(0.0f, 1.0f);
        co_await eng::wait(time);
    }
}

void BlinkEffect::StopBlinking() {
    // The sequence has to stop before the colour is set, or its next step would change the alpha
    // again. The id then goes back to 0, so a second call has nothing to stop.
    if (blinking_.get() != 0) stopSequence(blinking_.get());
    blinking_ = 0;
    if (eng::Color* c = colourOf(&gameObject())) *c = {1, 1, 1, 1};
}

// --- pictures in turn ---------------------------------------------------------------------------

void TreeEffect::showState(int state) {
    setAlpha(Go1.get(), state == 0 ? 1.0f : 0.0f);
    // Any state other than 0 shows the second picture.
    setAlpha(Go2.get(), state == 0 ? 0.0f : 1.0f);
}
void TreeEffect::start() { startSequence(alternate()); }
eng::Task TreeEffect::alternate() {
    for (int state = 0;; state = 1 - state) {
        showState(state);
        co_await eng::wait(1);
    }
}

void TreeEffectForThree::showState(int state) {
    // Go4 is switched on and off as a whole object, unlike the three pictures, which only change
    // alpha.
    if (eng::GameObject* extra = Go4.get()) extra->setActive(state == 2);
    setAlpha(Go1.get(), state == 0 ? 1.0f : 0.0f);
    setAlpha(Go2.get(), state == 1 ? 1.0f : 0.0f);
    setAlpha(Go3.get(), state == 2 ? 1.0f : 0.0f);
}
void TreeEffectForThree::start() { startSequence(cycle()); }
eng::Task TreeEffectForThree::cycle() {
    for (int state = 0;; state = (state + 1) % 3) {
        showState(state);
        co_await eng::wait(1);
    }
}

// --- the rolling number -------------------------------------------------------------------------

void TextEnable::show(const std::string& text) {
    if (auto* t = gameObject().getComponent<eng::Text>()) t->text = text;
}

// Puts the whole count back to its beginning, so the number rolls afresh each time the object is
// enabled.
void TextEnable::onEnable() {
    val = static_cast<float>(startVal);
    a = startVal;
    waitingVal = 0;
    b_start = false;
    show(std::to_string(startVal));
}

void TextEnable::update() {
    if (b_start) return;
    const float dt = world().clock().deltaTime();
    waitingVal += dt;
    // Only a value above 0 rolls; a start of 0 stays on the text until the wait is over. With
    // startVal 10 and i_wait 1 the text climbs to about 15, clears, and shows endVal 0.3 s later.
    if (val > 0) {
        val += kPerSecond * dt;
        a = static_cast<int>(val);
        show(std::to_string(a));
    }
    if (waitingVal >= i_wait) {
        // Set before the sequence starts, so later frames return at the top of update and neither
        // write over the cleared text nor start a second ending.
        b_start = true;
        show("");
        startSequence(showEnd());
    }
}

eng::Task TextEnable::showEnd() {
    co_await eng::wait(kEndDelay);
    show(std::to_string(endVal));
}

ENG_REGISTER_BEHAVIOUR(BlinkEffect);
ENG_REGISTER_BEHAVIOUR(TreeEffect);
ENG_REGISTER_BEHAVIOUR(TreeEffectForThree);
ENG_REGISTER_BEHAVIOUR(TextEnable);

}  // namespace game
