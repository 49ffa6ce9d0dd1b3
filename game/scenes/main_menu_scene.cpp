// "0_0_Main_Scene": the title pieces fly in from off the screen and bounce into place over a candy
// sky; the big play button leads to the mode selection through the loading panel, a milkshake
// button to the milkshake mixers. Sound on and off sit top right, and the menu button top left
// opens the secondary buttons (rate us, more games, privacy). Until the privacy policy has been
// accepted once, its panel covers the menu; the back key asks before the game closes.
#include <string>

#include "economy/achievements.hpp"
#include "effects/picture_effects.hpp"
#include "effects/tween_effects.hpp"
#include "engine/physics.hpp"
#include "promo/self_cross_promotion_handler.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/kit.hpp"
#include "scenes/layout.hpp"
#include "scenes/menu_parts.hpp"
#include "state/menus.hpp"

namespace game::scenes {

namespace {

constexpr float kPieceUnit = 95;                // canvas units per step of the title pieces' positions
constexpr float kPieceUnitOverRaisedPlay = 85;  // the same, where the banner pushes Play up
// The pink donut's lower edge in steps of the pieces (it ends at y -0.79 and is 2.5 across), and
// how far above Play's top it stays.
constexpr float kDonutBottom = -0.79f - 2.5f / 2;
constexpr float kGapOverPlay = 8;

// A title piece: a picture placed in the pieces' units, waiting off the screen at `from`.
eng::GameObject& piece(eng::World& w, eng::GameObject& holder, const char* name, const char* sprite,
                       eng::Vec2 from, float size) {
    eng::GameObject& o =
        layout::image(w, {.name = name, .parent = &holder, .position = from, .size = {size, size}}, sprite)
            .gameObject();
    o.getComponent<eng::Image>()->raycastTarget = false;  // pictures, not buttons
    return o;
}

eng::ParticleSystem& burst(eng::World& w, const char* name, eng::Vec3 at, eng::ParticleStyle style,
                           int count) {
    eng::ParticleSystem& p = layout::particles(w, {.name = name, .position = at}, style);
    p.burstCount = count;
    p.lifetime = 1.6f;
    return p;
}

eng::Button& roundButton(eng::World& w, eng::GameObject& parent, const char* name, const char* sprite,
                         eng::Vec2 anchor, eng::Vec2 at, bool active = true) {
    return layout::button(w,
                          {.name = name,
                           .parent = &parent,
                           .anchor = anchor,
                           .position = at,
                           .size = {110, 110},
                           .active = active},
                          sprite);
}

void privacyPanel(eng::World& w, eng::GameObject& voice, eng::GameObject& allBtn, eng::GameObject& exitPanel,
                  eng::GameObject& rateUsPanel) {
    eng::GameObject& c = menu::overlayCanvas(w, "PrivacyCanvas", 20);
    eng::GameObject& panel = w.create("PrivacyPanel", &c);
    panel.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{1280, 720});
    menu::dimLayer(w, panel);
    menu::Card card = menu::card(w, panel, "PrivacyCard", {780, 520}, "Hello, grown-ups!");
    layout::image(
        w, {.name = "PrivacyPicture", .parent = &card.panel, .position = {-220, 10}, .size = {220, 220}},
        "privacy_picture");
    layout::text(w, {.name = "PrivacyText", .parent = &card.panel, .position = {120, 20}, .size = {420, 240}},
                 "Sprinkles is made for little chefs. Please read our privacy policy and accept it to start "
                 "cooking!",
                 28)
        .align = eng::TextAlign::Left;
    eng::Button& policy = menu::pillButton(
        w,
        {.name = "PrivacyPolicyButton", .parent = &card.panel, .position = {-150, -160}, .size = {270, 110}},
        "btn_wide_pink", "Privacy Policy", 30);
    policy.gameObject().addComponent<PrivacyPolicyBtn>();
    policy.bind<&PrivacyPolicyBtn::VisitWebsite>(&policy.gameObject());
    eng::Button& accept = menu::pillButton(
        w, {.name = "AcceptButton", .parent = &card.panel, .position = {150, -160}, .size = {270, 110}},
        "btn_wide_green", "Accept", 40);

