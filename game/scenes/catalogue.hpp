// The game's scenes, all in one table (catalogue.cpp): their build order, their numbers in the
// loading scene's table, and the layouts built so far.
//
// Adding a scene is one row in that table; until its layout is written it opens as a placeholder.
// Its layout is a file of its own in this folder that names the scene it builds:
//
//   GAME_SCENE_LAYOUT("2_Donut_Making", buildDonutMixing) {
//       layout::mainCamera(w);
//       ...
//   }
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/world.hpp"

namespace game {

// Adds every catalogued scene to the world's scenes, in build order (build index 0 is the
// first scene a launch starts).
void registerScenes(eng::World& world);

// The scene with that number in the loading scene's table, or "" when no scene has it.
std::string numberedScene(int number);

// One row of the table.
struct SceneEntry {
    const char* name;
    int number = -1;  // its number in the loading scene's table; -1 = reached by name only
};
// The whole table, in build order.
std::span<const SceneEntry> sceneTable();

namespace scenes {
using Layout = void (*)(eng::World&);
// Records the layout of a catalogued scene (through GAME_SCENE_LAYOUT, at start-up).
bool addLayout(std::string_view scene, Layout layout);
// True when the scene's layout is written (false: it opens as a placeholder).
bool hasLayout(std::string_view scene);
}  // namespace scenes

}  // namespace game

// Defines the layout of the named scene; the body builds it into `w`.
// NOLINTBEGIN(bugprone-macro-parentheses): `Builder` is a declarator here
#define GAME_SCENE_LAYOUT(SceneName, Builder)                 \
    static void Builder(eng::World& w);                       \
    [[maybe_unused]] static const bool Builder##_isLaidOut_ = \
        ::game::scenes::addLayout(SceneName, &Builder);       \
    static void Builder(eng::World& w)
// NOLINTEND(bugprone-macro-parentheses)
