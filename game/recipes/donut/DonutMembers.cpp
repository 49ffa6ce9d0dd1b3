#include "recipes/donut/DonutMembers.hpp"

#include "recipes/donut/Donut_Making_2_Main.hpp"
#include "recipes/donut/Donut_MaskDetect.hpp"

namespace game {

void Drag_Donut_6::afterPressEvent() { Donut_MaskDetect::check_is_Scrapper = true; }
void Drag_Donut_6::afterReleaseEvent() { Donut_MaskDetect::check_is_Scrapper = false; }

// --- tilt watcher ----------------------------------------------------------------------------------

namespace {
using Donut = Donut_Making_2_Main;
const Pour<Donut> kDonutPours[] = {
    {"milk_pack", 30, &Donut::Milk_Fill},           {"Flour_Spoon_Coll", 15, &Donut::Flour_Fill},
    {"Sugar_coll", 30, &Donut::Sugar_Fill},         {"Baking_Soda_coll", 10, &Donut::Baking_Soda_Fill},
    {"Flour_Box_Coll", 15, &Donut::Flour_Box_Fill}, {"Peanut_Bottle_Coll", 15, &Donut::Peanut_Bottle_Fill},
};
}  // namespace

bool Till_Script_Donut_Making::tillCheck() const { return Donut::_inst && Donut::_inst->till_check; }
bool Till_Script_Donut_Making::pourIfTipped(std::string_view itemName, float rotation) {
    return pourFrom<Donut>(Donut::_inst, kDonutPours, itemName, rotation);
}

}  // namespace game
