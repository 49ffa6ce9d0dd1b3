// Template copies of the game's behaviours: a copy reads the same in every declared field, and
// starts without the run-time state of the original.
#include <gtest/gtest.h>

#include <string>

#include "ads/ads_manager.hpp"
#include "audio/sound_manager_own.hpp"
#include "engine/registry.hpp"
#include "fixture.hpp"
#include "state/loaders.hpp"

namespace game {
namespace {

// Fields of `type` whose values differ between `a` and `b`, by name.
std::string differingFields(const eng::Behaviour& a, const eng::Behaviour& b, const std::string& type) {
    const eng::TypeInfo* info = eng::TypeRegistry::global().find(type);
    if (!info) return "no type " + type;
    std::string out;
    for (const auto& f : info->fields)
        if (!f.isStatic && f.get(&a).describe() != f.get(&b).describe()) out += f.name + " ";
    return out;
}

class CopyTest : public ::testing::Test {
protected:
    void SetUp() override { eng::resetStatics(); }
    void TearDown() override { eng::resetStatics(); }
    // An inactive template, so that neither it nor its copy wakes.
    eng::GameObject& tmpl(const std::string& name) {
        eng::GameObject& o = w.create(name);
        o.setActive(false);
        return o;
    }
    eng::World w;
};

TEST_F(CopyTest, AnAdsFacadeCopyKeepsEveryFieldAndHasItsOwnNetwork) {
    auto& original = tmpl("Ads").addComponent<AdsManager>();
    original.BannerStatus = true;
    original.InterstitialTimer = 12;
    original.NextInterstitialDelay = 30;
    original.lastPlacement = "Afterloading";
    original.interstitialRequests = 3;
    original.interstitialsShown = 1;
    AdNetwork& network = original.network();

    auto* copy = w.instantiate(original.gameObject()).getComponent<AdsManager>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(differingFields(original, *copy, "AdsManager"), "");
    EXPECT_EQ(copy->lastPlacement, "Afterloading");
    EXPECT_EQ(copy->interstitialsShown, 1);
    EXPECT_NE(&copy->network(), &network);
}

TEST_F(CopyTest, ALoadingPanelCopyKeepsItsSetUpButNotThePendingLoad) {
    auto& original = tmpl("Panel").addComponent<LoadingHandeler>();
    original.sceneUnloking = SceneUnlocking::FromSceneString;
    original.sceneName = "2_Donut_Making";
    original.tapToContinue = &w.create("Tap", &original.gameObject());
    original.progress = 0.4f;
    original.sceneToLoad = "2_Donut_Making";

    auto& copyObject = w.instantiate(original.gameObject());
    auto* copy = copyObject.getComponent<LoadingHandeler>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(differingFields(original, *copy, "LoadingHandeler"), "sceneToLoad ");
    EXPECT_EQ(copy->tapToContinue.get(), copyObject.child(0)) << "its own prompt";
    EXPECT_EQ(copy->sceneToLoad, "") << "a copy has no load of its own yet";
    EXPECT_EQ(copy->pendingLoad(), nullptr);
}

// The copy of a registered instance has claimed nothing: it neither takes the slot from the live
// original nor frees it when it goes.
TEST_F(CopyTest, ACopyOfTheRegisteredInstanceNeitherTakesNorFreesItsSlot) {
    auto& original = w.create("Voice").addComponent<SoundManager_Own>();
    ASSERT_EQ(SoundManager_Own::Instance, &original);
    eng::GameObject& copy = w.instantiate(original.gameObject());
    EXPECT_EQ(SoundManager_Own::Instance, &original);
    w.destroy(&copy);
    w.step();
    EXPECT_EQ(SoundManager_Own::Instance, &original);
    w.destroy(&original.gameObject());
    w.step();
    EXPECT_EQ(SoundManager_Own::Instance, nullptr) << "the original gives it back when it goes";
}

}  // namespace
}  // namespace game