    auto& privacy = panel.addComponent<PrivacyPanel_Ownn>();
    privacy.All_Btn = &allBtn;
    privacy.Exit_Panel = &exitPanel;
    privacy.Rate_Us_Panel = &rateUsPanel;
    accept.bind<&PrivacyPanel_Ownn::AcceptPrivacyPolicy>(&panel);
    accept.bind<&SoundManager_Own::Click_s>(&voice);
}

// The exit confirmation: off until the privacy policy is accepted, then listening for the back key.
eng::GameObject& exitPanel(eng::World& w, eng::GameObject& voice, eng::GameObject& allBtn,
                           eng::GameObject& allPanel) {
    eng::GameObject& holder = layout::object(w, {.name = "Exit_Panel", .active = false});
    eng::GameObject& popup = menu::overlayCanvas(w, "Exit_Panel_Pop_Up", 30, &holder, false);
    menu::dimLayer(w, popup);
    menu::Card card = menu::card(w, popup, "ExitCard", {740, 500}, "Leaving so soon?");
    // The card grows in from a little smaller each time the panel opens.
    auto& grow = card.panel.addComponent<TweenScaleHelper>();
    grow.toTransform = ScaleDirection::ScaleFrom;
    grow.EaseType = eng::Ease::OutBack;
    grow.time = 0.35f;
    layout::image(w,
                  {.name = "ExitPicture", .parent = &card.panel, .position = {-190, 0}, .size = {230, 230}},
                  "exit_picture");
    layout::text(w, {.name = "ExitText", .parent = &card.panel, .position = {140, 30}, .size = {360, 160}},
                 "Do you want to stop cooking?", 34);
    eng::Button& yes = layout::button(
        w, {.name = "Exit_Yes", .parent = &card.panel, .position = {60, -140}, .size = {120, 120}},
        "btn_yes");
    eng::Button& no = layout::button(
        w, {.name = "Exit_No", .parent = &card.panel, .position = {220, -140}, .size = {120, 120}}, "btn_no");

    auto& exit = holder.addComponent<Exit_Panel>();
    exit.Exit_Panel_Pop_Up = &popup;
    exit.All_Btn = &allBtn;
    exit.All_Panel = &allPanel;
    no.bind<&SoundManager_Own::Click_s>(&voice);
    no.bind<&Exit_Panel::Exit_Panel_No_Btn>(&holder);
    yes.bind<&Exit_Panel::Exit_Panel_Yes_Btn>(&holder);
    return holder;
}

// The cross-promotion card on the right, under the sound buttons and clear of the banner: another
// game's icon with a play button and an OK button, both leading to its store page. It stays hidden
// until the panel's handler (on an object that is always active) has a game with an icon for it.
void promoPanel(eng::World& w, eng::GameObject& allBtn, eng::GameObject& voice) {
    eng::GameObject& card = layout::image(w,
                                          {.name = "PromoWindow",
                                           .parent = &allBtn,
                                           .anchor = {1, 0.5f},
                                           .position = {-160, 20},
                                           .size = {260, 330},
                                           .active = false},
                                          "panel_popup")
                                .gameObject();
    eng::Image& icon = layout::image(
        w, {.name = "PromoImage", .parent = &card, .position = {0, 50}, .size = {180, 180}, .active = false},
        "");
    icon.raycastTarget = false;
    eng::Button& play = layout::button(
        w, {.name = "PlayBtn", .parent = &card, .position = {-45, -108}, .size = {140, 65}}, "btn_play");
    eng::Button& ok = layout::button(
        w, {.name = "OkBtn", .parent = &card, .position = {75, -108}, .size = {80, 80}}, "btn_yes");
    play.bind<&SoundManager_Own::Click_s>(&voice);
    ok.bind<&SoundManager_Own::Click_s>(&voice);

    auto& handler =
        layout::object(w, {.name = "SelfCrossPromotion"}).addComponent<SelfCrossPromotionHandler>();
    handler.logOn = true;
    handler.PromoImage = &icon.gameObject();
    handler.PlayBtn = &play.gameObject();
    handler.OkBtn = &ok.gameObject();
    handler.PromoWindow = &card;
}

}  // namespace

