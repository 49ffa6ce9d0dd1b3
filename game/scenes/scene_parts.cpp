/*
 * Builds two groups of objects into a world the caller passes in, and hands back the main
 * component of each so the caller can go on wiring it. One is a sound object whose clip names are
 * grouped by kind of feedback; the other is the set of children and the handler on a loading panel
 * that the caller has already made. The two functions share no state and can be called in either
 * order.
 */
#include "scenes/scene_parts.hpp"

#include "engine/ui.hpp"
#include "scenes/layout.hpp"

namespace game::scenes {

SoundManager_Own& feedbackVoice(eng::World& w) {
    eng::GameObject& voice = layout::object(w, {.name = "SoundManager_Own"});
    voice.addComponent<eng::AudioSource>();
    auto& sounds = voice.addComponent<SoundManager_Own>();
    sounds.clickSound = {"click_1", "click_2", "click_3", "click_4"};
    sounds.particleSounds = {"particle_1", "particle_2", "particle_3", "particle_4"};
    sounds.celebrationSounds = {"celebration_1", "celebration_2", "celebration_3",
                                "celebration_4", "celebration_5", "celebration_6"};
    return sounds;
}

LoadingHandeler& fillLoadingPanel(eng::World& w, eng::GameObject& panel, const std::string& target) {
    // The picture is kept by its object, because the handler is given objects rather than image
    // components.
    eng::GameObject& picture =
        layout::image(w,
                      {.name = "LoadingPicture", .parent = &panel, .position = {0, 90}, .size = {360, 240}},
                      "loading_donut_picture")
            .gameObject();
    // The prompt has the picture's position and starts inactive, so the two do not overlap at
    // first.
    eng::GameObject& prompt = layout::text(w,
                                           {.name = "TapToContinue",
                                            .parent = &panel,
                                            .position = {0, 90},
                                            .size = {700, 80},
                                            .active = false},
                                           "Tap to continue!", 48)
                                  .gameObject();
    layout::image(w, {.name = "SliderFrame", .parent = &panel, .position = {0, -120}, .size = {720, 56}},
                  "loading_bar_frame");
    // Same centre as the frame but 20 units narrower and 16 lower in height, which leaves the
    // frame's rim visible around the fill.
    eng::Image& slider =
        layout::image(w, {.name = "Slider", .parent = &panel, .position = {0, -120}, .size = {700, 40}},
                      "loading_bar_fill", {0.45f, 0.75f, 1.0f, 1});
    slider.fillMethod = eng::FillMethod::Horizontal;
    // Starts empty, to agree with the "0%" text below.
    slider.setFillAmount(0);
    eng::Text& sliderText = layout::text(
        w, {.name = "SliderText", .parent = &panel, .position = {0, -190}, .size = {300, 60}}, "0%", 36);

    auto& handler = panel.addComponent<LoadingHandeler>();
    // The mode and the name belong together: this mode selects the scene by the string set on the
    // next line.
    handler.sceneUnloking = SceneUnlocking::FromSceneString;
    handler.sceneName = target;
    handler.slider = &slider.gameObject();
    handler.sliderText = &sliderText.gameObject();
    handler.loadingImage = &picture;
    handler.tapToContinue = &prompt;
    // The tap is bound to the panel because the handler was added to that same object.
    panel.addComponent<eng::Button>().bind<&LoadingHandeler::Continue>(&panel);
    return handler;
}

}  // namespace game::scenes
