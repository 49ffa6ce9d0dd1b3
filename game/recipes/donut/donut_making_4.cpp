/*
 * Runs the cutting step as a loop of drag, settle, press and cut. When the opening panel is done,
 * the mould moves to its rest place and becomes draggable. Touching a spot takes the drag away,
 * slides the mould into place and enables its press button, and the press starts the cut. The
 * controller's count decides what follows: after the first cut the mould is draggable again, after
 * the second the next button arrives.
 */
#include "recipes/donut/donut_making_4.hpp"

#include "engine/ease.hpp"
#include "engine/physics.hpp"
#include "engine/pointer.hpp"
#include "engine/tween.hpp"
#include "interaction/drag_item.hpp"
#include "recipes/donut/donut_members.hpp"
#include "recipes/donut/donut_steps.hpp"

namespace game {

namespace {

constexpr eng::Vec3 kMouldRest{4.48f, 1.19f, 0};

// Adds the drag only if the mould has none, so repeated calls never stack two.
void giveMouldItsDrag(const eng::ObjRef& mould) {
    if (eng::GameObject* m = mould.get())
        if (!m->getComponent<Drag_Donut_Shape_4>()) m->addComponent<Drag_Donut_Shape_4>();
}

Donut_Making_4* controller(eng::World& w) { return w.findBehaviour<Donut_Making_4>(); }

}  // namespace

void Donut_Making_4::setPressButton(bool on) {
    if (eng::GameObject* m = Mold_Drag.get())
        if (auto* button = m->getComponent<eng::PressButton>()) button->setEnabled(on);
}

void Donut_Making_4::On_Down() {
    // The button is switched off at the press; a press that still arrives starts nothing twice.
    if (eng::GameObject* m = Mold_Drag.get())
        if (auto* button = m->getComponent<eng::PressButton>(); button && !button->enabled()) return;
    startSequence(cut());
}

void Donut_Making_4::On_Up() { startSequence(afterRelease()); }

eng::Task Donut_Making_4::afterRelease() { co_await eng::wait(0.1f); }

eng::Task Donut_Making_4::cut() {
    eng::Tweens& tw = world().tweens();
    // Counted before the first wait; the steps below use it to choose the dough spot and the
    // ending.
    count = count + 1;
    setPressButton(false);
    setShown(Hand_Mold_Btn, false);
    if (eng::GameObject* m = Mold_Drag.get()) {
        // Only the height changes, so the mould stays over the spot where settle put it.
        const eng::Vec3 p = m->localPosition();
        tw.localMove(Mold_Drag, {p.x, -0.03f, p.z}, 0.5f);
    }
    celebrate();
    co_await eng::wait(0.5f);

    tw.rotate(Mold_Drag, 180, 1);
    // Slightly longer than the one-second turn, so the turn back starts from a finished rotation.
    co_await eng::wait(1.1f);

    tw.rotate(Mold_Drag, 0, 1.1f);
    co_await eng::wait(2);

    donut::play(Donut_Click);
    if (count == 1) donut::setSpriteShown(Active_Dough_1, true);
    if (count == 2) donut::setSpriteShown(Active_Dough_2, true);
    co_await eng::wait(0.2f);

    if (eng::GameObject* m = Mold_Drag.get()) {
        const eng::Vec3 p = m->localPosition();
        tw.localMove(Mold_Drag, {p.x, 1.23f, p.z}, 0.2f);
    }
    co_await eng::wait(0.2f);

    tw.localMove(Mold_Drag, kMouldRest, 0.5f);
    co_await eng::wait(0.5f);

    if (count == 1) {
        giveMouldItsDrag(Mold_Drag);
        setShown(Hand_Mold_Drag, true);
        donut::setColliderEnabled(Active_Dough_2, true);
    } else if (count == 2) {
        setShown(Full_Dough, false);
        tw.localMove(Next_Btn, {0, 0, 0}, 1.5f, {.ease = eng::Ease::OutBounce});
        donut::shineThreeDown();
    }
}

void Donut_Collider_Shape_Making::onTriggerEnter(eng::GameObject& other) {
    if (gameObject().name() != _Game_Object || other.name() != _Col_Game_Object) return;
    startSequence(settle(other.ref()));
}

eng::Task Donut_Collider_Shape_Making::settle(eng::ObjRef mould) {
    if (eng::GameObject* m = mould.get()) m->removeComponent<Drag_Donut_Shape_4>();
    // With the collider off, this spot cannot start a second settle for the same cut.
    if (auto* c = gameObject().getComponent<eng::Collider>()) c->setEnabled(false);
    world().tweens().localMove(mould, {Pose_X, Pose_y, 0}, 0.5f);
    setShown(Hand, false);
    co_await eng::wait(0.5f);
    // Enabled only after the half-second slide, because cut reads the mould's current x and would
    // otherwise press down beside the spot.
    if (Donut_Making_4* main = controller(world())) main->setPressButton(true);
    setShown(Hand_Mold_Btn, true);
}

void Loading_Complete_Donut_4_Anim::Complete_Anim() {
    world().tweens().localMove(Mold_Drag, kMouldRest, 0.5f);
    setShown(Loading_Panel, false);
    // The delay matches the tween, so dragging starts once the mould has arrived.
    invoke("Add_Drag_Mold", 0.5f);
}

void Loading_Complete_Donut_4_Anim::Add_Drag_Mold() {
    giveMouldItsDrag(Mold_Drag);
    setShown(Hand, true);
}

ENG_REGISTER_BEHAVIOUR(Donut_Making_4);
ENG_REGISTER_BEHAVIOUR(Donut_Collider_Shape_Making);
ENG_REGISTER_BEHAVIOUR(Loading_Complete_Donut_4_Anim);

}  // namespace game
