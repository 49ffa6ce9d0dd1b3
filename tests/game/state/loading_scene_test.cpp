/*
 * Runs the loading scene frame by frame in a GameWorld and checks how the bar fills, which scene a
 * number leads to and what the end of the fill asks of the ads facade. A test sets the static
 * SceneNumber, enters the scene and then steps the world; tests about ads create the facade before
 * that. Results are read from the current scene name, the bar, the text and the facade's counters.
 * SceneNumber belongs to no world and would carry over between tests, so enterLoading writes it
 * each time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ads_manager.hpp"
#include "engine/prefs.hpp"
#include "fixture.hpp"

namespace game {
namespace {

// A network with an interstitial always ready, counting what it was asked to show.
struct ReadyNetwork : NullAdNetwork {
    // Counts shows, not requests, so it can stay at 1 while the facade's interstitialRequests
    // reaches 2.
    int shown = 0;
    bool isInterstitialReady() override { return true; }
    void showInterstitial(const std::string&) override { ++shown; }
};

class LoadingSceneTest : public ::testing::Test {
protected:
    testing::GameWorld g;

    // The whole-run facade, as the first scene of a run creates it.
    AdsManager& facade() {
        // A fetched remote answer with the described 10 s between interstitials.
        g.world.prefs().setInt("AdsRemote.NextInterstitialDelay", 10);
        // The delay is stored first because the component wakes inside addComponent; a value
        // written afterwards would come after its waking.
        eng::GameObject& o = g.world.create("AdsManager");
        return o.addComponent<AdsManager>();  // wakes at once and keeps itself
    }
    void enterLoading(int number) {
        LoadingScene::SceneNumber = number;
        g.enter("0_0_0_LoadingScene");
    }
    LoadingScene& loader() { return g.behaviourOn<LoadingScene>("LoadingScene"); }
};

// Samples both ends of the table, 0 and 18, and the numbers just beyond them: -1 and 19 give an
// empty name.
TEST_F(LoadingSceneTest, TableNumbersNameTheirScenes) {
    const std::pair<int, const char*> cases[] = {
        {0, "0_0_Main_Scene"},
        {1, "0_Order_Mode_Simple_Mode"},
        {4, "02_01_Order_Genr_Donut_Telephone"},
        {6, "2_Donut_Making"},
        {9, "4_Donut_Making_1"},
        {12, "1_Glaze_Donut"},
        {17, "Decoration_Scene_QV"},
        {18, "Judge_Scene_Donut_Glaze_Donut"},
        {-1, ""},
        {19, ""},
        {1000, ""},
    };
    for (const auto& [number, name] : cases) EXPECT_EQ(LoadingScene::sceneOf(number), name) << number;
}

TEST_F(LoadingSceneTest, FillsInAboutThreeSecondsThenLoadsTheNumberedScene) {
    enterLoading(6);
    EXPECT_FLOAT_EQ(loader().LoadingTime, 0.33f);
    // At 60 frames a second, 1 / 0.33 s is about 182 frames. The tolerance of 0.1 s below is 6
    // frames, enough for the two extra ones.
    const int frames = g.framesUntilScene("2_Donut_Making", 10);
    ASSERT_GT(frames, 0);
    // 1 / 0.33 s to fill, then one frame to notice the full bar and one for the load.
    EXPECT_NEAR(frames / 60.0, 1.0 / 0.33, 0.1);
}

TEST_F(LoadingSceneTest, PercentageFollowsTheBarWithoutDecimals) {
    // 99 names no scene, so the loader stays and the bar can be watched for all 240 frames, 4 s
    // against a fill of about 3 s.
    enterLoading(99);
    eng::Text* text = g.world.find("PercentageText")->getComponent<eng::Text>();
    eng::Image* bar = loader().LoadingBar.get();
    ASSERT_TRUE(text && bar);
    int last = 0;
    for (int f = 0; f < 240; ++f) {
        g.world.step();
        const int shown = std::stoi(text->text);
        EXPECT_EQ(text->text, std::to_string(shown));  // digits only
        EXPECT_GE(shown, last);
        EXPECT_LE(shown, 100);
        // Half a point of tolerance asks for rounding, not cutting: a fill of 0.336 must read 34,
        // since 33 would be 0.6 away.
        EXPECT_NEAR(shown, bar->fillAmount() * 100.0f, 0.5f);
        last = shown;
    }
    EXPECT_EQ(text->text, "100");
}

TEST_F(LoadingSceneTest, NumberOutsideTheTableStaysWithAFullBarAndAsksOnce) {
    AdsManager& ads = facade();
    enterLoading(42);
    g.seconds(8);
    EXPECT_EQ(g.scene(), "0_0_0_LoadingScene");
    EXPECT_FLOAT_EQ(loader().LoadingBar->fillAmount(), 1.0f);
    EXPECT_TRUE(loader().barFilled);
    // The end of the fill runs once: one interstitial request, not one per frame.
    EXPECT_EQ(ads.interstitialRequests, 1);
    EXPECT_EQ(ads.lastPlacement, "Afterloading");
}

TEST_F(LoadingSceneTest, CarriedBookBarAndAchievementsButtonHideWhileLoading) {
    eng::GameObject& book = g.world.create("Filling_Bar_Book");
    eng::GameObject& achievements = g.world.create("Achievements Button");
    // Kept across loads, both objects outlive the two scene changes below, so the references stay
    // usable.
    g.world.keepAcrossLoads(book);
    g.world.keepAcrossLoads(achievements);
    enterLoading(7);
    EXPECT_EQ(book.localScale(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(achievements.localScale(), (eng::Vec3{0, 0, 0}));
    ASSERT_GT(g.framesUntilScene("3_Donut_Making", 10), 0);
    EXPECT_EQ(book.localScale(), (eng::Vec3{0.65f, 0.65f, 1}));
    EXPECT_EQ(achievements.localScale(), (eng::Vec3{0.7f, 0.7f, 1}));
}

TEST_F(LoadingSceneTest, TwoPassesWithinTheIntervalShowOneInterstitial) {
    AdsManager& ads = facade();
    auto network = std::make_unique<ReadyNetwork>();
    // The facade takes ownership of the network, so the test keeps a reference to read the counter
    // later.
    ReadyNetwork& spy = *network;
    ads.setNetwork(std::move(network));

    enterLoading(6);
    ASSERT_GT(g.framesUntilScene("2_Donut_Making", 10), 0);
    EXPECT_EQ(spy.shown, 1);
    enterLoading(7);  // about 3 s later: inside the 10 s interval
    ASSERT_GT(g.framesUntilScene("3_Donut_Making", 10), 0);
    EXPECT_EQ(spy.shown, 1);
    EXPECT_EQ(ads.interstitialRequests, 2);
    // The first ad came at the end of the first fill. One more fill, these 5 s and a third fill
    // put the next request about 11 s after it, just past the 10 s interval.
    g.seconds(5);
    enterLoading(8);  // past the interval
    ASSERT_GT(g.framesUntilScene("4_Donut_Making", 10), 0);
    EXPECT_EQ(spy.shown, 2);
}

TEST_F(LoadingSceneTest, NothingReadyShowsNothingAndRecordsThePlacement) {
    AdsManager& ads = facade();
    enterLoading(6);
    ASSERT_GT(g.framesUntilScene("2_Donut_Making", 10), 0);
    EXPECT_EQ(ads.interstitialRequests, 1);
    EXPECT_EQ(ads.interstitialsShown, 0);
    EXPECT_EQ(ads.lastPlacement, "Afterloading");
    EXPECT_FLOAT_EQ(ads.InterstitialTimer, 0.0f);  // no pacing without a shown ad
}

TEST_F(LoadingSceneTest, SetSceneNumberIsBindable) {
    enterLoading(0);
    const eng::TypeInfo* info = eng::TypeRegistry::global().find("LoadingScene");
    ASSERT_TRUE(info && info->op("SetSceneNumber"));
    // The bar is still filling for number 0 here, so the loader must read SceneNumber at the end
    // of the fill for 13 to count.
    info->op("SetSceneNumber")->call(loader(), eng::OpArg::of(13.0));
    EXPECT_EQ(LoadingScene::SceneNumber, 13);
    EXPECT_GT(g.framesUntilScene("2_Glaze_Donut", 10), 0);
}

}  // namespace
}  // namespace game
