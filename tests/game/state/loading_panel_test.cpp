/*
 * Drives the main menu's loading panel frame by frame, from the play button through the filling
 * bar, the pause and the tap prompt to the scene change, and watches the ad flags as it opens and
 * closes. The tests share one order: the ads object exists before the menu is entered, panel
 * options are set before open() because opening starts the load, and fillUp() runs before anything
 * that depends on a full bar.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "ads/ads_manager.hpp"
#include "fixture.hpp"

namespace game {
namespace {

constexpr const char* kTarget = "0_Order_Mode_Simple_Mode";

// The main menu's panel, opened by its play button.
class LoadingPanelTest : public ::testing::Test {
protected:
    testing::GameWorld g;
    // The world owns the component; one test reads it after the scene change, so its object has to
    // outlive the menu scene.
    AdsManager* ads = nullptr;

    void SetUp() override {
        eng::GameObject& o = g.world.create("AdsManager");
        ads = &o.addComponent<AdsManager>();
        // Asked for beforehand, or finding the banner hidden after opening would prove nothing.
        ads->ShowBanner();
        g.enter("0_0_Main_Scene");
    }
    LoadingHandeler& panel() { return g.behaviourOn<LoadingHandeler>("LoadingPanel"); }
    eng::Text& sliderText() { return g.behaviourOn<eng::Text>("SliderText"); }
    eng::Button& panelButton() { return g.behaviourOn<eng::Button>("LoadingPanel"); }
    void open() {
        g.behaviourOn<eng::Button>("PlayButton").click();
        g.world.step();
    }
    // Frames until the slider shows "100%"; checks every text on the way.
    int fillUp() {
        static const std::regex percent("(\\d+)%");
        int last = 0;
        // Gives up after 1800 frames, 30 s at 60 a second, so a stuck bar returns -1 and fails the
        // callers' check for a positive count.
        for (int f = 1; f <= 60 * 30; ++f) {
            g.world.step();
            std::smatch m;
            const std::string text = sliderText().text;
            EXPECT_TRUE(std::regex_match(text, m, percent)) << text;
            const int value = std::stoi(m[1]);
            EXPECT_LE(value, 100);
            EXPECT_GE(value, last);
            last = value;
            if (value == 100) return f;
        }
        return -1;
    }
};

TEST_F(LoadingPanelTest, OpeningHidesTheBannerShowsTheMrecAndHoldsTheLoad) {
    open();
    EXPECT_TRUE(g.world.find("LoadingPanel"));
    EXPECT_FALSE(ads->BannerStatus);
    EXPECT_TRUE(ads->MrecStatus);
    EXPECT_FALSE(panelButton().enabled());
    ASSERT_NE(panel().pendingLoad(), nullptr);
    EXPECT_EQ(panel().sceneToLoad, kTarget);
    EXPECT_FALSE(panel().pendingLoad()->allowSceneActivation);
}

TEST_F(LoadingPanelTest, BarStepsAtMostOnePercentAndNeverPassesOneHundred) {
    open();
    // At 60 frames a second a wait of 0.022 s ends between the first frame (0.017 s) and the
    // second (0.033 s), so each percent costs at least two frames.
    const int frames = fillUp();
    ASSERT_GT(frames, 0);
    // At least 100 steps of 0.022 s real time, each resuming on the next whole frame.
    EXPECT_GE(frames, 100 * 2);
    EXPECT_FLOAT_EQ(panel().slider->fillAmount(), 1.0f);
    g.seconds(1);
    EXPECT_EQ(sliderText().text, "100%");
}

TEST_F(LoadingPanelTest, NoActivationBeforeThePauseAndTheTap) {
    open();
    ASSERT_GT(fillUp(), 0);
    // During the 3 s pause neither a tap nor a direct call lets the scene change.
    for (int f = 0; f < 3 * 60 - 2; ++f) {
        // Both routes are tried because the button is disabled until the pause ends, so a click
        // alone would not show that Continue() itself holds back.
        panelButton().click();
        panel().Continue();
        g.world.step();
        ASSERT_EQ(g.scene(), "0_0_Main_Scene") << "frame " << f;
    }
    // The loop stopped after 178 frames, two short of the pause; six more make 184, just past its
    // 180.
    g.world.steps(6);
    EXPECT_TRUE(panelButton().enabled());
    EXPECT_TRUE(g.world.find("TapToContinue"));
    EXPECT_FALSE(g.world.find("LoadingPicture"));
    // With the words comes the big arrow, beating: a child needs no reading to know to tap.
    eng::GameObject* arrow = g.world.find("TapToContinue_Arrow");
    ASSERT_TRUE(arrow);
    float smallest = 10, largest = 0;
    for (int f = 0; f < 60; ++f, g.world.step()) {
        smallest = std::min(smallest, arrow->localScale().x);
        largest = std::max(largest, arrow->localScale().x);
    }
    EXPECT_LT(smallest, 0.95f);
    EXPECT_GT(largest, 1.05f);
    // Waiting without a tap changes nothing until the tap...
    g.seconds(2);
    EXPECT_EQ(g.scene(), "0_0_Main_Scene");
    panelButton().click();
    EXPECT_GT(g.framesUntilScene(kTarget, 0.1f), 0);
}

TEST_F(LoadingPanelTest, ContinuesByItselfTenSecondsAfterThePrompt) {
    open();
    ASSERT_GT(fillUp(), 0);
    g.seconds(3.05f);
    ASSERT_TRUE(g.world.find("TapToContinue"));
    // Brackets the ten seconds: the prompt comes about 3 s after the bar fills, this check falls
    // at 12.95 s, and the change is due at about 13 s.
    g.seconds(9.9f);
    EXPECT_EQ(g.scene(), "0_0_Main_Scene");
    EXPECT_GT(g.framesUntilScene(kTarget, 0.2f), 0);
    EXPECT_FALSE(ads->MrecStatus);  // the panel went away with its scene
}

TEST_F(LoadingPanelTest, WaitsRunInRealTimeWhileTheGameIsPaused) {
    g.world.clock().setTimeScale(0);
    open();
    EXPECT_GT(fillUp(), 0);
    // Nobody taps here, so the limit of 14 has to cover the 3 s pause and the ten seconds after
    // it.
    EXPECT_GT(g.framesUntilScene(kTarget, 14), 0);
}

TEST_F(LoadingPanelTest, LoadThatNeverProgressesKeepsTheBarWhereItIs) {
    panel().sceneName = "No_Such_Scene";
    open();
    g.seconds(30);
    EXPECT_EQ(g.scene(), "0_0_Main_Scene");
    EXPECT_FLOAT_EQ(panel().slider->fillAmount(), 0.0f);
    EXPECT_EQ(sliderText().text, "0%");
}

TEST_F(LoadingPanelTest, ClosingThePanelHidesTheMrec) {
    open();
    ASSERT_TRUE(ads->MrecStatus);
    // No frame is stepped before the check, so the panel must hide the ad within this very call.
    g.world.find("LoadingPanel")->setActive(false);
    EXPECT_FALSE(ads->MrecStatus);
}

TEST_F(LoadingPanelTest, AchievementsButtonIsHiddenWhileThePanelLoads) {
    eng::GameObject& achievements = g.world.create("Achievements Button");
    open();
    EXPECT_EQ(achievements.localScale(), (eng::Vec3{0, 0, 0}));
}

TEST_F(LoadingPanelTest, CrossPromotionPanelShowsWithoutLoading) {
    panel().IsForCrossPromotion = true;
    open();
    EXPECT_EQ(panel().pendingLoad(), nullptr);
    EXPECT_FALSE(ads->MrecStatus);
    g.seconds(20);
    EXPECT_EQ(g.scene(), "0_0_Main_Scene");
}

TEST_F(LoadingPanelTest, LoadsByBuildIndexWhenSoSet) {
    panel().sceneUnloking = SceneUnlocking::FromSceneIndex;
    // Looked up by name, so reordering the build's scenes does not break the test.
    panel().sceneIndex = g.world.scenes().indexOf("1_Shake_Making");
    open();
    ASSERT_GT(fillUp(), 0);
    EXPECT_GT(g.framesUntilScene("1_Shake_Making", 14), 0);
}

}  // namespace
}  // namespace game
