// Locks: the mode menu's Book-mode purchase, the book locks and their shared popup, items locked
// by coins or by videos, covers, and the names locks may not take.
#include "economy/locks.hpp"

#include <gtest/gtest.h>

#include <string>

#include "ads/pop_up_handler.hpp"
#include "ads/rewarded_ads.hpp"
#include "economy/coin_handler.hpp"
#include "engine/physics.hpp"
#include "engine/pointer.hpp"
#include "engine/prefs.hpp"
#include "engine/render.hpp"
#include "fixture.hpp"
#include "modes/book_checking_controller.hpp"
#include "scenes/decoration_locks.hpp"
#include "state/menus.hpp"

namespace game::testing {
namespace {

struct LockWorld : GameWorld {
    // Set before any scene is entered, because each test chooses its own scene afterwards.
    LockWorld() { world.prefs().setInt("PrivacyPolicy", 1); }
    int balance() { return world.prefs().getInt("TotalCoin"); }
    // True only if the object and all its parents are active. A missing object counts as inactive,
    // so a false result does not tell hidden from gone; `exists` does that.
    bool active(const char* name) {
        eng::GameObject* o = world.findIncludingInactive(name);
        return o && !o->destroying() && o->activeInHierarchy();
    }
    // Ignores whether the object is shown. An object marked for destruction counts as gone even
    // while the world still holds it.
    bool exists(const char* name) {
        eng::GameObject* o = world.findIncludingInactive(name);
        return o && !o->destroying();
    }
    // A failed ASSERT leaves only this helper and not the calling test, which then runs on to its
    // own checks. The step after the click lets its effects take place before those checks.
    void click(const char* name) {
        eng::GameObject* o = world.findIncludingInactive(name);
        ASSERT_TRUE(o) << name;
        auto* b = o->getComponent<eng::Button>();
        ASSERT_TRUE(b) << "no button on " << name;
        b->click();
        world.step();
    }
    // Calls the lock's operation by component and operation name, the way a button binding of a
    // scene does, so a renamed operation makes the tests fail too.
    void openLock(const char* name, const char* operation) {
        eng::GameObject* o = world.findIncludingInactive(name);
        ASSERT_TRUE(o) << name;
        eng::invokeBinding({o->ref(), "LevelLock", operation, {}, {}});
        seconds(0.2f);  // the pay button is bound 0.1 s later
    }
};

// 99 is one coin short of the price of 100. The refused purchase closes its own panel and leads to
// the shop, and the lock stays where it was.
TEST(LevelLocks, ShortOfCoinsTheModeMenuLockOpensTheShopAndKeepsTheBalance) {
    LockWorld g;
    g.world.prefs().setInt("TotalCoin", 99);
    g.enter("0_Order_Mode_Simple_Mode");
    g.behaviourOn<Order_Mode_Simple_Mode>("Order_Mode_Simple_Mode").Book_Mode_Lock_F();
    g.seconds(0.2f);
    ASSERT_TRUE(g.active("Book_Unlock_Panel"));
    EXPECT_EQ(g.behaviourOn<eng::Text>("Book_Unlock_Price").text, "Unlock Level With 100");
    g.click("Buy_Btn_Book_Menu");
    EXPECT_TRUE(g.world.log().contains("Not Enough Coin"));
    EXPECT_EQ(g.balance(), 99);
    EXPECT_FALSE(g.active("Book_Unlock_Panel"));
    EXPECT_TRUE(g.active("CoinShopPopUp"));
    EXPECT_TRUE(g.exists("Book_Mode_Lock"));
}

// 130 - 100 leaves 30. The purchase has to show in several places that must agree: the lock object
// goes, the collider of the mode becomes usable, both saved settings read 5 and the static copy
// `Free_Mode_Int` follows them.
TEST(LevelLocks, BuyingBookModeOpensItForGood) {
    LockWorld g;
    g.world.prefs().setInt("TotalCoin", 130);
    g.enter("0_Order_Mode_Simple_Mode");
    g.behaviourOn<Order_Mode_Simple_Mode>("Order_Mode_Simple_Mode").Book_Mode_Lock_F();
    g.seconds(0.2f);
    g.click("Buy_Btn_Book_Menu");
    g.click("Buy_Btn_Book_Menu");  // a second press pays nothing
    EXPECT_EQ(g.balance(), 30);
    EXPECT_FALSE(g.active("Book_Unlock_Panel"));
    EXPECT_FALSE(g.exists("Book_Mode_Lock"));
    EXPECT_TRUE(g.world.findIncludingInactive("Book_Mode")->getComponent<eng::Collider>()->enabled());
    EXPECT_EQ(g.world.prefs().getInt("FreeModePref"), 5);
    EXPECT_EQ(g.world.prefs().getInt("OrderModePref"), 5);
    EXPECT_EQ(Order_Mode_Simple_Mode::Free_Mode_Int, 5);
    // Entering the scene again builds the menu anew, so only the saved settings can keep the lock
    // away.
    g.enter("0_Order_Mode_Simple_Mode");
    EXPECT_FALSE(g.active("Book_Mode_Lock")) << "still open on the next visit";
}

TEST(LevelLocks, SpendingElsewhereInTheMenuDoesNotOpenBookMode) {
    LockWorld g;
    g.world.prefs().setInt("TotalCoin", 500);
    g.enter("0_Order_Mode_Simple_Mode");
    // The same call also pays for a purchase, so the lock must act only while its own panel is
    // open. Here 50 coins go and the mode stays locked.
    CoinHandler::Instance->DetectCoin(50);  // the purchase panel is closed
    EXPECT_EQ(g.balance(), 450);
    EXPECT_EQ(g.world.prefs().getInt("FreeModePref"), 0);
    EXPECT_TRUE(g.active("Book_Mode_Lock"));
}

TEST(LevelLocks, TheSecondLocksPopupTakesThePayButton) {
    LockWorld g;
    // Enough for both locks. If the lock opened first were still tied to the shared pay button,
    // one press would take 200, leave 50 and open both books; the expected 150 rules that out.
    g.world.prefs().setInt("TotalCoin", 250);
    g.enter("Book_Selection_Donut");
    // A second coin lock on the shelf, on a button of its own.
    eng::GameObject& shelf = g.world.create("Shelf_Extra");
    eng::Button& extraButton = shelf.addComponent<eng::Button>();
    g.world.create("Shelf_Extra_Lock", &shelf).addComponent<LevelLock>().book_no = 3;
    g.world.step();
    // A lock switches off the button of its parent object while it is closed. The buttons of both
    // books are checked, the one from the scene and the one added here.
    EXPECT_FALSE(extraButton.interactable);
    EXPECT_FALSE(g.world.findIncludingInactive("Book_7")->getComponent<eng::Button>()->interactable);
    g.openLock("Book_Lock_7", "OpenPopUp_Book");
    // `book_no` counts from 1 and `book_Ref` from 0: book 7 gives 6, and book 3 below gives 2.
    EXPECT_EQ(GameManager::Instance().book_Ref, 6);
    g.openLock("Shelf_Extra_Lock", "OpenPopUp_Book");
    EXPECT_EQ(GameManager::Instance().book_Ref, 2);
    EXPECT_EQ(g.behaviourOn<eng::Text>("UnLevelWithCoin_Text").text, "Unlock Item With 100");
    g.click("UnLevelWithCoin_Ok");
    EXPECT_EQ(g.balance(), 150);
    // The lock saves its state under its own object name, with 1 for bought. This is why two locks
    // need different names.
    EXPECT_EQ(g.world.prefs().getInt("Shelf_Extra_Lock"), 1);
    EXPECT_EQ(g.world.prefs().getInt("Book_Lock_7"), 0);
    EXPECT_FALSE(g.exists("Shelf_Extra_Lock"));
    EXPECT_TRUE(g.exists("Book_Lock_7"));
    EXPECT_TRUE(extraButton.interactable);
    EXPECT_FALSE(g.active("UnLevelWithCoinPop"));
}

// A book lock's popup chooses its recipe, so the book played after paying is the one picked; its
// watch-video button cooks that recipe once without buying the book, in the chain of its treat.
TEST(LevelLocks, ABookLocksPopupChoosesItsRecipeAndItsVideoCooksIt) {
    // One row per treat: book 7 lies past the six donut books and leads to the glaze chain, book 3
    // to the donut chain with `_G_Donut_Select` at 1.
    const struct {
        int book;
        const char* chain;
        int donutSelect;
    } cases[] = {{7, "1_Glaze_Donut", 0}, {3, "2_Donut_Making", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.book);
        LockWorld g;
        g.enter("Book_Selection_Donut");
        // The name serves twice, to find the lock that is opened and as the key under which a
        // purchase would be saved.
        std::string lock = "Book_Lock_7";
        if (c.book != 7) {  // a donut book on a lock of its own
            eng::GameObject& shelf = g.world.create("Shelf_Extra");
            shelf.addComponent<eng::Button>();
            g.world.create("Shelf_Extra_Lock", &shelf).addComponent<LevelLock>().book_no = c.book;
            g.world.step();
            lock = "Shelf_Extra_Lock";
        }
        g.openLock(lock.c_str(), "OpenPopUp_Book");
        EXPECT_EQ(book::orderIndex(), c.book - 1);
        EXPECT_EQ(GameManager::Instance().book_Ref, c.book - 1);
        EXPECT_EQ(g.behaviourOn<eng::SpriteRenderer>("Demo_Sprite").sprite,
                  "book_cover_" + std::to_string(c.book));
        auto& adapter = g.behaviourOn<RewardedAdAdapter>("UnLevelWithCoin_Watch");
        // Reward number 2 is the one that starts a recipe chain, so the button must carry it for
        // the video to cook and not to pay coins.
        EXPECT_EQ(g.behaviourOn<GetReward>("UnLevelWithCoin_Watch").RewardInteger, 2);
        // Invoking the event directly takes the place of playing a video, so the test needs no ad
        // to be loaded.
        adapter.OnRewardComplete.invoke();  // the video was watched to the end
        g.world.step();
        EXPECT_EQ(g.scene(), c.chain);
        EXPECT_EQ(GameManager::Instance()._G_Donut_Select, c.donutSelect);
        EXPECT_EQ(book::orderIndex(), c.book - 1) << "the carried book follows the recipe picked";
        EXPECT_EQ(g.world.prefs().getInt(lock), 0) << "a video cooks the recipe once, it does not buy it";
    }
}

// An item scene: the item with its button, lock, popup (texts under child 1, panel child 2)
// and the press blocker.
struct ItemScene : LockWorld {
    LockedItem* item = nullptr;
    eng::BoxCollider* locker = nullptr;
    eng::GameObject* popup = nullptr;
    eng::Text* mainLine = nullptr;
    eng::Text* secondLine = nullptr;

