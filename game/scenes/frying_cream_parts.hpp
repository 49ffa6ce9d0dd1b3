// Pieces the frying and cream scenes share: hint hands, the next button waiting off screen, the
// home button and the scene's feedback voice with its bursts.
#pragma once

#include <vector>

#include "audio/SoundManager_Own.hpp"
#include "recipes/donut/Next_Btn_Donut_Making.hpp"
#include "scenes/layout.hpp"
#include "scenes/scene_parts.hpp"

namespace game::scenes::parts {

// The scene's backdrop, 16:9 like the camera's view there. On taller screens the camera shows
// more height: a copy behind it, shifted down, carries the counter on, and the camera's own
// colour is the wall's.
inline void backdrop(eng::World& w, eng::GameObject& camera, const std::string& spriteName, eng::Color wall) {
    camera.getComponent<eng::Camera>()->background = wall;
    layout::sprite(w, {.name = "Background", .position = {0, 0, 5}}, spriteName, -10, {12.8f, 7.2f});
    layout::sprite(w, {.name = "Background_Counter", .position = {0, -1.2f, 5.1f}}, spriteName, -11,
                   {12.8f, 7.2f});
}

// A hint hand in the world (fingertip at the top middle of its picture) that glides through
// `path` again and again, pressing down a little at the first and last stop.
inline eng::GameObject& hintHand(eng::World& w, const std::string& name,
                                 std::vector<eng::Key<eng::Vec3>> path) {
    for (std::size_t i = 1; i < path.size(); ++i) path[i].ease = eng::Ease::InOutSine;
    const float length = path.back().time + 0.3f;
    eng::GameObject& hand =
        layout::sprite(w, {.name = name, .position = path.front().value}, "hint_hand", 90, {1.1f, 1.1f});
    const float arrive = path.back().time - 0.4f;
    hand.addComponent<eng::Animator>().addClip(
        {.name = "Hint",
         .length = length,
         .loop = true,
         .tracks = {{.position = std::move(path),
                     .scale = {{0, {1, 1, 1}},
                               {0.2f, {0.88f, 0.88f, 1}},
                               {0.4f, {1, 1, 1}},
                               {arrive, {1, 1, 1}},
                               {arrive + 0.2f, {0.88f, 0.88f, 1}},
                               {length, {1, 1, 1}}},
                     .alpha = {{0, 0}, {0.15f, 1}, {length - 0.15f, 1}, {length, 0}}}}});
    return hand;
}

// The next button: its holder sits in the bottom right corner, where every scene of the chain has
// its next button; the button itself waits off screen to the right until its scene slides it to
// local (0, 0).
inline eng::GameObject& nextButton(eng::World& w, eng::GameObject& canvas, eng::Operation operation,
                                   int loadingNumber) {
    eng::GameObject& holder = layout::uiElement(w, {.name = "Next_Btn_Holder",
                                                    .parent = &canvas,
                                                    .anchor = {1, 0},
                                                    .position = {-120, 120},
                                                    .size = {170, 170}});
    eng::Button& button = layout::button(
        w, {.name = "Next_Btn", .parent = &holder, .position = {420, 0}, .size = {170, 170}}, "btn_next");
    eng::GameObject& next = button.gameObject();
    next.addComponent<Next_Btn_Donut_Making>().Loading_Scene_No = loadingNumber;
    button.bind(&next, operation);
    return next;
}

// Home: back to the mode selection.
inline eng::GameObject& homeButton(eng::World& w, eng::GameObject& canvas) {
    eng::Button& button = layout::button(
        w,
        {.name = "Home_Btn", .parent = &canvas, .anchor = {0, 1}, .position = {85, -85}, .size = {120, 120}},
        "btn_home");
    button.gameObject().addComponent<Next_Btn_Donut_Making>();
    button.bind<&Next_Btn_Donut_Making::Home_Btn_Donut>(&button.gameObject());
    return button.gameObject();
}

// The scene's feedback voice, with the confetti from the top and the sprinkles over `sprinkleAt`.
inline SoundManager_Own& soundManager(eng::World& w, eng::Vec3 sprinkleAt = {0, 0, -3}) {
    SoundManager_Own& sounds = feedbackVoice(w);
    eng::GameObject& voice = sounds.gameObject();
    auto& confetti =
        layout::particles(w, {.name = "ConFetty_new_P", .parent = &voice, .position = {0, 3.9f, -3}},
                          eng::ParticleStyle::Confetti);
    confetti.burstCount = 90;
    confetti.speed = 4.5f;
    confetti.lifetime = 2.4f;
    confetti.gravity = -3.0f;
    sounds.ConFetty_new_P = &confetti.gameObject();
    auto& sprinkles =
        layout::particles(w, {.name = "sprinkle_new_P", .parent = &voice, .position = sprinkleAt},
                          eng::ParticleStyle::Sprinkles);
    sprinkles.burstCount = 60;
    sprinkles.speed = 3.5f;
    sprinkles.lifetime = 1.4f;
    sounds.sprinkle_new_P = &sprinkles.gameObject();
    return sounds;
}

}  // namespace game::scenes::parts
