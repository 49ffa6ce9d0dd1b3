// The game's scenes in build order. Build index 0 is the first scene a launch starts.
#pragma once

#include "engine/world.hpp"

namespace game {

void registerScenes(eng::World& world);

}  // namespace game
