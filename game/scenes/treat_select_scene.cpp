// "01_Selection_Donut_Glaze_Donut": the question drops in from the top, the two plates of treats
// slide in from the sides and the spoon and fork pop up between them. A plate is the button.
#include "scenes/catalogue.hpp"
#include "scenes/kit.hpp"
#include "scenes/layout.hpp"
#include "scenes/menu_parts.hpp"
#include "state/menus.hpp"

namespace game::scenes {

namespace {

// A picture placed in world-sized steps (the pieces' group has 100 canvas units per step).
eng::GameObject& picture(eng::World& w, eng::GameObject& group, const char* name, const char* sprite,
                         eng::Vec2 from, eng::Vec2 size) {
    // `from` is the starting place, not the resting one. The resting places are in
    // `Selection_Donut_Glaze_Donut::start`, which moves the pieces there.
    eng::Image& img =
        layout::image(w, {.name = name, .parent = &group, .position = from, .size = size}, sprite);
    // The pictures are decoration, so they must not catch taps meant for a plate they overlap.
    img.raycastTarget = false;
    return img.gameObject();
}

// The label is a child of the button, so it travels with the plate as it slides in.
eng::Button& plate(eng::World& w, eng::GameObject& group, const char* name, const char* sprite,
                   eng::Vec2 from, const char* label) {
    eng::Button& b =
        layout::button(w, {.name = name, .parent = &group, .position = from, .size = {4.3f, 3.22f}}, sprite);
    eng::Text& t = layout::text(w,
                                {.name = std::string(name) + "_Label",
                                 .parent = &b.gameObject(),
                                 .position = {0, 1.45f},
                                 .size = {3.6f, 0.7f}},
                                label, 50);
    t.color = {1, 1, 1, 1};
    return b;
}

}  // namespace

GAME_SCENE_LAYOUT("01_Selection_Donut_Glaze_Donut", buildTreatSelection) {
    menu::Stage s = menu::stage(w, "mode_select_bg");
    // The plates end clear of the banner's band: where the screen leaves too little room under the
    // question (16:9 and wider), the pieces are drawn a little smaller and higher.
    const kit::SafeArea safe = kit::safeAreaOn(w, *s.canvas.getComponent<eng::Canvas>());
    const float bannerTop = safe.banner.y + safe.banner.h - safe.screen.h / 2;
    constexpr float kPlateBottom = -1.04f - 3.22f / 2;  // in steps of the pieces, once slid in
    float piecesY = -30, unit = menu::kUnitsPerWorld;
    if (piecesY + kPlateBottom * unit < bannerTop + 5) {
        unit = 0.9f * menu::kUnitsPerWorld;
        piecesY = bannerTop + 5 - kPlateBottom * unit;
    }
    eng::GameObject& pieces = menu::group(w, "Selection_Pieces", s.canvas, {0, piecesY}, unit);
    eng::GameObject& voice = menu::feedback(w).gameObject();

    eng::GameObject& question = picture(w, pieces, "Select_Text", "title_banner", {0, 7}, {5.1f, 1.7f});
    layout::text(
        w, {.name = "Select_Text_Words", .parent = &question, .position = {0, 0.1f}, .size = {4.4f, 0.7f}},
        "Which treat shall we make?", 30)
        .color = {1, 1, 1, 1};
    eng::Button& donut = plate(w, pieces, "Donut_All_Items", "treat_donut_group", {-10, -1.04f}, "Donut");
    eng::Button& glaze =
        plate(w, pieces, "Glaze_Donut_All_Items", "treat_glaze_group", {10, -1.0f}, "Glazed Donut");
    eng::GameObject& spoon = picture(w, pieces, "Spoon", "spoon", {-0.09f, -7}, {0.62f, 2.0f});
    eng::GameObject& fork = picture(w, pieces, "Fork", "fork", {0.65f, -7.5f}, {0.62f, 2.0f});

    menu::homeButton(w, s.canvas).bind<&SoundManager_Own::Click_s>(&voice);

    eng::GameObject& director = layout::object(w, {.name = "Selection_Donut_Glaze_Donut"});
    auto& selection = director.addComponent<Selection_Donut_Glaze_Donut>();
    selection.Select_Text = &question;
    selection.Donut_All_Items = &donut.gameObject();
    selection.Glaze_Donut_All_Items = &glaze.gameObject();
    selection.Spoon = &spoon;
    selection.Fork = &fork;
    for (auto [button, operation] :
         {std::pair{&donut, eng::operation<&Selection_Donut_Glaze_Donut::Donut_Btn>},
          std::pair{&glaze, eng::operation<&Selection_Donut_Glaze_Donut::Glaze_Donut_Btn>}}) {
        button->bind<&SoundManager_Own::Click_s>(&voice);
        button->bind(&director, operation);
    }
}

}  // namespace game::scenes
