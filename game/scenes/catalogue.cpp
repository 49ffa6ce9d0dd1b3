#include "scenes/catalogue.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "scenes/layout.hpp"
#include "state/StateHooks.hpp"

namespace game {

namespace {

// Every scene of the game, in build order. The numbers of the loading scene's table run from 0
// without a gap, in the order they appear here.
constexpr std::array kScenes = {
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

std::map<std::string, scenes::Layout, std::less<>>& layouts() {
    static std::map<std::string, scenes::Layout, std::less<>> all;
    return all;
}

bool catalogued(std::string_view name) {
    for (const SceneEntry& e : kScenes)
        if (name == e.name) return true;
    return false;
}

// A scene whose layout is not written yet: a camera, its name, and a way back to the menu.
void placeholder(eng::World& w, const std::string& name) {
    eng::GameObject& c = layout::placeholder(w, name);
    layout::button(
        w, {.name = "HomeButton", .parent = &c, .anchor = {0, 1}, .position = {90, -90}, .size = {120, 120}},
        "btn_home")
        .bind([&w] { w.scenes().load("0_0_Main_Scene"); });
}

}  // namespace

bool scenes::addLayout(std::string_view scene, Layout layout) {
    // Both faults would silently leave a placeholder in the build: stop the start instead.
    if (!catalogued(scene) || !layouts().emplace(std::string(scene), layout).second) {
        std::fprintf(stderr,
                     "the layout of \"%.*s\" is for a scene that is not catalogued, or a second one\n",
                     static_cast<int>(scene.size()), scene.data());
        std::abort();
    }
    return true;
}

bool scenes::hasLayout(std::string_view scene) { return layouts().contains(scene); }

std::span<const SceneEntry> sceneTable() { return kScenes; }

std::string numberedScene(int number) {
    if (number < 0) return {};
    for (const SceneEntry& e : kScenes)
        if (e.number == number) return e.name;
    return {};
}

// The loading scene reads its table through its hook (state/StateHooks.hpp).
[[maybe_unused]] static const bool kNumberedSceneHook = (StateHooks::numberedScene = &numberedScene, true);

void registerScenes(eng::World& world) {
    for (const SceneEntry& e : kScenes) {
        const auto it = layouts().find(e.name);
        if (it != layouts().end())
            world.scenes().add(e.name, it->second);
        else
            world.scenes().add(e.name, [name = std::string(e.name)](eng::World& w) { placeholder(w, name); });
    }
}

}  // namespace game
