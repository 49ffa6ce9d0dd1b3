// Achievements as a run meets them: the whole-run objects come from the start-up scene, games
// report through the updater with no list open, and the list is opened and claimed from.
#include "economy/achievements.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs.hpp"
#include "fixture.hpp"

namespace game {
namespace {

// What the player saw: each notification that came up, its text and how long it stayed.
struct Shown {
    std::string object;
    std::string text;
    std::string adding;  // "+10" on a points notification, empty on an unlock
    int frames = 0;
};

class AchievementsTest : public ::testing::Test {
protected:
    testing::GameWorld g;

    void SetUp() override {
        g.device().dataDir = "";  // no settings file: a first launch
        g.enter("SplashPopup");   // makes the run's objects; waits on the privacy panel
    }
    eng::Prefs& prefs() { return g.world.prefs(); }
    eng::GameObject& object(const std::string& name) {
        eng::GameObject* o = g.world.findIncludingInactive(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    std::string text(const std::string& name) { return object(name).getComponent<eng::Text>()->text; }
    AchievementItem& row(int i) {
        return *object("AchievementRow" + std::to_string(i)).getComponent<AchievementItem>();
    }
    void freeGame() {
        for (const char* key : {"BronzeFree", "SilverFree", "GoldFree"}) report(key);
    }
    void report(const char* key, float value = 10) { AchievementUpdater::Report(g.world, key, value); }

    // Runs `seconds` and lists the notifications that came up, in order.
    std::vector<Shown> watch(float seconds) {
        std::vector<Shown> shown;
        eng::GameObject* last = nullptr;
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            g.world.step();
            eng::GameObject* up = nullptr;
            for (const char* n : {"AchivementUnlockNotification", "AchivementUpdateNotification"})
                if (object(n).activeInHierarchy()) up = &object(n);
            if (up && up != last) {
                const bool points = up->name() == "AchivementUpdateNotification";
                shown.push_back({up->name(), text(up->name() + "_Text"),
                                 points ? text("AchivementUpdateNotification_Adding") : "", 0});
            }
            if (up) ++shown.back().frames;
            last = up;
        }
        return shown;
    }
};

TEST_F(AchievementsTest, FiveFreeGamesUnlockBronzeOnceWithNoListOpenedAndTheSixthAddsSilently) {
    ASSERT_FALSE(object("AchievementPanel").activeSelf());  // the list has never been open this run
    for (int game = 1; game <= 4; ++game) {
        freeGame();
        EXPECT_EQ(watch(7).size(), 3u) << "game " << game;
    }
    freeGame();  // Bronze reaches its target of 50 while Silver and Gold queue their points
    const std::vector<Shown> fifth = watch(8);
    ASSERT_EQ(fifth.size(), 3u);
    EXPECT_EQ(fifth[0].text, "Little Baker is Unlocked");
    EXPECT_EQ(fifth[1].text, "Busy Baker");
    EXPECT_EQ(fifth[2].text, "Master Baker");
    EXPECT_EQ(fifth[2].adding, "+10");
    for (const Shown& s : fifth) EXPECT_EQ(s.frames, 120) << s.text;
    EXPECT_EQ(prefs().getInt("BronzeFreeunlock"), 1);
    EXPECT_EQ(NotificationCounter::notificationCount, 1);

    freeGame();
    const std::vector<Shown> sixth = watch(8);
    ASSERT_EQ(sixth.size(), 2u);  // Bronze takes its 10 silently
    EXPECT_EQ(sixth[0].text, "Busy Baker");
    EXPECT_FLOAT_EQ(prefs().getFloat("BronzeFree"), 60);
    EXPECT_EQ(NotificationCounter::notificationCount, 1);
    EXPECT_FALSE(AchievementUpdater::Instance->playing);
}

TEST_F(AchievementsTest, ThreeReportsOfOneGameShowThreeNotificationsOfTwoSecondsEach) {
    report("BronzeOrder", 7.5f);
    report("SilverOrder", 7.5f);
    report("GoldOrder", 0);  // a total of 0 still shows, with +0
    EXPECT_TRUE(g.world.log().contains("dictionaryToQue: 3"));
    const std::vector<Shown> shown = watch(8);
    ASSERT_EQ(shown.size(), 3u);
    const char* names[] = {"Happy Customer", "Order Star", "Order Champion"};
    const char* added[] = {"+7.5", "+7.5", "+0"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i].object, "AchivementUpdateNotification");
        EXPECT_EQ(shown[i].text, names[i]);
        EXPECT_EQ(shown[i].adding, added[i]);
        EXPECT_EQ(shown[i].frames, 120);
    }
    EXPECT_TRUE(AchievementUpdater::Instance->dictionaryToQue.get().empty());
}

TEST_F(AchievementsTest, AnUnknownKeyIsSavedAndShowsNothing) {
    report("SilverSomething", 4);
    EXPECT_FLOAT_EQ(prefs().getFloat("SilverSomething"), 4);
    EXPECT_TRUE(watch(3).empty());
}

TEST_F(AchievementsTest, ClaimingPaysTheCatalogueRewardOnceAndClearsTheCircle) {
    for (int game = 0; game < 5; ++game) freeGame();
    watch(8);
    object("Achievements Button").setActive(true);
    g.world.step();
    EXPECT_TRUE(object("AchievementsCircle").activeSelf());
    EXPECT_EQ(text("AchievementsCircleText"), "1");

    object("AchievementPanel").getComponent<AchievementManager>()->Open();
    g.world.step();
    object("AchievementPanel").getComponent<AchievementManager>()->Close();
    object("AchievementPanel")
        .getComponent<AchievementManager>()
        ->Open();  // a second fill counts nothing again
    g.world.step();
    EXPECT_EQ(NotificationCounter::notificationCount, 1);
    EXPECT_TRUE(row(1).claimBtn.get()->activeSelf());
    EXPECT_FALSE(row(2).claimBtn.get()->activeSelf());  // Silver is not reached

    row(1).rewardText.get()->text = "9999";  // what the row shows is not what it pays
    row(1).ClaimBtn();
    row(1).ClaimBtn();
    row(2).ClaimBtn();
    EXPECT_EQ(prefs().getInt("TotalCoin"), 50);
    EXPECT_EQ(prefs().getInt("isLittle Baker"), 1);  // "is" + the achievement's name
    EXPECT_FALSE(prefs().hasKey("isBronzeFree"));
    EXPECT_EQ(NotificationCounter::notificationCount, 0);
    g.world.step();
    EXPECT_FALSE(object("AchievementsCircle").activeSelf());
    EXPECT_FALSE(object("AchievementPanelCircle").activeSelf());
    EXPECT_TRUE(row(1).claimedImage.get()->activeSelf());
}

// A reached Bronze Free ("Little Baker", 50 coins) with its claim saved by name, saved the way
// earlier versions kept it ("is" + key), or not at all: a claim of either kind shows as claimed,
// is kept by name from then on and pays nothing again; only an unclaimed reward pays, once.
TEST_F(AchievementsTest, AClaimSavedByNameOrByTheEarlierKeyIsNeverPaidAgain) {
    struct Case {
        const char* saved;  // the claim on file before the launch, or none
        bool claimed;
    };
    for (const Case c : {Case{"isLittle Baker", true}, Case{"isBronzeFree", true}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.saved ? c.saved : "unclaimed");
        testing::GameWorld run;  // a launch with these settings on file
        run.device().dataDir = "";
        run.world.prefs().setFloat("BronzeFree", 50);
        run.world.prefs().setInt("BronzeFreeunlock", 1);
        if (c.saved) run.world.prefs().setInt(c.saved, 1);
        run.enter("SplashPopup");
        EXPECT_EQ(NotificationCounter::notificationCount, c.claimed ? 0 : 1) << "claims waiting at launch";
        eng::GameObject* panel = run.world.findIncludingInactive("AchievementPanel");
        ASSERT_TRUE(panel);
        panel->getComponent<AchievementManager>()->Open();
        run.world.step();
        AchievementItem& bronze =
            *run.world.findIncludingInactive("AchievementRow1")->getComponent<AchievementItem>();
        EXPECT_EQ(bronze.claimedImage.get()->activeSelf(), c.claimed);
        EXPECT_EQ(bronze.claimBtn.get()->activeSelf(), !c.claimed);
        bronze.ClaimBtn();
        bronze.ClaimBtn();
        EXPECT_EQ(run.world.prefs().getInt("TotalCoin"), c.claimed ? 0 : 50);
        EXPECT_EQ(run.world.prefs().getInt("isLittle Baker"), 1);
        EXPECT_EQ(NotificationCounter::notificationCount, 0);
    }
}

// The first Play of a run: the loading panel shrinks the button away while it shows; the mode
// selection and the main menu after it show the button again at its full size.
TEST_F(AchievementsTest, TheButtonComesBackAtFullSizeAfterTheFirstPlay) {
    prefs().setInt("PrivacyPolicy", 1);
    g.enter("0_0_Main_Scene");
    g.seconds(3);
    auto shown = [&] {
        const eng::GameObject& b = object("Achievements Button");
        return b.activeInHierarchy() && b.localScale() == eng::Vec3{1, 1, 1};
    };
    EXPECT_TRUE(shown()) << "at the first start";
    object("PlayButton").getComponent<eng::Button>()->click();
    g.world.step();
    EXPECT_FALSE(object("Achievements Button").localScale().x > 0) << "shrunk under the loading panel";
    ASSERT_GT(g.framesUntilScene("0_Order_Mode_Simple_Mode", 20), 0);
    g.seconds(1);
    EXPECT_TRUE(shown()) << "on the mode selection";
    object("HomeButton").getComponent<eng::Button>()->click();
    ASSERT_GT(g.framesUntilScene("0_0_Main_Scene", 5), 0);
    g.seconds(3);
    EXPECT_TRUE(shown()) << "back on the main menu";
}

TEST_F(AchievementsTest, TheListShowsSavedProgressAsPlainNumbers) {
    prefs().setFloat("BronzeFree", 70);  // past the target of 50
    prefs().setFloat("BronzeMenu", 7.25f);
    object("AchievementPanel").getComponent<AchievementManager>()->Open();
    g.world.step();
    EXPECT_EQ(row(1).curentProgress.get()->text, "50");
    EXPECT_FLOAT_EQ(row(1).progressSlider.get()->fillAmount(), 1);
    EXPECT_EQ(row(7).curentProgress.get()->text, "7.25");
    EXPECT_EQ(row(7).target.get()->text, "30");
    EXPECT_EQ(row(7).rewardText.get()->text, "50");
    EXPECT_TRUE(row(7).rewardImage.get()->activeSelf());
    // Reached before this run: counted once from the saved keys, however often the list fills.
    EXPECT_EQ(NotificationCounter::notificationCount, 1);
}

// Each row of the list asks for the target it shows: the number its description names is the
// row's own target ("Get 50 Free points" over 0/50), never a count in other units.
TEST_F(AchievementsTest, EveryRowAsksForTheTargetItShows) {
    object("AchievementPanel").getComponent<AchievementManager>()->Open();
    g.world.step();
    for (int i = 1; i <= 9; ++i) {
        AchievementItem& r = row(i);
        SCOPED_TRACE(r.key);
        const std::string& description = r.Description.get()->text;
        const auto digits = description.find_first_of("0123456789");
        ASSERT_NE(digits, std::string::npos) << description;
        EXPECT_EQ(std::to_string(std::stoi(description.substr(digits))), r.target.get()->text) << description;
    }
}

TEST_F(AchievementsTest, TheCatalogueHoldsTheNineReportedKeysWithRisingTargetsAndRewards) {
    const std::vector<Achievement>& c = achievementCatalogue();
    const char* keys[] = {"BronzeFree", "SilverFree", "GoldFree",   "BronzeOrder", "SilverOrder",
                          "GoldOrder",  "BronzeMenu", "SilverMenu", "GoldMenu"};
    ASSERT_EQ(c.size(), 9u);
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].Key, keys[i]);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(c[i].Name, c[j].Name);
        if (i % 3 != 0) {
            EXPECT_GT(c[i].TargetProgress, c[i - 1].TargetProgress) << c[i].Key;
            EXPECT_GT(c[i].RewardPoints, c[i - 1].RewardPoints) << c[i].Key;
        }
    }
    EXPECT_EQ(AchievementManager::achivementKeys, std::vector<std::string>(std::begin(keys), std::end(keys)));
}

TEST_F(AchievementsTest, ASecondStoreDestroysItselfAndTheFirstKeepsOneFinger) {
    AchievementProgressStore* first = AchievementProgressStore::Instance;
    ASSERT_TRUE(first);
    g.world.step();
    EXPECT_FALSE(g.world.input().multiTouchEnabled);
    eng::GameObject& copy = g.world.create("AchievementProgressStore");
    copy.addComponent<AchievementProgressStore>();
    const eng::ObjRef ref = copy.ref();
    g.world.step();
    EXPECT_EQ(AchievementProgressStore::Instance, first);
    EXPECT_TRUE(!ref.get() || ref.get()->destroying());
    EXPECT_FALSE(first->removed());
}

}  // namespace
}  // namespace game
