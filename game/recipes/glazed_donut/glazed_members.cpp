/*
 * Keeps the shaped dough on a horizontal line, supplies the mixing scene's tilt watcher with its
 * table of pours, and registers the glazed donut's draggable items.
 */
#include "recipes/glazed_donut/glazed_members.hpp"

#include "state/game_manager.hpp"

namespace game {

void Drag_Generic_Glaze_Donut_3_For_first_Sahpe::afterMoveEvent() {
    // The press position was left by the last returning press (the mould), which keeps the dough
    // on its line.
    const eng::Vec3 p = gameObject().position();
    gameObject().setPosition({p.x, GameManager::Instance().is_old_position.y, 0});
    // Clamping comes last so that the limits apply to the corrected position: a drag to (2, 5)
    // with a stored y of -1 becomes (2, -1, 0) and is then clamped.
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

// The returned span only views the table, which is static and so outlives every watcher.
std::span<const Pour<Glaze_Donut_Making_1_Main>> Till_Script_Glaze_Donut_Making::pours() const {
    return kGlazedPours;
}

ENG_REGISTER_BEHAVIOUR(Drag_Item_Glaze_Donut_Making_1);
ENG_REGISTER_BEHAVIOUR(Drag_Generic_Rolling_Pin_Glaze_Donut);
ENG_REGISTER_BEHAVIOUR(Drag_Generic_Glaze_Donut_3_For_first_Sahpe);
ENG_REGISTER_BEHAVIOUR(Drag_Generic_Glaze_Donut_3_For_Shape_Making);
ENG_REGISTER_BEHAVIOUR(Drag_Glaze_Donut_3_Shape);
ENG_REGISTER_BEHAVIOUR(Drag_Glaze_Donut_4);
ENG_REGISTER_BEHAVIOUR(Till_Script_Glaze_Donut_Making);

}  // namespace game
