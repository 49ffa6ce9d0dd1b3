// "0_0_0_LoadingScene": a title, a bar that fills in about 3 s and its percentage.
#include "scenes/catalogue.hpp"
#include "scenes/layout.hpp"
#include "state/loaders.hpp"

namespace game::scenes {

GAME_SCENE_LAYOUT("0_0_0_LoadingScene", buildLoadingScene) {
    layout::mainCamera(w);
    eng::GameObject& c = layout::canvas(w);
    layout::backdropImage(w, {.name = "Background", .parent = &c, .size = {1280, 720}}, "loading_bg",
                          {0.99f, 0.88f, 0.92f, 1});
    layout::text(w, {.name = "LoadingTitle", .parent = &c, .position = {0, 120}, .size = {800, 80}},
                 "Loading...", 54);
    layout::image(w, {.name = "LoadingBarFrame", .parent = &c, .position = {0, -40}, .size = {720, 56}},
                  "loading_bar_frame");
    eng::Image& bar =
        layout::image(w, {.name = "LoadingBar", .parent = &c, .position = {0, -40}, .size = {700, 40}},
                      "loading_bar_fill", {1.0f, 0.45f, 0.65f, 1});
    bar.fillMethod = eng::FillMethod::Horizontal;
    bar.setFillAmount(0);
    eng::Text& percentage = layout::text(
        w, {.name = "PercentageText", .parent = &c, .position = {0, -120}, .size = {300, 60}}, "0", 40);

    auto& loader = layout::object(w, {.name = "LoadingScene"}).addComponent<LoadingScene>();
    loader.LoadingBar = &bar.gameObject();
    loader.percentageText = &percentage.gameObject();
}

}  // namespace game::scenes
