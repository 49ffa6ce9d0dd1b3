/*
 * Turns contact between the held scraper and the cream into paint steps. The scraper's press and
 * release handlers set a static flag; update polls it every frame and runs a step while the
 * pointer is over this object's polygon collider. A step stamps a mask copy, moves the scene's
 * controls and records the cream's sprite name for the current mode. The step count decides when
 * the ending runs.
 */
#include "recipes/donut/donut_mask_detect.hpp"

#include "audio/sound_manager_own.hpp"
#include "engine/physics.hpp"
#include "engine/pointer.hpp"
#include "engine/tween.hpp"
#include "engine/view.hpp"
#include "interaction/drag_item.hpp"
#include "recipes/donut/cream.hpp"
#include "state/game_manager.hpp"

namespace game {

void Donut_MaskDetect::onEnable() {
    gerated_count = 0;
    // The flag is static and outlives this object, so a value left from an earlier visit has to be
    // cleared here.
    check_is_Scrapper = false;
}

void Donut_MaskDetect::update() {
    if (!check_is_Scrapper) return;
    auto* surface = gameObject().getComponent<eng::PolygonCollider2D>();
    eng::GameObject* held = world().pressedObject();
    if (!surface || !held || !eng::pointerOverWhilePressed(*surface, *held)) return;
    paintStep();
}

void Donut_MaskDetect::paintStep() {
    ++gerated_count;
    if (eng::GameObject* mask = prefa.get()) {
        eng::GameObject& dab = world().instantiate(*mask, ParentObj.get());
        dab.setActive(true);
        eng::Vec3 at = eng::pointerWorld(world());
        // The copy is put on the plane z = 0, whatever depth the pointer position came with.
        at.z = 0;
        dab.setPosition(at);
    }

    auto* sprite = gameObject().getComponent<eng::SpriteRenderer>();
    if (Donut_Making_6* c = Donut_Making_6::live()) {
        setShown(c->Hand_Tool, false);
        c->cancelInvoke("Hand_Active");  // painting has begun: the tool hint is not wanted any more
        slideTo(*this, c->Cream_Grid, {-1300, 0, 0}, 1.5f, eng::Ease::InOutBounce);
        if (eng::GameObject* redo = c->Re_Do_Btn.get()) {
            const eng::Vec3 p = redo->localPosition();
            slideTo(*this, c->Re_Do_Btn, {10, p.y, p.z}, 1.0f, eng::Ease::Linear);
        }
        if (eng::GameObject* s = c->cream_s.get())
            if (auto* source = s->getComponent<eng::AudioSource>()) source->play();
    }

    const GameManager& gm = GameManager::Instance();
    const std::string look = sprite ? sprite->sprite : std::string();
    // Written at every step, so the record exists from the first dab on. Without a sprite renderer
    // the name passed is empty.
    if (gm.inOrderMode()) cream_records::writeOrderCream(world(), look);
    if (gm.inBookMode()) cream_records::writeBookCream(world(), look);

    // The count rises before this test, so the step that finds 46 makes it 47 and ends the
    // painting in the same call.
    if (gerated_count >= kStepsToFinish) {
        SoundManager_Own* sound = SoundManager_Own::Instance;
        if (sound) sound->New_P_Sprinkle();
        celebrate();
        if (Next_Btn) tweens().localMove(Next_Btn, {0, 0, 0}, 1.5f, {.ease = eng::Ease::OutBounce});
        if (sound) sound->New_P_Sprinkle();
        if (sprite) sprite->maskInteraction = eng::MaskInteraction::None;  // the whole cream shows
        if (auto* surface = gameObject().getComponent<eng::PolygonCollider2D>()) surface->setEnabled(false);
    }
}

ENG_REGISTER_BEHAVIOUR(Donut_MaskDetect);

}  // namespace game
