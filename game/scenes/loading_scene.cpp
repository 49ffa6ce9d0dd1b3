// "0_0_0_LoadingScene": a spinning donut, a title, a bar that fills in about 3 s and its percentage.
#include <string>

#include "effects/picture_effects.hpp"
#include "effects/tween_effects.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/layout.hpp"
#include "state/loaders.hpp"

namespace game::scenes {

// Creates the pictures from back to front, since elements made later cover earlier ones, and ends
// with the behaviour that needs references to the bar and the percentage text.
GAME_SCENE_LAYOUT("0_0_0_LoadingScene", buildLoadingScene) {
    layout::mainCamera(w);
    eng::GameObject& c = layout::canvas(w);
    layout::backdropImage(w, {.name = "Background", .parent = &c, .size = {1280, 720}}, "loading_bg",
                          {0.99f, 0.88f, 0.92f, 1});
    // A soft halo turning slowly behind the donut, which spins from upright (z 0) while the bar
    // fills.
    eng::Image& halo =
        layout::image(w, {.name = "LoadingHalo", .parent = &c, .position = {0, 245}, .size = {260, 260}},
                      "sparkle", {1, 1, 1, 0.55f});
    // The halo is decoration, so it takes no presses.
    halo.raycastTarget = false;
    halo.gameObject().addComponent<Rotation>();
    eng::Image& donut =
        layout::image(w, {.name = "LoadingDonut", .parent = &c, .position = {0, 245}, .size = {170, 170}},
                      "donut_cream_1_icon");
    donut.raycastTarget = false;
    donut.gameObject().setLocalRotationZ(0);
    donut.gameObject().addComponent<LoopRotate>();
    eng::Text& title = layout::text(
        w, {.name = "LoadingTitle", .parent = &c, .position = {0, 120}, .size = {800, 80}}, "Loading...", 54);
    // The title bounces into shape.
    title.gameObject().setLocalScale({0.4f, 0.4f, 1});
    // Attached once the small scale is set, so the effect has 0.4 as its starting size and not
    // full size.
    title.gameObject().addComponent<SoapBubbleEffect>();
    layout::image(w, {.name = "LoadingBarFrame", .parent = &c, .position = {0, -40}, .size = {720, 56}},
                  "loading_bar_frame");
    // Shares the frame's centre and is made after it, so it lies on top. At 700 x 40 inside 720 x
    // 56 it leaves a rim of 10 units at the sides and 8 above and below.
    eng::Image& bar =
        layout::image(w, {.name = "LoadingBar", .parent = &c, .position = {0, -40}, .size = {700, 40}},
                      "loading_bar_fill", {1.0f, 0.45f, 0.65f, 1});
    bar.fillMethod = eng::FillMethod::Horizontal;
    // Starts empty, in step with the "0" of the percentage text below.
    bar.setFillAmount(0);
    eng::Text& percentage = layout::text(
        w, {.name = "PercentageText", .parent = &c, .position = {0, -120}, .size = {300, 60}}, "0", 40);

    // Three candies under the percentage light up in turn, a sparkle with the third.
    auto& dots =
        layout::uiElement(w, {.name = "LoadingDots", .parent = &c, .position = {0, -200}, .size = {300, 80}})
            .addComponent<TreeEffectForThree>();
    // Pointers to the effect's own fields, so that the loop can fill Go1 to Go3 by index; the
    // order of this array decides which candy each field gets.
    eng::ObjRef* candies[] = {&dots.Go1, &dots.Go2, &dots.Go3};
    for (int i = 0; i < 3; ++i) {
        // Index 0, 1 and 2 give x -90, 0 and 90 relative to the LoadingDots element. Candies 64
        // wide leave gaps of 26 units. Names and sprites count from 1, so Go1 holds LoadingDot_1
        // with candy_1.
        eng::Image& candy = layout::image(w,
                                          {.name = "LoadingDot_" + std::to_string(i + 1),
                                           .parent = &dots.gameObject(),
                                           .position = {-90.0f + 90.0f * static_cast<float>(i), 0},
                                           .size = {64, 64}},
                                          "candy_" + std::to_string(i + 1));
        candy.raycastTarget = false;
        *candies[i] = &candy.gameObject();
    }
    // Spans x 110 to 150 while the third candy ends at 122, so it overlaps that candy's upper
    // right corner.
    eng::Image& spark = layout::image(
        w,
        {.name = "LoadingDotSparkle", .parent = &dots.gameObject(), .position = {130, 26}, .size = {40, 40}},
        "sparkle");
    spark.raycastTarget = false;
    dots.Go4 = &spark.gameObject();

    // Sits on a root object of its own, outside the canvas, and is given game objects, not the
    // Image and Text components.
    auto& loader = layout::object(w, {.name = "LoadingScene"}).addComponent<LoadingScene>();
    loader.LoadingBar = &bar.gameObject();
    loader.percentageText = &percentage.gameObject();
}

}  // namespace game::scenes
