// The donut decoration scene "7_Donut_Making": its controller on the donut root, the face-item
// grids, the candy placing on the donut body and the watcher that notices a candy leaving it.
// The donut is decorated in two phases: face items from grids 3 to 10, then toppings (grid 1
// sprinkles, grid 2 candies). Eating (eating.hpp) follows in the same scene.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "recipes/donut/eating.hpp"
#include "state/instance.hpp"

namespace game {

class Donut_Making_7_Main : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Making_7_Main)
public:
    // The scene's controller: registered when its object becomes active unless a live one is.
    GAME_INSTANCE(Donut_Making_7_Main, _inst);

    ENG_FIELD(eng::ObjRef, Donut_Making_Main);  // the donut root "7_Donut_Making" (this object)
    ENG_FIELD(eng::ObjRef, Donut_Main);         // the donut body, with a polygon collider for candies
    ENG_FIELD(std::vector<eng::ObjRef>, Active_Cream_On_Donut);  // cream layers, one per cream
    ENG_FIELD(std::vector<eng::ObjRef>, Grid_Array);             // grid panels, index = grid number - 1
    ENG_FIELD(std::vector<eng::ObjRef>, Grid_Array_Face_Item);   // the face-item grid panels
    ENG_FIELD(eng::ObjRef, Main_btn);                            // side menu of the face items
    ENG_FIELD(eng::ObjRef, Main_Btn_Sprinkle_Candy);             // side menu of the toppings
    ENG_FIELD(eng::ObjRef, No_Face_Btn);
    ENG_FIELD(eng::ObjRef, Next_Btn_After_Face_Item);
    ENG_FIELD(eng::ObjRef, Cream_Btn);
    ENG_FIELD(eng::ObjRef, Next_Btn_Cream);
    ENG_FIELD(eng::ObjRef, All_Face_Item_Active);             // parent of the face items on the donut
    ENG_FIELD(std::vector<eng::ObjRef>, Donut_Particle);      // sprinkle templates, one per choice
    ENG_FIELD(std::vector<eng::ObjRef>, Active_Candy);        // candy templates, one per choice
    ENG_FIELD(std::vector<eng::ObjRef>, Sprinkle_Tick);       // ticks on the sprinkle buttons
    ENG_FIELD(std::vector<eng::ObjRef>, Candy_Tick);          // ticks on the candy buttons
    ENG_FIELD(eng::ObjRef, Sprinkle_Parent);                  // parent of the sprinkle showers
    ENG_FIELD(std::vector<eng::ObjRef>, Particle_List);       // sprinkle showers, oldest first
    ENG_FIELD(std::vector<eng::ObjRef>, Candy_List);          // candies, oldest first
    ENG_FIELD(std::vector<eng::ObjRef>, Book_checking_List);  // every topping, oldest first
    ENG_FIELD(eng::ObjRef, Last_Topping);                     // the topping placed last
    ENG_FIELD(eng::ObjRef, lastObject);                       // the candy following the finger
    ENG_FIELD(int, Particle_Select) = 0;                      // chosen sprinkle, 1-based
    ENG_FIELD(int, Candy_Select) = 0;                         // chosen candy, 1-based
    ENG_FIELD(bool, Particle_Play) = false;                   // sprinkle mode
    ENG_FIELD(bool, Active_Candy_b) = false;                  // candy mode
    ENG_FIELD(bool, instantiateObj) = false;                  // a candy was just made
    ENG_FIELD(bool, isMouseDown) = false;                     // it follows the finger
    ENG_FIELD(bool, insideToping) = false;                    // it is still over the donut
    ENG_FIELD(int, Main_Grid_No) = 3;                         // the grid shown last
    ENG_FIELD(int, count) = 20;                               // sorting order of the next topping
    ENG_FIELD(bool, next_btn_particle) = true;                // the next button has not come in yet
    ENG_FIELD(eng::ObjRef, Next_Btn);
    ENG_FIELD(eng::ObjRef, Dell_Btn);
    ENG_FIELD(eng::ObjRef, Hand_Scroll_Bar);  // hint hand on the grid
    ENG_FIELD(eng::ObjRef, Hand_Donut);       // hint hand on the donut
    ENG_FIELD(eng::CompRef<eng::AudioSource>, vo_grid);
    ENG_FIELD(eng::CompRef<eng::AudioSource>, vo_sprinkle);
    ENG_FIELD(eng::CompRef<eng::AudioSource>, vo_candy);
    ENG_FIELD(eng::CompRef<eng::AudioSource>, plz_scroll_bar);
    ENG_FIELD(std::vector<eng::CompRef<eng::AudioSource>>, click_s);  // two click sounds
    ENG_FIELD(eng::ObjRef, Tab_To_Eat_Text);
    ENG_FIELD(std::vector<eng::ObjRef>, Array_Wings);  // wing items, whose children flap
    ENG_FIELD(eng::ObjRef, Loading_Panel_New);

    void onEnable() override;
    void update() override;
    // A tap on the donut root: a sprinkle shower in sprinkle mode.
    void onPointerDown() override;

    ENG_OP(Grid_btn)(int n);
    ENG_OP(Cream_Btn_Next)();
    ENG_OP(After_Face_Btn_Function)();
    ENG_OP(No_Face_Btn_Function)();
    ENG_OP(Particle_Select_F)(int n);
    ENG_OP(Active_Candy_F)(int n);
    ENG_OP(RemoveLastItem)();
    // The next button comes in (with the side stars the first time).
    ENG_OP(Next_Btn_Active)();

    // A press on the donut body in candy mode (from `Donut_Candy_Active`).
    void placeCandy();
    // Both topping modes end: no tap target for sprinkles, no candy presses.
    void leaveToppingModes(eng::Vec3 boxSize);
    // The decoration is over (its finish): no topping mode, no pending or running bring-in of
    // the next button, and no candy left following the finger.
    void finishDecoration();

