/*
 * Ties the donut's items to the scenes' logic: holding the dragged tool sets the shared scraper
 * flag, and a table gives the tilt watcher one pour operation per item.
 */
#include "recipes/donut/DonutMembers.hpp"

#include "recipes/donut/Donut_MaskDetect.hpp"

namespace game {

void Drag_Donut_6::afterPressEvent() { Donut_MaskDetect::check_is_Scrapper = true; }
void Drag_Donut_6::afterReleaseEvent() { Donut_MaskDetect::check_is_Scrapper = false; }

// --- tilt watcher ----------------------------------------------------------------------------------

namespace {
using Donut = Donut_Making_2_Main;
// Member pointers carry no object, so one constant table serves whichever controller instance is
// live.
const Pour<Donut> kDonutPours[] = {
    {"milk_pack", 30, &Donut::Milk_Fill},           {"Flour_Spoon_Coll", 15, &Donut::Flour_Fill},
    {"Sugar_coll", 30, &Donut::Sugar_Fill},         {"Baking_Soda_coll", 10, &Donut::Baking_Soda_Fill},
    {"Flour_Box_Coll", 15, &Donut::Flour_Box_Fill}, {"Peanut_Bottle_Coll", 15, &Donut::Peanut_Bottle_Fill},
};
}  // namespace

std::span<const Pour<Donut_Making_2_Main>> Till_Script_Donut_Making::pours() const { return kDonutPours; }

}  // namespace game
