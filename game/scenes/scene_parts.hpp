// Pieces every kind of scene is built from: the feedback voice and the contents of an in-scene
// loading panel. The menus, the kitchens and the decoration table each add their own around them.
#pragma once

#include <string>

#include "audio/SoundManager_Own.hpp"
#include "engine/world.hpp"
#include "state/Loaders.hpp"

namespace game::scenes {

// The scene's feedback voice, "SoundManager_Own", with the game's click, particle and
// celebration clips; callers hang the scene's own bursts under its object.
SoundManager_Own& feedbackVoice(eng::World& w);

// Fills an in-scene loading panel: its picture, the tap prompt, the bar with its percentage and the
// handler that loads `target` by name once the child taps (the panel itself is the tap target).
LoadingHandeler& fillLoadingPanel(eng::World& w, eng::GameObject& panel, const std::string& target);

}  // namespace game::scenes
