// The glazed-donut chain's step buttons, also on the glazing scene's finish. Every operation is a
// press handler bound in the scene.
#pragma once

#include <string>

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class Next_Btn_Glaze_Donut_Making : public eng::Behaviour {
    ENG_BEHAVIOUR(Next_Btn_Glaze_Donut_Making)
public:
    ENG_FIELD(std::string, Scene_Name);    // loaded directly (the judge scene from an Order finish)
    ENG_FIELD(int, Loading_Scene_No) = 0;  // a number of the loading scene's table

    ENG_OP(_Next_Btn)();
    // The glazing's finish: Order mode carries the donut to the judges; Free and Book mode turn
    // the scene into eating.
    ENG_OP(_Next_Btn_Dont_Destroy)();
    ENG_OP(Deactive_Scripts)();
    ENG_OP(Home_Btn_Glaze_Donut)();  // to the mode selection
};

}  // namespace game
