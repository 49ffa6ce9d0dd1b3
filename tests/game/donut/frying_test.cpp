// The frying scene on its own layout: donuts into the oil, the bars' end, onto the plate.
#include "recipes/donut/frying.hpp"

#include <gtest/gtest.h>

#include <utility>

#include "audio/sound_manager_own.hpp"
#include "engine/physics.hpp"
#include "kitchen_fixture.hpp"
#include "recipes/donut/donut_members.hpp"
#include "recipes/donut/next_btn_donut_making.hpp"
#include "state/loaders.hpp"

namespace game {
namespace {

// Plays the frying scene frame by frame with a simulated pointer and checks what the raw donuts,
// their bars and sounds, the plate and the next button do. Each test enters the scene, drops raw
// donuts into the oil, waits out the frying, and may then drag the fried ones to the plate.
// Timings count from the frame dropInOil returns, so later waits do not depend on where along the
// drag the donut landed.
class Frying : public testing::DonutScene {
protected:
    // The base set-up comes first: it resets the statics and registers the scenes that enter()
    // loads by name.
    void SetUp() override {
        DonutScene::SetUp();
        enter("4_Donut_Making_1");
    }
    static std::string raw(int n) { return "Raw_Donut_" + std::to_string(n); }
    static std::string inOil(int n) { return "Donut_" + std::to_string(n) + "_in_Stove"; }

