// The judge scene.
#include "modes/judge.hpp"

#include "engine/audio.hpp"
#include "engine/pointer.hpp"
#include "engine/tween.hpp"
#include "modes/marks.hpp"

namespace game {

namespace {

// Takes a list of pointers to reference fields, so each object is looked up at the moment of the
// call. References that resolve to nothing are skipped.
template <class List>
void showAll(const List& list, bool on) {
    for (const eng::ObjRef* o : list)
        if (eng::GameObject* g = o->get()) g->setActive(on);
}
// Changes whether the button can be pressed, not how it looks; ActiveNextBtn switches the sprite
// on separately.
void pressable(const eng::ObjRef& o, bool on) {
    if (eng::GameObject* g = o.get())
        if (auto* p = g->getComponent<eng::PressButton>()) p->setEnabled(on);
}

}  // namespace

std::array<eng::ObjRef*, 5> Judge_Scene_Donut_Glaze_Donut_Script::judges(Part part) {
    switch (part) {
        case Part::Eat_Anim:
            return {&Ch_1a_Eat_Anim, &Ch_1b_Eat_Anim, &Ch_2a_Eat_Anim, &Ch_2b_Eat_Anim, &Ch_3_Eat_Anim};
        case Part::Hand:
            return {&Ch_1a_Hand, &Ch_1b_Hand, &Ch_2a_Hand, &Ch_2b_Hand, &Ch_3_Hand};
        case Part::Happy_Lip:
            return {&Ch_1a_Happy_Lip, &Ch_1b_Happy_Lip, &Ch_2a_Happy_Lip, &Ch_2b_Happy_Lip, &Ch_3_Happy_Lip};
        case Part::Sad_Lip:
            return {&Ch_1a_Sad_Lip, &Ch_1b_Sad_Lip, &Ch_2a_Sad_Lip, &Ch_2b_Sad_Lip, &Ch_3_Sad_Lip};
        case Part::Normal_Lip:
            // The neutral mouths leave the switch and use the return below it, so every path
            // through the function returns a set of judges.
            break;
    }
    return {&Ch_1a_Normal_Lip, &Ch_1b_Normal_Lip, &Ch_2a_Normal_Lip, &Ch_2b_Normal_Lip, &Ch_3_Normal_Lip};
}

// Whole totals go straight from frowning at 5 to smiling at 6; a fraction between them, such as
// 5.5, keeps the neutral mouths.
int Judge_Scene_Donut_Glaze_Donut_Script::moodFor(float m) {
    if (m <= 5) return -1;
    if (m >= 6) return 1;
    return 0;
}

void Judge_Scene_Donut_Glaze_Donut_Script::start() {
    eng::World& w = world();
    // A found object replaces the field, while a failed search keeps whatever reference the field
    // already had.
    if (eng::GameObject* d = w.find("7_Donut_Making")) Main_Donut = d;
    if (eng::GameObject* s = w.find("Sprinkle_Parent")) Sprinkle_Parent = s;
    if (eng::GameObject* ticket = w.find("Donut_Controller")) w.tweens().localMove(ticket, {0, 150, 0}, 0);
    struct Placing {
        const char* name;
        eng::Vec3 at;
        float scale;
    };
    // Each treat has its own place and scale, and one that is not found is skipped, so the same
    // scene serves both kinds of donut. The tweens have zero duration because this is placement,
    // not animation.
    for (const Placing& p : {Placing{"7_Donut_Making", {-1.269f, 1.226f, 0}, 0.34f},
                             Placing{"5_Glaze_Donut", {-0.78649f, 1.793f, 0}, 0.236076f}})
        if (eng::GameObject* treat = w.find(p.name)) {
            w.tweens().localMove(treat, p.at, 0);
            w.tweens().scale(treat, {p.scale, p.scale, 0}, 0);
        }
    // Uses the reference refreshed above. Every child gets the same local scale and position,
    // whatever it had before.
    if (eng::GameObject* parent = Sprinkle_Parent.get())
        for (const eng::ObjRef& ref : parent->children()) {
            eng::GameObject* child = ref.get();
            if (!child) continue;
            child->setLocalScale({0.33f, 0.33f, 0.2579389f});
            child->setLocalPosition({0.2499997f, 4.06f, 3.57f});
        }
    Start_Action();
}

void Judge_Scene_Donut_Glaze_Donut_Script::Start_Action() { startSequence(startAction()); }
eng::Task Judge_Scene_Donut_Glaze_Donut_Script::startAction() {
    co_await eng::wait(0.1f);
    Ch_Eat_Anim();
    co_await eng::wait(3.1f);
    Ch_Stop_Eat_Anim();
}

void Judge_Scene_Donut_Glaze_Donut_Script::Ch_Eat_Anim() { startSequence(eat()); }
eng::Task Judge_Scene_Donut_Glaze_Donut_Script::eat() {
    co_await eng::wait(0.1f);
    showAll(judges(Part::Eat_Anim), true);
}

void Judge_Scene_Donut_Glaze_Donut_Script::Ch_Stop_Eat_Anim() { startSequence(stopEating()); }
eng::Task Judge_Scene_Donut_Glaze_Donut_Script::stopEating() {
    co_await eng::wait(0.1f);
    // The eating animation goes off in the same step that brings the hands on, so a judge is not
    // shown doing both.
    showAll(judges(Part::Eat_Anim), false);
    showAll(judges(Part::Hand), true);
    for (const eng::ObjRef& t : Board_Texts)
        if (eng::GameObject* g = t.get()) g->setActive(true);
    eng::World& w = world();
    for (const eng::ObjRef* b : boards())
        if (*b) w.tweens().scale(*b, {0.33f, 0.33f, 0}, 0);
    const No_Count* marks = No_Count::live();
    // Without a live marks object the total is 0, which moodFor turns into frowns.
    const float m = marks ? marks->marks_total : 0;
    const int mood = moodFor(m);
    if (mood < 0) Sad_Lips_Active();
    if (mood > 0) Happy_Lips_Active();
    // Brings the star button to its parent's origin over one second; Show_Star_Pop_Up_F later
    // sends it away again.
    if (Star_Pop_Btn) w.tweens().localMove(Star_Pop_Btn, {0, 0, 0}, 1, {.ease = eng::Ease::OutBounce});
}

void Judge_Scene_Donut_Glaze_Donut_Script::Sad_Lips_Active() { startSequence(lips(false)); }
void Judge_Scene_Donut_Glaze_Donut_Script::Happy_Lips_Active() { startSequence(lips(true)); }
eng::Task Judge_Scene_Donut_Glaze_Donut_Script::lips(bool happy) {
    co_await eng::wait(0.01f);
    // This starts another sequence with a short wait of its own, so the neutral mouths disappear
    // just after the new ones appear and the faces are not left without a mouth in between.
    Normals_Lip_Deactive();
    showAll(judges(happy ? Part::Happy_Lip : Part::Sad_Lip), true);
}

void Judge_Scene_Donut_Glaze_Donut_Script::Normals_Lip_Deactive() { startSequence(normalsOff()); }
eng::Task Judge_Scene_Donut_Glaze_Donut_Script::normalsOff() {
    co_await eng::wait(0.01f);
    showAll(judges(Part::Normal_Lip), false);
}

void Judge_Scene_Donut_Glaze_Donut_Script::Show_Star_Pop_Up_F() { startSequence(showStarPopUp()); }
eng::Task Judge_Scene_Donut_Glaze_Donut_Script::showStarPopUp() {
    co_await eng::wait(0.1f);
    if (eng::GameObject* p = Star_Pop_Up.get()) p->setActive(true);
    // Slides the button aside to x = 10 while the popup is open, undoing the move made in
    // stopEating.
    if (Star_Pop_Btn) world().tweens().localMove(Star_Pop_Btn, {10, 0, 0}, 1);
}

// --- the blink ------------------------------------------------------------------------------------------

void Close_Eyes_Script::start() { startSequence(blink()); }
// The sprite is the closed eyes, so hiding it opens them. Each round is 0.7 s open and 0.1 s
// closed, and seven rounds last about 5.6 s. Without a renderer the waits still run but nothing is
// shown.
eng::Task Close_Eyes_Script::blink() {
    auto* r = gameObject().getComponent<eng::SpriteRenderer>();
    const auto shown = [r](bool on) {
        if (r) r->setEnabled(on);
    };
    co_await eng::wait(0.01f);
    for (int i = 0; i < 7; ++i) {
        shown(false);
        co_await eng::wait(0.7f);
        shown(true);
        co_await eng::wait(0.1f);
    }
    // The last round ends with the sprite visible, so it has to be hidden once more for the eyes
    // to stay open.
    shown(false);
}

// --- the level-complete panel ---------------------------------------------------------------------------

void LevelCompleteManager::start() {
    claimInstance();
    eng::World& w = world();
    _ActivePuppy = w.random().range(1, 5);
    pressable(_DisAbleBtn, false);
    w.tweens().scale(&gameObject(), {1.32f, 1.32f, 1}, 1, {.ease = eng::Ease::OutBounce});
    // _ActivePuppy counts from 1 and the sprite list from 0, so puppy 1 uses entry 0. The size
    // check below leaves the sprite unchanged when the list is too short.
    const auto first = static_cast<std::size_t>(_ActivePuppy - 1);
    if (eng::SpriteRenderer* r = _PuppyObj.get(); r && first < _PuppySprt1.size())
        r->sprite = _PuppySprt1[first];
    // The method is called by name, so renaming changePuppySprt means changing this string too.
    // The delay of 1.4 s lets the one-second bounce of the panel finish first.
    invoke("changePuppySprt", 1.4f);
    const int k = w.random().range(1, 13);
    // The number picks an object by name, 3 giving "particle3"; if it is missing or has no audio
    // source, no sound plays.
    if (eng::GameObject* p = w.find("particle" + std::to_string(k)))
        if (auto* s = p->getComponent<eng::AudioSource>()) s->play();
}

void LevelCompleteManager::changePuppySprt() {
    // This pick is independent of _ActivePuppy. An index past the end of the list keeps the sprite
    // that start chose.
    const auto i = static_cast<std::size_t>(world().random().range(0, 3));
    if (eng::SpriteRenderer* r = _PuppyObj.get(); r && i < _PuppySprt2.size()) r->sprite = _PuppySprt2[i];
}

void LevelCompleteManager::OnClickNextBtn() {
    // Disabled before the shrink starts, so a second press cannot start it again. The panel's
    // first child shrinks, not the panel object itself.
    pressable(_NextBtn, false);
    if (gameObject().childCount() > 0)
        world().tweens().scale(gameObject().child(0), {0, 0, 1}, 0.5f, {.ease = eng::Ease::OutBounce});
}

// Turns on both the press handling and the sprite, so the button becomes visible and usable
// together.
void LevelCompleteManager::ActiveNextBtn() {
    pressable(_NextBtn, true);
    if (eng::GameObject* b = _NextBtn.get())
        if (auto* r = b->getComponent<eng::SpriteRenderer>()) r->setEnabled(true);
}

ENG_REGISTER_BEHAVIOUR(Judge_Scene_Donut_Glaze_Donut_Script);
ENG_REGISTER_BEHAVIOUR(Close_Eyes_Script);
ENG_REGISTER_BEHAVIOUR(LevelCompleteManager);

}  // namespace game
