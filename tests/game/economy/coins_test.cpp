// The coin wallet: the balance and its limits, coin and skill-star flights, the skill bar, the
// level-complete coins with their count-up and doubling, and the rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "ads/pop_up_handler.hpp"
#include "ads/rewarded_ads.hpp"
#include "economy/coin_handler.hpp"
#include "engine/pointer.hpp"
#include "engine/prefs.hpp"
#include "fixture.hpp"
#include "modes/book_checking_controller.hpp"

namespace game::testing {
namespace {

// Looked up at each call instead of kept in a variable, so tests that build several worlds in turn
// never hold a reference taken in an earlier one.
GameManager& gm() { return GameManager::Instance(); }

// A scene with a wallet and a popup handler, the level-complete popup with its counter, and
// `places` landing places for big coins.
struct WalletScene : GameWorld {
    CoinHandler* wallet = nullptr;
    PopUpHandler* popups = nullptr;
    eng::GameObject* counter = nullptr;
    eng::GameObject* next = nullptr;
    eng::Text* earned = nullptr;
    eng::Text* balanceText = nullptr;

    // Enters the scene first and then adds its own objects, so they belong to the scene under
    // test. The references are filled in before the closing `world.step()`, which gives the
    // behaviours their first frame with everything in place. `skillSet` is the number of stars
    // that fill the skill bar: at 10 a star is worth a tenth.
    explicit WalletScene(int places = 10, float skillSet = 10) {
        enter("1_Shake_Making");
        eng::GameObject& canvas = world.create("WalletCanvas");
        eng::GameObject& levelPopup = world.create("LevelComplete", &canvas);
        for (const char* n : {"Title", "Coins", "Next"}) world.create(n, &levelPopup);
        counter = &world.create("Counter", &canvas);
        // The counter and its next button start hidden, so finding them active later proves that
        // the wallet's own sequence opened them.
        counter->setActive(false);
        next = &world.create("CounterNext", counter);
        next->setActive(false);
        earned = &world.create("Earned", counter).addComponent<eng::Text>();
        popups = &world.create("PopUps").addComponent<PopUpHandler>();
        popups->_LevelComplete_CoinPopUp = &levelPopup;
        popups->LevelComplete_CoinCounterPopUp = counter;
        popups->_NextBtn = next;

        eng::GameObject& coinParent = world.create("CoinParent");
        eng::GameObject& big = world.create("BigCoin");
        eng::GameObject& face = world.create("BigCoinFace", &big);
        face.addComponent<eng::Image>();
        face.addComponent<CoinMethod>();
        face.addComponent<eng::PressButton>();
        world.create("Sparkle", &face);
        // The template stays inactive, which keeps its `CoinMethod` out of `bigCoins()`: only the
        // copies a drop makes are counted there.
        big.setActive(false);
        wallet = &world.create("Wallet").addComponent<CoinHandler>();
        wallet->_LevelCompleteCoinPrefeb = &big;
        wallet->_CoinParent = &coinParent;
        wallet->_StarParent = &coinParent;
        for (int i = 0; i < places; ++i) {
            eng::GameObject& p = world.create("Place" + std::to_string(i));
            // Ten places run from x = -4 to x = 5 in a row at y = -1.
            p.setPosition({static_cast<float>(i) - 4, -1, 0});
            wallet->_LevelCompleteCoinPos.emplace_back(&p);
        }
        balanceText = &world.create("Balance").addComponent<eng::Text>();
        wallet->_CoinText = &balanceText->gameObject();
        wallet->_EarnCoinText = &earned->gameObject();
        wallet->_SkillBarSkillSet = skillSet;
        world.step();
    }
    // Reads the saved value, not the label, so a test sees what the next session would start from.
    int balance() { return world.prefs().getInt("TotalCoin"); }
    // Walks all the objects of the world and keeps coins that are visible and not already on their
    // way out. A collected coin waiting for its removal therefore no longer counts.
    std::vector<CoinMethod*> bigCoins() {
        std::vector<CoinMethod*> coins;
        for (eng::GameObject* o : world.allObjects())
            if (auto* m = o->getComponent<CoinMethod>(); m && o->activeInHierarchy() && !o->destroying())
                coins.push_back(m);
        return coins;
    }
};

// The five flights bring the balance to 5. The first doubling then adds twice the five earned, 5 +
// 10 = 15, and the second call adds nothing; if it paid again the balance would be 25.
TEST(Wallet, ADropOfFiveBigCoinsAllCollectedAddsFiveCountsFiveAndDoublesOnce) {
    WalletScene g(5);  // five places: the drop has five coins whatever is drawn
    g.popups->Active_LevelComplete_CoinPopUp();
    g.seconds(2);
    ASSERT_EQ(g.wallet->_CoinRange, 5);
    std::vector<CoinMethod*> coins = g.bigCoins();
    ASSERT_EQ(coins.size(), 5u);
    for (CoinMethod* c : coins) EXPECT_GE(c->effect, 1) << "every landed coin idles";
    for (CoinMethod* c : coins) {
        c->DestroyCoin();
        c->DestroyCoin();  // a second press of the same coin collects nothing more
    }
    g.seconds(0.2f);
    EXPECT_TRUE(g.world.log().contains("AvtiveNext PopUp"));
    EXPECT_TRUE(g.counter->activeSelf());
    g.seconds(3);  // the flights land and count up; the counter counts
    EXPECT_EQ(g.balance(), 5);
    EXPECT_EQ(g.earned->text, "5");
    EXPECT_TRUE(g.next->activeSelf());
    EXPECT_TRUE(g.bigCoins().empty()) << "collected coins go";
    g.wallet->DoubleTheEarnCoin();
    g.wallet->DoubleTheEarnCoin();
    EXPECT_EQ(g.balance(), 15) << "doubling pays once per popup";
}

// The second pass is the real check: the first drop leaves `_CountStar` at 3 and three entries in
// `_PositionIndexHolder`. The next drop has to start again from 0 and three, not carry on to six.
TEST(Wallet, EveryDropStartsItsOwnCountOverThePlacesItHas) {
    WalletScene g(3);  // fewer places than the smallest drop
    for (int drop = 0; drop < 2; ++drop) {
        SCOPED_TRACE(drop);
        // The log keeps the lines of both drops, so the test compares the number of matching lines
        // before and after a drop instead of asking whether the line is there at all.
        const auto opened = [&g] {
            return std::count(g.world.log().lines().begin(), g.world.log().lines().end(), "AvtiveNext PopUp");
        };
        const auto before = opened();
        g.wallet->StartLevelCompleteCoin();
        g.seconds(2);
        EXPECT_EQ(g.wallet->_CoinRange, 3);
        EXPECT_EQ(g.wallet->_CountStar, 0);
        EXPECT_EQ(g.wallet->_PositionIndexHolder.size(), 3u);
        // Every coin of the drop has to be collected before the count reaches `_CoinRange`, which
        // is when the next popup opens.
        for (CoinMethod* c : g.bigCoins()) c->DestroyCoin();
        g.seconds(2);
        EXPECT_EQ(g.wallet->_CountStar, 3);
        EXPECT_EQ(opened(), before + 1) << "each drop reaches its end once";
    }
}

TEST(Wallet, CoinFlightsStopAddingAboveTheLimit) {
    WalletScene g;
    // One coin below the limit: the first flight lands exactly on 999999 and the second finds no
    // room. The log line must appear with the second flight only.
    g.world.prefs().setInt("TotalCoin", 999998);
    g.wallet->GenerateCoinAt({0, 0, 0});
    g.seconds(2);
    EXPECT_EQ(g.balance(), 999999);
    EXPECT_FALSE(g.world.log().contains("Coin exceed Limit"));
    g.wallet->GenerateCoinAt({0, 0, 0});
    g.seconds(2);
    EXPECT_EQ(g.balance(), 999999);
    EXPECT_TRUE(g.world.log().contains("Coin exceed Limit"));
    EXPECT_EQ(gm()._TotalEarnCoin, 2) << "both flights count as earned";
}

// The 999999 limit of the coin flights does not hold here: `AddSimpleCoin` may go up to `INT_MAX`.
// A zero in `add` or `spend` means that the step is skipped. In the first row 10 more than
// `INT_MAX - 5` would overflow, so the sum stops at `INT_MAX`. In the third row 20 does not cover
// 30, and nothing is taken, not even the 20.
TEST(Wallet, BalanceStaysWithinTheIntRangeAndNeverGoesBelowZero) {
    const struct {
        int start;
        int add;
        int spend;
        int expected;
    } cases[] = {
        {INT_MAX - 5, 10, 0, INT_MAX},  // a gain saturates
        {100, 0, 30, 70},
        {20, 0, 30, 20},  // a spend the balance does not cover is refused
        {0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        WalletScene g;
        g.world.prefs().setInt("TotalCoin", c.start);
        if (c.add) g.wallet->AddSimpleCoin(c.add);
        if (c.spend) g.wallet->DetectCoin(c.spend);
        EXPECT_EQ(g.balance(), c.expected);
        // The label has to follow the saved balance, also after a refused spend.
        EXPECT_EQ(g.balanceText->text, std::to_string(c.expected));
    }
    WalletScene g;
    g.world.prefs().setInt("TotalCoin", INT_MAX - 1);
    // Twice this amount is already more than an int holds (2147483666 against 2147483647), so both
    // the doubling and the addition to the balance have to be guarded against overflow.
    gm()._TotalEarnCoin = INT_MAX / 2 + 10;
    g.wallet->EarnCoinPopUp();
    g.wallet->DoubleTheEarnCoin();
    EXPECT_EQ(g.balance(), INT_MAX) << "doubling saturates too";
}

// Each star adds 1 / `set`, and a full bar starts again from empty. Thirteen stars on a bar of ten
// give one completion and 3 / 10 left over; ten stars on a bar of five give two completions and
// nothing left.
TEST(SkillBar, TheLastStarOfTheBarCompletesItOnceAndNoStarIsLost) {
    const struct {
        float set;
        int stars;
        bool together;
        int completions;
        float fillAfter;
    } cases[] = {
        {10, 10, false, 1, 0},   {10, 9, false, 0, 0.9f},
        {12, 12, true, 1, 0},     // twelfths add up to a full bar
        {10, 13, true, 1, 0.3f},  // stars during the celebration wait for it, then count
        {5, 10, true, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        WalletScene g(10, c.set);
        for (int i = 0; i < c.stars; ++i) {
            g.wallet->GenerateStarAt({0, 0, 0});
            // Without this pause all the stars set off in the same frame, so some arrive while the
            // bar is busy celebrating and have to be held back.
            if (!c.together) g.seconds(0.2f);
        }
        // The wait grows with the number of stars, 17 s for thirteen, so that stars held back have
        // time to be counted one after another.
        g.seconds(static_cast<float>(c.stars) + 4);
        EXPECT_EQ(g.world.prefs().getInt("SkillStarCount"), c.completions);
        // The fill is a sum of float fractions, hence a tolerance instead of an exact comparison.
        EXPECT_NEAR(g.world.prefs().getFloat("SkillBarValue"), c.fillAfter, 1e-4);
        EXPECT_EQ(g.wallet->pendingSkillStars(), 0);
    }
}

TEST(Wallet, AFreshInstallWritesAZeroBalanceAndHidesTheSkillStarCount) {
    GameWorld g;
    g.world.prefs().setInt("PrivacyPolicy", 1);
    ASSERT_FALSE(g.world.prefs().hasKey("TotalCoin"));
    g.enter("0_Order_Mode_Simple_Mode");
    g.world.step();
    // A value of 0 alone would not show that anything was written, so the key itself is checked as
    // well.
    EXPECT_TRUE(g.world.prefs().hasKey("TotalCoin"));
    EXPECT_EQ(g.world.prefs().getInt("TotalCoin"), 0);
    EXPECT_EQ(g.behaviourOn<eng::Text>("CoinText").text, "0");
    EXPECT_FALSE(g.world.findIncludingInactive("SkillStarText")->activeSelf());
    EXPECT_EQ(CoinHandler::Instance, &g.behaviourOn<CoinHandler>("CoinHandler"));
}

// `book_Ref` counts from 0, so 0 and 5 are the first and last donut books and 6 is the first one
// past them. The rows stand on both sides of that border.
TEST(Rewards, TheBookRewardStartsTheChosenRecipesChain) {
    const struct {
        int bookRef;
        const char* scene;
        int donut;
    } cases[] = {{0, "2_Donut_Making", 1}, {5, "2_Donut_Making", 1}, {6, "1_Glaze_Donut", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bookRef);
        GameWorld g;
        g.enter("Book_Selection_Donut");
        gm().book_Ref = c.bookRef;
        auto& reward = g.world.create("Reward").addComponent<GetReward>();
        reward.RewardInteger = 2;
        reward.Coin();
        // The reward only asks for the new scene; the change shows after a frame.
        g.world.step();
        EXPECT_EQ(g.scene(), c.scene);
        EXPECT_EQ(gm()._G_Donut_Select, c.donut);
    }
}

// The test adds no `CoinHandler`, so the payments have to reach the saved balance without one: 20
// from the shop button and 50 from the reward make 70.
TEST(Rewards, CoinRewardsPayWithOrWithoutAWallet) {
    GameWorld g;
    g.enter("1_Shake_Making");
    auto& shop = g.world.create("Shop").addComponent<WatchVideoBtn>();
    shop.OnClickWatchVideoFor20Coin();
    auto& reward = g.world.create("Reward").addComponent<GetReward>();
    reward.Coin();
    EXPECT_EQ(g.world.prefs().getInt("TotalCoin"), 70);
}

// A paid video reaches its reward both through the watch-video caller and through `GetReward`,
// for every reward number: the coins with the shop closed, the book's recipe chain, and the
// failed book level's refill.
TEST(Rewards, EveryRewardNumberPaysThroughTheCallerAndThroughGetReward) {
    // Both ways of paying go through this one helper, so each block below checks the same results
    // for either of them.
    const auto pay = [](GameWorld& g, bool caller, int reward) {
        eng::GameObject& o = g.world.create("Reward");
        if (caller) {
            auto& c = o.addComponent<RewardVideoAdCaller>();
            c.RewardInteger = reward;
            c.VideoWatches();
        } else {
            auto& r = o.addComponent<GetReward>();
            r.RewardInteger = reward;
            r.Coin();
        }
    };
    for (const bool caller : {true, false}) {
        SCOPED_TRACE(caller ? "caller" : "GetReward");
        {
            // Each reward gets a world of its own, so neither the coins nor the scene left by one
            // can influence the next.
            GameWorld g;
            g.enter("1_Shake_Making");
            eng::GameObject& shop = g.world.create("Shop");
            eng::GameObject& pop = g.world.create("UnLevelWithCoinPop");
            g.world.create("PopUps").addComponent<PopUpHandler>()._CoinShopPopUp = &shop;
            g.world.step();
            pay(g, caller, 1);
            EXPECT_EQ(g.world.prefs().getInt("TotalCoin"), 50);
            EXPECT_FALSE(shop.activeSelf());
            EXPECT_FALSE(pop.activeSelf());
        }
        {
            GameWorld g;
            g.enter("Book_Selection_Donut");
            gm().book_Ref = 0;
            pay(g, caller, 2);
            g.world.step();
            EXPECT_EQ(g.scene(), "2_Donut_Making");
            EXPECT_EQ(gm()._G_Donut_Select, 1);
        }
        {
            // A failed level of book 1: a wrong ear below a tenth.
            GameWorld g;
            g.enter("Book_Selection_Donut");
            gm()._G_Book_Mode = 1;
            gm()._G_Donut_Select = 1;
            // The recipe is chosen before the level is entered, so the book controller of the
            // level already finds it.
            book::selectRecipe(0);
            g.enter("7_Donut_Making");
            Book_Checking_Controller& book = *Book_Checking_Controller::_inst;
            // A static member, so it is set outright for each pass. 50 thousandths is 0.05, below
            // the tenth at which a wrong answer fails the level.
            Book_Checking_Controller::points_thousandths = 50;
            book._inst_order_select._inst_order_making.Ear = "ear_4";
            book.Compare_Ear();
            ASSERT_TRUE(book.Level_Failed_Pop_Up.get()->activeSelf());
            g.world.step();
            pay(g, caller, 3);
            // The refill lifts the points from 50 to 505 and closes the failure popup, which lets
            // the level go on.
            EXPECT_EQ(Book_Checking_Controller::points_thousandths, 505);
            EXPECT_FALSE(book.Level_Failed_Pop_Up.get()->activeSelf());
            EXPECT_FALSE(g.world.log().contains("No book retry to refill"));
        }
    }
}

}  // namespace
}  // namespace game::testing
