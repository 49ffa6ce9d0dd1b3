// The idle hint: a child who stops touching the screen is shown a pointing hand 7 s after the
// finger was last lifted. A popup over the scene holds the hand back through `popup_value`, which
// the hint menu, a popup's close control, the order popup and the ticket popup keep right.
#pragma once

#include <functional>
#include <vector>

#include "engine/audio.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class Wating_for_hint_script : public eng::Behaviour {
    ENG_BEHAVIOUR(Wating_for_hint_script)
public:
    // True while a popup covers the scene; shared by every scene, cleared when a timer starts.
    ENG_STATIC(bool, popup_value) = false;

    ENG_FIELD(eng::ObjRef, hint_hand);
    // The pending idle wait (0 = none).
    ENG_FIELD(eng::RunState<eng::SequenceId>, waitingCourtine);

    void start() override;
    void update() override;
    // The timer stops for good and its hand goes.
    void standDown();

private:
    eng::Task showHandLater();
    void cancelWait();
    void hideHand();
};

// The hint button "hint_Btn" opens the hint panel, "Pop_Up_Menu" closes it; a press on an object
// of any other name does nothing.
class Menu_Hint_Btn_Script : public eng::Behaviour {
    ENG_BEHAVIOUR(Menu_Hint_Btn_Script)
public:
    ENG_FIELD(eng::ObjRef, Black_Bg);  // dims the scene under the panel
    ENG_FIELD(eng::ObjRef, Hint_Panel_Menu);
    ENG_FIELD(eng::ObjRef, Ads_Object);

    void onPointerDown() override;
};

// A popup's close control: the popup leaves the screen and the hint may show again.
class Pop_Scale_Downn : public eng::Behaviour {
    ENG_BEHAVIOUR(Pop_Scale_Downn)
public:
    ENG_FIELD(eng::ObjRef, Black_Bg);

    void onPointerDown() override;

    // Told after the popup has gone: the order ticket (modes/order.cpp) sets it, to give the
    // decoration back the colliders of its topping mode.
    static inline void (*closed)() = nullptr;
};

// --- one hand at a time ---------------------------------------------------------------------------

// Every hint a child follows carries one (the hands, the tilt hint): a child sees one hand at a
// time. A reminder (the order ticket's hand, the recipe book's) stands back while any other hint
// shows and comes out again only once they have all been gone a while; a hint that comes on hides
// the reminders at once.
class Hint_Hand : public eng::Behaviour {
    ENG_BEHAVIOUR(Hint_Hand)
public:
    ENG_FIELD(bool, reminder) = false;

    static constexpr float kReminderCalm = 2.5f;  // seconds without another hint before a reminder

    Hint_Hand() = default;
    Hint_Hand(const Hint_Hand& other) : eng::Behaviour(other), reminder(other.reminder) {}
    Hint_Hand& operator=(const Hint_Hand&) = delete;
    // A world that goes away calls no one: the hint forgets itself as it is freed.
    ~Hint_Hand() override { forget(); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    // Hints of this world now on (reminders included only while they are drawn).
    static int shownIn(const eng::World& w);
    // Every hint alive, in any world.
    ENG_STATIC(std::vector<Hint_Hand*>, live_);

private:
    void drawn(bool on);
    void forget();
    float calm_ = 0;
};

// --- showing a drag -------------------------------------------------------------------------------

// A hint hand that shows a drag: it takes the first of `Items` that can be taken now (on, with a
// collider that can be touched, not shrunk away), carries it to its target (`Targets`[i], or the
// last target when there are fewer) and goes back, again and again, slowly. Where nothing can be
// taken, or while the child's finger is down, it keeps out of sight.
class Drag_Hint_Hand : public eng::Behaviour {
    ENG_BEHAVIOUR(Drag_Hint_Hand)
public:
    ENG_FIELD(std::vector<eng::ObjRef>, Items);
    ENG_FIELD(std::vector<eng::ObjRef>, Targets);
    ENG_FIELD(eng::Vec3, Item_Offset);    // where on the item the finger takes it, from its middle
    ENG_FIELD(eng::Vec3, Target_Offset);  // where on the target it lets go
    ENG_FIELD(float, Size) = 1.1f;        // the hand picture's size; its fingertip is at the top middle
    // The banner's band in world units (left, right, top): the picture never reaches into it.
    ENG_FIELD(eng::Vec3, Banner_Band);

    // One glide: appear on the item, press, carry, let go, hold, go back.
    static constexpr float kAppear = 0.3f, kPress = 0.3f, kCarry = 1.5f, kLetGo = 0.3f, kHold = 0.4f,
                           kBack = 1.1f;
    static constexpr float kLoop = kAppear + kPress + kCarry + kLetGo + kHold + kBack;
    static constexpr float kArc = 0.27f;  // how high the carried item is lifted halfway, per unit of the way

    void onEnable() override;
    void update() override;

    // The item shown now and where it goes, when there is one.
    eng::GameObject* currentItem() const;
    eng::GameObject* currentTarget() const;
    // Where the fingertip takes the item and lets it go (world).
    eng::Vec3 grip() const;
    eng::Vec3 drop() const;

private:
    int current() const;
    void place(eng::Vec3 fingertip, float scale, float alpha);
    float t_ = 0;
};

// --- a tap that is waited for -------------------------------------------------------------------

// While `waiting` says so, a child who has not touched the screen for `After` seconds sees
// `hint_hand` (and hears `Voice` once each time it comes); a touch hides it and starts the wait
// again.
class Tap_Hint : public eng::Behaviour {
    ENG_BEHAVIOUR(Tap_Hint)
public:
    ENG_FIELD(eng::ObjRef, hint_hand);
    ENG_FIELD(eng::CompRef<eng::AudioSource>, Voice);
    ENG_FIELD(float, After) = 3.5f;
    std::function<bool()> waiting;

    void update() override;

private:
    float idle_ = 0;
};

// The scene's idle timers stop for good and their hands go (what they pointed at is done).
void stopIdleHints(eng::World& w);

}  // namespace game
