// Eating the decorated donut.
#include "recipes/donut/eating.hpp"

#include <string>

#include "audio/sound_manager_own.hpp"
#include "engine/physics.hpp"
#include "engine/tween.hpp"
#include "engine/view.hpp"
#include "recipes/donut/decoration_calls.hpp"
#include "state/game_manager.hpp"

namespace game {

namespace {

void show(const eng::ObjRef& o, bool on = true) {
    if (eng::GameObject* g = o.get()) g->setActive(on);
}
void moveLocal(eng::World& w, const eng::ObjRef& o, eng::Vec3 to, float duration,
               eng::Ease ease = eng::Ease::Linear) {
    if (o) w.tweens().localMove(o, to, duration, {.ease = ease});
}
eng::Animator* animatorOf(const eng::ObjRef& o) {
    eng::GameObject* g = o.get();
    return g ? g->getComponent<eng::Animator>() : nullptr;
}
void setAnimator(const eng::ObjRef& o, bool on) {
    if (eng::Animator* a = animatorOf(o)) a->setEnabled(on);
}
bool freeOrBook() {
    const GameManager& gm = GameManager::Instance();
    return gm.inFreeMode() || gm.inBookMode();
}

}  // namespace

int Donut_Tab_To_Eat::reactionFor(int bites) {
    // 0 to 9 bites are sad, 11 to 20 happy, 22 and more excited. Ten bites already earn the
    // happy face and more than twenty the excited one: a round ten reads as "well eaten", and
    // the excited face is for beating twenty.
    if (bites < 10) return 0;
    if (bites <= 20) return 1;
    return 2;
}

// The bites start over here, while timeLeft keeps its value; eatAgain is what refills it.
void Donut_Tab_To_Eat::onEnable() { eat_count = 0; }

void Donut_Tab_To_Eat::update() {
    // The text is refreshed every frame, so the countdown only has to change the number.
    if (eng::Text* t = countdown.get()) t->text = std::to_string(timeLeft);
}

void Donut_Tab_To_Eat::onPointerDown() {
    GameManager& gm = GameManager::Instance();
    // _G_Eat is the gate for bites: 1 lets a tap through, loseTime and starPopUp set it to 0, and
    // eatAgain opens it again.
    if (gm._G_Eat != 1) return;
    eng::World& w = world();
    // Repeated at every bite, so objects that joined this parent since the last one lose their
    // boxes as well.
    if (eng::GameObject* temp = TempParent.get(); temp && temp->childCount() > 0)
        for (eng::GameObject* o : temp->subtree())
            for (eng::BoxCollider* box : o->getComponents<eng::BoxCollider>()) box->setEnabled(false);
    // A tap during the sound does not restart it, so quick tapping does not chop it up.
    if (eng::AudioSource* s = tab_s.get(); s && !s->isPlaying()) s->play();
    const eng::Vec3 p = eng::pointerWorld(w);
    const eng::Vec3 at{p.x, p.y, 0};
    // The position is passed by value, so each delayed burst keeps its own spot even when another
    // tap follows at once.
    startSequence(hitLater(at));
    if (eng::GameObject* tmpl = Bite_Template.get()) {
        eng::GameObject& bite = w.instantiate(*tmpl);
        bite.setActive(true);
        bite.setPosition(at);
        // The mark takes over this object's rotation, so it lines up with a donut that has been
        // turned.
        bite.setLocalRotationZ(gameObject().localRotationZ());
        // The tag is how the marks are found again: eatAgain destroys everything tagged "finish".
        bite.setTag("finish");
        // What the bite shows: the donut's dough, drawn from the first bite on.
        if (eng::GameObject* dough = w.find("Donut_Dough"))
            if (auto* sprite = dough->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(true);
    }
    ++eat_count;
    if (freeOrBook()) moveLocal(w, Next_Btn_1, {10, 0, 0}, 1);
    // The count passes 1 once per turn, so later bites start no second countdown. eatAgain sets it
    // back to 0, which lets the next turn's first bite start a new one.
    if (eat_count == 1) {
        startSequence(loseTime());
        moveLocal(w, Tab_To_Eat_Text, {4.12f, 12.49f, 0}, 1.5f, eng::Ease::OutBounce);
    }
}

eng::Task Donut_Tab_To_Eat::hitLater(eng::Vec3 at) {
    co_await eng::wait(0.0001f);
    if (eng::ParticleSystem* p = hit.get()) {
        p->gameObject().setPosition(at);
        p->play();
    }
}

void Donut_Tab_To_Eat::LoseTime() { startSequence(loseTime()); }

eng::Task Donut_Tab_To_Eat::loseTime() {
    if (eng::Animator* ring = animatorOf(Fill_Circle)) {
        ring->setEnabled(true);
        ring->rebind();
    }
    show(Time_Item);
    show(Clock_s);
    if (eng::Text* t = countdown.get()) setAnimator(&t->gameObject(), true);
    // The number drops before each wait: from 10 the display goes to 9 at once, and the loop ends
    // after ten waits of a second, the last of them with 0 showing.
    while (timeLeft > 0) {
        --timeLeft;
        co_await eng::wait(1);
    }
    eng::World& w = world();
    moveLocal(w, Eat_Again_Btn, {0, 0, 0}, 1.5f);
    moveLocal(w, Star_Pop_Btn, {0, 0, 0}, 1);
    setAnimator(Fill_Circle, false);
    // Closes the gate in onPointerDown, so the bite count read below is final for this turn.
    GameManager::Instance()._G_Eat = 0;
    if (eng::Text* t = countdown.get()) setAnimator(&t->gameObject(), false);
    show(Time_Item, false);
    show(Clock_s, false);
    // The order must match the results of reactionFor, which is used as the index: 12 bites give
    // 1, the happy face.
    const eng::ObjRef faces[] = {Sad_Face, Happy_Face, Excited_Face};
    const int reaction = reactionFor(eat_count);
    show(faces[reaction]);
    setAnimator(faces[reaction], true);
    // A sad result has no sound of its own.
    if (SoundManager_Own* s = SoundManager_Own::live()) {
        if (reaction == 1) s->New_P_Sprinkle();
        if (reaction == 2) s->New_P_shine_1_down();
    }
}

void Donut_Tab_To_Eat::Eat_Agin_Btn() { startSequence(eatAgain()); }

eng::Task Donut_Tab_To_Eat::eatAgain() {
    co_await eng::wait(0.1f);
    eng::World& w = world();
    eat_count = 0;
    moveLocal(w, Eat_Again_Btn, {20, 0, 0}, 1.5f, eng::Ease::OutBounce);
    moveLocal(w, Star_Pop_Btn, {20, 0, 0}, 1);
    // One more than the starting 10, because loseTime takes one off before its first wait: the
    // display shows 11 until the first bite and then 10, and this turn lasts eleven seconds.
    timeLeft = 11;
    if (eng::Text* t = countdown.get()) t->text = std::to_string(timeLeft);
    for (eng::GameObject* bite : w.findAllWithTag("finish")) w.destroy(bite);  // the donut is whole again
    show(Sad_Face, false);
    show(Happy_Face, false);
    show(Excited_Face, false);
    GameManager::Instance()._G_Eat = 1;
    // loseTime left the ring's animator switched off, so the fill is set by hand; the next
    // countdown enables and rebinds the animator.
    if (eng::GameObject* ring = Fill_Circle.get())
        if (auto* img = ring->getComponent<eng::Image>()) img->setFillAmount(1);
}

void Donut_Tab_To_Eat::Star_Pop_Up_Show() { startSequence(starPopUp()); }

// Ends the eating for good unless eatAgain runs: both buttons slide out and the gate closes, while
// the book hints are hidden in Book mode alone.
eng::Task Donut_Tab_To_Eat::starPopUp() {
    co_await eng::wait(0.1f);
    eng::World& w = world();
    show(Star_Pop_Up);
    moveLocal(w, Star_Pop_Btn, {10, 0, 0}, 1);
    moveLocal(w, Eat_Again_Btn, {20, 0, 0}, 1.5f, eng::Ease::OutBounce);
    GameManager::Instance()._G_Eat = 0;
    if (GameManager::Instance().inBookMode()) decoration::hideBookHints(w);
}

void Donut_Tab_To_Eat::onTriggerExit(eng::GameObject& other) {
    // A topping that slides off the eaten donut is gone.
    if (other.compareTag("topping") && gameObject().compareTag("eat")) world().destroy(&other);
}

ENG_REGISTER_BEHAVIOUR(Donut_Tab_To_Eat);

}  // namespace game
