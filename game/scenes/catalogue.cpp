#include "scenes/catalogue.hpp"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "scenes/layout.hpp"
#include "state/state_hooks.hpp"

namespace game {

using scenes::kScenes;

namespace {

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

// The loading scene reads its table through its hook (state/state_hooks.hpp).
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
