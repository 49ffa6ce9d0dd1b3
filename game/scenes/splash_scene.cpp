// "SplashScene": the logo pieces start off their final places (arrows off screen, bars hidden or
// flat, the face above the screen, the names flat) and the animation brings them in.
#include "interaction/fill_bars.hpp"
#include "promo/self_cross_promotion_handler.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/layout.hpp"
#include "state/splash.hpp"

namespace game::scenes {

namespace {

// An angular line: an image that fills fast once the animation switches it on.
void angularLine(eng::World& w, std::string name, eng::Vec3 at, std::string spriteName) {
    eng::GameObject& line = layout::object(w, {.name = std::move(name), .position = at});
    line.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{1.1f, 0.35f});  // world units
    auto& image = line.addComponent<eng::Image>(std::move(spriteName));
    image.fillMethod = eng::FillMethod::Horizontal;
    image.setFillAmount(0);
    image.setEnabled(false);
    line.addComponent<FillUpFast>().setEnabled(false);
}

}  // namespace

GAME_SCENE_LAYOUT("SplashScene", buildSplash) {
    layout::mainCamera(w);

    layout::sprite(w, {.name = "Background", .position = {0, 0, 5}}, "splash_bg", -10, {20, 10});

    layout::sprite(w, {.name = "Pink-Arrow", .position = {-7.0f, 0.01f, 0}}, "logo_pink_arrow", 3,
                   {1.2f, 1.2f});
    layout::sprite(w, {.name = "Blue-Arrow", .position = {7.0f, -0.016f, 0}}, "logo_blue_arrow", 3,
                   {1.2f, 1.2f});
    angularLine(w, "Pink-Angular-Line", {-1.2f, 0, 0}, "logo_pink_angular_line");
    angularLine(w, "Blue-Angular-Line", {1.2f, 0, 0}, "logo_blue_angular_line");
    layout::sprite(w, {.name = "Pink-Straight-Line", .position = {-0.35f, 0, 0}, .scale = {1, 0, 1}},
                   "logo_pink_straight_line", 2, {0.15f, 1.4f});
    layout::sprite(w, {.name = "Blue-Straight-Line", .position = {0.35f, 0, 0}, .scale = {1, 0, 1}},
                   "logo_blue_straight_line", 2, {0.15f, 1.4f});

    // The face waits above the screen and drops in.
    eng::GameObject& face =
        layout::object(w, {.name = "FacialParent", .position = {0, 6.5f, 0}, .active = false});
    layout::sprite(w, {.name = "Face", .parent = &face}, "logo_face", 4, {2.2f, 2.2f});
    layout::sprite(w, {.name = "Open-Eye", .parent = &face, .position = {0.35f, 0.25f, 0}}, "logo_open_eye",
                   5, {0.4f, 0.4f});

    eng::GameObject& names = layout::object(w, {.name = "NameParent", .position = {0, -2.6f, 0}});
    layout::sprite(w, {.name = "Kids", .parent = &names, .position = {-1.1f, 0, 0}, .scale = {1, 0, 1}},
                   "logo_kids", 4, {2.0f, 0.8f});
    layout::sprite(w, {.name = "vomly", .parent = &names, .position = {1.1f, 0, 0}, .scale = {1, 0, 1}},
                   "logo_vomly", 4, {2.0f, 0.8f});

    eng::GameObject& director = layout::object(w, {.name = "Splash"});
    director.addComponent<Splash_Scene>();
    director.addComponent<SplashAnimation>().FacialParent = &face;

    // Keeps the cross-promotion cache fresh while the logo plays; shows nothing.
    auto& promo =
        layout::object(w, {.name = "SplashLoadCrossPromotion"}).addComponent<SelfCrossPromotionHandler>();
    promo.SplashLoadCrossPromotion = true;
}

}  // namespace game::scenes
