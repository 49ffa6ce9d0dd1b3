#include "scenes/coin_bar.hpp"

#include <string>
#include <vector>

#include "ads/pop_up_handler.hpp"
#include "ads/rewarded_ads.hpp"
#include "audio/sound_halper.hpp"
#include "audio/sound_manager_own.hpp"
#include "effects/idle_hint.hpp"
#include "engine/animator.hpp"
#include "engine/audio.hpp"
#include "modes/star_controller.hpp"
#include "recipes/donut/next_btn_donut_making.hpp"
#include "scenes/layout.hpp"
#include "scenes/menu_parts.hpp"

namespace game::scenes {

namespace {

constexpr int kShopOrder = 1700;         // the popup handler lifts it to 1800 while open
constexpr int kFlightOrder = 1900;       // flying coins and stars, over everything
constexpr int kLevelCompleteOrder = 96;  // over the star popup and the book's ratings
// The level-complete popup from the top down, clear of the achievement notifications that slide
// in along the top edge (132 units tall, 24 down): the "Well done!" ribbon, the coins falling on
// two rows, the prompt, then the banner's band.
constexpr float kTitleY = 125;
// The counter that opens once the coins are collected: under the ribbon (its bottom edge at 55),
// over the banner's band (its top at -260).
constexpr float kCounterY = -105;

// One pack of the shop: its shadow, its coins (shown one by one) and three shines.
struct Pack {
    // Starts at zero scale, so it is active but not seen until something scales it up.
    eng::ObjRef shadow;
    std::vector<eng::ObjRef> coins;
    // Visible from the start; it is their animators that wait switched off.
    std::vector<eng::ObjRef> shine;
};

// What a pack gives and how, in pictures: the picture of how (a video, a game cooked, a medal
// claimed), a coin, and the number when there is one.
struct Gives {
    const char* how;
    const char* amount;
};

Pack pack(eng::World& w, eng::GameObject& parent, int k, float x, const Gives& gives) {
    const std::string n = "CoinPack" + std::to_string(k);
    Pack p;
    eng::GameObject& shadow =
        layout::image(w, {.name = n + "_Shado", .parent = &parent, .position = {x, -40}, .size = {190, 60}},
                      "coin_pack_shadow")
            .gameObject();
    shadow.setLocalScale({0, 0, 1});
    p.shadow = &shadow;
    eng::GameObject& box =
        layout::image(w, {.name = n, .parent = &parent, .position = {x, 40}, .size = {190, 190}},
                      "coin_pack_" + std::to_string(k))
            .gameObject();
    const int coins = 3 + 2 * (k - 1);  // 3, 5 and 7 coins
    for (int i = 0; i < coins; ++i) {
        const float cx = -60.0f + 120.0f * static_cast<float>(i) / static_cast<float>(coins - 1);
        const float cy = 95.0f + (i % 2 == 0 ? 0.0f : 18.0f);
        p.coins.emplace_back(&layout::image(w,
                                            {.name = n + "_Coin" + std::to_string(i + 1),
                                             .parent = &box,
                                             .position = {cx, cy},
                                             .size = {46, 46},
                                             .active = false},
                                            "coin")
                                  .gameObject());
    }
    for (int s = 0; s < 3; ++s) {
        eng::GameObject& shine = layout::image(w,
                                               {.name = n + "_Shine" + std::to_string(s + 1),
                                                .parent = &box,
                                                .position = {-50.0f + 50.0f * static_cast<float>(s), 20},
                                                .size = {60, 60}},
                                               "sparkle")
                                     .gameObject();
        shine.addComponent<eng::Animator>().setEnabled(false);
        p.shine.emplace_back(&shine);
    }
    eng::GameObject& row = layout::uiElement(
        w, {.name = n + "_Gives", .parent = &box, .position = {0, -135}, .size = {220, 70}});
    layout::image(w, {.name = n + "_How", .parent = &row, .position = {-62, 0}, .size = {70, 70}}, gives.how)
        .raycastTarget = false;
    layout::image(w, {.name = n + "_Gives_Coin", .parent = &row, .position = {4, 0}, .size = {46, 46}},
                  "coin")
        .raycastTarget = false;
    if (*gives.amount)
        layout::text(w, {.name = n + "_Gives_Amount", .parent = &row, .position = {64, 0}, .size = {90, 60}},
                     gives.amount, 34);
    return p;
}

}  // namespace

CoinBar coinBar(eng::World& w, eng::GameObject& canvas, const CoinBarPlace& place) {
    // The scene's own feedback voice when it has one: a second would take over its bursts.
    SoundManager_Own* sounds = w.findBehaviour<SoundManager_Own>(true);
    eng::GameObject& voice = (sounds ? *sounds : menu::feedback(w)).gameObject();
    PopUpHandler* popups = w.findBehaviour<PopUpHandler>(true);
    eng::GameObject& host = popups ? popups->gameObject() : layout::object(w, {.name = "PopUpHandler"});
    if (!popups) popups = &host.addComponent<PopUpHandler>();

    // The bar: a coin, the balance and a plus that opens the shop.
    eng::GameObject& bar = layout::image(w,
                                         {.name = "CoinBar",
                                          .parent = &canvas,
                                          .anchor = place.anchor,
                                          .position = place.coins,
                                          .size = {230, 80}},
                                         "coin_bar")
                               .gameObject();
    bar.setLocalScale({place.scale, place.scale, 1});
    eng::GameObject& coinIcon =
        layout::image(w, {.name = "CoinBar_Coin", .parent = &bar, .position = {-86, 2}, .size = {72, 72}},
                      "coin")
            .gameObject();
    eng::Text& balance = layout::text(
        w, {.name = "CoinText", .parent = &bar, .position = {10, 0}, .size = {150, 60}}, "0", 40);
    balance.color = {1, 1, 1, 1};
    eng::Button& plus = layout::button(
        w, {.name = "CoinBar_Shop_Btn", .parent = &bar, .position = {106, 0}, .size = {60, 60}},
        "btn_coin_plus");
    plus.bind<&SoundManager_Own::Click_s>(&voice);
    plus.bind<&PopUpHandler::OpenCoinShopPopUp>(&host);
    layout::object(w, {.name = "CountCoinSnd1", .parent = &bar}).addComponent<eng::AudioSource>("coin_tick");
    layout::object(w, {.name = "COINSOUND", .parent = &bar}).addComponent<eng::AudioSource>("coin_tick");
    layout::object(w, {.name = "DropCoinSnd", .parent = &bar}).addComponent<eng::AudioSource>("coin");

    // The skill bar: a frame, its fill and the star count.
    eng::GameObject& skill = layout::image(w,
                                           {.name = "SkillBar_Frame",
                                            .parent = &canvas,
                                            .anchor = place.anchor,
                                            .position = place.skill,
                                            .size = {230, 56}},
                                           "skill_bar_frame")
                                 .gameObject();
    skill.setLocalScale({place.scale, place.scale, 1});
    eng::Image& fill = layout::image(
        w, {.name = "SkillBar", .parent = &skill, .position = {14, 0}, .size = {176, 30}}, "skill_bar_fill");
    fill.fillMethod = eng::FillMethod::Horizontal;  // the bar shows its value, not a full strip
    fill.setFillAmount(0);
    eng::GameObject& star =
        layout::image(w, {.name = "SkillBar_Star", .parent = &skill, .position = {-88, 2}, .size = {70, 70}},
                      "skill_star")
            .gameObject();
    eng::Text& starCount = layout::text(
        w, {.name = "SkillStarText", .parent = &star, .position = {0, -2}, .size = {60, 40}}, "0", 28);
    starCount.color = {1, 1, 1, 1};
    starCount.gameObject().addComponent<eng::AudioSource>("skill_star");

    // Flying coins and stars: templates kept off, copied under their own parent on a canvas above
    // every popup, so a coin collected in a popup is seen all the way to the bar.
    eng::GameObject& flightCanvas = menu::overlayCanvas(w, "CoinFlight_Canvas", kFlightOrder);
    // Scaled as the bar's own canvas, so a flight ends where the bar is drawn.
    if (const auto* from = canvas.getComponent<eng::Canvas>()) {
        auto* to = flightCanvas.getComponent<eng::Canvas>();
        to->referenceResolution = from->referenceResolution;
        to->matchWidthOrHeight = from->matchWidthOrHeight;
    }
    eng::GameObject& coinParent =
        layout::uiElement(w, {.name = "CoinParent", .parent = &flightCanvas, .size = {0, 0}});
    eng::GameObject& coinTemplate =
        layout::image(w, {.name = "CoinPrefeb", .parent = &canvas, .size = {60, 60}, .active = false}, "coin")
            .gameObject();
    coinTemplate.addComponent<eng::AudioSource>("coin");
    eng::GameObject& starTemplate =
        layout::image(w, {.name = "StarPrefeb", .parent = &canvas, .size = {60, 60}, .active = false},
                      "skill_star")
            .gameObject();
    starTemplate.addComponent<eng::AudioSource>("coin");

    // The coin shop: three packs on a card, a watch-video offer and a close button.
    eng::GameObject& shopCanvas = menu::overlayCanvas(w, "CoinShop_Canvas", kShopOrder);
    eng::GameObject& shop =
        layout::uiElement(w, {.name = "CoinShopPopUp", .parent = &shopCanvas, .size = {1280, 720}});
    menu::dimLayer(w, shop);
    menu::Card card = menu::card(w, shop, "CoinShop_Card", {860, 560}, "Coin Shop");
    // Nothing here is sold: the packs show the three ways to coins. A video gives 50 (the first
    // pack is a button for it, as "Free coins" is), a game cooked and a medal claimed give some.
    Pack packs[] = {pack(w, card.panel, 1, -270, {"btn_watch_video", "+50"}),
                    pack(w, card.panel, 2, 0, {"treat_donut_group", ""}),
                    pack(w, card.panel, 3, 270, {"medal_gold", ""})};
    eng::Button& video = menu::pillButton(
        w,
        {.name = "WatchVideoOpenPop_Btn", .parent = &card.panel, .position = {0, -215}, .size = {330, 100}},
        "btn_wide_green", "Free coins", 38);
    video.bind<&SoundManager_Own::Click_s>(&voice);
    video.bind<&PopUpHandler::OpenWatchVideoPopUP>(&host);
    menu::adMark(w, video.gameObject(), video.gameObject().name(), {150, 42});
    if (eng::GameObject* videoPack = w.findIncludingInactive("CoinPack1")) {
        eng::Button& packButton = videoPack->addComponent<eng::Button>();
        packButton.bind<&SoundManager_Own::Click_s>(&voice);
        packButton.bind<&PopUpHandler::OpenWatchVideoPopUP>(&host);
        menu::adMark(w, *videoPack, "CoinPack1", {70, -70});
    }
    eng::Button& close = menu::cardCloseButton(w, card, "WatchVideoClosePop_Btn", voice);
    close.bind<&PopUpHandler::CloseCoinShopPopUp>(&host);
    shop.setActive(false);
    popups->_CoinShopPopUp = &shop;
    // Shown with the shop (and the level-complete coins): the scene's pressable objects under the
    // shop's dim layer take no press while it is open.
    if (!popups->_DisableBtnObj) popups->_DisableBtnObj = &menu::pressBlocker(w, "DisableBtnObj");

    // The free coins: a video for 50 coins, over the shop. The reward adds them, closes the shop
    // and this popup.
    eng::GameObject& offer = layout::uiElement(
        w, {.name = "WatchVideoPopUp", .parent = &shopCanvas, .size = {1280, 720}, .active = false});
    menu::dimLayer(w, offer);
    menu::Card offerCard = menu::card(w, offer, "WatchVideo_Card", {640, 440}, "Free coins");
    layout::image(
        w,
        {.name = "WatchVideo_Coins", .parent = &offerCard.panel, .position = {150, 10}, .size = {150, 150}},
        "coin");
    layout::text(
        w,
        {.name = "WatchVideo_Amount", .parent = &offerCard.panel, .position = {150, -95}, .size = {160, 60}},
        "+50", 44);
    eng::Button& watch = layout::button(w,
                                        {.name = "WatchVideo_50Coin_Btn",
                                         .parent = &offerCard.panel,
                                         .position = {-130, -10},
                                         .size = {190, 190}},
                                        "btn_watch_video");
    menu::adMark(w, watch.gameObject(), watch.gameObject().name(), {70, 80});
    watch.bind<&SoundManager_Own::Click_s>(&voice);
    auto& offerAdapter = watch.gameObject().addComponent<RewardedAdAdapter>();
    offerAdapter.PlacementName = "FreeCoins";
    auto& offerCaller = watch.gameObject().addComponent<RewardVideoAdCaller>();
    offerCaller.RewardInteger = 1;
    offerCaller.showPopup = true;
    offerCaller.confirmationPopup = &offer;
    offerAdapter.OnRewardComplete.addListener(offerCaller, [&offerCaller] { offerCaller.VideoWatches(); });
    offerAdapter.OnRewardFailed.addListener(offerCaller,
                                            [&offerCaller] { offerCaller.RewardedVideoFailed(); });
    watch.bind<&RewardVideoAdCaller::CallRewardedVideo>(&watch.gameObject());
    watch.bind<&RewardedAdAdapter::CallRewardedAd>(&watch.gameObject());
    eng::Button& offerClose = menu::cardCloseButton(w, offerCard, "WatchVideo_Close", voice);
    offerClose.bind<&PopUpHandler::CloseWatchVideoPopUP>(&host);
    popups->_WatchVideoPopUp = &offer;

    eng::GameObject& walletObject = layout::object(w, {.name = "CoinHandler"});
    auto& wallet = walletObject.addComponent<CoinHandler>();
    wallet._CoinText = &balance.gameObject();
    wallet._CoinBar = &coinIcon;
    wallet._StarBar = &star;
    wallet._CoinParent = &coinParent;
    wallet._StarParent = &coinParent;
    wallet._CoinPrefeb = &coinTemplate;
    wallet._StarPrefeb = &starTemplate;
    wallet._SkillBar = &fill.gameObject();
    wallet._SkillStarText = &starCount.gameObject();
    wallet._CoinPack1 = packs[0].coins;
    wallet._CoinPack2 = packs[1].coins;
    wallet._CoinPack3 = packs[2].coins;
    for (const Pack& p : packs) wallet._CoinShado.push_back(p.shadow);
    wallet._CoinShine1 = packs[0].shine;
    wallet._CoinShine2 = packs[1].shine;
    wallet._CoinShine3 = packs[2].shine;
    wallet._WatchVideoOpenPop_Btn = &plus.gameObject();
    wallet._WatchVideoClosePop_Btn = &close.gameObject();
    return {wallet, bar, shop, *popups, coinParent, voice};
}

void levelCompleteCoins(eng::World& w, const CoinBar& coins, eng::GameObject& starNext) {
    CoinHandler& wallet = coins.wallet;
    PopUpHandler& popups = coins.popups;
    eng::GameObject& voice = coins.voice;

    // The popup opens with the scene's blocker (`_DisableBtnObj`): the scene takes no press while
    // the coins are collected. Its panel's child 2 (the prompt) goes when the counter opens.
    eng::GameObject& c = menu::overlayCanvas(w, "LevelComplete_Canvas", kLevelCompleteOrder);
    eng::GameObject& popup = layout::uiElement(
        w, {.name = "LevelComplete_CoinPopUp", .parent = &c, .size = {1280, 720}, .active = false});
    layout::image(w, {.name = "LevelComplete_Dim", .parent = &popup, .size = {1800, 1000}}, "dim_backdrop",
                  {1, 1, 1, 0.35f});
    eng::GameObject& ribbon =
        layout::image(
            w,
            {.name = "LevelComplete_Title", .parent = &popup, .position = {0, kTitleY}, .size = {420, 140}},
            "title_banner")
            .gameObject();
    layout::text(
        w, {.name = "LevelComplete_Title_Text", .parent = &ribbon, .position = {0, 8}, .size = {310, 56}},
        "Well done!", 38)
        .color = {1, 1, 1, 1};
    eng::Text& prompt = layout::text(
        w, {.name = "LevelComplete_Prompt", .parent = &popup, .position = {0, -195}, .size = {700, 60}},
        "Tap the coins!", 42);
    prompt.color = {1, 1, 1, 1};

    // The counter: the coins earned count up, a video doubles them, the next button ends the game.
    // It opens between the ribbon and the banner's band, covering neither.
    eng::GameObject& counter = layout::image(w,
                                             {.name = "LevelComplete_CoinCounterPopUp",
                                              .parent = &c,
                                              .position = {0, kCounterY},
                                              .size = {600, 290},
                                              .active = false},
                                             "panel_popup")
                                   .gameObject();
    counter.setLocalScale({0, 0, 1});
    layout::text(
        w,
        {.name = "LevelComplete_Counter_Title", .parent = &counter, .position = {0, 100}, .size = {520, 56}},
        "You earned", 38);
    layout::image(
        w,
        {.name = "LevelComplete_Counter_Coin", .parent = &counter, .position = {-80, 22}, .size = {100, 100}},
        "coin");
    eng::Text& earned = layout::text(
        w, {.name = "EarnCoinText", .parent = &counter, .position = {60, 22}, .size = {180, 100}}, "0", 68);
    wallet._EarnCoinText = &earned.gameObject();
    eng::Button& twice = menu::pillButton(
        w, {.name = "Double_Coins_Btn", .parent = &counter, .position = {-120, -82}, .size = {240, 92}},
        "btn_wide_pink", "x2", 44);
    twice.bind<&SoundManager_Own::Click_s>(&voice);
    auto& adapter = twice.gameObject().addComponent<RewardedAdAdapter>();
    adapter.PlacementName = "DoubleCoins";
    adapter.OnRewardComplete.addListener(wallet, [&wallet, b = twice.gameObject().ref()] {
        wallet.DoubleTheEarnCoin();
        // Paid once: the button rests.
        if (eng::GameObject* o = b.get())
            if (auto* button = o->getComponent<eng::Button>()) button->interactable = false;
    });
    twice.bind<&RewardedAdAdapter::CallRewardedAd>(&twice.gameObject());
    menu::adMark(w, twice.gameObject(), twice.gameObject().name(), {102, 40});
    eng::Button& next = layout::button(w,
                                       {.name = "LevelComplete_Next_Btn",
                                        .parent = &counter,
                                        .position = {150, -82},
                                        .size = {108, 108},
                                        .active = false},
                                       "btn_next");
    next.gameObject().setLocalScale({0, 0, 1});

    // The star popup's next button now drops the coins; the counter's next button does what it did.
    if (auto* starButton = starNext.getComponent<eng::Button>()) {
        if (const auto* nav = starNext.getComponent<Next_Btn_Donut_Making>()) {
            auto& same = next.gameObject().addComponent<Next_Btn_Donut_Making>();
            same.Panel = nav->Panel;
            same.Ads = nav->Ads;
        }
        for (eng::Binding binding : starButton->onClick) {
            if (binding.target.get() == &starNext) binding.target = &next.gameObject();
            next.onClick.push_back(std::move(binding));
        }
        // The game ends here: the popup, its counter and the blocker make way for the loading panel.
        next.bind([b = popups._DisableBtnObj, p = popup.ref(), n = counter.ref()] {
            for (const eng::ObjRef& ref : {b, p, n})
                if (eng::GameObject* o = ref.get()) o->setActive(false);
        });
        starButton->onClick.clear();
        starButton->bind<&SoundManager_Own::Click_s>(&voice);
        starButton->bind<&PopUpHandler::Active_LevelComplete_CoinPopUp>(&popups.gameObject());
        // The stars have had their turn: the coins fall on the table.
        eng::GameObject* stars = &starNext;
        while (stars && !stars->getComponent<Star_Controller>()) stars = stars->parent();
        starButton->bind([s = stars ? stars->ref() : eng::ObjRef{}] {
            if (eng::GameObject* o = s.get()) o->setActive(false);
            Wating_for_hint_script::popup_value = true;  // no idle hint over the coins
        });
    }
    popups._LevelComplete_CoinPopUp = &popup;

    // The praise when the counter opens: "Well done!", then clapping, played by the scene's sound
    // helper from these objects.
    SoundHalper* helper = w.findBehaviour<SoundHalper>(true);
    if (!helper) helper = &layout::object(w, {.name = "SoundHalper"}).addComponent<SoundHalper>();
    eng::GameObject& praise = helper->gameObject();
    layout::object(w, {.name = "WelDonMy", .parent = &praise}).addComponent<eng::AudioSource>("vo_well_done");
    layout::object(w, {.name = "CelClapping", .parent = &praise}).addComponent<eng::AudioSource>("clapping");
    popups.LevelComplete_CoinCounterPopUp = &counter;
    popups._NextBtn = &next.gameObject();

    // The big coins: a template whose first child is the coin to press, and the places where a
    // drop lands, in world-sized steps (100 canvas units) so a coin falls in from above the screen.
    eng::GameObject& bigCoin = layout::uiElement(
        w, {.name = "LevelCompleteCoin", .parent = &coins.flights, .size = {0, 0}, .active = false});
    bigCoin.setLocalScale({100, 100, 1});
    eng::Button& face = layout::button(
        w, {.name = "LevelCompleteCoin_Face", .parent = &bigCoin, .size = {1.1f, 1.1f}}, "coin");
    face.gameObject().addComponent<CoinMethod>();  // binds the coin's button to itself
    wallet._LevelCompleteCoinPrefeb = &bigCoin;
    eng::GameObject& places =
        layout::uiElement(w, {.name = "LevelCompleteCoin_Places", .parent = &coins.flights, .size = {0, 0}});
    places.setLocalScale({100, 100, 1});
    std::vector<eng::ObjRef> spots;
    for (int i = 0; i < 8; ++i) {
        const float x = -3.85f + 1.1f * static_cast<float>(i);
        const float y = i % 2 == 0 ? -0.8f : -0.1f;
        spots.emplace_back(&layout::uiElement(w, {.name = "LevelCompleteCoin_Place_" + std::to_string(i + 1),
                                                  .parent = &places,
                                                  .position = {x, y},
                                                  .size = {0, 0}}));
    }
    wallet._LevelCompleteCoinPos = std::move(spots);
}

}  // namespace game::scenes
