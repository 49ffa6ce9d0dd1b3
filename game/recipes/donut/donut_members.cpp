/*
 * Gives the donut's draggable items the behaviour that the interaction kit leaves to them. The
 * scraper raises and lowers the static flag that the mask painter polls. The rolling pin compares
 * its position with that of the previous drag step and switches the dough, its wave and the bar
 * together. The tilt watcher takes its pour table from the mixing scene's controller.
 */
#include "recipes/donut/donut_members.hpp"

#include "engine/render.hpp"
#include "engine/tween.hpp"
#include "recipes/donut/donut_making_2_main.hpp"
#include "recipes/donut/donut_making_3.hpp"
#include "recipes/donut/donut_mask_detect.hpp"
#include "recipes/donut/donut_steps.hpp"

namespace game {

void Drag_Donut_6::afterPressEvent() { Donut_MaskDetect::check_is_Scrapper = true; }
void Drag_Donut_6::afterReleaseEvent() { Donut_MaskDetect::check_is_Scrapper = false; }

// --- rolling pin ------------------------------------------------------------------------------------

void Drag_Generic_Rolling_Pin_Donut::onEnable() { RotateDrag = gameObject().position(); }

// Rotates the pin to 0 and scales it to 1 within a tenth of a second. The bar starts here already,
// but a first move event without real movement stops it again through setRolling.
void Drag_Generic_Rolling_Pin_Donut::afterPressEvent() {
    eng::Tweens& tw = world().tweens();
    tw.rotate(gameObject().ref(), 0, 0.1f);
    tw.scale(gameObject().ref(), {1, 1, 1}, 0.1f);
    donut::setAnimatorEnabled(Front_Loading, true);
}

void Drag_Generic_Rolling_Pin_Donut::afterMoveEvent() {
    // Clamping comes before the position is read, so the distance is the pin's and not the
    // pointer's.
    clamp();
    const eng::Vec3 now = gameObject().position();
    const eng::Vec3 d = now - RotateDrag;
    // Squared lengths are compared, which saves the square root: a step of 0.001 gives 0.000001,
    // well above the limit of 0.0000000001.
    const bool moved = d.x * d.x + d.y * d.y + d.z * d.z > 0.00001f * 0.00001f;
    if (moved) {
        setShown(Hand_1, false);
        if (eng::GameObject* dough = Dough_1.get())
            if (auto* sprite = dough->getComponent<eng::SpriteRenderer>())
                if (eng::GameObject* change = Dough_Change.get())
                    if (auto* look = change->getComponent<eng::SpriteRenderer>())
                        sprite->sprite = look->sprite;
        setShown(Hand, false);
    }
    setRolling(moved);
    // Stored even when the pin counted as still, so tiny steps below the limit do not add up to a
    // movement.
    RotateDrag = now;
}

void Drag_Generic_Rolling_Pin_Donut::afterReleaseEvent() {
    clamp();
    setRolling(false);
    setShown(Hand, true);
}

void Drag_Generic_Rolling_Pin_Donut::setRolling(bool rolling) {
    donut::setAnimatorEnabled(gameObject().ref(), rolling);
    donut::setAnimatorEnabled(Dough_1, rolling);
    if (eng::GameObject* dough = Dough_1.get())
        if (auto* wave = dough->getComponent<Wave_Effect>()) wave->setEnabled(rolling);
    donut::setAnimatorEnabled(Front_Loading, rolling);
}

// --- tilt watcher ----------------------------------------------------------------------------------

namespace {
using Donut = Donut_Making_2_Main;
}  // namespace

std::span<const Pour<Donut_Making_2_Main>> Till_Script_Donut_Making::pours() const { return Donut::pours(); }

ENG_REGISTER_BEHAVIOUR(Drag_Item_Donut_Making_2);
ENG_REGISTER_BEHAVIOUR(Drag_Generic_Rolling_Pin_Donut);
ENG_REGISTER_BEHAVIOUR(Drag_Donut_Shape_4);
ENG_REGISTER_BEHAVIOUR(Drag_Donut_Shape_5);
ENG_REGISTER_BEHAVIOUR(Drag_Donut_6);
ENG_REGISTER_BEHAVIOUR(Generate_Item_Drag_Donut_Making_7);
ENG_REGISTER_BEHAVIOUR(Till_Script_Donut_Making);

}  // namespace game
