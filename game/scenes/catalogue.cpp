#include "scenes/catalogue.hpp"

#include <string>

#include "scenes/builders.hpp"
#include "scenes/layout.hpp"
#include "state/Loaders.hpp"

namespace game {

void registerScenes(eng::World& world) {
    eng::Scenes& scenes = world.scenes();
    auto placeholder = [](std::string name) {
        return [name](eng::World& w) {
            eng::GameObject& c = layout::placeholder(w, name);
            // Until the scene is built a child can always get back to the menu.
            layout::button(w,
                           {.name = "HomeButton",
                            .parent = &c,
                            .anchor = {0, 1},
                            .position = {90, -90},
                            .size = {120, 120}},
                           "btn_home")
                .bind([&w] { w.scenes().load("0_0_Main_Scene"); });
        };
    };

    // Build order: the splash is the first scene of a launch (build index 0).
    scenes.add("SplashScene", scenes::buildSplash);
    scenes.add("0_0_Main_Scene", scenes::buildMainMenu);
    scenes.add("0_0_0_LoadingScene", scenes::buildLoadingScene);
    // Every scene of the loading scene's table, in table order (number 0 is the main menu).
    for (int number = 1;; ++number) {
        const std::string name = LoadingScene::sceneOf(number);
        if (name.empty()) break;
        scenes.add(name, placeholder(name));
    }
    scenes.add("1_Shake_Making", placeholder("1_Shake_Making"));
}

}  // namespace game
