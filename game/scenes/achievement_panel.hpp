// The achievements of the whole run: the progress store, the reporter with its two notifications,
// the achievements button and the list panel. Made once, by the start-up scene.
#pragma once

#include "engine/world.hpp"

namespace game::scenes {

void achievementObjects(eng::World& w);

}  // namespace game::scenes
