// "0_0_Main_Scene", for now: a title, the play button and the loading panel it opens, which
// loads the mode selection by name.
#include "audio/SoundManager_Own.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/layout.hpp"
#include "state/Loaders.hpp"

namespace game::scenes {

namespace {

// The in-scene loading panel: full screen, switched off until the play button opens it. The
// panel's own button (the whole panel) continues once the tap prompt shows.
eng::GameObject& loadingPanel(eng::World& w, eng::GameObject& c) {
    eng::Image& panelImage =
        layout::image(w, {.name = "LoadingPanel", .parent = &c, .size = {1280, 720}, .active = false},
                      "loading_panel_bg", {1.0f, 0.93f, 0.8f, 1});
    eng::GameObject& panel = panelImage.gameObject();
    eng::GameObject& picture =
        layout::image(w,
                      {.name = "LoadingPicture", .parent = &panel, .position = {0, 90}, .size = {360, 240}},
                      "loading_donut_picture")
            .gameObject();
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
    eng::Image& slider =
        layout::image(w, {.name = "Slider", .parent = &panel, .position = {0, -120}, .size = {700, 40}},
                      "loading_bar_fill", {0.45f, 0.75f, 1.0f, 1});
    slider.fillMethod = eng::FillMethod::Horizontal;
    slider.setFillAmount(0);
    eng::Text& sliderText = layout::text(
        w, {.name = "SliderText", .parent = &panel, .position = {0, -190}, .size = {300, 60}}, "0%", 36);

    auto& handler = panel.addComponent<LoadingHandeler>();
    handler.sceneUnloking = SceneUnlocking::FromSceneString;
    handler.sceneName = "0_Order_Mode_Simple_Mode";
    handler.slider = &slider.gameObject();
    handler.sliderText = &sliderText.gameObject();
    handler.loadingImage = &picture;
    handler.tapToContinue = &prompt;
    panel.addComponent<eng::Button>().bind(&panel, "LoadingHandeler", "Continue");
    return panel;
}

}  // namespace

GAME_SCENE_LAYOUT("0_0_Main_Scene", buildMainMenu) {
    eng::GameObject& c = layout::placeholder(w, "0_0_Main_Scene");
    eng::Button& play = layout::button(
        w, {.name = "PlayButton", .parent = &c, .position = {0, -200}, .size = {260, 120}}, "btn_play");
    layout::text(w, {.name = "PlayLabel", .parent = &play.gameObject(), .size = {260, 120}}, "Play", 44);
    // Made after the menu's buttons so that, once open, it covers them.
    eng::GameObject& panel = loadingPanel(w, c);
    // The menu's feedback voice: a click for every press.
    eng::GameObject& voice = layout::object(w, {.name = "SoundManager_Own"});
    voice.addComponent<eng::AudioSource>();
    auto& sounds = voice.addComponent<SoundManager_Own>();
    sounds.clickSound = {"click_1", "click_2", "click_3", "click_4"};
    sounds.particleSounds = {"particle_1", "particle_2", "particle_3", "particle_4"};
    sounds.celebrationSounds = {"celebration_1", "celebration_2", "celebration_3",
                                "celebration_4", "celebration_5", "celebration_6"};
    play.bind(&voice, "SoundManager_Own", "Click_s");
    play.bind([panel = panel.ref()] {
        if (eng::GameObject* p = panel.get()) p->setActive(true);
    });
}

}  // namespace game::scenes
