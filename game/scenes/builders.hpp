// The scene layouts built so far; every other catalogued scene is a placeholder for now.
#pragma once

#include "engine/world.hpp"

namespace game::scenes {

// "SplashScene": the logo animation, plus the objects that live for the whole run.
void buildSplash(eng::World& w);
// "0_0_Main_Scene": the main menu (a title, a play button and its loading panel for now).
void buildMainMenu(eng::World& w);
// "0_0_0_LoadingScene": the short numbered-scene loader with its bar and percentage.
void buildLoadingScene(eng::World& w);

}  // namespace game::scenes
