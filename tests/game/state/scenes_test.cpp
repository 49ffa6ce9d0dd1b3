#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/ads_manager.hpp"
#include "audio/sound_halper.hpp"
#include "effects/arrow_effects.hpp"
#include "effects/multi_rez.hpp"
#include "engine/audio.hpp"
#include "engine/prefs.hpp"
#include "engine/render.hpp"
#include "engine/tween.hpp"
#include "engine/view.hpp"
#include "fixture.hpp"
#include "interaction/fill_bars.hpp"
#include "scenes/catalogue.hpp"
#include "state/splash.hpp"

namespace game {
namespace {

// Lists the scene names by build index, so comparing the result checks the order as well as the
// contents.
std::vector<std::string> catalogue(const eng::World& world) {
    std::vector<std::string> names;
    for (int i = 0; i < world.scenes().count(); ++i) names.push_back(world.scenes().nameAt(i));
    return names;
}

// The world's scenes are the table's rows in its order, each once, from the privacy screen a
// launch starts at; a numbered row is what the loading scene loads for its number.
TEST(SceneCatalogue, BuildOrderIsTheTableFromThePrivacyScreen) {
    testing::GameWorld g;
    std::vector<std::string> table;
    std::set<std::string> seen;
    for (const SceneEntry& e : sceneTable()) {
        table.push_back(e.name);
        EXPECT_TRUE(seen.insert(e.name).second) << e.name << " is in the table twice";
        if (e.number >= 0) {
            EXPECT_EQ(LoadingScene::sceneOf(e.number), e.name) << e.number;
        }
    }
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.front(), "SplashPopup");
    EXPECT_EQ(catalogue(g.world), table);
}

// Buttons take their loading numbers from the catalogue by scene name, worked out by the compiler
// (a name that is not in the table, or a scene reached by name only, does not compile). Every
// number looked up is the row's own, which the loading scene loads that scene for (above).
consteval bool everyNumberedSceneLooksUpItsOwnNumber() {
    for (const SceneEntry& e : scenes::kScenes)
        if (e.number >= 0 && sceneNumber(e.name) != e.number) return false;
    return true;
}
static_assert(everyNumberedSceneLooksUpItsOwnNumber());
static_assert(sceneNumber("0_0_Main_Scene") == 0 && sceneNumber("3_Donut_Making") == 7 &&
              sceneNumber("Judge_Scene_Donut_Glaze_Donut") == 18);

// A layout that names a scene the catalogue lacks, or a second layout for a scene, would leave a
// placeholder in the build without a word: the start stops instead.
TEST(SceneCatalogueDeathTest, ALayoutForAnUncataloguedOrAlreadyLaidOutSceneStopsTheStart) {
    // The builder can be empty because addLayout has to stop the process over the name alone. Each
    // EXPECT_DEATH runs its statement in a child process, so the catalogue of this one stays as it
    // was.
    auto nothing = [](eng::World&) {};
    EXPECT_DEATH(scenes::addLayout("2_Donut_Makin", nothing),
                 "\"2_Donut_Makin\" is for a scene that is not catalogued");
    EXPECT_DEATH(scenes::addLayout("SplashScene", nothing), "or a second one");
}

TEST(SceneCatalogue, EveryPlaceholderShowsACameraAndItsName) {
    testing::GameWorld g;
    for (const std::string& name : catalogue(g.world)) {
        // Scenes with a real layout are passed over, which leaves those that get the default
        // camera and title.
        if (scenes::hasLayout(name)) continue;
        // Adds the scene name to any failure below, since one test body covers many scenes.
        SCOPED_TRACE(name);
        g.enter(name);
        eng::GameObject* cam = g.world.find("Main Camera");
        ASSERT_TRUE(cam);
        EXPECT_TRUE(cam->compareTag("MainCamera"));
        EXPECT_EQ(cam->position(), (eng::Vec3{0, 0, -10}));
        // The world's main camera must be this very component, not just some camera with the same
        // settings.
        ASSERT_EQ(eng::mainCamera(g.world), cam->getComponent<eng::Camera>());
        // Sized for the 16:9 test screen by the camera's screen-ratio adapter.
        EXPECT_FLOAT_EQ(eng::mainCamera(g.world)->orthographicSize, 3.6f);
        EXPECT_TRUE(cam->getComponent<MultiRez>());
        // Scenes already laid out show their own objects instead of a title.
        if (name == "2_Donut_Making" || name == "3_Donut_Making" || name == "4_Donut_Making") continue;
        eng::GameObject* title = g.world.find("Title");
        ASSERT_TRUE(title && title->getComponent<eng::Text>());
        EXPECT_EQ(title->getComponent<eng::Text>()->text, name);
        eng::Rect r;
        EXPECT_TRUE(eng::uiScreenRect(g.world, *title, r));  // laid out on a canvas
    }
}

// --- splash -----------------------------------------------------------------------------------

TEST(Splash, KeepsTheScreenOnAndLoadsTheMainMenuAfter2_7Seconds) {
    testing::GameWorld g;
    g.enter("SplashScene");
    EXPECT_TRUE(g.device().screenOn);
    // The 5 is the limit of the wait, and a result that is not above zero counts as the menu never
    // having come.
    const int frames = g.framesUntilScene("0_0_Main_Scene", 5);
    ASSERT_GT(frames, 0);
    // 2.7 s is 162 frames, and the margin of 2.5 frames accepts 160 to 164.
    EXPECT_NEAR(frames / 60.0, 2.7, 2.5 / 60.0);
}

TEST(Splash, WholeRunObjectsComeFromThePrivacyScreenAndAreNotDoubledByAReturnToTheSplash) {
    testing::GameWorld g;
    // Stored before the scene is entered, so the answer is already there when its objects start
    // and the run reaches the menu without a tap.
    g.world.prefs().setInt("PrivacyPolicy", 1);
    g.enter("SplashPopup");
    ASSERT_GT(g.framesUntilScene("0_0_Main_Scene", 15), 0);
    ASSERT_NE(AdsManager::Instance, nullptr);
    // Both pointers are kept so that the later checks compare identity: a replacement object would
    // fail even if there were still just one.
    AdsManager* facade = AdsManager::Instance;
    SoundManager* sparkles = SoundManager::Instance;
    ASSERT_NE(sparkles, nullptr);
    for (const char* name : {"AdsManager", "BgSound", "SoundManager", "TaskComplete", "MyPart"})
        EXPECT_TRUE(g.world.find(name)) << name;
    EXPECT_TRUE(g.world.find("BgSound")->getComponent<eng::AudioSource>()->isPlaying());

    // The coin panel's next button comes back to the splash: nothing of the run is made again.
    for (const char* scene : {"SplashScene", "SplashPopup"}) {
        g.enter(scene);
        g.world.step();
        EXPECT_EQ(AdsManager::Instance, facade);
        EXPECT_EQ(SoundManager::Instance, sparkles);
        int facades = 0, music = 0;
        for (eng::GameObject* o : g.world.allObjects()) {
            // A surplus copy that is already marked for destruction may still be listed, and it
            // must not count as a second one.
            if (o->destroying()) continue;
            if (o->getComponent<AdsManager>()) ++facades;
            if (o->getComponent<BgSoundScript>()) ++music;
        }
        EXPECT_EQ(facades, 1) << scene;
        EXPECT_EQ(music, 1) << scene;
    }
}

// The logo animation runs longer than the splash stays, so it is watched with the menu load
// switched off.
class SplashAnimationTest : public ::testing::Test {
protected:
    testing::GameWorld g;
    void SetUp() override {
        // Loaded directly so that Splash_Scene can be taken off before the fixture's first step;
        // left on, it would load the menu after 2.7 s and end the animation early.
        g.world.scenes().loadNow("SplashScene");
        g.world.findIncludingInactive("Splash")->removeComponent<Splash_Scene>();
        g.world.step();
    }
    eng::GameObject& at(const char* name) {
        eng::GameObject* o = g.world.findIncludingInactive(name);
        // Throws because gtest's ASSERT macros work only in functions returning void. A wrong name
        // then ends the test with that name as the message instead of dereferencing null.
        if (!o) throw std::runtime_error(name);
        return *o;
    }
    void expectAt(const char* name, float x, float y) {
        EXPECT_NEAR(at(name).position().x, x, 1e-3) << name;
        EXPECT_NEAR(at(name).position().y, y, 1e-3) << name;
    }
};

// The waits add up, so the checks fall at about 1.9, 2.1, 2.85, 3.35, 4.85, 7.35 and 7.85 s.
// Changing one wait shifts every check after it.
TEST_F(SplashAnimationTest, StepsFollowOneAnother) {
    // Arrows in after 2 s; the angular lines are still hidden until then.
    g.seconds(1.9f);
    EXPECT_FALSE(at("Pink-Angular-Line").getComponent<eng::Image>()->enabled());
    g.seconds(0.2f);
    expectAt("Pink-Arrow", -1.55f, 0.01f);
    expectAt("Blue-Arrow", 1.549f, -0.016f);
    EXPECT_TRUE(at("Pink-Angular-Line").getComponent<eng::Image>()->enabled());
    EXPECT_TRUE(at("Blue-Angular-Line").getComponent<eng::Image>()->enabled());
    EXPECT_FALSE(at("FacialParent").activeSelf());

    // Out (0.2 s), back (0.5 s), fill, 0.25 s, centre bars up (1 s) and down (0.5 s).
    g.seconds(0.75f);
    // Out and back end at about 2.0 + 0.2 + 0.5 = 2.7 s, so at 2.85 s the lines are at rest and
    // the fill is under way.
    expectAt("Pink-Angular-Line", -1.2f, 0.0f);
    expectAt("Blue-Angular-Line", 1.2f, 0.0f);
    EXPECT_TRUE(at("Pink-Angular-Line").getComponent<FillUpFast>()->enabled());
    g.seconds(0.5f);
    EXPECT_FLOAT_EQ(at("Blue-Angular-Line").getComponent<eng::Image>()->fillAmount(), 1.0f);

    g.seconds(1.5f);  // about 5 s in: the face has begun to drop
    EXPECT_TRUE(at("FacialParent").activeSelf());
    EXPECT_NEAR(at("Pink-Straight-Line").localScale().y, 1.0f, 0.05f);

    g.seconds(2.5f);
    expectAt("FacialParent", 0.0f, -1.0f);
    // The face step is counted twice, yet Open-Eye must carry a single DownArrowEffect: the second
    // start may not add another.
    EXPECT_EQ(g.behaviourOn<SplashAnimation>("Splash").faceStarts, 2);
    EXPECT_EQ(at("Open-Eye").getComponents<DownArrowEffect>().size(), 1u);
    EXPECT_FLOAT_EQ(at("Kids").localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(at("vomly").localScale().y, 1.0f);
    EXPECT_TRUE(g.world.tweens().isTweening(at("NameParent").ref()));
    g.seconds(0.5f);
    EXPECT_LT(at("NameParent").localScale().x, 1.0f);  // pulsing between 1 and 0.9
    // The small slack allows for float rounding at the bottom of the pulse.
    EXPECT_GE(at("NameParent").localScale().x, 0.9f - 1e-4f);
}

// --- arrow effects ----------------------------------------------------------------------------

struct ArrowCase {
    // Selects the component to add and also names the test case.
    const char* type;
    eng::Vec3 offsetTo;  // x, y offset and the z it moves to
};

class ArrowEffectTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowEffectTest, BobsFromItsStartAndBackForEver) {
    eng::World world;
    eng::GameObject& arrow = world.create("Arrow");
    // The start is off the origin so that x and y moves made relative to it differ from moves to
    // fixed coordinates. LeftArrowEffect, for example, must go from (1, 2) to (1.2, 2).
    arrow.setPosition({1.0f, 2.0f, 0.5f});
    const std::string type = GetParam().type;
    if (type == "LeftArrowEffect") arrow.addComponent<LeftArrowEffect>();
    if (type == "DownArrowEffect") arrow.addComponent<DownArrowEffect>();
    if (type == "rightarrow") arrow.addComponent<rightarrow>();
    if (type == "arrowneweffect") arrow.addComponent<arrowneweffect>();
    const eng::Vec3 d = GetParam().offsetTo;
    // The first frame starts the effect and already moves it one step.
    for (int pass = 0; pass < 3; ++pass) {
        // Thirty frames take the arrow out and the next thirty bring it back. Three passes show
        // that the cycle repeats without drifting.
        world.steps(30);
        EXPECT_NEAR(arrow.position().x, 1.0f + d.x, 1e-3) << pass;
        EXPECT_NEAR(arrow.position().y, 2.0f + d.y, 1e-3) << pass;
        // Unlike x and y, z is compared with the target itself and not with the start of 0.5.
        EXPECT_NEAR(arrow.position().z, d.z, 1e-3) << pass;
        world.steps(30);
        EXPECT_NEAR(arrow.position().x, 1.0f, 1e-3) << pass;
        EXPECT_NEAR(arrow.position().y, 2.0f, 1e-3) << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(Arrows, ArrowEffectTest,
                         ::testing::Values(ArrowCase{"LeftArrowEffect", {0.2f, 0.0f, -1.0f}},
                                           ArrowCase{"DownArrowEffect", {0.0f, -0.2f, -1.0f}},
                                           ArrowCase{"rightarrow", {-0.2f, 0.0f, -1.0f}},
                                           ArrowCase{"arrowneweffect", {-0.2f, -0.2f, 0.0f}}),
                         [](const auto& param) { return std::string(param.param.type); });

// --- button loader and placeholder ------------------------------------------------------------

TEST(LoadScene, BothOperationsLoadTheConfiguredScene) {
    for (auto op : {&LoadScene::LoadNextScene, &LoadScene::LoadMomDress}) {
        // A fresh world for each operation, so the second cannot pass on the scene the first one
        // loaded.
        testing::GameWorld g;
        g.enter("0_0_Main_Scene");
        auto& loader = g.world.create("Button").addComponent<LoadScene>();
        loader._SceneName = "Book_Selection_Donut";
        (loader.*op)();
        g.world.step();
        EXPECT_EQ(g.scene(), "Book_Selection_Donut");
    }
}

TEST(LoadScreenWithNativeAd, SwitchesItselfOff) {
    eng::World world;
    eng::GameObject& o = world.create("NativeAdScreen");
    o.addComponent<LoadScreenWithNativeAd>();
    world.step();
    EXPECT_FALSE(o.activeSelf());
}

}  // namespace
}  // namespace game
