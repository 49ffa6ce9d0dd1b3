/*
 * Registers the glazing scene's controller and its candy placer as behaviours.
 */
#include "recipes/glazed_donut/glaze_donut_5_main.hpp"

#include "engine/registry.hpp"

namespace game {

ENG_REGISTER_BEHAVIOUR(Glaze_Donut_5_Main);
ENG_REGISTER_BEHAVIOUR(Glaze_Donut_5_Candy_Active);

}  // namespace game
