// The game's scenes, all in one table (below): their build order, their numbers in the loading
// scene's table, and the layouts built so far (catalogue.cpp).
//
// Adding a scene is one row in that table; until its layout is written it opens as a placeholder.
// Its layout is a file of its own in this folder that names the scene it builds:
//
//   GAME_SCENE_LAYOUT("2_Donut_Making", buildDonutMixing) {
//       const kit::Scene scene = kit::scene(w, {.sprite = "donut_mix_bg"});
//       ...
//   }
//
// (scenes/kit.hpp shows a whole one.)
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/world.hpp"

namespace game {

// One row of the table.
struct SceneEntry {
    const char* name;
    int number = -1;  // its number in the loading scene's table; -1 = reached by name only
};

namespace scenes {

// Every scene of the game, in build order. The numbers of the loading scene's table run from 0
// without a gap, in the order they appear here.
inline constexpr std::array kScenes = {
    SceneEntry{"SplashPopup"},  // first scene of a launch: the privacy screen
    SceneEntry{"SplashScene"},
    SceneEntry{"0_0_Main_Scene", 0},
    SceneEntry{"0_0_0_LoadingScene"},
    SceneEntry{"0_Order_Mode_Simple_Mode", 1},
    SceneEntry{"01_Selection_Donut_Glaze_Donut", 2},
    SceneEntry{"Book_Selection_Donut", 3},
    SceneEntry{"02_01_Order_Genr_Donut_Telephone", 4},
    SceneEntry{"Order_Generate_Glaze_Donut_Tele", 5},
    SceneEntry{"2_Donut_Making", 6},
    SceneEntry{"3_Donut_Making", 7},
    SceneEntry{"4_Donut_Making", 8},
    SceneEntry{"4_Donut_Making_1", 9},
    SceneEntry{"6_Donut_Making", 10},
    SceneEntry{"7_Donut_Making", 11},
    SceneEntry{"1_Glaze_Donut", 12},
    SceneEntry{"2_Glaze_Donut", 13},
    SceneEntry{"3_Glaze_Donut", 14},
    SceneEntry{"4_Glaze_Donut", 15},
    SceneEntry{"5_Glaze_Donut", 16},
    SceneEntry{"Decoration_Scene_QV", 17},
    SceneEntry{"Judge_Scene_Donut_Glaze_Donut", 18},
    SceneEntry{"Machine_Selection_Shake"},  // the milkshake mixers, from the main menu
    SceneEntry{"1_Shake_Making"},
};

constexpr bool numbersRunWithoutAGap() {
    int next = 0;
    for (const SceneEntry& e : kScenes)
        if (e.number >= 0 && e.number != next++) return false;
    return true;
}
static_assert(numbersRunWithoutAGap(), "the loading scene's numbers run 0, 1, 2, ... in table order");

namespace detail {
// Not a constant: reaching it stops the compile of a lookup that found nothing.
inline int noSuchNumberedScene() { return -1; }
}  // namespace detail

}  // namespace scenes

// The number of a catalogued scene in the loading scene's table, worked out when the game is
// compiled: `sceneNumber("3_Donut_Making")` is 7, and a name that is not in the table, or a scene
// reached by name only, does not compile.
consteval int sceneNumber(std::string_view name) {
    for (const SceneEntry& e : scenes::kScenes)
        if (name == e.name) return e.number >= 0 ? e.number : scenes::detail::noSuchNumberedScene();
    return scenes::detail::noSuchNumberedScene();
}

// Adds every catalogued scene to the world's scenes, in build order (build index 0 is the
// first scene a launch starts).
void registerScenes(eng::World& world);

// The scene with that number in the loading scene's table, or "" when no scene has it.
std::string numberedScene(int number);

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
