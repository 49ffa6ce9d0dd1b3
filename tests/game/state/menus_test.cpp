// The menus as the player meets them: each scene is entered from the catalogue and pressed the way
// a finger would (taps on pressable objects go through the pointer; canvas buttons are clicked).
#include "state/menus.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ads/ads_manager.hpp"
#include "effects/cover_view.hpp"
#include "effects/multi_rez.hpp"
#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/prefs.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "fixture.hpp"

namespace game {
namespace {

// Each test gets its own world with the ads facade already in it, and enters its scenes itself.
// The helpers offer two ways to press: tap goes through the pointer and meets whatever lies in
// front, click goes straight to a named button.
class MenuTest : public ::testing::Test {
protected:
    testing::GameWorld g;
    // Owned by the world. Keeping its object across loads is what keeps this pointer good after
    // each scene change.
    AdsManager* ads = nullptr;

    void SetUp() override {
        // The run's facade, as the first scene leaves it.
        eng::GameObject& facade = g.world.create("AdsManager");
        ads = &facade.addComponent<AdsManager>();
        g.world.keepAcrossLoads(facade);
        g.world.step();
    }
    GameManager& gm() { return GameManager::Instance(); }
    eng::Prefs& prefs() { return g.world.prefs(); }
    // Finds switched-off objects too, as closed popups are. It throws on an unknown name, so a
    // misspelt one fails the test with that name in the message instead of dereferencing null.
    eng::GameObject& object(const std::string& name) {
        eng::GameObject* o = g.world.findIncludingInactive(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // False for a missing object as well as for one that is on itself but sits under a
    // switched-off parent.
    bool active(const std::string& name) {
        eng::GameObject* o = g.world.findIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    // Bypasses the pointer, so nothing lying over the button can take the press. The step
    // afterwards lets a requested scene change or queued work happen before the test looks.
    void click(const std::string& name) {
        g.behaviourOn<eng::Button>(name).click();
        g.world.step();
    }
    // A finger down and up at a world point, a frame each.
    void tapAt(eng::Vec3 at) {
        // Converted once for both frames, so the release lands on the same pixel as the press even
        // if the object moves or shrinks in between.
        const eng::Vec2 screen = eng::worldToScreen(g.world, at);
        g.world.input().setPointer(true, screen);
        g.world.step();
        g.world.input().setPointer(false, screen);
        g.world.step();
    }
    // Aims at the object's position, not at the object: whatever is in front there receives the
    // tap. The tests of the book lock and the coin shop rely on this.
    void tap(const std::string& name) { tapAt(object(name).position()); }
    // A carried object of an earlier game, kept across loads as its Part keeps it.
    void carry(const std::string& name) {
        eng::GameObject& o = g.world.create(name);
        g.world.keepAcrossLoads(o);
    }
};

// --- mode selection ----------------------------------------------------------------------------

class ModeSelectionTest : public MenuTest {
protected:
    Order_Mode_Simple_Mode& menu() { return g.behaviourOn<Order_Mode_Simple_Mode>("Order_Mode_Simple_Mode"); }
    std::string text(const std::string& name) { return g.behaviourOn<eng::Text>(name).text; }
    bool bookColliderOn() { return object("Book_Mode").getComponent<eng::BoxCollider>()->enabled(); }
    LoadingHandeler& panel() { return g.behaviourOn<LoadingHandeler>("LoadingPanel"); }
};

TEST_F(ModeSelectionTest, EnteringStartsANewGame) {
    // Each field starts away from 0, so one that the menu fails to clear is noticed.
    gm()._G_Simple_Mode = 1;
    gm()._G_Order_Mode = 1;
    gm()._G_Book_Mode = 1;
    gm()._G_Donut_Select = 1;
    gm()._G_Glaze_Donut_Select = 1;
    gm()._G_Donut_Cream_Layer = 3;
    gm()._G_Machine = 2;  // the milkshake's own fields are the milkshake home button's to clear
    for (const char* name : {"Donut_Controller", "Order_Book", "5_Glaze_Donut", "7_Donut_Making"})
        carry(name);
    // Carried in the same way as the four parts but expected to survive, which shows that the menu
    // removes chosen objects and not everything that was kept across loads.
    carry("Keepsake");
    g.enter("0_Order_Mode_Simple_Mode");
    g.world.step();  // queued destruction happens at the end of the frame

    EXPECT_EQ(gm()._G_Simple_Mode, 0);
    EXPECT_EQ(gm()._G_Order_Mode, 0);
    EXPECT_EQ(gm()._G_Book_Mode, 0);
    EXPECT_EQ(gm()._G_Donut_Select, 0);
    EXPECT_EQ(gm()._G_Glaze_Donut_Select, 0);
    EXPECT_EQ(gm()._G_Donut_Cream_Layer, 0);
    EXPECT_EQ(gm()._G_Machine, 2);
    for (const char* name : {"Donut_Controller", "Order_Book", "5_Glaze_Donut", "7_Donut_Making"})
        EXPECT_EQ(g.world.findIncludingInactive(name), nullptr) << name;
    EXPECT_NE(g.world.findIncludingInactive("Keepsake"), nullptr);
    EXPECT_TRUE(ads->BannerStatus) << "the banner shows when the menu starts";
    EXPECT_EQ(Order_Mode_Simple_Mode::_inst, &menu());
}

// The counters and the Book-mode lock, from the saved counters; stored values outside 0..5 read
// as the nearest end, so "6/5" never shows and a 6 cannot lock Book mode for good.
TEST_F(ModeSelectionTest, CountersAndTheBookLockFollowTheSavedCounters) {
    struct Case {
        int free, order;  // saved (-99 = never written)
        const char* freeText;
        const char* orderText;
        bool open;
    };
    const Case cases[] = {
        {-99, -99, "0/5", "0/5", false}, {3, 1, "3/5", "1/5", false},  {5, 4, "5/5", "4/5", false},
        {4, 5, "4/5", "5/5", false},     {5, 5, "5/5", "5/5", true},   {6, 5, "5/5", "5/5", true},
        {9, 7, "5/5", "5/5", true},      {-2, 5, "0/5", "5/5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.free) + ", " + std::to_string(c.order));
        // The cases share one world, so the counters of the previous case must go. The -99 case
        // depends on it: its keys have to be absent, not 0.
        prefs().deleteAll();
        if (c.free != -99) prefs().setInt("FreeModePref", c.free);
        if (c.order != -99) prefs().setInt("OrderModePref", c.order);
        g.enter("0_Order_Mode_Simple_Mode");
        EXPECT_EQ(text("Free_Mode_Text"), c.freeText);
        EXPECT_EQ(text("Order_Mode_Text"), c.orderText);
        // Book mode opens when both counters read 5. Saved 4 and 5 leave the lock up and the
        // card's collider off; saved 6 and 5 read as 5 and 5, so the lock goes and the collider
        // comes on.
        EXPECT_EQ(active("Book_Mode_Lock"), !c.open);
        EXPECT_EQ(bookColliderOn(), c.open);
        // Compares the stored value, not the shown one: a saved 6 is shown as 5/5 and must still
        // be 6 afterwards. A key that was never written reads as 0.
        EXPECT_EQ(prefs().getInt("FreeModePref"), c.free == -99 ? 0 : c.free) << "read, never rewritten";
    }
}

TEST_F(ModeSelectionTest, LockedBookModeTakesNoModePressAndExplainsTheLock) {
    g.enter("0_Order_Mode_Simple_Mode");
    ASSERT_FALSE(active("Book_Unlock_Panel"));
    tap("Book_Mode");  // the lock sits in front of the card
    EXPECT_EQ(gm()._G_Book_Mode, 0);
    EXPECT_TRUE(active("Book_Unlock_Panel"));
    // While the popup is open nothing behind it can be pressed.
    tap("free_Mode_New");
    EXPECT_EQ(gm()._G_Simple_Mode, 0);
    click("Book_Unlock_Close");
    EXPECT_FALSE(active("Book_Unlock_Panel"));
    // The same tap as before, now with the popup closed. Its success shows that the popup stopped
    // the earlier one, not a wrong position or a dead card.
    tap("free_Mode_New");
    EXPECT_EQ(gm()._G_Simple_Mode, 1);
}

// The coin shop over the mode cards: a tap on a card while it is open starts no game (the shop's
// blocker takes it, and the shop switches the Free and Order cards off by name); once it is
// closed the cards work again.
TEST_F(ModeSelectionTest, TheOpenCoinShopTakesTheTapsMeantForTheModeCards) {
    // Both counters at 5 unlock Book mode. With the lock up, the tap on Book_Mode further down
    // would start nothing anyway and would tell nothing about the shop.
    prefs().setInt("FreeModePref", 5);
    prefs().setInt("OrderModePref", 5);
    g.enter("0_Order_Mode_Simple_Mode");
    click("CoinBar_Shop_Btn");
    ASSERT_TRUE(active("CoinShopPopUp"));
    for (const char* card : {"free_Mode_New", "Order_Mode_New"})
        EXPECT_FALSE(object(card).getComponent<eng::BoxCollider>()->enabled()) << card;
    for (const char* card : {"free_Mode_New", "Order_Mode_New", "Book_Mode"}) tap(card);
    EXPECT_EQ(gm()._G_Simple_Mode, 0);
    EXPECT_EQ(gm()._G_Order_Mode, 0);
    EXPECT_EQ(gm()._G_Book_Mode, 0);
    EXPECT_TRUE(active("CoinShopPopUp"));
    g.seconds(3);  // the close button comes once the packs have shown their coins
    click("WatchVideoClosePop_Btn");
    EXPECT_FALSE(active("CoinShopPopUp"));
    tap("free_Mode_New");
    EXPECT_EQ(gm()._G_Simple_Mode, 1);
}

TEST_F(ModeSelectionTest, EachModeSetsItsFlagAndOpensThePanelOnItsScene0_2SecondsLater) {
    struct Case {
        const char* card;
        // A pointer to a member lets one loop check a different GameManager flag for each card.
        int GameManager::*flag;
        const char* scene;
    };
    const Case cases[] = {{"free_Mode_New", &GameManager::_G_Simple_Mode, "2_Donut_Making"},
                          {"Order_Mode_New", &GameManager::_G_Order_Mode, "02_01_Order_Genr_Donut_Telephone"},
                          {"Book_Mode", &GameManager::_G_Book_Mode, "Book_Selection_Donut"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        prefs().setInt("FreeModePref", 5);
        prefs().setInt("OrderModePref", 5);
        // Entering the menu clears the mode flag set by the previous case, so each card starts
        // from no chosen mode although the cases share a world.
        g.enter("0_Order_Mode_Simple_Mode");
        tap(c.card);
        EXPECT_EQ(gm().*c.flag, 1);
        EXPECT_FALSE(active("LoadingPanel"));
        g.world.steps(10);  // 1/6 s since the press
        EXPECT_FALSE(active("LoadingPanel"));
        // Together 13 frames, or 0.217 s, since the release: just past the 0.2 s wait, which is 12
        // frames at 60 a second. The check before it, at 10 frames, falls short of the wait.
        g.world.steps(3);
        EXPECT_TRUE(active("LoadingPanel"));
        EXPECT_EQ(panel().sceneName, c.scene);
        EXPECT_EQ(panel().sceneToLoad, c.scene);
    }
}

// Two mode presses within the wait used to set two flags and open the panel twice: the first
// press wins and the second changes nothing.
TEST_F(ModeSelectionTest, TheFirstModePressedWins) {
    prefs().setInt("FreeModePref", 5);
    prefs().setInt("OrderModePref", 5);
    g.enter("0_Order_Mode_Simple_Mode");
    tap("Order_Mode_New");
    tap("free_Mode_New");
    // Called directly, without the pointer, so no collider or cover can stop it. Both counters are
    // at 5, so the lock is no reason to refuse either; only the earlier choice is left.
    menu().Next_Btn_Book_Mode();
    EXPECT_EQ(gm()._G_Order_Mode, 1);
    EXPECT_EQ(gm()._G_Simple_Mode, 0);
    EXPECT_EQ(gm()._G_Book_Mode, 0);
    EXPECT_EQ(menu().chosenMode(), "Order_Mode_Loading");
    // Well past the 0.2 s wait, so a second delayed call would have run by now and put its own
    // scene on the panel.
    g.seconds(0.5f);
    EXPECT_EQ(panel().sceneName, "02_01_Order_Genr_Donut_Telephone");
    EXPECT_FALSE(menu().isInvoking("Free_Mode_Loading"));
    // Nor does the lock open its popup over the loading panel.
    menu().Book_Mode_Lock_F();
    EXPECT_FALSE(active("Book_Unlock_Panel"));
}

TEST_F(ModeSelectionTest, IntroShowsItsPiecesInTurnThenTheTitle) {
    g.enter("0_Order_Mode_Simple_Mode");
    const std::vector<eng::ObjRef>& pieces = menu().Anim_Object;
    ASSERT_EQ(pieces.size(), 7u);
    // Writes one digit for each piece in list order, 1 for switched on. The final "0000011" means
    // that the first five pieces are off again and the last two are on.
    auto shown = [&] {
        std::string s;
        for (const eng::ObjRef& p : pieces) s += p.get() && p.get()->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "0000000");
    // Start at frame 0; each check lands a few frames after its step.
    const struct {
        // Seconds since the scene was entered. Some checks stand on both sides of a step: the
        // second piece is still off at 4.45 and on at 4.65, and the change to the title falls
        // between 24.9 and 25.2.
        float at;
        const char* expected;
    } checks[] = {{0.1f, "1000000"},  {4.45f, "1000000"}, {4.65f, "1100000"}, {7.65f, "1110000"},
                  {12.9f, "1111000"}, {16.1f, "1111100"}, {24.9f, "1111100"}, {25.2f, "0000011"}};
    float now = 1.0f / 60;  // the frame the scene was entered with
    for (const auto& c : checks) {
        // The helper advances by a duration, so the time already reached is taken off: going from
        // the check at 0.1 to the one at 4.45 runs 4.35 s.
        g.seconds(c.at - now);
        now = c.at;
        EXPECT_EQ(shown(), c.expected) << "at " << c.at << " s";
    }
}

// --- main menu -----------------------------------------------------------------------------------

class MainMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // With the policy already accepted, the privacy panel stays closed and the menu's buttons
        // can be used. The test of the panel itself builds on MenuTest directly, where this
        // preference is unset.
        prefs().setInt("PrivacyPolicy", 1);
    }
};

TEST_F(MainMenuTest, TitlePiecesFlyInFromOffTheScreenAndTheShinesBurst) {
    for (const char* name : {"Donut_Controller", "7_Donut_Making"}) carry(name);
    g.enter("0_0_Main_Scene");
    const struct {
        const char* name;
        eng::Vec2 target;
        float seconds;
    } pieces[] = {{"Donut", {-1.54f, -0.79f}, 1.5f},      {"Glaze_Donut", {2.25f, -0.31f}, 2.5f},
                  {"Unicorn", {-3.66f, -1.95f}, 2.5f},    {"Penguin_Donut", {5.99f, -2.01f}, 2.5f},
                  {"White_UniCorn", {-2.9f, 0.8f}, 2.5f}, {"Tittle", {0, 0}, 2.5f}};
    for (const auto& p : pieces) {
        SCOPED_TRACE(p.name);
        const eng::Vec3 start = object(p.name).localPosition();
        // Adds the distances along both axes, so a piece counts as away whether it comes from the
        // side, from above or from below.
        EXPECT_GT(std::abs(start.x - p.target.x) + std::abs(start.y - p.target.y), 3.0f) << "starts away";
        eng::Rect r;
        ASSERT_TRUE(eng::uiScreenRect(g.world, object(p.name), r));
        // Wholly outside the 1280 x 720 screen on at least one side. A piece 200 pixels wide
        // passes on the left only with x at -200 or less, so not even its edge shows before it
        // flies in.
        const bool offScreen = r.x + r.w <= 0 || r.x >= 1280 || r.y + r.h <= 0 || r.y >= 720;
        EXPECT_TRUE(offScreen) << r.x << ", " << r.y;
    }
    // The slowest pieces take 2.5 s; the extra 0.05 s is 3 frames for the last step to land
    // exactly on its target.
    g.seconds(2.55f);
    for (const auto& p : pieces) {
        SCOPED_TRACE(p.name);
        EXPECT_NEAR(object(p.name).localPosition().x, p.target.x, 1e-3);
        EXPECT_NEAR(object(p.name).localPosition().y, p.target.y, 1e-3);
    }
    EXPECT_NEAR(object("White_UniCorn").localScale().x, 0.77877f, 1e-4);
    // Exactly one play each: a burst that was never started gives 0, and one started again gives
    // more than 1.
    for (const char* burst : {"shine_static_P", "shine_1_down_P", "shine_2_down_P", "shine_3_down_P"})
        EXPECT_EQ(g.behaviourOn<eng::ParticleSystem>(burst).playCount(), 1) << burst;
    EXPECT_EQ(g.world.findIncludingInactive("Donut_Controller"), nullptr);
    EXPECT_EQ(g.world.findIncludingInactive("7_Donut_Making"), nullptr);
}

TEST_F(MainMenuTest, MenuButtonTogglesTheSecondaryButtons) {
    g.enter("0_0_Main_Scene");
    EXPECT_FALSE(active("Other_Btn"));
    click("Menu_Btn");
    EXPECT_TRUE(active("Other_Btn"));
    EXPECT_TRUE(active("Privacy_Btn"));
    click("Menu_Btn");
    EXPECT_FALSE(active("Other_Btn"));
}

// The icon used to show "on" whenever the menu started, even after muting in an earlier visit.
TEST_F(MainMenuTest, SoundButtonsMuteAndTheIconMatchesTheVolumeWhenTheMenuComesBack) {
    g.enter("0_0_Main_Scene");
    EXPECT_TRUE(active("Sound_on"));
    EXPECT_FALSE(active("Sound_off"));
    click("Sound_on");
    EXPECT_EQ(g.world.audio().listenerVolume, 0);
    EXPECT_FALSE(active("Sound_on"));
    EXPECT_TRUE(active("Sound_off"));

    g.enter("0_Order_Mode_Simple_Mode");
    EXPECT_EQ(g.world.audio().listenerVolume, 0) << "every later scene stays silent";
    // The scene is built afresh, so the icon can't be left over from the earlier visit. It has to
    // be chosen from the listener volume, which is still 0.
    g.enter("0_0_Main_Scene");
    EXPECT_FALSE(active("Sound_on"));
    EXPECT_TRUE(active("Sound_off"));
    // Sound_off is the icon shown while muted, so pressing it brings the sound back.
    click("Sound_off");
    EXPECT_EQ(g.world.audio().listenerVolume, 1);
    EXPECT_TRUE(active("Sound_on"));
    EXPECT_FALSE(active("Sound_off"));
}

TEST_F(MainMenuTest, RateMoreGamesAndPrivacyOpenTheFacadesAddresses) {
    g.enter("0_0_Main_Scene");
    click("Menu_Btn");
    click("Rate_Us_Btn");
    click("More_Btn");
    // Read before the press, so the time the click itself takes can only make the timer check
    // further down easier to meet.
    const double before = g.world.clock().time();
    click("Privacy_Btn");
    ASSERT_EQ(g.device().openedUrls.size(), 3u);
    EXPECT_EQ(g.device().openedUrls[0],
              "https://play.google.com/store/apps/details?id=com.sprinkles.kitchen");
    EXPECT_EQ(g.device().openedUrls[1], ads->MoreGames);
    EXPECT_EQ(g.device().openedUrls[2], ads->PrivacyPolicy);
    // Opening an address also moves AppOpenTimer to at least NextAppOpenDelay seconds after the
    // press, with 0.05 s of slack for the frame times.
    EXPECT_GE(ads->AppOpenTimer, before + ads->NextAppOpenDelay - 0.05);

    // An empty address opens nothing, so the count of opened addresses stays at 3. The player gets
    // a toast instead, and the log line names the address that is missing.
    ads->PrivacyPolicy = "";
    click("Privacy_Btn");
    EXPECT_EQ(g.device().openedUrls.size(), 3u);
    EXPECT_TRUE(g.world.find("Toast"));  // the game draws its own toasts
    EXPECT_TRUE(g.world.log().contains("Toast: PrivacyPolicy is missing!"));
}

TEST(AdsAddresses, OnlyWebAddressesOpen) {
    testing::GameWorld g;
    auto& ads = g.world.create("AdsManager").addComponent<AdsManager>();
    // Only the two addresses with an http or https scheme get through, in the order of the calls.
    // "HTTPS-less" starts with the right letters but has no "://", and the market address has the
    // separator but another scheme.
    for (const char* address : {"https://a.example/x", "http://b.example", "javascript:alert(1)",
                                "file:///etc", "", "market://details?id=x", "HTTPS-less"})
        ads.openAddress(address);
    EXPECT_EQ(g.device().openedUrls, (std::vector<std::string>{"https://a.example/x", "http://b.example"}));
}

// --- privacy and exit panels -------------------------------------------------------------------

TEST_F(MenuTest, PrivacyPanelCoversTheMenuUntilAcceptedOnce) {
    // The PrivacyPolicy preference has not been written in this world, which is the state of a
    // first launch.
    g.enter("0_0_Main_Scene");
    EXPECT_TRUE(active("PrivacyPanel"));
    for (const char* covered : {"All_Btn", "Exit_Panel", "Rate_Us_Panel"})
        EXPECT_FALSE(active(covered)) << covered;
    click("PrivacyPolicyButton");
    ASSERT_EQ(g.device().openedUrls.size(), 1u);
    EXPECT_EQ(g.device().openedUrls[0], ads->PrivacyPolicy);
    click("AcceptButton");
    EXPECT_EQ(prefs().getInt("PrivacyPolicy"), 1);
    EXPECT_FALSE(active("PrivacyPanel"));
    for (const char* shown : {"All_Btn", "Exit_Panel", "Rate_Us_Panel"}) EXPECT_TRUE(active(shown)) << shown;

    g.enter("0_0_Main_Scene");  // a later visit or launch
    EXPECT_FALSE(active("PrivacyPanel"));
    EXPECT_TRUE(active("All_Btn"));
}

TEST_F(MainMenuTest, BackKeyAsksBeforeLeavingAndNoRestoresTheMenuOnlyOnceAccepted) {
    g.enter("0_0_Main_Scene");
    ASSERT_FALSE(active("Exit_Panel_Pop_Up"));
    g.world.input().pressBack();
    // The back press is only queued by the input; the scene sees it during the next step.
    g.world.step();
    EXPECT_TRUE(active("Exit_Panel_Pop_Up"));
    EXPECT_FALSE(active("All_Btn"));
    EXPECT_FALSE(active("All_Panel"));
    click("Exit_No");
    EXPECT_FALSE(active("Exit_Panel_Pop_Up"));
    EXPECT_TRUE(active("All_Btn"));
    EXPECT_TRUE(active("All_Panel"));

    g.world.input().pressBack();
    g.world.step();
    // Taken back while the exit question is open, so No has to read the preference at the moment
    // it is pressed. The popup still closes, but the menu behind it stays hidden.
    prefs().setInt("PrivacyPolicy", 0);
    click("Exit_No");
    EXPECT_FALSE(active("Exit_Panel_Pop_Up"));
    EXPECT_FALSE(active("All_Btn"));
    EXPECT_FALSE(active("All_Panel"));
    EXPECT_FALSE(g.world.quitRequested());
}

TEST_F(MainMenuTest, YesQuitsTheGame) {
    g.enter("0_0_Main_Scene");
    g.world.input().pressBack();
    g.world.step();
    click("Exit_Yes");
    // Quitting is a request recorded by the world, so the test goes on running and can look at it.
    EXPECT_TRUE(g.world.quitRequested());
    EXPECT_TRUE(g.world.log().contains("asked to quit"));
}

// --- treat, book and mixer choices -------------------------------------------------------------

TEST_F(MenuTest, TreatSelectionLoadsByModeAndDoesNothingInBookMode) {
    struct Case {
        int simple, order;
        const char* button;
        int number;  // -1 = nothing loads
    };
    // The numbers belong to the loading scene's table: 6 leads to 2_Donut_Making, 12 to
    // 1_Glaze_Donut and 4 to 02_01_Order_Genr_Donut_Telephone. With both flags at 0 the Book mode
    // flag is set instead, and a press must load nothing.
    const Case cases[] = {{1, 0, "Donut_All_Items", 6},        {0, 1, "Donut_All_Items", 4},
                          {1, 0, "Glaze_Donut_All_Items", 12}, {0, 1, "Glaze_Donut_All_Items", 5},
                          {0, 0, "Donut_All_Items", -1},       {0, 0, "Glaze_Donut_All_Items", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.simple) + std::to_string(c.order));
        g.enter("01_Selection_Donut_Glaze_Donut");
        // Set after entering, so nothing the scene does on entry can change the mode before the
        // press.
        gm()._G_Simple_Mode = c.simple;
        gm()._G_Order_Mode = c.order;
        gm()._G_Book_Mode = c.simple || c.order ? 0 : 1;
        // A marker outside the table that no case expects. Finding it unchanged shows that the
        // number was left alone, not written with the same value again.
        LoadingScene::SceneNumber = -7;
        click(c.button);
        if (c.number < 0) {
            EXPECT_EQ(g.scene(), "01_Selection_Donut_Glaze_Donut");
            EXPECT_EQ(LoadingScene::SceneNumber, -7);
        } else {
            EXPECT_EQ(g.scene(), "0_0_0_LoadingScene");
            EXPECT_EQ(LoadingScene::SceneNumber, c.number);
        }
    }
}

TEST_F(MenuTest, TreatSelectionPiecesSlideToTheirPlaces) {
    g.enter("01_Selection_Donut_Glaze_Donut");
    g.seconds(1.55f);
    const struct {
        const char* name;
        eng::Vec2 at;
    } pieces[] = {{"Select_Text", {0, 3}},
                  {"Donut_All_Items", {-3.94f, -1.04f}},
                  {"Glaze_Donut_All_Items", {3.77f, -1}},
                  {"Spoon", {-0.09f, -1.89f}},
                  {"Fork", {0.65f, -2.29f}}};
    for (const auto& p : pieces) {
        EXPECT_NEAR(object(p.name).localPosition().x, p.at.x, 1e-3) << p.name;
        EXPECT_NEAR(object(p.name).localPosition().y, p.at.y, 1e-3) << p.name;
    }
}

TEST_F(MenuTest, BookChoiceLeadsToItsRecipeAndOnlyDonutBooksSelectTheDonut) {
    struct Case {
        int book;
        const char* scene;
        int donutSelect;
    };
    // Takes both sides of the border between the recipes: books 1 and 6 lead to the donut, 7 and 8
    // to the glazed donut, for which neither selection flag is set.
    const Case cases[] = {
        {1, "2_Donut_Making", 1}, {6, "2_Donut_Making", 1}, {7, "1_Glaze_Donut", 0}, {8, "1_Glaze_Donut", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book);
        // Both flags and multi-touch start opposite to what the scene must leave, so each reset
        // made on entry can be seen.
        gm()._G_Donut_Select = 1;
        gm()._G_Glaze_Donut_Select = 1;
        g.world.input().multiTouchEnabled = true;
        // The two locks are saved under differently formed names, one with "Lock" and one without.
        // Both count as bought here, so the taps on books 7 and 8 meet no lock.
        for (const char* lock : {"Book_Lock_7", "Book_8"}) g.world.prefs().setInt(lock, 1);  // bought
        g.enter("Book_Selection_Donut");
        EXPECT_FALSE(g.world.input().multiTouchEnabled);
        EXPECT_EQ(gm()._G_Donut_Select, 0);
        EXPECT_EQ(gm()._G_Glaze_Donut_Select, 0);
        auto& books = g.behaviourOn<Book_Selection_Scene>("Book_Selection_Scene");
        EXPECT_EQ(Book_Selection_Scene::_inst, &books);
        ASSERT_GE(books.Change_Sprite.size(), 7u);
        tap("Book_" + std::to_string(c.book));
        EXPECT_EQ(g.scene(), c.scene);
        EXPECT_EQ(gm()._G_Donut_Select, c.donutSelect);
        EXPECT_EQ(gm()._G_Glaze_Donut_Select, 0);
    }
}

TEST_F(MenuTest, BookPreviewShowsTheChosenBooksPicture) {
    g.enter("Book_Selection_Donut");
    auto& books = g.behaviourOn<Book_Selection_Scene>("Book_Selection_Scene");
    books.Book_Element_Function(5);
    // Read before the world steps: the choice also asks for the recipe scene, and the object with
    // the picture belongs to the scene being left.
    EXPECT_EQ(books.Demo_Sprite.get()->getComponent<eng::SpriteRenderer>()->sprite, "book_cover_5");
    // Numbers the shelf does not hold are not books: nothing changes and nothing loads.
    g.world.step();
    g.enter("Book_Selection_Donut");
    // Looked up again because the first reference belongs to the earlier visit's scene, which has
    // been replaced.
    auto& again = g.behaviourOn<Book_Selection_Scene>("Book_Selection_Scene");
    // Books are numbered from 1, so 0 and -1 lie before the shelf and the size plus 1 is the first
    // number after it. The size is unsigned and is cast to fit the int list.
    for (int outside : {0, -1, static_cast<int>(again.Change_Sprite.size()) + 1})
        again.Book_Element_Function(outside);
    g.world.step();
    EXPECT_EQ(g.scene(), "Book_Selection_Donut");
    EXPECT_EQ(gm()._G_Donut_Select, 0);
}

TEST_F(MenuTest, MixerChoiceSetsTheMachineAndMakesTheShake) {
    for (int machine : {1, 2}) {
        g.enter("Machine_Selection_Shake");
        click("Machine_" + std::to_string(machine));
        // Both mixers lead to the same scene, so this field is what tells the two choices apart.
        EXPECT_EQ(gm()._G_Machine, machine);
        EXPECT_EQ(g.scene(), "1_Shake_Making");
    }
}

// --- pieces shared by the menus ----------------------------------------------------------------

TEST(ColliderButton, ClicksOnlyWhenReleasedOverItsOwnObject) {
    eng::World world;
    eng::GameObject& cam = world.create("Main Camera");
    // This test enters no scene, so it sets up its own main camera; the pointer positions below
    // are converted from world points through it.
    cam.setTag("MainCamera");
    cam.addComponent<eng::Camera>().orthographicSize = 3.6f;
    cam.setPosition({0, 0, -10});
    eng::GameObject& card = world.create("Card");
    // Reaches 1 unit from the centre in x and y. A release at (0.5, 0.5) is therefore still on the
    // card, although the pointer has moved, while x = 3 is well off it.
    card.addComponent<eng::BoxCollider>(eng::Vec3{2, 2, 0.2f});
    card.addComponent<ColliderButton>();
    int clicks = 0;
    card.addComponent<eng::Button>().bind([&] { ++clicks; });
    world.step();
    auto pointer = [&](bool down, eng::Vec3 at) {
        world.input().setPointer(down, eng::worldToScreen(world, at));
        world.step();
    };
    pointer(true, {0, 0, 0});
    EXPECT_NEAR(card.localScale().x, 0.93f, 1e-6) << "looks pressed while held";
    pointer(false, {0.5f, 0.5f, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(card.localScale().x, 1.0f);
    pointer(true, {0, 0, 0});
    pointer(true, {3, 0, 0});
    pointer(false, {3, 0, 0});  // slid off before letting go
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(card.localScale().x, 1.0f);
    pointer(true, {0, 0, 0});
    // Switched off between press and release. The click is decided at the release, so a button
    // disabled while held must not fire.
    card.getComponent<eng::Button>()->setEnabled(false);
    pointer(false, {0, 0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST(CoverView, CoversTheViewKeepingThePicturesShape) {
    const struct {
        eng::Vec2 view;
        eng::Vec2 cover;
    } cases[] = {{{12.8f, 7.2f}, {12.8f, 7.2f}},     // 16:9
                 {{12.8f, 9.6f}, {17.0667f, 9.6f}},  // 4:3: taller, cut at the sides
                 {{12.8f, 6.0f}, {12.8f, 7.2f}}};    // wider, cut above and below
    for (const auto& c : cases) {
        // The cover takes the larger scale of the two axes. For a 12.8 x 9.6 view the height
        // decides: 9.6 x 16 / 9 gives a width of 17.07. For 12.8 x 6.0 the width decides: 12.8 x 9
        // / 16 gives a height of 7.2.
        const eng::Vec2 got = CoverView::coverSize(c.view, 16.0f / 9.0f);
        EXPECT_NEAR(got.x, c.cover.x, 1e-3);
        EXPECT_NEAR(got.y, c.cover.y, 1e-3);
    }
}

// Every menu on the screens children hold: the camera is fitted, the backdrop covers the whole
// view, and the menu's texts stay over the world objects they label.
TEST(MenuLayouts, BackdropCoversAndLabelsStayOnTheirObjectsOnEveryScreenShape) {
    const eng::Vec2 screens[] = {{1280, 720}, {1024, 768}, {1280, 800}, {1440, 960}, {2340, 1080}};
    for (const char* scene : {"0_0_Main_Scene", "0_Order_Mode_Simple_Mode", "01_Selection_Donut_Glaze_Donut",
                              "Book_Selection_Donut", "Machine_Selection_Shake"})
        for (eng::Vec2 screen : screens) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            testing::GameWorld g;
            // Set before the scene is entered, so its camera and layout start with this shape.
            g.world.setScreenSize(screen);
            g.enter(scene);
            const eng::Viewport view = eng::cameraViewport(g.world, screen);
            // The corners come from the camera's viewport, not from the whole screen, so only the
            // part the camera draws has to be covered. Screen y grows downwards, so view.y is the
            // top edge.
            const eng::Vec3 topLeft = eng::screenToWorld(g.world, {view.x, view.y});
            const eng::Vec3 bottomRight = eng::screenToWorld(g.world, {view.x + view.w, view.y + view.h});
            const eng::GameObject* bg = g.world.find("Background");
            ASSERT_TRUE(bg);
            const auto* sprite = bg->getComponent<eng::SpriteRenderer>();
            const eng::Vec3 c = bg->position();
            // The four checks compare each edge of the backdrop with the matching edge of the
            // view, allowing 0.001 world units for rounding.
            EXPECT_LE(c.x - sprite->size.x / 2, topLeft.x + 1e-3);
            EXPECT_GE(c.x + sprite->size.x / 2, bottomRight.x - 1e-3);
            EXPECT_GE(c.y + sprite->size.y / 2, topLeft.y - 1e-3);
            EXPECT_LE(c.y - sprite->size.y / 2, bottomRight.y + 1e-3);
            EXPECT_NEAR(sprite->size.x / sprite->size.y, 16.0f / 9.0f, 1e-3) << "not stretched";
            if (std::string(scene) != "0_Order_Mode_Simple_Mode") continue;
            for (const auto& [card, mode] :
                 {std::pair{"free_Mode_New", "Free_Mode"}, std::pair{"Order_Mode_New", "Order_Mode"}}) {
                eng::Rect label;
                ASSERT_TRUE(eng::uiScreenRect(g.world, *g.world.find(std::string(mode) + "_Label"), label));
                const eng::Vec2 under = eng::worldToScreen(g.world, g.world.find(card)->position());
                // The label may be off its card's centre by 1% of the screen's width: about 10
                // pixels on a 1024 screen and 23 on a 2340 one.
                EXPECT_NEAR(label.center().x, under.x, screen.x * 0.01f) << card;
                // Screen y grows downwards, so the larger value is the lower one.
                EXPECT_GT(label.center().y, under.y) << card << " label below its card";
            }
        }
}

// The mode selection shows a banner along the bottom edge (96 canvas units tall, 4 above the
// edge): the game counters under the cards must stay clear of it on every screen shape.
TEST(MenuLayouts, ModeCountersStayAboveTheBottomBanner) {
    for (eng::Vec2 screen : {eng::Vec2{1280, 720}, eng::Vec2{1024, 768}, eng::Vec2{2340, 1080}}) {
        testing::GameWorld g;
        g.world.setScreenSize(screen);
        g.enter("0_Order_Mode_Simple_Mode");
        for (const char* pill : {"Free_Mode_Text_Pill", "Order_Mode_Text_Pill"}) {
            eng::Rect r;
            ASSERT_TRUE(eng::uiScreenRect(g.world, *g.world.find(pill), r)) << pill;
            // The pill is 80 canvas units tall, so its height in pixels gives the scale. At 80
            // pixels a unit is 1 pixel, and on a 720 screen the pill must end at 620 or above.
            const float unit = r.h / 80.0f;  // screen pixels per canvas unit
            EXPECT_LE(r.y + r.h, screen.y - 100.0f * unit) << pill << " at " << screen.x << "x" << screen.y;
        }
    }
}

// The banner the mode selection asks for is still up on the main menu after coming back from it,
// and on the milkshake mixers reached from there: what the child presses and reads stays clear of
// its band (728 x 96 canvas units, 4 up) on every screen shape, the coin bars of the mode
// selection too.
TEST(MenuLayouts, WhatTheChildPressesStaysClearOfTheBannerOnEveryScreenShape) {
    const struct {
        const char* scene;
        std::vector<const char*> keepClear;
    } cases[] = {
        {"0_0_Main_Scene", {"PlayButton", "ShakeButton"}},
        {"Machine_Selection_Shake", {"Machine_1", "Machine_2", "Machine_1_Label", "Machine_2_Label"}},
        {"0_Order_Mode_Simple_Mode", {"CoinBar", "CoinBar_Shop_Btn", "SkillBar_Frame"}},
    };
    for (const auto& c : cases)
        for (eng::Vec2 screen : {eng::Vec2{1280, 720}, eng::Vec2{1024, 768}, eng::Vec2{1560, 720}}) {
            SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            testing::GameWorld g;
            // Accepted beforehand, so the privacy panel doesn't hide the main menu.
            g.world.prefs().setInt("PrivacyPolicy", 1);
            g.world.setScreenSize(screen);
            g.enter(c.scene);
            g.seconds(3);
            // The band is scaled with the screen's height: a unit is 1 pixel at 720 and about 1.07
            // at 768.
            const float unit = screen.y / 720;
            // 364 is half the banner's width, which centres it, and 100 is its height of 96 plus
            // the gap of 4. On 1280 x 720 the band runs from x 276 to 1004 and from y 620 to 716.
            const eng::Rect banner{screen.x / 2 - 364 * unit, screen.y - 100 * unit, 728 * unit, 96 * unit};
            for (const char* name : c.keepClear) {
                const eng::GameObject* o = g.world.findIncludingInactive(name);
                ASSERT_TRUE(o) << name;
                eng::Rect r;
                ASSERT_TRUE(eng::uiScreenRect(g.world, *o, r)) << name;
                // Two rectangles overlap when each starts before the other ends, on both axes.
                // Edges that merely touch don't count.
                const bool under = r.x < banner.x + banner.w && banner.x < r.x + r.w &&
                                   r.y < banner.y + banner.h && banner.y < r.y + r.h;
                EXPECT_FALSE(under) << name << " at (" << r.x << ", " << r.y << ") " << r.w << " x " << r.h
                                    << " lies under the banner";
            }
        }
}

// Every menu the banner may still be over: each button shown once it has flown in, on the screen
// layer or in the world (the mode cards, the treats, the books), stays clear of the banner's band
// on 16:9, 4:3 and 19.5:9.
TEST(MenuLayouts, NoMenuButtonLiesUnderTheBanner) {
    for (const char* scene : {"0_0_Main_Scene", "0_Order_Mode_Simple_Mode", "01_Selection_Donut_Glaze_Donut",
                              "Book_Selection_Donut", "Machine_Selection_Shake"})
        for (eng::Vec2 screen : {eng::Vec2{1280, 720}, eng::Vec2{960, 720}, eng::Vec2{1560, 720}}) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            testing::GameWorld g;
            g.world.prefs().setInt("PrivacyPolicy", 1);
            g.world.setScreenSize(screen);
            GameManager::Instance()._G_Simple_Mode = 1;
            g.enter(scene);
            g.seconds(3);
            const float unit = screen.y / 720;
            const eng::Rect banner{screen.x / 2 - 364 * unit, screen.y - 100 * unit, 728 * unit, 96 * unit};
            // Counts the buttons that were really compared, so a scene whose objects are all
            // skipped by the filters fails instead of passing unchecked.
            int looked = 0;
            for (eng::GameObject* o : g.world.allObjects()) {
                if (!o || o->destroying() || !o->activeInHierarchy()) continue;
                // The mode selection's bubbles rise from below the screen past the banner: a child
                // pops them anywhere on their way up.
                if (o->name().find("Bubble(Clone)") != std::string::npos) continue;
                eng::Rect r{};
                // Two kinds of button need two ways of measuring. Objects of the screen layer have
                // a RectTransform and give their rectangle directly; objects in the world are
                // measured through the outline of their collider.
                if (o->getComponent<eng::RectTransform>()) {
                    const auto* b = o->getComponent<eng::Button>();
                    if (!b || !b->enabled() || !eng::uiScreenRect(g.world, *o, r)) continue;
                    if (r.w >= screen.x * 0.9f) continue;  // a full-screen blocker, not a button
                } else {
                    const auto* c = o->getComponent<eng::Collider>();
                    if (!c || !c->enabled() || !c->hasArea()) continue;
                    std::vector<eng::Vec2> outline;
                    float zNear = 0, zFar = 0;
                    c->worldShape(outline, zNear, zFar);
                    if (outline.empty()) continue;
                    // A world shape need not be an upright rectangle, so the smallest upright box
                    // around its points is used. It can be larger than the shape itself, which
                    // makes the check stricter.
                    eng::Vec2 lo = outline[0], hi = outline[0];
                    for (eng::Vec2 p : outline) {
                        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                    }
                    // World y grows upwards and screen y downwards, so the top left corner takes
                    // the smallest x and the largest y. This keeps the width and height positive.
                    const eng::Vec2 a = eng::worldToScreen(g.world, {lo.x, hi.y, 0});
                    const eng::Vec2 z = eng::worldToScreen(g.world, {hi.x, lo.y, 0});
                    r = {a.x, a.y, z.x - a.x, z.y - a.y};
                }
                const eng::Vec2 centre = r.center();
                // A button whose centre is off the screen is left out and not counted, even if its
                // edge reaches in.
                if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) continue;
                ++looked;
                // Half a pixel is taken off each side of the button, so rounding doesn't count as
                // overlap: with the band starting at 620, a button ending at 620.4 passes and one
                // ending at 621 fails.
                const bool under = r.x + 0.5f < banner.x + banner.w && banner.x < r.x + r.w - 0.5f &&
                                   r.y + 0.5f < banner.y + banner.h && banner.y < r.y + r.h - 0.5f;
                EXPECT_FALSE(under) << o->name() << " at (" << r.x << ", " << r.y << ") " << r.w << " x "
                                    << r.h << " lies under the banner";
            }
            EXPECT_GT(looked, 0);
        }
}

// Once the menus have flown in, the pictures over the buttons leave them whole: the pink and the
// glazed donut of the title end above Play, and the mixers' screen title above the mixers, on
// 16:9, 4:3 and 19.5:9 (where the menu's canvas follows the screen's height).
TEST(MenuLayouts, TitlePicturesEndClearOfTheButtonsUnderThem) {
    const struct {
        const char* scene;
        // The picture whose lower edge is in question; the list after it names the buttons it must
        // leave uncovered.
        const char* above;
        std::vector<const char*> below;
    } cases[] = {
        {"0_0_Main_Scene", "Donut", {"PlayButton", "ShakeButton"}},
        {"0_0_Main_Scene", "Glaze_Donut", {"PlayButton", "ShakeButton"}},
        {"Machine_Selection_Shake", "Machine_Title", {"Machine_1", "Machine_2"}},
    };
    for (const auto& c : cases)
        for (eng::Vec2 screen : {eng::Vec2{1280, 720}, eng::Vec2{960, 720}, eng::Vec2{1560, 720}}) {
            SCOPED_TRACE(std::string(c.scene) + " " + c.above + " " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            testing::GameWorld g;
            g.world.prefs().setInt("PrivacyPolicy", 1);
            g.world.setScreenSize(screen);
            g.enter(c.scene);
            g.seconds(3);  // the pieces' tweens take 2.5 s
            eng::Rect top;
            // Measured once the pieces have landed. While they fly in they may cross the buttons,
            // which this test doesn't look at.
            ASSERT_TRUE(eng::uiScreenRect(g.world, *g.world.findIncludingInactive(c.above), top));
            for (const char* name : c.below) {
                eng::Rect r;
                ASSERT_TRUE(eng::uiScreenRect(g.world, *g.world.findIncludingInactive(name), r)) << name;
                // The strict comparison lets a picture end exactly where a button begins.
                const bool covers =
                    r.x < top.x + top.w && top.x < r.x + r.w && r.y < top.y + top.h && top.y < r.y + r.h;
                EXPECT_FALSE(covers) << c.above << " (" << top.x << ", " << top.y << ") " << top.w << " x "
                                     << top.h << " reaches over " << name << " at (" << r.x << ", " << r.y
                                     << ") " << r.w << " x " << r.h;
            }
        }
}

}  // namespace
}  // namespace game