    // Drags raw donut n towards the oil and returns the frame count at which it landed there
    // (its drag behaviour is gone), or -1.
    int dropInOil(int n) {
        // Both points are read before the press, so the path stays fixed even when the donut moves
        // or lands during the drag.
        const eng::Vec3 from = where(raw(n)), to = where("Hot_Oil");
        press(from);
        int landedAt = -1;
        for (int f = 1; f <= 20; ++f) {
            pointer(true, from + (to - from) * (static_cast<float>(f) / 20.0f));
            // Only the first frame without the behaviour is kept. The glide still runs its full 20
            // steps, so the frame returned can lie well before the release.
            if (landedAt < 0 && !at(raw(n)).getComponent<Drag_Donut_Shape_5>()) landedAt = frame();
        }
        release(to);
        return landedAt;
    }
    void ontoPlate(int n) { drag(where(inOil(n)), where("Plate")); }
    // Rounds rather than truncates, so a clock a hair under a whole frame, such as 119.999, still
    // counts as 120.
    int frame() const { return static_cast<int>(std::lround(w.clock().time() * 60.0)); }
    // The sound hangs under the raw donut, not the one shown in the oil, so that object is asked
    // even after its own picture is off.
    bool sizzling(int n) {
        return at(raw(n)).findChild("Fry_s")->getComponent<eng::AudioSource>()->isPlaying();
    }
    eng::Vec3 nextButtonAt() { return at("Next_Btn").localPosition(); }
};

TEST_F(Frying, NextButtonComesOnlyWithTheSecondDonutOnThePlateInEitherOrder) {
    for (auto [first, second] : {std::pair{1, 2}, std::pair{2, 1}}) {
        SCOPED_TRACE(::testing::Message() << "fried " << first << " then " << second);
        // Entering again starts the second order afresh. The statics are not reset here, yet the
        // same counts of 2 and 1 are expected in both rounds, so loading the scene has to start
        // them over.
        enter("4_Donut_Making_1");
        const eng::Vec3 waiting = nextButtonAt();
        ASSERT_GT(dropInOil(second), 0);  // into the oil in the other order than onto the plate
        ASSERT_GT(dropInOil(first), 0);
        // Longer than the frying, because a donut cannot be lifted until its bar has ended and its
        // collider is on.
        seconds(7);
        ASSERT_TRUE(at(inOil(first)).getComponent<eng::BoxCollider>()->enabled());

        ontoPlate(first);
        // Longer than the 2.2 s allowed below for the button to arrive, so one set off by the
        // first donut would be seen here.
        seconds(3);
        EXPECT_EQ(nextButtonAt(), waiting) << "one donut on the plate";
        EXPECT_EQ(SoundManager_Own::Instance->ConFetty_new_P->playCount(), 0);

        ontoPlate(second);
        seconds(0.3f);
        EXPECT_EQ(nextButtonAt(), waiting) << "it comes 0.5 s after the second donut lands";
        seconds(1.9f);
        EXPECT_NEAR(nextButtonAt().x, 0, 1e-3);
        EXPECT_NEAR(nextButtonAt().y, 0, 1e-3);
        EXPECT_EQ(SoundManager_Own::Instance->ConFetty_new_P->playCount(), 1);
        EXPECT_EQ(Donut_Fry_Collider_5::count, 2);
        // The fried look is a child of the oil donut, so only the parent's renderer goes off;
        // deactivating the parent would hide the child too.
        for (int n : {1, 2}) {
            EXPECT_FALSE(at(inOil(n)).getComponent<eng::SpriteRenderer>()->enabled()) << "the oil look goes";
            EXPECT_TRUE(at(inOil(n)).findChild("Fried_Look")->activeInHierarchy());
        }
    }
}

TEST_F(Frying, TheSizzleStops6_6SecondsAfterItsDonutWentInWhateverTheBarsDo) {
    const int firstIn = dropInOil(1);
    ASSERT_GT(firstIn, 0);
    seconds(2);
    const int secondIn = dropInOil(2);
    ASSERT_GT(secondIn, 0);
    EXPECT_TRUE(at("loading_first").activeInHierarchy() && at("loading_second").activeInHierarchy());

    // 6.6 × 60 = 396. The checks fall at 395 and 397 frames after landing, leaving the exact frame
    // of the stop open by one.
    const int firstStops = firstIn + 396;  // 6.6 s of frames
    while (frame() < firstStops - 1) w.step();
    EXPECT_TRUE(sizzling(1)) << "a frame before 6.6 s";
    EXPECT_FALSE(at("loading_first").activeInHierarchy()) << "its bar has already ended";
    w.step();
    w.step();
    EXPECT_FALSE(sizzling(1));
    // It landed at least 120 frames after the first, so about 2 s of its own 396 are still to run.
    EXPECT_TRUE(sizzling(2)) << "the other donut fries on";
    while (frame() < secondIn + 397) w.step();
    EXPECT_FALSE(sizzling(2));
}

TEST_F(Frying, ABarsEndFreesItsDonutAndStopsItsFryingLook) {
    EXPECT_TRUE(active("Hand_Simple_Donut"));
    ASSERT_GT(dropInOil(1), 0);
    EXPECT_EQ(Donut_Collider_5::count, 1);
    EXPECT_TRUE(active("loading_first"));
    EXPECT_FALSE(active("loading_second"));
    seconds(3);
    EXPECT_TRUE(active(inOil(1)));
    EXPECT_FALSE(at(raw(1)).getComponent<eng::SpriteRenderer>()->enabled());

    // Still frying: a press on it lifts nothing.
    const eng::Vec3 inPan = where(inOil(1));
    // This failed drag also takes 22 frames, one press, 20 moves and one release, which count
    // towards the frying time: about 3 + 0.4 + 3.5 s have passed by the checks on the bar's end.
    drag(inPan, where("Plate"));
    EXPECT_EQ(where(inOil(1)), inPan);
    EXPECT_FALSE(active("Hand_Fry_Donut"));

    seconds(3.5f);
    EXPECT_FALSE(active("loading_first"));
    EXPECT_TRUE(at(inOil(1)).getComponent<eng::BoxCollider>()->enabled());
    EXPECT_FALSE(at(inOil(1)).getComponent<eng::Animator>()->enabled());
    EXPECT_TRUE(active("Hand_Fry_Donut"));
    EXPECT_FALSE(at(inOil(2)).activeInHierarchy()) << "the other donut is untouched";
    EXPECT_TRUE(active("Hand_Simple_Donut")) << "the second raw donut still waits";

    // Let go over the pan: back where it was pressed; over the plate: it stays there.
    drag(inPan, inPan + eng::Vec3{0.3f, 1.8f, 0});
    EXPECT_EQ(where(inOil(1)), inPan);
    ontoPlate(1);
    EXPECT_FALSE(active("Hand_Fry_Donut"));
    seconds(1);
    // pose_x and pose_y are compared with the local position, not the world point that where()
    // gives.
    EXPECT_NEAR(at(inOil(1)).localPosition().x, on<Donut_Fry_Collider_5>(inOil(1)).pose_x, 1e-4);
    EXPECT_NEAR(at(inOil(1)).localPosition().y, on<Donut_Fry_Collider_5>(inOil(1)).pose_y, 1e-4);
}

TEST_F(Frying, TheSecondRawDonutInHidesTheirHint) {
    // Donut 2 goes in first, so the hint is shown to depend on how many are in and not on which
    // one.
    ASSERT_GT(dropInOil(2), 0);
    EXPECT_TRUE(active("Hand_Simple_Donut"));
    ASSERT_GT(dropInOil(1), 0);
    EXPECT_FALSE(active("Hand_Simple_Donut"));
    EXPECT_EQ(Donut_Collider_5::count, 0) << "the count starts over at two";
}

// The frying scene's next button goes on by mode: Free to the cream, Order and Book past it.
TEST_F(Frying, NextButtonChoosesTheNextSceneByMode) {
    struct Case {
        int simple, order, book;
        const char* expected;  // "" = the button does nothing
    };
    for (const Case& c : {Case{1, 0, 0, "6_Donut_Making"}, Case{0, 1, 0, "7_Donut_Making"},
                          Case{0, 0, 1, "7_Donut_Making"}, Case{0, 0, 0, ""}}) {
        SCOPED_TRACE(::testing::Message() << c.simple << c.order << c.book);
        // Has to come before the modes are set, or it would wipe them; it also keeps one case's
        // mode and scene number out of the next.
        eng::resetStatics();
        GameManager& gm = GameManager::Instance();
        gm._G_Simple_Mode = c.simple;
        gm._G_Order_Mode = c.order;
        gm._G_Book_Mode = c.book;
        enter("4_Donut_Making_1");
        // Clicks the component directly, so the button need not have come into view and no donut
        // has to be fried.
        at("Next_Btn").getComponent<eng::Button>()->click();
        w.step();
        if (*c.expected == 0) {
            EXPECT_EQ(w.scenes().activeName(), "4_Donut_Making_1");
            continue;
        }
        // The button goes through the loading scene, so the active scene is the same for each mode
        // and the destination shows only in SceneNumber.
        EXPECT_EQ(w.scenes().activeName(), "0_0_0_LoadingScene");
        EXPECT_EQ(LoadingScene::sceneOf(LoadingScene::SceneNumber), c.expected);
    }
}

}  // namespace
}  // namespace game
