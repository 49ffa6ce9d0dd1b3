/*
 * Runs the batter step, from the first pour to the mixer. An item dropped on its target is set in
 * place and armed; a press on it then finds its pour by object name and starts it. The pours share
 * one timed sequence driven by a table, while peanuts, butter, the bottle, eggs and mixer have
 * their own. Each stage ends by bringing in or unlocking what comes next, so the order of the
 * ingredients lies in these links and in no central list. The sequences reach shared state through
 * the live main object.
 */
#include "recipes/donut/donut_making_2_main.hpp"

#include "ads/ads_manager.hpp"
#include "engine/ease.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/tween.hpp"
#include "interaction/drag_item.hpp"
#include "recipes/donut/decoration_calls.hpp"
#include "recipes/donut/donut_members.hpp"
#include "recipes/donut/donut_steps.hpp"
#include "state/game_manager.hpp"

namespace game {

using Main = Donut_Making_2_Main;
using namespace donut;

namespace {

// Ties the name of a scene object to the member that starts its pour. The names must match the
// objects exactly, since startPourOf compares them as text; a renamed object would no longer pour.
const Pour<Main> kPours[] = {
    {"milk_pack", 30, &Main::Milk_Fill},           {"Flour_Spoon_Coll", 15, &Main::Flour_Fill},
    {"Sugar_coll", 30, &Main::Sugar_Fill},         {"Baking_Soda_coll", 10, &Main::Baking_Soda_Fill},
    {"Flour_Box_Coll", 15, &Main::Flour_Box_Fill}, {"Peanut_Bottle_Coll", 15, &Main::Peanut_Bottle_Fill},
};

// Also finds objects that are switched off, which a carried leftover may be.
eng::GameObject* findAny(eng::World& w, std::string_view name) { return w.findIncludingInactive(name); }

}  // namespace

// One powder or liquid pour: the item turned, its stream, the layers it fills, its loop, the
// object that leaves and the group that comes in next.
struct Main::PourStep {
    using Ref = eng::ObjRef Main::*;
    // Pointers to members rather than references, so the steps can be constants and are applied to
    // the live object with this->*.
    Ref item;
    Ref stream;
    float angle, firstWait;
    struct Layer {
        Ref layer;
        eng::Vec3 scale;
    };
    // A second entry left empty has a null member pointer, which pour() skips.
    Layer layers[2];
    float layerTime;
    Sound Main::*loop;
    float pourWait;
    // Not always the item that was turned: for the flour the spoon turns, but the whole flour
    // group leaves.
    Ref leaving;
    float leaveX, leaveTime;
    Ref next;
    bool nextOnlyX;  // only the next group's local x goes to 0
    float nextTime;  // 0: at once
    Sound Main::*voiceOver;
};

namespace {
const Main::PourStep kMilk{&Main::Milk_Pack,
                           &Main::Milk_Particle,
                           90,
                           1.15f,
                           {{&Main::Milk_in_Bowl, {1, 1, 0}}, {}},
                           2,
                           &Main::milk_s,
                           3.01f,
                           &Main::Milk_Pack,
                           10,
                           0.1f,
                           &Main::Sugar_Main,
                           false,
                           0.3f,
                           &Main::vo_add_sugar};
// Two layers run together: the one in the bowl grows to full size while the one in the pot sinks
// to half its height.
const Main::PourStep kSugar{
    &Main::Sugar_Coll,
    &Main::Sugar_Particle,
    80,
    1.01f,
    {{&Main::Sugar_Layer_in_Blenbder, {1, 1, 0}}, {&Main::Sugar_in_Pot, {1, 0.5f, 0}}},
    2,
    &Main::sugar_s,
    3.01f,
    &Main::Sugar_Coll,
    10,
    0.3f,
    &Main::Flour_Main,
    true,
    0.3f,
    &Main::v_Add_flour};
// Here the second layer shrinks to nothing, so the spoon ends empty. The layers take 3 seconds,
// exactly as long as the pour, so shortening the wait would stop the stream before they are done.
const Main::PourStep kFlour{&Main::Flour_Spoon,
                            &Main::Flour_Particle,
                            15,
                            1.15f,
                            {{&Main::Flour_Layer_In_bowl, {1, 1, 0}}, {&Main::Flour_In_Spoon, {0, 0, 0}}},
                            3,
                            &Main::flour_s,
                            3,
                            &Main::Flour_Main,
                            10,
                            0.3f,
                            &Main::Baking_Soda_Main,
                            false,
                            0.3f,
                            &Main::v_add_baking_soda};
const Main::PourStep kBakingSoda{
    &Main::Baking_Soda_Coll,
    &Main::Baking_Soda_Particle,
    80,
    1.01f,
    {{&Main::Baking_Soda_In_Bowl, {1, 1, 0}}, {&Main::Baking_Soda_In_Box, {1, 0.5f, 0}}},
    2,
    &Main::baking_soda_s,
    3.01f,
    &Main::Baking_Soda_Coll,
    100,
    0.3f,
    &Main::Flour_Box_Main,
    true,
    0,
    &Main::v_add_Grain_flour};
// The grain flour pours with the baking soda's loop.
const Main::PourStep kFlourBox{&Main::Flour_Box_Coll,
                               &Main::Flour_Box_Particle,
                               80,
                               1.01f,
                               {{&Main::Flour_Box_In_Bowl, {1, 1, 0}}, {}},
                               2,
                               &Main::baking_soda_s,
                               3.01f,
                               &Main::Flour_Box_Coll,
                               10,
                               0.3f,
                               &Main::Peanut_Bottle_Main,
                               true,
                               0,
                               &Main::v_add_peanut};
}  // namespace

std::span<const Pour<Main>> Main::pours() { return kPours; }

// Returns false for a name the table lacks; the caller then keeps its press armed.
bool Main::startPourOf(std::string_view itemName) {
    for (const Pour<Main>& p : kPours)
        if (p.item == itemName) {
            (this->*p.start)();
            return true;
        }
    return false;
}

// --- scene start ------------------------------------------------------------------------------------

void Main::onEnable() {
    if (auto* ads = AdsManager::Instance) ads->ShowBanner();
    claimInstance();
    const GameManager& gm = GameManager::Instance();
    eng::World& w = world();
    if (gm.inFreeMode()) {
        // Leftovers of an earlier order or decorated donut.
        for (const char* name : {"Donut_Controller", "7_Donut_Making"})
            if (eng::GameObject* o = findAny(w, name)) w.destroy(o);
    }
    if (gm.inOrderMode()) {
        eng::GameObject* ticket = w.find("Donut_Controller");
        // With no ticket in the scene the field is emptied, so it cannot keep an older reference.
        Donut_controller = ticket ? ticket->ref() : eng::ObjRef{};
        if (ticket) {
            ticket->setLocalScale({1, 1, 1});
            ticket->setLocalPosition({-5.33f, 0.82f, 0});
        }
        if (eng::GameObject* items = w.find("Pop_Up_all_Items")) {
            items->setLocalScale({0.312f, 0.312f, 1});
            items->setLocalPosition({2.11f, 2.01f, 0});
        }
        if (eng::GameObject* ad = w.find("AD"))
            if (auto* sprite = ad->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(true);
        // The hook is filled in elsewhere and may be unset.
        if (decoration::Receivers::ticketHintHand) decoration::Receivers::ticketHintHand();
    }
    if (gm.inBookMode()) {
        if (eng::GameObject* hint = w.find("hint_Btn")) {
            hint->setLocalScale({1, 1, 1});
            if (eng::GameObject* bar = w.find("Filling_Bar_Book")) bar->setLocalScale({0.65f, 0.65f, 0});
        }
        if (decoration::Receivers::bookHintHand) decoration::Receivers::bookHintHand();
    }
}

// --- pours --------------------------------------------------------------------------------------------

void Main::Stop_V_O() { stopAll(All_vo); }
void Main::Stop_All_Effect_Sounds() { stopAll(All_Effect_Sounds); }
void Main::Stop_All_Particle() {
    for (const eng::ObjRef& p : All_Particle) setShown(p, false);
}

// The voices are stopped first so that two instructions do not overlap. The hand returns here as
// the sign that the next item can be moved.
void Main::sayNext(const Sound& voiceOver) {
    Stop_V_O();
    play(voiceOver);
    setShown(Hand_Main, true);
}

// The step is taken by reference and used after many waits, so it must outlive the sequence. The
// constants above do; a local step would not. With the milk's numbers the waits add up to 0.01 +
// 1.15 + 3.01 + 1.01 + 0.3 + 0.4 = 5.88 seconds.
eng::Task Main::pour(const PourStep& s) {
    eng::Tweens& tw = world().tweens();
    const eng::ObjRef item = this->*s.item;
    // The item pours once: its watcher goes first.
    if (eng::GameObject* o = item.get()) o->removeComponent<Till_Script_Donut_Making>();
    co_await eng::wait(0.01f);

    celebrate();
    till_check = false;
    setShown(till_indication, false);
    // Clears the earlier streams before this one is shown; the other way round would switch off
    // the new stream too.
    Stop_All_Particle();
    setShown(this->*s.stream, true);
    // A duration of 0 tips the item at once. Turning it back below takes a second, which the 1.01
    // wait covers before the item leaves.
    tw.rotate(item, s.angle, 0);
    co_await eng::wait(s.firstWait);

    for (const PourStep::Layer& l : s.layers)
        if (l.layer) tw.scale(this->*l.layer, l.scale, s.layerTime);
    Stop_All_Effect_Sounds();
    play(this->*s.loop);
    // At least as long as layerTime in the steps above, so the layers are full before the stream
    // and the loop stop.
    co_await eng::wait(s.pourWait);

    stop(this->*s.loop);
    setShown(this->*s.stream, false);
    tw.rotate(item, 0, 1);
    co_await eng::wait(1.01f);

    const eng::ObjRef leaving = this->*s.leaving;
    if (eng::GameObject* o = leaving.get()) {
        const eng::Vec3 p = o->localPosition();
        tw.localMove(leaving, {s.leaveX, p.y, p.z}, s.leaveTime);
        // Shrinking takes 0.5 seconds and the wait after it only 0.3, so the old item is still
        // fading when the next one starts to come in.
        tw.scale(leaving, {0, 0, 0}, 0.5f);
    }
    co_await eng::wait(0.3f);

    const eng::ObjRef next = this->*s.next;
    if (eng::GameObject* o = next.get()) {
        const eng::Vec3 p = o->localPosition();
        // Some groups keep their own height and depth and only come to the middle; the others go
        // to the local origin.
        tw.localMove(next, s.nextOnlyX ? eng::Vec3{0, p.y, p.z} : eng::Vec3{}, s.nextTime);
    }
    co_await eng::wait(0.4f);

    sayNext(this->*s.voiceOver);
}

void Main::Milk_Fill() { startSequence(pour(kMilk)); }
void Main::Sugar_Fill() { startSequence(pour(kSugar)); }
void Main::Flour_Fill() { startSequence(pour(kFlour)); }
void Main::Baking_Soda_Fill() { startSequence(pour(kBakingSoda)); }
void Main::Flour_Box_Fill() { startSequence(pour(kFlourBox)); }
void Main::Peanut_Bottle_Fill() { startSequence(pourPeanuts()); }

// Separate from pour() because no layer grows here: the peanuts travel along the bottle and are
// then swapped for those in the bowl.
eng::Task Main::pourPeanuts() {
    eng::Tweens& tw = world().tweens();
    if (eng::GameObject* o = Peanut_Bottle_Coll.get()) o->removeComponent<Till_Script_Donut_Making>();
    co_await eng::wait(0.01f);

    celebrate();
    till_check = false;
    setShown(till_indication, false);
    Stop_All_Particle();
    tw.rotate(Peanut_Bottle_Coll, 100, 0);
    co_await eng::wait(0.03f);

    // Two legs of one second, each followed by a wait of the same length, so the second starts
    // where the first ended.
    tw.localMove(Peanut_In_Bottle, {0.02f, 2.07f, 100}, 1);
    co_await eng::wait(1);
    tw.localMove(Peanut_In_Bottle, {-2.14f, 2.05f, 100}, 1);
    co_await eng::wait(1);

    // The swap happens in one step, with the bowl's peanuts set to full size at once.
    setShown(Peanut_In_Bottle, false);
    setShown(Peanut_In_Bowl, true);
    tw.scale(Peanut_In_Bowl, {1, 1, 0}, 0);
    Stop_All_Effect_Sounds();
    play(peanut_drop_s);
    co_await eng::wait(1.01f);

    stop(peanut_drop_s);
    tw.rotate(Peanut_Bottle_Coll, 0, 1);
    co_await eng::wait(1.01f);

    if (eng::GameObject* o = Peanut_Bottle_Coll.get()) {
        const eng::Vec3 p = o->localPosition();
        tw.localMove(Peanut_Bottle_Coll, {10, p.y, p.z}, 0.3f);
        tw.scale(Peanut_Bottle_Coll, {0, 0, 0}, 0.5f);
    }
    co_await eng::wait(0.4f);

    // Duration 0 puts the board in place straight away; the wait after it only holds the voice
    // back.
    if (eng::GameObject* o = Butter_Board.get()) {
        const eng::Vec3 p = o->localPosition();
        tw.localMove(Butter_Board, {0, p.y, p.z}, 0);
    }
    co_await eng::wait(0.4f);

    sayNext(v_add_butter);
}

void Main::Butter_Fill() { startSequence(butterFill()); }

eng::Task Main::butterFill() {
    co_await eng::wait(0.1f);
    Stop_All_Particle();
    celebrate();
    click();
    // The animation gets 2.1 seconds before the butter in the bowl is switched on.
    setShown(Butter_Anim, true);
    co_await eng::wait(2.1f);
    setShown(Butter_Active, true);
}

// --- eggs ---------------------------------------------------------------------------------------------

void Main::Egg_Btn() {
    // Only an egg that lies cracked on the rim opens, and it opens once: a press before a drop
    // or a second press would show a yolk with no egg and let two eggs be taken.
    if (!eggWaiting_ || count >= 3) return;
    // Cleared before the sequence starts, not inside it: openEgg waits 0.1 seconds first, and a
    // second press in that time would get through.
    eggWaiting_ = false;
    startSequence(openEgg());
}

eng::Task Main::openEgg() {
    co_await eng::wait(0.1f);
    celebrate();
    play(egg_break_s);
    setShown(Egg_Anim_1, false);
    setShown(Egg_Anim_2, true);
    // The same animation object serves each egg, so it has to be started over.
    restartAnimator(Egg_Anim_2);
    setShown(Hand_Egg_Btn, false);
    // From here on, count is the number of eggs opened, including this one. It is used both as a
    // count and as the index of the next egg.
    count = count + 1;
    co_await eng::wait(1);

    if (count <= 2) {
        // After the first egg count is 1: Egg_in_bowl[0] appears and Egg_in_plate[1] is next.
        // After the second it is 2, giving indices 1 and 2. The third goes to the other branch.
        // The size tests cover shorter lists.
        if (count - 1 < static_cast<int>(Egg_in_bowl.size())) setShown(Egg_in_bowl[count - 1], true);
        co_await eng::wait(0.3f);
        // The hand goes under the next egg on the plate.
        eng::GameObject* hand = Hand_Main.get();
        eng::GameObject* egg =
            count < static_cast<int>(Egg_in_plate.size()) ? Egg_in_plate[count].get() : nullptr;
        if (hand && egg) {
            eng::Vec3 p = hand->position();
            p.x = egg->position().x;
            hand->setPosition(p);
        }
        setShown(Hand_Main, true);
        // Only now can the next egg be used. Enabling it sooner would allow two eggs on the rim.
        if (count < static_cast<int>(Egg_in_plate.size())) setColliderEnabled(Egg_in_plate[count], true);
    } else {
        setShown(Hand_Bowl, true);
        setColliderEnabled(Blender, true);
        if (eng::GameObject* bowl = Bowl.get()) {
            // With the last egg in, the bowl becomes draggable for the mixer; the test avoids
            // adding the component twice.
            if (!bowl->getComponent<Drag_Item_Donut_Making_2>())
                bowl->addComponent<Drag_Item_Donut_Making_2>();
            if (auto* box = bowl->getComponent<eng::BoxCollider>()) box->size = {4, 4, 5};
        }
        if (eng::GameObject* plate = Egg_Main_Plate.get()) {
            const eng::Vec3 p = plate->localPosition();
            world().tweens().localMove(Egg_Main_Plate, {10, p.y, p.z}, 1);
        }
    }
}

// --- drop targets -------------------------------------------------------------------------------------

void Collider_Script_Donut_Making_2::onTriggerEnter(eng::GameObject& other) {
    startSequence(drop(other.name()));
}

// The name is taken by value, because the sequence goes on after the trigger call has returned and
// the other object may be gone by then.
eng::Task Collider_Script_Donut_Making_2::drop(std::string other) {
    co_await eng::wait(0.01f);
    eng::GameObject& item = gameObject();
    // Touching anything else ends here, and the item can still be dragged.
    if (item.name() != _Game_Object || other != _Col_Game_Object) co_return;
    // Dragging ends before the item is put in place, so the pointer does not pull it away again.
    item.removeComponent<Drag_Item_Donut_Making_2>();
    item.setLocalPosition({x_pos, y_pos, 0});
    setShown(Hand, false);
    setShown(till_indication, true);
    if (auto* watcher = item.getComponent<Till_Script_Donut_Making>()) watcher->setEnabled(true);
    if (Main* main = Main::_inst) main->till_check = true;
    // Arms the press: onPointerDown ignores the item until it lies on its target.
    down_btn = true;
}

void Collider_Script_Donut_Making_2::onPointerDown() {
    if (!down_btn) return;
    Main* main = Main::_inst;
    if (!main) return;
    eng::GameObject& item = gameObject();
    // Switched off before the pour begins, so further taps on the item cannot start it twice.
    if (auto* c = item.getComponent<eng::Collider>()) c->setEnabled(false);
    if (main->startPourOf(item.name())) down_btn = false;
}

void Collider_Script_Butter_Donut_Making_2::onTriggerEnter(eng::GameObject& other) {
    startSequence(drop(other.name()));
}

eng::Task Collider_Script_Butter_Donut_Making_2::drop(std::string other) {
    co_await eng::wait(0.01f);
    eng::GameObject& butter = gameObject();
    if (butter.name() != _Game_Object || other != _Col_Game_Object) co_return;
    eng::Tweens& tw = world().tweens();
    celebrate();
    // Off as soon as the match is certain, so the butter does not set off its target again while
    // it slides.
    if (auto* c = butter.getComponent<eng::Collider>()) c->setEnabled(false);
    butter.removeComponent<Drag_Item_Donut_Making_2>();
    setShown(Hand, false);
    tw.localMove(butter.ref(), {x_pos, y_pos, 0}, 0.3f);
    co_await eng::wait(0.3f);
    // Hidden only after the 0.3 second slide has ended, at the moment the animation takes its
    // place.
    tw.scale(butter.ref(), {0, 0, 0}, 0);
    setShown(Anim_item, true);
    co_await eng::wait(2.1f);
    setShown(Active_Item, true);
    click();
    co_await eng::wait(0.1f);
    // Brings in the item for the next stage; its voice waits 0.4 seconds, a little longer than the
    // slide.
    tw.localMove(Next_item, {0, 0, 0}, 0.3f);
    co_await eng::wait(0.4f);
    setShown(Hand, true);
    if (Main* main = Main::_inst) play(main->v_add_salt);
}

void Bottle_Coll::onTriggerEnter(eng::GameObject& other) { startSequence(drop(other.name())); }

eng::Task Bottle_Coll::drop(std::string other) {
    eng::GameObject& bottle = gameObject();
    // Unlike the other drops, the names are compared at once, without a wait first.
    if (bottle.name() != _Game_Object || other != _Col_Game_Object) {
        co_await eng::wait(0.1f);
        co_return;
    }
    eng::Tweens& tw = world().tweens();
    setShown(Current_Indication, false);
    if (auto* c = bottle.getComponent<eng::Collider>()) c->setEnabled(false);
    tw.scale(bottle.ref(), {0, 0, 0}, 0);
    setShown(Active_Anim, true);
    setShown(Sound_S, true);
    co_await eng::wait(2.5f);
    setShown(Sound_S, false);
    tw.localMove(Next_item, {0, 0, 0}, 0.4f);
    // Shorter than the 0.4 second slide, so the hint and the voice start just before the next item
    // settles.
    co_await eng::wait(0.3f);
    setShown(Next_Indication, true);
    if (Main* main = Main::_inst) play(main->v_add_egg);
    co_await eng::wait(0.1f);
}

void Collider_Script_Egg_Donut_Making_2::onTriggerEnter(eng::GameObject& other) {
    startSequence(drop(other.name()));
}

eng::Task Collider_Script_Egg_Donut_Making_2::drop(std::string other) {
    co_await eng::wait(0.01f);
    eng::GameObject& egg = gameObject();
    if (egg.name() != _Game_Object || other != _Col_Game_Object) co_return;
    // One egg on the rim at a time: its collider goes off here and the next one's comes on only
    // once this one is opened.
    if (auto* c = egg.getComponent<eng::Collider>(); !c || !c->enabled()) co_return;
    play(egg_break_s);
    egg.getComponent<eng::Collider>()->setEnabled(false);
    egg.removeComponent<Drag_Item_Donut_Making_2>();
    setShown(Hand, false);
    world().tweens().scale(egg.ref(), {0, 0, 0}, 0);
    setShown(Anim_item, true);
    restartAnimator(Anim_item);
    if (Main* main = Main::_inst) main->eggDropped();
    // The hand that invites the press appears 0.7 seconds after the crack animation starts.
    co_await eng::wait(0.7f);
    setShown(Hand_Egg_Btn, true);
}

// --- the mixer ----------------------------------------------------------------------------------------

void Blender_Coll_Donut_Making_2::onTriggerEnter(eng::GameObject& other) {
    // Names are compared before the sequence starts, so other touches cost nothing.
    if (gameObject().name() != "blender_machine" || other.name() != "Bowl") return;
    startSequence(mix(other.ref()));
}

eng::Task Blender_Coll_Donut_Making_2::mix(eng::ObjRef bowl) {
    eng::Tweens& tw = world().tweens();
    // Both colliders go off before the first wait, so the bowl cannot set off the mixer a second
    // time.
    if (auto* c = gameObject().getComponent<eng::Collider>()) c->setEnabled(false);
    if (eng::GameObject* b = bowl.get()) {
        if (auto* c = b->getComponent<eng::Collider>()) c->setEnabled(false);
        b->removeComponent<Drag_Item_Donut_Making_2>();
        // Set by hand to a fixed spot at half size, after its drag component is gone.
        b->setLocalPosition({-3.6f, -0.6f, 0});
        b->setLocalScale({0.5f, 0.5f, 0});
    }
    setShown(Hand_Bowl, false);
    co_await eng::wait(0.1f);

    tw.localMove(All_Blender, {4.76f, 0.2f, 0}, 1);
    tw.scale(All_Blender, {1.25f, 1.25f, 0}, 1);
    // Just over the one second the machine takes to slide in and grow, so the beaters are swapped
    // once it stands still.
    co_await eng::wait(1.1f);

    setShown(Full_Beater, false);
    setShown(Half_Beater, true);
    setShown(Bowl_Mixture_Anim, true);
    co_await eng::wait(0.1f);

    // The separate ingredients vanish only after the mixture animation is on, so the bowl is not
    // seen empty.
    for (const eng::ObjRef& layer : All_item_in_Bowl) setShown(layer, false);
    play(Mixture_s);
    co_await eng::wait(0.9f);

    setShown(Final_Layer_Mixture, true);
    co_await eng::wait(3);

    // Stopping both animators freezes the mixture and the beater as they are. The mixing sound
    // ends right after, about 3.9 seconds from its start (0.9 + 3).
    setAnimatorEnabled(Final_Layer_Mixture, false);
    setAnimatorEnabled(Half_Beater, false);
    tw.localMove(Next_Btn, {0, 0, 0}, 1.5f, {.ease = eng::Ease::OutBounce});
    stop(Mixture_s);
    co_await eng::wait(1);

    shineOneDown();
}

ENG_REGISTER_BEHAVIOUR(Donut_Making_2_Main);
ENG_REGISTER_BEHAVIOUR(Collider_Script_Donut_Making_2);
ENG_REGISTER_BEHAVIOUR(Collider_Script_Butter_Donut_Making_2);
ENG_REGISTER_BEHAVIOUR(Bottle_Coll);
ENG_REGISTER_BEHAVIOUR(Collider_Script_Egg_Donut_Making_2);
ENG_REGISTER_BEHAVIOUR(Blender_Coll_Donut_Making_2);

}  // namespace game
