/*
 * Tests the coin popups, the wallet instance, the no-connection popup, the privacy screen and the
 * reward-video buttons. A test either builds a small world by hand through a fixture or enters
 * scenes from the game's catalogue, then acts through method calls and button clicks. Simulated
 * time moves only when the test steps the world, runs some seconds or counts frames to a scene, so
 * what is checked straight after a call must have happened inside that call. The managers are
 * reached through static instances, which are read once a step has started their components.
 */
#include <gtest/gtest.h>

#include <set>

#include "ads/pop_up_handler.hpp"
#include "ads/splash_popup.hpp"
#include "ads_fixture.hpp"
#include "economy/coin_handler.hpp"
#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/prefs.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/coin_bar.hpp"

namespace game {
namespace {

using testing::AdsWorld;

// A scene with the coin popups: the shop on its canvas, the blocker, the level-complete popup with
// three children and its counter, and the mode buttons of the mode menu.
struct PopupScene : AdsWorld {
    PopUpHandler* handler = nullptr;
    CoinHandler* coins = nullptr;
    eng::GameObject* shop = nullptr;
    eng::Canvas* shopCanvas = nullptr;
    eng::GameObject* blocker = nullptr;
    eng::GameObject* levelPopup = nullptr;
    eng::GameObject* counter = nullptr;
    eng::BoxCollider* orderMode = nullptr;
    eng::BoxCollider* freeMode = nullptr;
    eng::Button* handlerButton = nullptr;

