/*
 * Drives the frying scene by trigger contacts and animation events. A raw donut that meets the oil
 * is locked, slides into place and is then swapped for its frying counterpart, while its bar
 * appears. The bar's end event unlocks the fried donut, whose contact with the plate locks it in
 * turn. Raw and plated donuts are counted in separate statics, and the scene controller links the
 * donuts, bars and hints.
 */
#include "recipes/donut/frying.hpp"

#include "audio/sound_manager_own.hpp"
#include "engine/physics.hpp"
#include "engine/tween.hpp"
#include "interaction/drag_item.hpp"
#include "recipes/donut/donut_members.hpp"

namespace game {

namespace {

// A landed item touches nothing more: its box is switched off and shrunk to nothing.
void shutBox(eng::GameObject& item) {
    if (auto* box = item.getComponent<eng::BoxCollider>()) {
        box->setEnabled(false);
        box->size = {0, 0, 0};
    }
}

void showSprite(eng::GameObject& item, bool shown) {
    if (auto* sprite = item.getComponent<eng::SpriteRenderer>()) sprite->setEnabled(shown);
}

}  // namespace

// --- raw donut into the oil --------------------------------------------------------------------------

void Donut_Collider_5::onTriggerEnter(eng::GameObject& other) {
    if (gameObject().name() == _Game_Object && other.name() == _Col_Game_Object)
        startSequence(intoTheOil());
    else
        startSequence(mismatch());
}

// Contacts between other names end here; the short wait changes nothing.
eng::Task Donut_Collider_5::mismatch() { co_await eng::wait(0.01f); }

eng::Task Donut_Collider_5::intoTheOil() {
    eng::GameObject& donut = gameObject();
    // The count is static, so both raw donuts add to the same number.
    ++count;
    shutBox(donut);
    // Without its drag behaviour the donut can no longer follow the pointer or return on release,
    // which would work against the move below.
    donut.removeComponent<Drag_Donut_Shape_5>();
    tweens().localMove(&donut, {pose_x, pose_y, 0}, 0.5f);
    if (auto* sizzle = Fry_s.get())
        if (auto* source = sizzle->getComponent<eng::AudioSource>()) source->play();
    celebrate();
    if (count == 2) {
        setShown(Hand_Simple_Donut, false);
        count = 0;
    }
    // count_loading picks the bar; a value other than 1 or 2 shows none.
    if (Donut_Making_5* c = Donut_Making_5::live()) {
        if (count_loading == 1) setShown(c->loading_first, true);
        if (count_loading == 2) setShown(c->loading_second, true);
    }
    // As long as the move takes, so the swap happens once the donut has arrived.
    co_await eng::wait(0.5f);

    showSprite(donut, false);
    setShown(Active_Item, true);
    // The sizzle stops 0.5 + 6.1 = 6.6 seconds after the contact. This timer runs apart from the
    // bar's end event, so a change to the length of one does not carry over to the other.
    co_await eng::wait(6.1f);

    if (auto* sizzle = Fry_s.get())
        if (auto* source = sizzle->getComponent<eng::AudioSource>()) source->stop();
}

// --- the bars' end events --------------------------------------------------------------------------

namespace {
// The donut is fried: its bar goes, it can be lifted, and its frying look stays as it is.
void doneFrying(const eng::ObjRef& bar, const eng::ObjRef& donut, const eng::ObjRef& hand) {
    setShown(bar, false);
    if (eng::GameObject* d = donut.get()) {
        // The enabled box also marks a donut as fried and waiting: ontoThePlate checks it to
        // decide whether the hint comes back.
        if (auto* box = d->getComponent<eng::BoxCollider>()) box->setEnabled(true);
        if (auto* look = d->getComponent<eng::Animator>()) look->setEnabled(false);
    }
    setShown(hand, true);
}
}  // namespace

void After_Frie_Complete_Anim_5_Donut::Deactive_First_Loading() {
    if (Donut_Making_5* c = Donut_Making_5::live())
        doneFrying(c->loading_first, c->Donut_1_in_Stove, c->Hand_Fry_Donut);
}

void After_Frie_Complete_Anim_5_Donut::Deactive_Second_Loading() {
    if (Donut_Making_5* c = Donut_Making_5::live())
        doneFrying(c->loading_second, c->Donut_2_in_Stove, c->Hand_Fry_Donut);
}

// --- fried donut onto the plate ----------------------------------------------------------------------

void Donut_Fry_Collider_5::onTriggerEnter(eng::GameObject& other) {
    if (gameObject().name() == _Game_Object && other.name() == _Col_Game_Object)
        startSequence(ontoThePlate());
    else
        startSequence(mismatch());
}

eng::Task Donut_Fry_Collider_5::mismatch() { co_await eng::wait(0.01f); }

eng::Task Donut_Fry_Collider_5::ontoThePlate() {
    eng::GameObject& donut = gameObject();
    ++count;
    // With its box off, this donut no longer counts as waiting when the other one reaches the
    // plate.
    shutBox(donut);
    donut.removeComponent<Drag_Donut_Shape_5>();
    tweens().localMove(&donut, {pose_x, pose_y, 0}, 0.5f);
    // The controller may go away during a wait, so it is looked up again after the pause instead
    // of reusing this pointer.
    Donut_Making_5* c = Donut_Making_5::live();
    // Hidden for the moment; after the half second it returns if the other donut's box is enabled.
    if (c) setShown(c->Hand_Fry_Donut, false);
    celebrate();
    co_await eng::wait(0.5f);

    // The oil look goes; the fried donut drawn over it stays on the plate.
    showSprite(donut, false);
    // The other donut, fried already, still waits in the oil: the hint shows it next.
    if ((c = Donut_Making_5::live()))
        for (const eng::ObjRef& other : {c->Donut_1_in_Stove, c->Donut_2_in_Stove})
            if (eng::GameObject* o = other.get(); o && o != &donut)
                if (auto* box = o->getComponent<eng::BoxCollider>(); box && box->enabled())
                    setShown(c->Hand_Fry_Donut, true);
    // The first donut leaves the count at 1 and skips this; the second makes it 2 and brings in
    // the next button.
    if (count == 2) {
        if ((c = Donut_Making_5::live()))
            tweens().localMove(c->Next_Btn, {0, 0, 0}, 1.5f, {.ease = eng::Ease::OutBounce});
        if (auto* sound = SoundManager_Own::Instance) sound->New_P_Confetty();
    }
    co_await eng::wait(0.01f);
}

ENG_REGISTER_BEHAVIOUR(Donut_Making_5);
ENG_REGISTER_BEHAVIOUR(Donut_Collider_5);
ENG_REGISTER_BEHAVIOUR(Donut_Fry_Collider_5);
ENG_REGISTER_BEHAVIOUR(After_Frie_Complete_Anim_5_Donut);

}  // namespace game
