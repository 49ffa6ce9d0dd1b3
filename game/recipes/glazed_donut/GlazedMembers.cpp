#include "recipes/glazed_donut/GlazedMembers.hpp"

#include "recipes/glazed_donut/Glaze_Donut_Making_1_Main.hpp"
#include "state/GameManager.hpp"

namespace game {

void Drag_Generic_Glaze_Donut_3_For_first_Sahpe::afterMoveEvent() {
    // The press position was left by the last returning press (the mould), which keeps the dough
    // on its line.
    const eng::Vec3 p = gameObject().position();
    gameObject().setPosition({p.x, GameManager::Instance().is_old_position.y, 0});
    clamp();
}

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

}  // namespace game
