// "SplashPopup": the first scene of a launch. It creates the whole-run objects (the advertising
// facade with its no-connection popup, the background music, the shared sparkle effects) and
// shows the privacy screen: a policy panel on first launch, then a loading bar while the splash
// loads behind it.
#include "ads/ads_manager.hpp"
#include "ads/pop_up_handler.hpp"
#include "ads/splash_popup.hpp"
#include "audio/sound_halper.hpp"
#include "scenes/achievement_panel.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/layout.hpp"

namespace game::scenes {

namespace {

constexpr eng::Color kWhite{1, 1, 1, 1};

// The default dark plum is meant for text on the light cards; buttons and headers pass white
// instead. The colour is set after the text is made, so it replaces whatever layout::text gave it.
eng::Text& caption(eng::World& w, const layout::UiDef& def, std::string content, float size,
                   eng::Color color = {0.29f, 0.15f, 0.27f, 1}) {
    eng::Text& t = layout::text(w, def, std::move(content), size);
    t.color = color;
    return t;
}

// A pill button with its word laid on it.
eng::Button& wideButton(eng::World& w, const layout::UiDef& def, const char* sprite, std::string word) {
    eng::Button& b = layout::button(w, def, sprite);
    // The word is a child of the button with the same size, raised 4 units. Its name is derived
    // from the button's, so "RetryButton" gets "RetryButtonText" and button names need to differ
    // for the captions to differ too.
    caption(w, {.name = def.name + "Text", .parent = &b.gameObject(), .position = {0, 4}, .size = def.size},
            std::move(word), 40, kWhite);
    return b;
}

// The no-connection popup: kept with the facade, shown over any scene.
void noInternetPopup(eng::World& w) {
    // The order 4000 is far above the 10 of this scene's own canvas, which keeps the popup in
    // front.
    eng::GameObject& canvas = layout::canvas(w, "NoInternetCanvas", 4000);  // keeps itself when it wakes
    // Larger than the 1280 by 720 panels of the privacy screen, so the dimming reaches past their
    // edges. It starts inactive and stays out of sight until the popup is called for.
    eng::GameObject& panel = layout::uiElement(
        w, {.name = "NoInternetPanel", .parent = &canvas, .size = {1800, 1200}, .active = false});
    // An alpha of 0.78 darkens the scene below but lets it show through.
    panel.addComponent<eng::Image>().color = {0.18f, 0.09f, 0.2f, 0.78f};
    panel.addComponent<eng::Button>();  // swallows presses meant for the scene below
    layout::image(w, {.name = "NoInternetCard", .parent = &panel, .position = {0, -24}, .size = {860, 560}},
                  "panel_popup");
    // Kept as an object so that the title can be its child and move with it.
    eng::GameObject& header =
        layout::image(
            w, {.name = "NoInternetHeader", .parent = &panel, .position = {0, 238}, .size = {500, 124}},
            "panel_header")
            .gameObject();
    caption(w, {.name = "NoInternetTitle", .parent = &header, .position = {0, 8}, .size = {460, 72}}, "Oops!",
            44, kWhite);
    layout::image(w, {.name = "NoInternetPicture", .parent = &panel, .position = {0, 60}, .size = {300, 300}},
                  "no_internet");
    caption(w, {.name = "NoInternetText", .parent = &panel, .position = {0, -92}, .size = {760, 56}},
            "No Internet Connection", 44);
    caption(w, {.name = "NoInternetHint", .parent = &panel, .position = {0, -138}, .size = {760, 44}},
            "Please connect and try again", 32);
    // The script sits on the canvas and not on the panel: the panel starts inactive, while the
    // canvas that holds the script stays active and can show it.
    auto& popup = canvas.addComponent<NoInternetPopup>();
    popup.popup = &panel;
    // Retry is bound to the canvas, since that is the object carrying NoInternetPopup.
    wideButton(w, {.name = "RetryButton", .parent = &panel, .position = {0, -212}, .size = {250, 108}},
               "btn_wide_green", "Retry")
        .bind<&NoInternetPopup::Retry>(canvas.ref());
}

// The objects that live for the whole run. Made once: a return to this scene makes none again.
void wholeRunObjects(eng::World& w) {
    // This one test stands for everything made below: the popup, the music, the sound object and
    // the achievement objects. Anything else that must exist once per run belongs after it, and
    // anything the scene needs on every visit belongs outside this function.
    if (AdsManager::live()) return;
    layout::object(w, {.name = "AdsManager"}).addComponent<AdsManager>();
    noInternetPopup(w);

    eng::GameObject& music = layout::object(w, {.name = "BgSound"});
    auto& source = music.addComponent<eng::AudioSource>("bg_music_kitchen", true);
    source.playOnAwake = true;
    // Half volume keeps the music beneath the feedback sounds.
    source.volume = 0.5f;
    music.addComponent<BgSoundScript>();

    eng::GameObject& sound = layout::object(w, {.name = "SoundManager"});
    // Both bursts are children of the sound object, so they share its lifetime. The stars are kept
    // in a variable because the manager below needs a reference to them.
    auto& task = layout::particles(w, {.name = "TaskComplete", .parent = &sound}, eng::ParticleStyle::Stars);
    layout::particles(w, {.name = "MyPart", .parent = &sound}, eng::ParticleStyle::Confetti);
    // The reference is made from the burst's object and typed by the component wanted on it.
    sound.addComponent<SoundManager>()._TaskCompletePart =
        eng::CompRef<eng::ParticleSystem>(&task.gameObject());

    // Inside the guard like the rest, so a return to this scene does not build these a second
    // time.
    achievementObjects(w);
}

}  // namespace

// Lays out the camera, the whole-run objects, the backdrop and then two panels on one canvas, both
// inactive at first. The SplashPopup component is made between the panels, because the policy
// buttons bind to its object, and its fields are filled last, once both panels and the bar exist.
GAME_SCENE_LAYOUT("SplashPopup", buildSplashPopup) {
    layout::mainCamera(w);
    wholeRunObjects(w);
    // The depth of 5 and the order of -10 keep the picture behind the rest of the scene.
    layout::sprite(w, {.name = "Background", .position = {0, 0, 5}}, "splash_bg", -10, {20, 10});

    eng::GameObject& canvas = layout::canvas(w, "PrivacyCanvas", 10);

    // The policy panel, shown on a first launch only.
    eng::GameObject& policy = layout::uiElement(
        w, {.name = "PolicyPanel", .parent = &canvas, .size = {1280, 720}, .active = false});
    layout::image(w, {.name = "PolicyCard", .parent = &policy, .position = {0, -24}, .size = {900, 580}},
                  "panel_popup");
    // The header straddles the card's top edge: the card reaches up to -24 + 290 = 266, while the
    // header spans 252 ± 68, from 184 to 320.
    eng::GameObject& header =
        layout::image(w,
                      {.name = "PolicyHeader", .parent = &policy, .position = {0, 252}, .size = {560, 136}},
                      "panel_header")
            .gameObject();
    caption(w, {.name = "PolicyTitle", .parent = &header, .position = {0, 8}, .size = {520, 76}},
            "Privacy Policy", 46, kWhite);
    layout::image(w, {.name = "PolicyPicture", .parent = &policy, .position = {-240, 30}, .size = {240, 240}},
                  "privacy_picture");
    const char* lines[] = {"Welcome to Sprinkles!", "We care about your privacy.", "Please read our policy,",
                           "then tap Accept to play."};
    // Each row is 54 units below the last, at y = 110, 56, 2 and -52. The first is the greeting,
    // at size 40, and the others are at 32. The count of 4 must match the array above.
    for (int i = 0; i < 4; ++i)
        caption(w,
                {.name = "PolicyText" + std::to_string(i + 1),
                 .parent = &policy,
                 .position = {140, 110.0f - 54.0f * static_cast<float>(i)},
                 .size = {520, 50}},
                lines[i], i == 0 ? 40 : 32);

    // Made before the buttons, which need its reference, and outside the canvas, so hiding either
    // panel leaves the component running.
    eng::GameObject& director = layout::object(w, {.name = "SplashPopup"});
    auto& screen = director.addComponent<SplashPopup>();
    // The two buttons are 340 units apart and 300 wide, which leaves a gap of 40 between them.
    wideButton(w, {.name = "PrivacyLink", .parent = &policy, .position = {-170, -196}, .size = {300, 124}},
               "btn_wide_pink", "Read Policy")
        .bind<&SplashPopup::VisitWebsite>(director.ref());
    wideButton(w, {.name = "AcceptButton", .parent = &policy, .position = {170, -196}, .size = {300, 124}},
               "btn_wide_green", "Accept")
        .bind<&SplashPopup::Accept>(director.ref());

    // The loading panel, while the splash loads behind it.
    eng::GameObject& loading = layout::uiElement(
        w, {.name = "PrivacyLoadingPanel", .parent = &canvas, .size = {1280, 720}, .active = false});
    layout::image(
        w, {.name = "PrivacyLoadingPicture", .parent = &loading, .position = {0, 50}, .size = {540, 360}},
        "loading_donut_picture");
    caption(w, {.name = "PrivacyLoadingText", .parent = &loading, .position = {0, -180}, .size = {600, 60}},
            "Getting the kitchen ready...", 40);
    layout::image(
        w, {.name = "PrivacyLoadingBarFrame", .parent = &loading, .position = {0, -250}, .size = {720, 56}},
        "loading_bar_frame");
    // Drawn after its frame at the same position and slightly smaller, so the frame shows as a
    // border.
    eng::Image& bar = layout::image(
        w, {.name = "PrivacyLoadingBar", .parent = &loading, .position = {0, -250}, .size = {700, 40}},
        "loading_bar_fill", {1.0f, 0.5f, 0.72f, 1});
    bar.fillMethod = eng::FillMethod::Horizontal;
    // Empty at the start; SplashPopup receives the bar below.
    bar.setFillAmount(0);

    screen.policyPanel = &policy;
    screen.loadingPanel = &loading;
    screen.loadingBar = eng::CompRef<eng::Image>(&bar.gameObject());
    // The index is looked up by scene name, so reordering the scene list needs no change here, but
    // renaming "SplashScene" does.
    screen.LevelToLoadIndex = w.scenes().indexOf("SplashScene");
}

}  // namespace game::scenes
