// The star popup.
#include "scenes/star_popup.hpp"

#include "audio/sound_manager_own.hpp"
#include "engine/audio.hpp"
#include "modes/star_controller.hpp"
#include "recipes/donut/next_btn_donut_making.hpp"
#include "scenes/layout.hpp"

namespace game::scenes {

// Builds the popup closed: the root, the spoken lines, the lit stars and the particles each start
// inactive, so opening it means switching on the root and then the pieces that were earned. The
// lists of Star_Controller are filled here in star order, and the returned pointers refer to
// objects that belong to the world.
StarPopup starPopup(eng::World& w, const StarWords& words, eng::Operation nextOperation,
                    eng::GameObject* panel, eng::GameObject* feedback) {
    eng::GameObject& canvas = layout::canvas(w, "Star_Canvas", 20);
    eng::GameObject& root = layout::uiElement(
        w, {.name = "Star_Pop_Up", .parent = &canvas, .size = {1280, 720}, .active = false});
    // The dim behind the card takes every press the card does not: nothing under the popup is
    // pressed while it is open.
    layout::image(w, {.name = "Star_Pop_Up_Dim", .parent = &root, .size = {1800, 1000}}, "dim_backdrop",
                  {1, 1, 1, 0.7f})
        .gameObject()
        .addComponent<eng::Button>();
    layout::image(w, {.name = "Star_Pop_Up_Panel", .parent = &root, .size = {680, 460}}, "panel_popup");
    auto& stars = root.addComponent<Star_Controller>();
    // Index i stands for i + 1 stars: Star_Words[0] pairs words.text[0] with words.clip[0], the
    // one-star line. All three lines share one position, so two shown together would overlap.
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        eng::Text& line = layout::text(w,
                                       {.name = "Star_Pop_Up_Text_" + std::to_string(i + 1),
                                        .parent = &root,
                                        .position = {0, -60},
                                        .size = {600, 70},
                                        .active = false},
                                       words.text[at], 44);
        line.gameObject().addComponent<eng::AudioSource>(words.clip[at]);
        stars.Star_Words.push_back(&line.gameObject());
    }
    // Left, middle, right: the middle slot sits 30 units higher than its neighbours and is larger,
    // 170 against 140.
    const eng::Vec2 places[] = {{-170, 70}, {0, 100}, {170, 70}};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const float size = i == 1 ? 170 : 140;
        eng::GameObject& slot =
            layout::image(
                w, {.name = "Star_Slot_" + n, .parent = &root, .position = places[i], .size = {size, size}},
                "star_empty")
                .gameObject();
        eng::GameObject& lit =
            layout::image(w, {.name = "Star_" + n, .parent = &slot, .size = {size, size}, .active = false},
                          "star_full")
                .gameObject();
        // No parent is set, so the particles lie outside the root and are placed in world units:
        // dividing by 100 turns the first slot's {-170, 70} into {-1.7, 0.7}.
        auto& sparkle = layout::particles(w,
                                          {.name = "Star_Particle_" + n,
                                           .position = {places[i].x / 100.0f, places[i].y / 100.0f, 0},
                                           .active = false},
                                          eng::ParticleStyle::Stars);
        sparkle.playOnAwake = true;
        // Star[i] and StarParticle[i] must belong to the same slot, so both lists grow in one
        // pass.
        stars.Star.push_back(&lit);
        stars.StarParticle.push_back(&sparkle.gameObject());
    }
    eng::GameObject& place =
        layout::uiElement(w, {.name = "Next_Btn_Place", .parent = &root, .position = {0, -160}});
    // Waits 900 units right of its place: its left edge, at 835, is beyond the root's half width
    // of 640.
    eng::Button& next = layout::button(
        w, {.name = "Next_Scene_Btn", .parent = &place, .position = {900, 0}, .size = {130, 130}},
        "btn_next");
    auto& nav = next.gameObject().addComponent<Next_Btn_Donut_Making>();
    nav.Panel = panel;
    // Without a feedback object no click is bound, but the button still runs its operation.
    if (feedback) next.bind<&SoundManager_Own::Click_s>(feedback);
    // The target is the button's own object, because Next_Btn_Donut_Making was added there;
    // nextOperation has to be one of that component's operations.
    next.bind(&next.gameObject(), nextOperation);
    stars.Next_Scene_Btn = &next.gameObject();
    stars.Celebration_s = &layout::object(w, {.name = "Celebration_s", .parent = &root})
                               .addComponent<eng::AudioSource>("celebration_1")
                               .gameObject();
    return {&root, &next.gameObject()};
}

}  // namespace game::scenes