GAME_SCENE_LAYOUT("0_0_Main_Scene", buildMainMenu) {
    menu::Stage s = menu::stage(w, "main_menu_bg");
    eng::GameObject& c = s.canvas;

    // The main buttons stand above the banner's band: where it pushes Play up (16:9 and wider),
    // the title pieces are drawn a little smaller and higher, so that the pink donut's lower edge
    // stays clear of Play's top, and the title ribbon goes up a little with them.
    const kit::SafeArea safe = kit::safeAreaOn(w, *c.getComponent<eng::Canvas>());
    const eng::Vec2 playSize{300, 138};
    const eng::Vec2 playAt = safe.clearOfBanner({0, -250}, playSize);
    const float playTop = playAt.y + playSize.y / 2;
    float piecesY = 40, pieceUnit = kPieceUnit, titleY = 245;
    if (playTop + kGapOverPlay - kDonutBottom * kPieceUnit > piecesY) {
        pieceUnit = kPieceUnitOverRaisedPlay;
        piecesY = playTop + kGapOverPlay - kDonutBottom * pieceUnit;
        titleY = 255;
    }

    // The title pieces, each waiting off the screen on the side it comes from.
    // They end a little above the middle, so that the buttons below them stay clear of the banner.
    eng::GameObject& pieces = menu::group(w, "Title_Pieces", c, {0, piecesY}, pieceUnit);
    eng::GameObject& whiteUnicorn =
        piece(w, pieces, "White_UniCorn", "title_white_unicorn", {-9.0f, 4.5f}, 2.0f);
    whiteUnicorn.setLocalScale({0.4f, 0.4f, 1});
    eng::GameObject& unicorn = piece(w, pieces, "Unicorn", "title_unicorn", {-10.0f, -1.95f}, 2.3f);
    eng::GameObject& penguin =
        piece(w, pieces, "Penguin_Donut", "title_penguin_donut", {10.0f, -2.01f}, 1.45f);
    eng::GameObject& glaze = piece(w, pieces, "Glaze_Donut", "title_glaze_donut", {10.0f, -0.31f}, 2.3f);
    eng::GameObject& donut = piece(w, pieces, "Donut", "title_donut", {-1.54f, -6.5f}, 2.5f);
    eng::GameObject& top = menu::group(w, "Title_Top", c, {0, titleY}, kPieceUnit);
    eng::GameObject& title =
        layout::image(w, {.name = "Tittle", .parent = &top, .position = {0, 5.5f}, .size = {6.2f, 2.06f}},
                      "title_banner")
            .gameObject();
    eng::Text& name = layout::text(
        w, {.name = "TittleText", .parent = &title, .position = {0, 0.12f}, .size = {4.2f, 1.0f}},
        "Sprinkles", 76);
    name.color = {1, 1, 1, 1};

    // A sign swinging on its nail at the left, twinkles round the title and a beating heart.
    eng::Image& sign =
        layout::image(w, {.name = "Hanging_Sign", .parent = &c, .position = {-455, 150}, .size = {225, 180}},
                      "hanging_sign");
    sign.raycastTarget = false;
    sign.gameObject().addComponent<CranEffect>();
    const eng::Vec2 twinkles[] = {{-330, 300}, {330, 290}, {-250, 205}, {260, 190}};
    for (int i = 0; i < 4; ++i) {
        eng::Image& t = layout::image(w,
                                      {.name = "Twinkle_" + std::to_string(i + 1),
                                       .parent = &c,
                                       .position = twinkles[i],
                                       .size = {54, 54}},
                                      "sparkle");
        t.raycastTarget = false;
        t.gameObject().addComponent<BlinkEffect>();
    }
    // Two stars beside the play button take turns.
    auto& pair = layout::object(w, {.name = "Play_Stars"}).addComponent<TreeEffect>();
    eng::ObjRef* stars[] = {&pair.Go1, &pair.Go2};
    for (int i = 0; i < 2; ++i) {
        eng::Image& star = layout::image(w,
                                         {.name = "Play_Star_" + std::to_string(i + 1),
                                          .parent = &c,
                                          .position = {i == 0 ? -200.0f : 200.0f, -215},
                                          .size = {50, 50}},
                                         "sparkle");
        star.raycastTarget = false;
        *stars[i] = &star.gameObject();
    }
    eng::Image& heart = layout::image(
        w, {.name = "Menu_Heart", .parent = &c, .position = {-455, 40}, .size = {80, 80}}, "heart");
    heart.raycastTarget = false;
    heart.gameObject().addComponent<hearteffect>();

    eng::GameObject& main = layout::object(w, {.name = "Main"});
    SoundManager_Own& sounds = menu::feedback(w);
    eng::GameObject& voice = sounds.gameObject();
    // The menu's sparkles: a shine on the title and three showers falling over the pieces.
    sounds.shine_static_P =
        &burst(w, "shine_static_P", {0, 2.3f, 0}, eng::ParticleStyle::Sparkle, 30).gameObject();
    sounds.shine_1_down_P =
        &burst(w, "shine_1_down_P", {-3.5f, 3.4f, 0}, eng::ParticleStyle::Stars, 16).gameObject();
    sounds.shine_2_down_P =
        &burst(w, "shine_2_down_P", {0.4f, 3.4f, 0}, eng::ParticleStyle::Sprinkles, 24).gameObject();
    sounds.shine_3_down_P =
        &burst(w, "shine_3_down_P", {4.0f, 3.4f, 0}, eng::ParticleStyle::Stars, 16).gameObject();

    // The main buttons; shown once the privacy policy is accepted.
    // The banner the mode selection shows is still up when the child comes back from it: both
    // main buttons stand above its band, on every screen shape.
    eng::GameObject& allBtn = menu::group(w, "All_Btn", c, {0, 0}, 1, false);
    eng::Button& play = layout::button(
        w, {.name = "PlayButton", .parent = &allBtn, .position = playAt, .size = playSize}, "btn_play");
    eng::Text& playWord = layout::text(
        w, {.name = "PlayLabel", .parent = &play.gameObject(), .position = {25, 0}, .size = {220, 120}},
        "Play", 56);
    playWord.color = {1, 1, 1, 1};
    play.gameObject().addComponent<ScaleBtnEffect_New>().Scale_X = 1.08f;
    eng::Button& shake = menu::pillButton(w,
                                          {.name = "ShakeButton",
                                           .parent = &allBtn,
                                           .position = safe.clearOfBanner({335, -262}, {230, 96}),
                                           .size = {230, 96}},
                                          "btn_wide_pink", "Milkshake", 34);
    eng::Button& soundOn = roundButton(w, allBtn, "Sound_on", "btn_sound_on", {1, 1}, {-80, -80});
    eng::Button& soundOff = roundButton(w, allBtn, "Sound_off", "btn_sound_off", {1, 1}, {-80, -80}, false);
    // The whole-run achievements button shows beside the sound buttons with the main buttons.
    auto& achievements = layout::object(w, {.name = "AchievementsButtonSpot", .parent = &allBtn})
                             .addComponent<AchievementsButtonSpot>();
    achievements.x = -205;

    // The secondary buttons under the menu button (the group the privacy panel also uncovers).
    eng::GameObject& allPanel = menu::group(w, "All_Panel", c, {0, 0});
    eng::GameObject& rateUsPanel = menu::group(w, "Rate_Us_Panel", allPanel, {0, 0}, 1, false);
    eng::Button& menuBtn = roundButton(w, rateUsPanel, "Menu_Btn", "btn_menu", {0, 1}, {80, -80});
    eng::GameObject& other = menu::group(w, "Other_Btn", rateUsPanel, {0, 0}, 1, false);
    eng::Button& rate = roundButton(w, other, "Rate_Us_Btn", "btn_rate_us", {0, 1}, {80, -205});
    eng::Button& more = roundButton(w, other, "More_Btn", "btn_more_games", {0, 1}, {80, -330});
    eng::Button& privacyBtn = roundButton(w, other, "Privacy_Btn", "btn_privacy", {0, 1}, {80, -455});

    promoPanel(w, allBtn, voice);

    eng::GameObject& exit = exitPanel(w, voice, allBtn, allPanel);
    privacyPanel(w, voice, allBtn, exit, rateUsPanel);
    // Made last so that, once open, it covers everything.
    eng::GameObject& panel = menu::loadingPanel(w, "0_Order_Mode_Simple_Mode");

    auto& menuBehaviour = main.addComponent<Main>();
    menuBehaviour.Sound_on = &soundOn.gameObject();
    menuBehaviour.Sound_off = &soundOff.gameObject();
    menuBehaviour.Donut = &donut;
    menuBehaviour.Glaze_Donut = &glaze;
    menuBehaviour.Unicorn = &unicorn;
    menuBehaviour.Penguin_Donut = &penguin;
    menuBehaviour.White_UniCorn = &whiteUnicorn;
    menuBehaviour.Tittle = &title;
    menuBehaviour.Other_Btn = &other;
    menuBehaviour.New_Loading_Panel = &panel;

    auto bindWithClick = [&](eng::Button& b, eng::Operation operation) {
        b.bind<&SoundManager_Own::Click_s>(&voice);
        b.bind(&main, operation);
    };
    bindWithClick(play, eng::operation<&Main::Play_Btn>);
    bindWithClick(rate, eng::operation<&Main::Rate_Us_Btn>);
    bindWithClick(more, eng::operation<&Main::More_Btn>);
    bindWithClick(privacyBtn, eng::operation<&Main::Privacy_Btn>);
    bindWithClick(menuBtn, eng::operation<&Main::Menu_Btn>);
    bindWithClick(soundOff, eng::operation<&Main::Sound_Off_Btn>);
    soundOn.bind<&Main::Sound_On_Btn>(&main);  // the click would be cut by the mute
    shake.gameObject().addComponent<LoadScene>()._SceneName = "Machine_Selection_Shake";
    shake.bind<&SoundManager_Own::Click_s>(&voice);
    shake.bind<&LoadScene::LoadNextScene>(&shake.gameObject());
}

}  // namespace game::scenes