    // With false, orderMode and freeMode stay null, so a test that asks for that must not read
    // them.
    explicit PopupScene(bool withModeButtons = true) {
        eng::GameObject& canvas = world.create("PopupCanvas");
        shopCanvas = &canvas.addComponent<eng::Canvas>();
        // Starts at the closed value: opening is expected to raise it to 1800 and closing to bring
        // it back to 1700.
        shopCanvas->sortingOrder = 1700;
        shop = &world.create("CoinShop", &canvas);
        // Starts a quarter turn off, so that the opening motion can be seen to end at 0 degrees.
        shop->setLocalRotationZ(90);
        shop->setActive(false);
        blocker = &world.create("Blocker");
        blocker->setActive(false);
        levelPopup = &world.create("LevelComplete");
        // The order matters: child(1) is "Coins", which stays visible when the counter appears,
        // and child(2) is "Next", which gets hidden.
        for (const char* n : {"Title", "Coins", "Next"}) world.create(n, levelPopup);
        levelPopup->setActive(false);
        counter = &world.create("Counter");
        // Starts at zero size, so a final scale of 1 proves that the counter grew and was not
        // merely switched on.
        counter->setLocalScale({0, 0, 1});
        counter->setActive(false);
        if (withModeButtons) {
            // The handler is given no pointer to these two colliders, so their object names must
            // stay exactly as written.
            orderMode = &world.create("Order_Mode_New").addComponent<eng::BoxCollider>();
            freeMode = &world.create("free_Mode_New").addComponent<eng::BoxCollider>();
        }
        eng::GameObject& host = world.create("PopUps");
        eng::GameObject& first = world.create("Panel", &host);
        handlerButton = &world.create("Close", &first).addComponent<eng::Button>();
        handler = &host.addComponent<PopUpHandler>();
        // The references are filled in before the step below, so they are already in place when
        // the handler starts.
        handler->_CoinShopPopUp = shop;
        handler->_DisableBtnObj = blocker;
        handler->_LevelComplete_CoinPopUp = levelPopup;
        handler->LevelComplete_CoinCounterPopUp = counter;
        coins = &world.create("Coins").addComponent<CoinHandler>();
        world.step();  // both start
    }
};

TEST(PopUps, TheCoinShopOpensAboveTheSceneAndClosesBackBelow) {
    PopupScene g;
    EXPECT_EQ(PopUpHandler::Instance, g.handler);
    g.handler->OpenCoinShopPopUp();
    EXPECT_TRUE(g.shop->activeSelf());
    EXPECT_TRUE(g.blocker->activeSelf());
    EXPECT_EQ(g.shopCanvas->sortingOrder, 1800);
    EXPECT_FALSE(g.orderMode->enabled());
    EXPECT_FALSE(g.freeMode->enabled());
    // Long enough for the shop's motion to finish; the sorting order, blocker and colliders were
    // checked before any time had passed.
    g.seconds(0.6f);
    EXPECT_NEAR(g.shop->localRotationZ(), 0, 1e-3);
    EXPECT_NEAR(g.shop->localPosition().y, 40, 1e-3);

    g.handler->CloseCoinShopPopUp();
    EXPECT_FALSE(g.shop->activeSelf());
    EXPECT_FALSE(g.blocker->activeSelf());
    EXPECT_EQ(g.shopCanvas->sortingOrder, 1700);
    EXPECT_TRUE(g.orderMode->enabled());
    EXPECT_TRUE(g.freeMode->enabled());
}

TEST(PopUps, TheModeButtonsAreLeftAloneWhereThereAreNone) {
    PopupScene g(false);
    eng::BoxCollider& other = g.world.create("free_Mode_New").addComponent<eng::BoxCollider>();
    g.handler->OpenCoinShopPopUp();
    EXPECT_TRUE(other.enabled());  // only switched with "Order_Mode_New" present
}

TEST(PopUps, TheLevelCompleteCoinsLeadToTheCounterAndItsPraise) {
    PopupScene g;
    // Big coins to drop and places for them to land.
    eng::GameObject& big = g.world.create("BigCoin");
    // The component sits on a child, not on the coin's root, which is why the loop further down
    // searches all objects for it.
    g.world.create("Face", &big).addComponent<CoinMethod>();
    // The template stays inactive, so the activeInHierarchy test in the loop below passes over it
    // and ends only the dropped coins.
    big.setActive(false);
    g.coins->_LevelCompleteCoinPrefeb = &big;
    // Seven places match the largest drop this test accepts, so each coin of a full drop can have
    // its own.
    for (int i = 0; i < 7; ++i) g.coins->_LevelCompleteCoinPos.emplace_back(&g.world.create("Place"));
    g.handler->Active_LevelComplete_CoinPopUp();
    EXPECT_TRUE(g.levelPopup->activeSelf());
    EXPECT_TRUE(g.blocker->activeSelf());
    EXPECT_FALSE(g.handlerButton->interactable);
    g.seconds(0.15f);  // the drop starts 0.1 s later
    // The number varies between 5 and 7, so it is kept here and compared with the balance at the
    // end: 6 coins dropped must pay exactly 6.
    const int dropped = g.coins->_CoinRange;
    EXPECT_GE(dropped, 5);
    EXPECT_LE(dropped, 7);
    g.seconds(2);
    EXPECT_FALSE(g.counter->activeSelf()) << "the counter waits for the coins";
    // Ends the coins by hand. Two seconds alone did not bring up the counter; it must appear
    // within 0.15 s of the last coin going.
    for (eng::GameObject* o : g.world.allObjects())
        if (auto* m = o->getComponent<CoinMethod>(); m && o->activeInHierarchy()) m->DestroyCoin();
    g.seconds(0.15f);
    EXPECT_TRUE(g.world.log().contains("AvtiveNext PopUp"));
    EXPECT_TRUE(g.counter->activeSelf());
    EXPECT_FALSE(g.levelPopup->child(2)->activeSelf());
    EXPECT_TRUE(g.levelPopup->child(1)->activeSelf());
    g.seconds(2.0f);
    EXPECT_EQ(g.balance(), dropped);
    EXPECT_NEAR(g.counter->localScale().x, 1, 1e-3);
    // No sound helper in this scene: the praise says so instead.
    EXPECT_TRUE(g.world.log().contains("'/Sound Halper'/ Not ACtive"));
}

TEST(PopUps, AWatchedVideoForCoinsClosesTheShop) {
    PopupScene g;
    g.handler->OpenCoinShopPopUp();
    g.watchVideoButton(1);
    // Called directly, so the 50 coins and the closing of the shop both have to come from this one
    // call.
    g.watch.caller->VideoWatches();
    EXPECT_EQ(g.balance(), 50);
    EXPECT_FALSE(g.shop->activeSelf());
}

TEST(PopUps, PlayGameAdsShowsItsOverlayEvery27Seconds) {
    AdsWorld g;
    eng::GameObject& black = g.world.create("Black");
    black.setActive(false);
    auto& play = g.world.create("PlayAds").addComponent<PlayGameAds>();
    play.black = &black;
    // Stops just short of the interval. The next 0.2 s reach 27.1 s, past the first show, and a
    // further 27 s reach 54.1 s, past the second at 54 s.
    g.seconds(26.9f);
    EXPECT_EQ(play.shows, 0);
    EXPECT_FALSE(black.activeSelf());
    g.seconds(0.2f);
    EXPECT_EQ(play.shows, 1);
    EXPECT_TRUE(black.activeSelf());
    g.seconds(27);
    EXPECT_EQ(play.shows, 2);
}

TEST(Coins, TheLastStartedWalletHoldsTheInstanceAndGivesItBackWhenItGoes) {
    AdsWorld g;
    auto& first = g.world.create("Wallet1").addComponent<CoinHandler>();
    // Stepping between the two creations makes the first wallet start before the second, which
    // then takes over the instance.
    g.world.step();
    auto& second = g.world.create("Wallet2").addComponent<CoinHandler>();
    g.world.step();
    EXPECT_EQ(CoinHandler::Instance, &second);
    EXPECT_TRUE(g.world.prefs().hasKey("TotalCoin"));
    // The first wallet no longer holds the instance, so its going must not clear the pointer to
    // the second.
    g.world.destroy(&first.gameObject());
    g.world.step();
    EXPECT_EQ(CoinHandler::Instance, &second);
    // The holder itself goes now, and the pointer must become null rather than point at a
    // destroyed component.
    g.world.destroy(&second.gameObject());
    g.world.step();
    EXPECT_EQ(CoinHandler::Instance, nullptr);
}

// --- no connection ---------------------------------------------------------------------------------

struct OfflineScene : AdsWorld {
    NoInternetPopup* popup = nullptr;
    eng::GameObject* panel = nullptr;
    OfflineScene() {
        eng::GameObject& host = world.create("NoInternet");
        panel = &world.create("Panel", &host);
        panel->setActive(false);
        // The component sits on the active host while only the child panel is hidden. The tests
        // read the panel after a scene change, so the host has to outlive the scene.
        popup = &host.addComponent<NoInternetPopup>();
        popup->popup = panel;
    }
};

TEST(NoInternet, ShowsOnASceneChangeOnlyAfterThreeSecondsOfflineWithTheSettingOn) {
    // The second row is the only one that shows the popup. Each of the others breaks one
    // condition: 1 s is too short, the device is online, or the setting is off.
    const struct {
        float after;
        bool online, settingOn, shows;
    } cases[] = {
        {1, false, true, false}, {4, false, true, true}, {4, true, true, false}, {4, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        OfflineScene g;
        g.world.prefs().setInt("AdsRemote.ShowInternetPopup", c.settingOn ? 1 : 0);
        if (!c.online) g.offline();
        // The banner is turned on first, so that the popup can be seen to take it down and the
        // other cases to leave it up.
        g.ads->ShowBanner();
        g.seconds(c.after);
        g.enter("0_0_Main_Scene");
        EXPECT_EQ(g.panel->activeSelf(), c.shows);
        EXPECT_FLOAT_EQ(g.world.clock().timeScale(), c.shows ? 0.0f : 1.0f);
        EXPECT_EQ(g.world.audio().listenerPaused, c.shows);
        EXPECT_EQ(g.ads->BannerStatus, !c.shows);
    }
}

TEST(NoInternet, RetryTellsOfflinePlayersWhatToDoAndClosesOnceOnline) {
    OfflineScene g;
    g.offline();
    g.seconds(4);
    g.enter("0_0_Main_Scene");
    ASSERT_TRUE(g.panel->activeSelf());
    g.popup->Retry();
    EXPECT_TRUE(g.world.log().contains("Toast: No Internet Connection!"));
    g.device().language = "French";
    g.popup->Retry();
    // The count covers both Retry calls, so the picker opened once in all; the panel stays up
    // because the device is still offline.
    EXPECT_EQ(g.device().wifiPickerOpened, 1);
    EXPECT_TRUE(g.panel->activeSelf());

    // Retry goes by this stored value, so setting it is enough to count as online. Closing must
    // also undo the freeze: time scale back to 1 and sound no longer paused.
    g.world.prefs().setInt(ads::kInternetKey, 1);
    g.popup->Retry();
    EXPECT_FALSE(g.panel->activeSelf());
    EXPECT_FLOAT_EQ(g.world.clock().timeScale(), 1);
    EXPECT_FALSE(g.world.audio().listenerPaused);
}

// --- the privacy screen ----------------------------------------------------------------------------

TEST(PrivacyScreen, AcceptSavesAtOnceAndLoadsTheSplashOverTheLoadingDuration) {
    testing::GameWorld g;
    g.device().dataDir = "";
    g.enter("SplashPopup");
    ASSERT_TRUE(g.world.find("PolicyPanel"));
    // Longer than the 7 s loading time, so a loading that began without acceptance would already
    // have left this scene.
    g.seconds(12);
    EXPECT_EQ(g.scene(), "SplashPopup");
    EXPECT_EQ(AdsManager::Instance->startUpStep, 0);  // nothing starts before acceptance

    g.world.find("PrivacyLink")->getComponent<eng::Button>()->click();
    ASSERT_EQ(g.device().openedUrls.size(), 1u);
    EXPECT_EQ(g.device().openedUrls[0], AdsManager::Instance->PrivacyPolicy);
    EXPECT_EQ(g.scene(), "SplashPopup");

    // No step follows the click, so the saved value and the removed panel must both come from the
    // click itself.
    g.world.find("AcceptButton")->getComponent<eng::Button>()->click();
    EXPECT_EQ(g.world.prefs().getInt("PrivacyPolicy"), 1);
    EXPECT_FALSE(g.world.find("PolicyPanel"));
    const int frames = g.framesUntilScene("SplashScene", 10);
    ASSERT_GT(frames, 0);
    // At 60 frames a second 7 s is 420 frames; three frames either way are allowed, so 417 to 423
    // pass.
    EXPECT_NEAR(frames / 60.0, 7.0, 3.0 / 60.0);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// --- the "Ad" mark and the free coins ------------------------------------------------------------

// Every button that starts a reward video, in every scene of the game, carries the "Ad" mark: the
// pill of the house advertisements with its word, named after the button.
TEST(AdMarks, EveryButtonThatStartsARewardVideoCarriesTheMark) {
    int buttons = 0;
    std::set<std::string> seen;
    // This world only supplies the scene names. Each scene is then entered in a fresh AdsWorld, so
    // nothing carries over from one to the next.
    eng::World catalogue;
    registerScenes(catalogue);
    for (int i = 0; i < catalogue.scenes().count(); ++i) {
        const std::string scene = catalogue.scenes().nameAt(i);
        SCOPED_TRACE(scene);
        AdsWorld g;
        g.enter(scene);
        g.world.step();
        for (eng::GameObject* o : g.world.allObjects()) {
            if (!o || o->destroying() || !o->getComponent<RewardedAdAdapter>()) continue;
            ++buttons;
            seen.insert(o->name());
            // Inactive objects are searched too, since a mark may be hidden along with its button.
            // For "Book_8_Watch_Btn" the mark is "Book_8_Watch_Btn_Ad" and its word
            // "Book_8_Watch_Btn_Ad_Text".
            const eng::GameObject* mark = g.world.findIncludingInactive(o->name() + "_Ad");
            ASSERT_TRUE(mark) << o->name() << " has no \"Ad\" mark";
            const auto* pill = mark->getComponent<eng::Image>();
            ASSERT_TRUE(pill);
            EXPECT_EQ(pill->sprite, "ad_badge") << o->name();
            const eng::GameObject* word = mark->findChild(o->name() + "_Ad_Text");
            ASSERT_TRUE(word && word->getComponent<eng::Text>()) << o->name();
            EXPECT_EQ(word->getComponent<eng::Text>()->text, "Ad");
        }
    }
    // The x2 video, the watch-to-go-on of a failed book, the free coins and the video locks.
    for (const char* kind : {"Double_Coins_Btn", "Watch_Add_Btn_Book_menu", "WatchVideo_50Coin_Btn",
                             "UnLevelWithCoin_Watch", "Book_8_Watch_Btn"})
        EXPECT_TRUE(seen.count(kind)) << kind << " was not found in any scene";
    // The five kinds above already account for five buttons, so at least one more, under another
    // name or in another scene, must have been checked.
    EXPECT_GT(buttons, 5);
}

// The shop's free-coins button opens the offer of a 50-coin video, wherever the coin bar is; the
// video pays 50 coins and closes the offer and the shop.
TEST(FreeCoins, TheShopsFreeCoinsButtonOffersAFiftyCoinVideo) {
    for (const char* scene : {"0_Order_Mode_Simple_Mode", "2_Donut_Making", "7_Donut_Making"}) {
        SCOPED_TRACE(scene);
        AdsWorld g;
        g.world.prefs().setInt("PrivacyPolicy", 1);
        // Starting from 7 shows that the reward is added and does not replace the balance: 7 + 50
        // = 57.
        g.world.prefs().setInt("TotalCoin", 7);
        g.enter(scene);
        g.world.step();
        PopUpHandler* popups = PopUpHandler::live();
        ASSERT_TRUE(popups);
        ASSERT_TRUE(popups->_WatchVideoPopUp.get()) << "the shop has no free-coins offer";
        popups->OpenCoinShopPopUp();
        g.seconds(2);  // the packs come in
        g.world.findIncludingInactive("WatchVideoOpenPop_Btn")->getComponent<eng::Button>()->click();
        g.world.step();
        ASSERT_TRUE(popups->_WatchVideoPopUp.get()->activeInHierarchy());
        g.world.findIncludingInactive("WatchVideo_50Coin_Btn")->getComponent<eng::Button>()->click();
        ASSERT_TRUE(g.live("HouseAd_RewardVideo"));
        // Runs just past the end of the video, so that the card is closed only after it has played
        // in full.
        g.seconds(HouseAdCard::kVideoLength + 0.1f);
        g.closeCard("HouseAd_RewardVideo");
        EXPECT_EQ(g.balance(), 57);
        // activeSelf is checked so that the offer must be switched off itself, not merely hidden
        // by an inactive parent.
        EXPECT_FALSE(popups->_WatchVideoPopUp.get()->activeSelf());
        EXPECT_FALSE(popups->_CoinShopPopUp.get()->activeSelf());
    }
}

}  // namespace
}  // namespace game
