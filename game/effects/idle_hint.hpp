// The idle hint: a child who stops touching the screen is shown a pointing hand 7 s after the
// finger was last lifted. A popup over the scene holds the hand back through `popup_value`, which
// the hint menu, a popup's close control, the order popup and the ticket popup keep right.
#pragma once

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

}  // namespace game
