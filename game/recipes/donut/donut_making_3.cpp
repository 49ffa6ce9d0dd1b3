/*
 * Ends the rolling step and sways the dough while it is rolled: Stop_Rolling switches the sway
 * off, sends the pin away and brings in the next button.
 */
#include "recipes/donut/donut_making_3.hpp"

#include <cmath>

#include "engine/ease.hpp"
#include "engine/tween.hpp"
#include "interaction/drag_item.hpp"
#include "recipes/donut/donut_members.hpp"
#include "recipes/donut/donut_steps.hpp"

namespace game {

void Dough_Making_Complete_Anim_Donut::Stop_Rolling() {
    eng::Tweens& tw = world().tweens();
    // Without its drag component the pin can no longer be pulled against the tween that moves it
    // out.
    if (eng::GameObject* pin = Rolling_Pin.get()) pin->removeComponent<Drag_Generic_Rolling_Pin_Donut>();
    tw.localMove(Rolling_Pin, {0, -10, 0}, 1);
    donut::setAnimatorEnabled(Dough_1, false);
    if (eng::GameObject* dough = Dough_1.get())
        if (auto* wave = dough->getComponent<Wave_Effect>()) wave->setEnabled(false);
    tw.localMove(Next_Btn, {0, 0, 0}, 1.5f, {.ease = eng::Ease::OutBounce});
    setShown(Hand, false);
    celebrate();
    donut::starMid();
}

void Wave_Effect::update() {
    // The phase is in radians: at frequency 3 it advances 6π per second.
    phase_ = phase_ + world().clock().deltaTime() * frequency * 6.2831853f;
    gameObject().setLocalRotationZ(amplitude * std::sin(phase_.get()));
}

void Wave_Effect::onDisable() {
    // The sway writes an absolute angle, so resting means zero.
    gameObject().setLocalRotationZ(0);
    phase_ = 0.0f;
}

ENG_REGISTER_BEHAVIOUR(Donut_Making_3_Main);
ENG_REGISTER_BEHAVIOUR(Dough_Making_Complete_Anim_Donut);
ENG_REGISTER_BEHAVIOUR(Wave_Effect);

}  // namespace game
