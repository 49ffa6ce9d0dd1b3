// "Machine_Selection_Shake": two milkshake mixers side by side; the one tapped makes the shake.
#include "scenes/catalogue.hpp"
#include "scenes/kit.hpp"
#include "scenes/layout.hpp"
#include "scenes/menu_parts.hpp"
#include "state/menus.hpp"

namespace game::scenes {

GAME_SCENE_LAYOUT("Machine_Selection_Shake", buildMachineSelection) {
    menu::Stage s = menu::stage(w, "mode_select_bg");
    eng::GameObject& c = s.canvas;
    eng::GameObject& voice = menu::feedback(w).gameObject();
    eng::GameObject& director = layout::object(w, {.name = "Machine_Selection_Shake"});
    director.addComponent<Machine_Selection_Shake>();

    layout::text(w, {.name = "Machine_Title", .parent = &c, .position = {0, 300}, .size = {900, 80}},
                 "Pick a milkshake mixer!", 54)
        .color = {1, 1, 1, 1};
    const struct {
        const char* name;
        const char* sprite;
        float x;
        const char* label;
    } machines[] = {{"Machine_1", "shake_machine_1", -260, "Strawberry"},
                    {"Machine_2", "shake_machine_2", 260, "Vanilla Berry"}};
    // The banner may still be up (the main menu's milkshake button comes from the mode selection's
    // menu): the mixers stand with their labels above its band.
    const kit::SafeArea safe = kit::safeAreaOn(w, *c.getComponent<eng::Canvas>());
    for (int i = 0; i < 2; ++i) {
        const auto& m = machines[i];
        const float y = safe.clearOfBanner({m.x, -10 - 255}, {340, 60}).y + 255;
        eng::Button& b = layout::button(
            w, {.name = m.name, .parent = &c, .position = {m.x, y}, .size = {300, 420}}, m.sprite);
        layout::text(w,
                     {.name = std::string(m.name) + "_Label",
                      .parent = &b.gameObject(),
                      .position = {0, -255},
                      .size = {340, 60}},
                     m.label, 40)
            .color = {1, 1, 1, 1};
        b.bind<&SoundManager_Own::Click_s>(&voice);
        b.bind<&Machine_Selection_Shake::Machine_Selection>(&director, i + 1);
    }
    menu::homeButton(w, c).bind<&SoundManager_Own::Click_s>(&voice);
}

}  // namespace game::scenes
