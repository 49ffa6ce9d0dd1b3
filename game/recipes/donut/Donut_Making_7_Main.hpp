// The donut decoration scene's controller and the behaviours on its donut, for now with what the
// scene's finish button works on: the controller's objects, the candy placing on the donut body
// and the tap-to-eat on the donut root, which the finish removes. The decorating and the eating
// themselves come with the scene.
#pragma once

#include <vector>

#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "state/Instance.hpp"

namespace game {

class Donut_Making_7_Main : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Making_7_Main)
public:
    // The scene's controller: registered when its object becomes active unless a live one is.
    GAME_INSTANCE(Donut_Making_7_Main, _inst);

    ENG_FIELD(eng::ObjRef, Next_Btn);
    ENG_FIELD(eng::ObjRef, Donut_Main);         // the donut body, with a polygon collider for candies
    ENG_FIELD(eng::ObjRef, Donut_Making_Main);  // the donut root "7_Donut_Making", with a box collider
    ENG_FIELD(eng::ObjRef, Main_btn);           // side menu of the face items
    ENG_FIELD(eng::ObjRef, Dell_Btn);
    ENG_FIELD(eng::ObjRef, Tab_To_Eat_Text);
    ENG_FIELD(eng::ObjRef, Hand_Scroll_Bar);
    ENG_FIELD(eng::ObjRef, Main_Btn_Sprinkle_Candy);   // side menu of the toppings
    ENG_FIELD(std::vector<eng::ObjRef>, Grid_Array);   // grid panels, index = grid number - 1
    ENG_FIELD(std::vector<eng::ObjRef>, Array_Wings);  // wing items, whose children flap

    void onEnable() override { claimInstance(); }
};

// On the donut body: a press places a candy.
class Donut_Candy_Active : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Candy_Active)
};

// On the donut root: a tap takes a bite while eating is allowed.
class Donut_Tab_To_Eat : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Tab_To_Eat)
};

}  // namespace game