    // May be called several times in one test: each call enters the scene again and makes new
    // objects, while the saved settings of the world stay. A second call therefore acts as a later
    // visit.
    void build(bool byVideo, int price = 50) {
        enter("1_Shake_Making");
        locker = &world.create("ItemLocker").addComponent<eng::BoxCollider>();
        // Off at the start, so that finding it enabled later shows that opening the popup did it.
        locker->setEnabled(false);
        eng::GameObject& o = world.create("Dress_Item_Unicorn");
        eng::GameObject& lock = world.create("Dress_Item_Lock", &o);
        eng::GameObject& button = world.create("Dress_Item_Button", &o);
        button.addComponent<eng::PressButton>();
        popup = &world.create("Dress_Item_PopUp");
        // The order of creation gives the child positions the item relies on. `Close` takes
        // position 0 so that the lines come at 1 and the panel at 2; `Icon` likewise comes before
        // the two texts.
        world.create("Close", popup);
        eng::GameObject& lines = world.create("Lines", popup);
        world.create("Icon", &lines);
        mainLine = &world.create("Main", &lines).addComponent<eng::Text>();
        secondLine = &world.create("Second", &lines).addComponent<eng::Text>();
        world.create("Panel", popup);
        popup->setActive(false);
        item = &o.addComponent<LockedItem>();
        item->_Button = &button;
        item->_Lock = &lock;
        item->_PopUp = popup;
        item->_WatchVideoPopBtn = byVideo;
        item->_TotalCoinForUnlock = price;
        world.step();
    }
    // Tells what the item's button would do on release. While locked it is `OpenWatchVideoPopUp`,
    // once unlocked `LoadMomDress`; an empty string means that nothing is bound. Only the first
    // binding is read.
    std::string release() {
        const auto& r =
            world.findIncludingInactive("Dress_Item_Button")->getComponent<eng::PressButton>()->onRelease;
        return r.empty() ? "" : r.front().operation;
    }
};

// The saved number is the count of videos still to watch. It starts at 3, drops by one for each
// video and unlocks the item at 0. Its key is the item's object name with `totalVideo` added
// directly behind it.
TEST(LockedItems, AVideoItemOfThreeVideosUnlocksOnTheThirdAcrossVisitsAndStaysOpen) {
    ItemScene g;
    g.build(true);
    EXPECT_EQ(g.world.prefs().getInt("Dress_Item_UnicorntotalVideo"), 3);
    EXPECT_EQ(g.mainLine->text, "Watch 3");
    EXPECT_EQ(g.secondLine->text, "Videos To Unlock");
    EXPECT_EQ(g.release(), "OpenWatchVideoPopUp");
    g.item->OpenWatchVideoPopUp();
    EXPECT_TRUE(g.locker->enabled());
    g.item->VideoWatched();
    EXPECT_EQ(g.mainLine->text, "Watch 2");
    EXPECT_EQ(g.secondLine->text, "Videos To Unlock");

    g.build(true);  // a later visit keeps the count
    EXPECT_EQ(g.mainLine->text, "Watch 2");
    g.item->OpenWatchVideoPopUp();
    g.item->VideoWatched();
    EXPECT_EQ(g.mainLine->text, "Watch 1");
    // With one video left the second line changes to the singular.
    EXPECT_EQ(g.secondLine->text, "Video To Unlock");
    EXPECT_FALSE(g.world.log().contains("Item Unlock: "));
    g.item->VideoWatched();
    EXPECT_TRUE(g.world.log().contains("Item Unlock: Dress_Item_Unicorn"));
    EXPECT_FALSE(g.popup->activeSelf());
    EXPECT_FALSE(g.locker->enabled());
    g.item->VideoWatched();  // a late reward changes nothing
    // A reward arriving after the unlocking must leave the count at 0 and not take it to -1, since
    // the next visit reads this number.
    EXPECT_EQ(g.world.prefs().getInt("Dress_Item_UnicorntotalVideo"), 0);

    g.build(true);
    EXPECT_EQ(g.release(), "LoadMomDress");
    EXPECT_FALSE(g.world.findIncludingInactive("Dress_Item_Lock")->activeSelf());
}

// 80 - 50 leaves 30 after both calls. The log line gives the price first and then the balance as
// it was before paying.
TEST(LockedItems, ACoinItemPaysOnceAndReleasesThePopup) {
    ItemScene g;
    g.world.prefs().setInt("TotalCoin", 80);
    g.build(false, 50);
    EXPECT_EQ(g.mainLine->text, "Unlock With 50");
    EXPECT_EQ(g.secondLine->text, "Coins");
    g.item->OpenWatchVideoPopUp();
    g.item->OnClickUnlockSceneByCoin();
    g.item->OnClickUnlockSceneByCoin();
    EXPECT_EQ(g.balance(), 30);
    EXPECT_TRUE(g.world.log().contains("My: 50 : 80"));
    EXPECT_FALSE(g.popup->activeSelf());
    EXPECT_FALSE(g.locker->enabled());
    EXPECT_EQ(g.release(), "LoadMomDress");
}

// 49 is one coin short. Unlike the lock of the mode menu, which closes its panel and opens the
// shop, the item's popup stays and its button still leads to it.
TEST(LockedItems, ShortOfCoinsTheItemPopupStaysOpen) {
    ItemScene g;
    g.world.prefs().setInt("TotalCoin", 49);
    g.build(false, 50);
    g.item->OpenWatchVideoPopUp();
    g.item->OnClickUnlockSceneByCoin();
    EXPECT_TRUE(g.world.log().contains("Not Enough Coin"));
    EXPECT_EQ(g.balance(), 49);
    EXPECT_TRUE(g.popup->activeSelf());
    EXPECT_EQ(g.release(), "OpenWatchVideoPopUp");
}

TEST(Covers, ACoverGoesForGoodOnceUnlocked) {
    LockWorld g;
    g.enter("1_Shake_Making");
    auto& cover = g.world.create("Table_Cover").addComponent<Unlocking>();
    g.world.step();
    EXPECT_TRUE(g.exists("Table_Cover"));
    cover.PermanentUnlock();
    g.world.step();
    EXPECT_FALSE(g.exists("Table_Cover"));
    // A new object that shares nothing with the first one but its name, so the unlocking must have
    // been kept under that name. It removes itself within its first frame.
    g.world.create("Table_Cover").addComponent<Unlocking>();
    g.world.step();
    EXPECT_FALSE(g.exists("Table_Cover"));
}

// The donut decoration's locks are on looks that no donut recipe book asks for, so a book game
// never has to open a lock to follow its recipe.
TEST(LockedItems, TheDecorationLocksAreOnLooksNoDonutRecipeAsksFor) {
    LockWorld g;
    g.enter("Book_Selection_Donut");
    const auto& book = g.behaviourOn<Book_Checking_Controller>("Order_Book")._inst_order_select.order_make;
    // The loop below indexes the first six recipes, so a shorter book has to end the test here.
    ASSERT_GE(book.size(), 6u);
    for (const scenes::DecorationLock& lock : scenes::decorationLocks())
        for (std::size_t r = 0; r < 6; ++r) {  // books 1 to 6 are the donut recipes
            const Order_Making& m = book[r];
            for (const std::string& slot :
                 {m.Cream, m.Ear, m.Horn, m.Texture, m.Eyes, m.Wing, m.Paw, m.Mouth})
                EXPECT_NE(slot, lock.look) << "book " << r + 1;
            for (const eng::ObjRef& topping : m.Topping_book) {
                const eng::GameObject* t = topping.get();
                ASSERT_TRUE(t);
                // A lock's look can be the name of a topping object or the name of its sprite, so
                // both are compared.
                EXPECT_NE(t->name(), lock.look) << "book " << r + 1;
                if (const auto* sprite = t->getComponent<eng::SpriteRenderer>()) {
                    EXPECT_NE(sprite->sprite, lock.look) << "book " << r + 1;
                }
            }
        }
    // The first half would also hold for a misspelt look, since no recipe would ask for it.
    // Finding each lock and look in the decoration scene shows that the names are real.
    g.enter("7_Donut_Making");
    for (const scenes::DecorationLock& lock : scenes::decorationLocks()) {
        EXPECT_TRUE(g.world.findIncludingInactive(lock.name)) << lock.name;
        EXPECT_TRUE(g.world.findIncludingInactive(lock.look)) << lock.look << " is a look of the table";
    }
}

// Locks save under their object name. One called `TotalCoin` would write its state over the
// balance, so each lock in each scene is held against the list of setting names.
TEST(LockNames, NoLockIsNamedLikeOneOfTheGamesSavedSettings) {
    LockWorld g;
    int locks = 0;
    for (int i = 0; i < g.world.scenes().count(); ++i) {
        const std::string scene = g.world.scenes().nameAt(i);
        g.enter(scene);
        for (eng::GameObject* o : g.world.allObjects()) {
            if (!o->getComponent<LevelLock>() && !o->getComponent<LockedItem>() &&
                !o->getComponent<Unlocking>())
                continue;
            ++locks;
            EXPECT_FALSE(isCataloguedSettingKey(o->name())) << o->name() << " in " << scene;
        }
    }
    // Without a lock found the loop would check nothing and still pass. The line after it makes
    // sure that the lookup does recognise a real setting.
    EXPECT_GT(locks, 0) << "the menus carry locks";
    EXPECT_TRUE(isCataloguedSettingKey("TotalCoin"));
}

}  // namespace
}  // namespace game::testing
