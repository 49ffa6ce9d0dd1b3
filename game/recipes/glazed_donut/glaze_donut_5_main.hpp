// The glazing scene's controller and the candy placing on its donut, for now with what the scene's
// finish button works on and the placed toppings the judge's marks and the recipe book read. The
// glazing and the placing of toppings themselves come with the scene.
#pragma once

#include <vector>

#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "state/instance.hpp"

namespace game {

class Glaze_Donut_5_Main : public eng::Behaviour {
    ENG_BEHAVIOUR(Glaze_Donut_5_Main)
public:
    // The scene's controller: registered when its object becomes active unless a live one is.
    GAME_INSTANCE(Glaze_Donut_5_Main, _inst);

    ENG_FIELD(eng::ObjRef, Next_Btn);
    ENG_FIELD(eng::ObjRef, Donut_Main);               // the donut "Donut_Main", with a polygon collider
    ENG_FIELD(eng::ObjRef, Glaze_Donut_Making_Main);  // the donut root "5_Glaze_Donut", with a box collider
    ENG_FIELD(eng::ObjRef, Main_btn);                 // the category menu
    ENG_FIELD(eng::ObjRef, Grid_Sprinkle);
    ENG_FIELD(eng::ObjRef, Grid_Candy);
    ENG_FIELD(eng::ObjRef, Grid_Cream);
    ENG_FIELD(eng::ObjRef, Dell_Btn);
    ENG_FIELD(eng::ObjRef, Tab_To_Eat_Text);
    ENG_FIELD(eng::ObjRef, Hand_Scroll_Bar);
    // The placed toppings: a candy is a copy of its template with the candy's sprite; a sprinkle
    // shower is a copy without a sprite of its own, named after its template with "(Clone)".
    ENG_FIELD(std::vector<eng::ObjRef>, Candy_List);          // candies, oldest first
    ENG_FIELD(std::vector<eng::ObjRef>, Particle_List);       // sprinkle showers, oldest first
    ENG_FIELD(std::vector<eng::ObjRef>, Book_checking_List);  // every topping, in placing order
    ENG_FIELD(eng::ObjRef, Last_Topping);                     // the newest; empty once it is gone

    void onEnable() override { claimInstance(); }
};

// On the donut: a press places a candy.
class Glaze_Donut_5_Candy_Active : public eng::Behaviour {
    ENG_BEHAVIOUR(Glaze_Donut_5_Candy_Active)
};

}  // namespace game
