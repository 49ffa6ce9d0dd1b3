#include "recipes/glazed_donut/GlazedMembers.hpp"

#include "recipes/glazed_donut/Glaze_Donut_Making_1_Main.hpp"
#include "state/GameManager.hpp"

namespace game {

ENG_REGISTER_TYPE(Drag_Item_Glaze_Donut_Making_1);
ENG_REGISTER_TYPE(Drag_Generic_Rolling_Pin_Glaze_Donut);

void Drag_Generic_Glaze_Donut_3_For_first_Sahpe::afterMoveEvent() {
    // The press position was left by the last returning press (the mould), which keeps the dough
    // on its line.
    const eng::Vec3 p = gameObject().position();
    gameObject().setPosition({p.x, GameManager::Instance().is_old_position.y, 0});
    clamp();
}
ENG_REGISTER_TYPE(Drag_Generic_Glaze_Donut_3_For_first_Sahpe);

ENG_REGISTER_TYPE(Drag_Generic_Glaze_Donut_3_For_Shape_Making);
ENG_REGISTER_TYPE(Drag_Glaze_Donut_3_Shape);
ENG_REGISTER_TYPE(Drag_Glaze_Donut_4);

// --- tilt watcher ----------------------------------------------------------------------------------

namespace {
using Glazed = Glaze_Donut_Making_1_Main;
const Pour<Glazed> kGlazedPours[] = {
    {"milk_pack", 80, &Glazed::Milk_Fill},
    {"Flour_Spoon_Coll", 15, &Glazed::Flour_Fill},
    {"Sugar_coll", 80, &Glazed::Sugar_Fill},
    {"Baking_Soda_coll", 20, &Glazed::Baking_Soda_Fill},
};
}  // namespace

bool Till_Script_Glaze_Donut_Making::tillCheck() const { return Glazed::_inst && Glazed::_inst->till_check; }
bool Till_Script_Glaze_Donut_Making::pourIfTipped(std::string_view itemName, float rotation) {
    return pourFrom<Glazed>(Glazed::_inst, kGlazedPours, itemName, rotation);
}
ENG_REGISTER_TYPE(Till_Script_Glaze_Donut_Making);

}  // namespace game
