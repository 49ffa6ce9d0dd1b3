// Pieces every donut kitchen scene is built from: the camera and backdrop, the feedback voice with
// its bursts, sound sources, hint hands, and the next and home buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "audio/SoundManager_Own.hpp"
#include "effects/ArrowEffects.hpp"
#include "recipes/donut/Next_Btn_Donut_Making.hpp"
#include "scenes/layout.hpp"
#include "scenes/scene_parts.hpp"

namespace game::scenes::kitchen {

// The camera shows 6.4 world units either side of the middle at every screen shape and at least
// 3.6 above and below (more on taller screens); the counter top is at y -2.1.

inline eng::GameObject& backdrop(eng::World& w, const std::string& sprite) {
    layout::mainCamera(w);
    // Tall enough for a 4:3 screen; a 16:9 one sees its middle.
    return layout::sprite(w, {.name = "Background", .position = {0, 0, 5}}, sprite, -10, {17.07f, 9.6f});
}

// The scene's feedback voice and the bursts the steps call for.
inline SoundManager_Own& feedback(eng::World& w) {
    SoundManager_Own& sounds = feedbackVoice(w);
    eng::GameObject& voice = sounds.gameObject();
    auto burst = [&](const char* name, eng::Vec3 at, eng::ParticleStyle style, float gravity) {
        auto& p = layout::particles(w, {.name = name, .parent = &voice, .position = at}, style);
        p.burstCount = 40;
        p.speed = 4;
        p.lifetime = 1.4f;
        p.gravity = gravity;
        return eng::CompRef<eng::ParticleSystem>(&p.gameObject());
    };
    sounds.shine_1_down_P = burst("shine_1_down", {0, 3.4f, -2}, eng::ParticleStyle::Sparkle, -5);
    sounds.shine_3_down_P = burst("shine_3_down", {0, 3.4f, -2}, eng::ParticleStyle::Confetti, -5);
    sounds.star_mid_P = burst("star_mid", {0, 0, -2}, eng::ParticleStyle::Stars, -1);
    return sounds;
}

// An audio source on an object of its own (voice-overs and loops), found by the clip's name.
inline eng::CompRef<eng::AudioSource> sound(eng::World& w, eng::GameObject& parent, const std::string& name,
                                            const std::string& clip, bool loop = false) {
    eng::GameObject& o = layout::object(w, {.name = name, .parent = &parent});
    o.addComponent<eng::AudioSource>(clip, loop);
    return eng::CompRef<eng::AudioSource>(&o);
}
inline eng::CompRef<eng::AudioSource> voiceOver(eng::World& w, eng::GameObject& parent,
                                                const std::string& clip) {
    return sound(w, parent, clip, clip);
}

// An animation controller with one clip that poses its object; `events` at set times.
inline eng::Animator& clip(eng::GameObject& o, const std::string& name, float length, bool loop,
                           std::function<void(eng::GameObject&, float)> pose,
                           std::vector<eng::Animator::Event> events = {}) {
    auto& a = o.addComponent<eng::Animator>();
    a.addClip(
        {.name = name, .length = length, .loop = loop, .events = std::move(events), .pose = std::move(pose)});
    return a;
}

// Sets the alpha of the object's sprite.
inline void alpha(eng::GameObject& o, float a) {
    if (auto* s = o.getComponent<eng::SpriteRenderer>()) s->color.a = a;
}

// A hint hand, fingertip at its top middle, bobbing towards what it points at.
inline eng::GameObject& hand(eng::World& w, const std::string& name, eng::Vec3 fingertip, bool shown,
                             eng::GameObject* parent = nullptr) {
    eng::GameObject& h = layout::sprite(
        w,
        {.name = name, .parent = parent, .position = {fingertip.x, fingertip.y - 0.55f, -1}, .active = shown},
        "hint_hand", 60, {1.1f, 1.1f});
    h.addComponent<DownArrowEffect>();
    return h;
}

inline eng::GameObject& canvas(eng::World& w) { return layout::canvas(w, "Canvas", 5); }

// The next button, waiting off-screen to the right inside its holder `Next_Btn` (the steps bring
// the holder to local (0, 0)); a press loads step `number` through the loading scene. The holder
// hangs from the screen's bottom-right corner, so the button arrives in that corner on narrower
// screens (4:3) too, whole.
inline eng::GameObject& nextButton(eng::World& w, eng::GameObject& c, int number) {
    eng::GameObject& holder = layout::uiElement(
        w, {.name = "Next_Btn", .parent = &c, .anchor = {1, 0}, .position = {500, 0}, .size = {1280, 720}});
    holder.getComponent<eng::RectTransform>()->pivot = {1, 0};
    eng::Button& b = layout::button(w,
                                    {.name = "Next_Btn_Donut_Making",
                                     .parent = &holder,
                                     .anchor = {1, 0},
                                     .position = {-120, 120},
                                     .size = {170, 170}},
                                    "btn_next");
    b.gameObject().addComponent<Next_Btn_Donut_Making>().Loading_Scene_No = number;
    b.bind<&Next_Btn_Donut_Making::_Next_Btn>(&b.gameObject());
    return holder;
}

// The home button at the top left: back to the mode selection, as in every donut scene.
inline void homeButton(eng::World& w, eng::GameObject& c) {
    eng::Button& b = layout::button(
        w, {.name = "Home_Btn", .parent = &c, .anchor = {0, 1}, .position = {85, -85}, .size = {120, 120}},
        "btn_home");
    b.gameObject().addComponent<Next_Btn_Donut_Making>();
    b.bind<&Next_Btn_Donut_Making::Home_Btn_Donut>(&b.gameObject());
}

}  // namespace game::scenes::kitchen