private:
    void removeTopping(const eng::ObjRef& topping);
    void playClick();
    void updateReleasedCandy();
    bool started_ = false;   // the scene start ran
    bool finished_ = false;  // the finish has ended the decoration
};

// On each face-item grid panel: its buttons put one of the grid's items on the donut.
class Grid_Item_Active_Script : public eng::Behaviour {
    ENG_BEHAVIOUR(Grid_Item_Active_Script)
public:
    ENG_FIELD(std::vector<eng::ObjRef>, Array_Item_Active);  // the items on the donut, one per button
    ENG_FIELD(std::vector<eng::ObjRef>, Array_Tick);         // the buttons' ticks
    ENG_FIELD(eng::ObjRef, Grid_Last_Object);                // the item shown last
    ENG_FIELD(eng::ObjRef, Active_Item_Dull);                // shown from the first pick on
    ENG_FIELD(bool, press_bool) = true;                      // the first pick is still to count
    ENG_FIELD(int, active_item) = 0;                         // 1-based item shown; 0 = none yet
    // Grids whose first pick counted since the face-item next button last showed.
    ENG_STATIC(int, count_next_btn) = 0;

    ENG_OP(Active_Item_Function)(int btn);

    // The sprite name a pick records: the item's own, or for wings its first child's.
    std::string pickedSprite(bool wings) const;
};

// On the donut body: a press places a candy.
class Donut_Candy_Active : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Candy_Active)
public:
    void onPointerDown() override;
};

// On the donut body: a candy that leaves the donut is no longer over it.
class Collider_Detect_Donut_Making_7 : public eng::Behaviour {
    ENG_BEHAVIOUR(Collider_Detect_Donut_Making_7)
public:
    void onTriggerExit2D(eng::GameObject& other) override;
};

// A UI element that stays over a world object (the tap-to-eat caption over its place above the
// donut, which the finish and the first bite move).
class Donut_Caption_Follow : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Caption_Follow)
public:
    ENG_FIELD(eng::ObjRef, Target);

    void update() override;
};

}  // namespace game
