// Tilt watchers, self-filling bars and needles.
#include <algorithm>
#include <string>

#include "engine/physics.hpp"
#include "engine/ui.hpp"
#include "interaction/fill_bars.hpp"
#include "interaction/needles.hpp"
#include "interaction/tilt_watchers.hpp"
#include "recipes/donut/donut_making_2_main.hpp"
#include "recipes/donut/donut_members.hpp"
#include "recipes/glazed_donut/glaze_donut_making_1_main.hpp"
#include "recipes/glazed_donut/glazed_members.hpp"
#include "recipes/milkshake/shake_members.hpp"
#include "recipes/milkshake/shaking_main_2.hpp"
#include "scene_fixture.hpp"

namespace game::testing {
namespace {

// --- tilt value ----------------------------------------------------------------------------------------

TEST(TiltValue, OnlyALeftLeanOfAtLeastFifthOfGTurns) {
    // From -0.2 downwards the listed values lie on the line (-a - 0.05) / 0.15: -0.35 gives 0.3 /
    // 0.15 = 2 and -1 gives 0.95 / 0.15 = 6.33. Above -0.2 the value is 0, so it jumps straight to
    // 1 at the edge and does not grow from nothing.
    struct Case {
        float a, value;
    };
    const Case cases[] = {
        {-0.2f, 1.0f},   // the edge: 2 degrees a frame at the default amount
        {-0.19f, 0.0f},  // just short of it
        {-0.05f, 0.0f}, {-0.01f, 0.0f}, {0.0f, 0.0f},  {0.3f, 0.0f},  // leaning right never turns
        {0.9f, 0.0f},   {-0.35f, 2.0f}, {-0.5f, 3.0f}, {-1.0f, 6.333333f},
    };
    for (const Case& c : cases) EXPECT_NEAR(tiltValue(c.a), c.value, 1e-5f) << "a = " << c.a;
}

// --- tilt watchers -------------------------------------------------------------------------------------

enum class Scene { Donut, Glazed, Shake };

// The watchers act through the scene controller's static _inst, and a live controller is not
// replaced by a newer one. Each test must therefore clear the old scene before it calls pourable()
// again, or the new watcher would answer to the wrong controller.
class TiltWatcherTest : public SceneTest {
protected:
    // The scene's controller with `till_check` set and one pourable item carrying its watcher.
    eng::GameObject& pourable(Scene scene, const std::string& name) {
        auto& controller = w.create("controller");
        auto& it = item(name, {0, 0, 0});
        switch (scene) {
            case Scene::Donut: {
                auto& c = controller.addComponent<Donut_Making_2_Main>();
                c.till_check = true;
                // All three fields point at the one item, so whichever name the case uses, the
                // donut's pour finds the object that carries the watcher.
                c.Milk_Pack = c.Baking_Soda_Coll = c.Flour_Spoon = &it;  // the item the pour turns
                it.addComponent<Till_Script_Donut_Making>();
                break;
            }
            case Scene::Glazed:
                controller.addComponent<Glaze_Donut_Making_1_Main>().till_check = true;
                it.addComponent<Till_Script_Glaze_Donut_Making>();
                break;
            case Scene::Shake:
                controller.addComponent<Shaking_Main_2>().till_check = true;
                it.addComponent<Till_Script>();
                break;
        }
        return it;
    }
    static bool tillCheck(Scene scene) {
        switch (scene) {
            case Scene::Donut:
                return Donut_Making_2_Main::_inst->till_check;
            case Scene::Glazed:
                return Glaze_Donut_Making_1_Main::_inst->till_check;
            case Scene::Shake:
                return Shaking_Main_2::_inst->till_check;
        }
        // Every enumerator returns inside the switch; this line only gives the function a value on
        // the remaining path.
        return false;
    }
    // Asks for the base type, so one helper serves the watchers of all three scenes.
    static bool hasWatcher(const eng::GameObject& o) { return o.getComponent<TiltWatcher>() != nullptr; }
    // The pour switches the collider off, which makes this flag the tests' sign that pouring has
    // begun.
    static bool colliderOn(const eng::GameObject& o) { return o.getComponent<eng::Collider>()->enabled(); }
    static float rotation(const eng::GameObject& o) { return eng::normalizeDegrees(o.localRotationZ()); }
};

TEST_F(TiltWatcherTest, ItemTurnsWithTheTiltAndPoursOnceAtItsThreshold) {
    struct Case {
        Scene scene;
        const char* item;
        float threshold;
    };
    const Case cases[] = {
        {Scene::Donut, "Baking_Soda_coll", 10},  {Scene::Donut, "milk_pack", 30},
        {Scene::Donut, "Flour_Spoon_Coll", 15},  {Scene::Glazed, "milk_pack", 80},
        {Scene::Glazed, "Baking_Soda_coll", 20}, {Scene::Shake, "milk_pack", 80},
        {Scene::Shake, "jug_All_Items", 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.item << " at " << c.threshold);
        auto& it = pourable(c.scene, c.item);
        w.input().setAcceleration({-0.35f, 0, 0});
        // At -0.35 the tilt value is 2 and the default amount doubles it to 4 degrees a frame.
        // With a threshold of 10 the item turns 4, 8, 12 and pours in the third frame.
        const float perFrame = tiltValue(-0.35f) * 2;
        int frames = 0;
        // Even 80 degrees needs only about 20 frames, so the limit of 200 just keeps an item that
        // does not turn from looping for ever.
        while (rotation(it) < c.threshold && frames < 200) {
            ASSERT_TRUE(colliderOn(it)) << "poured early, at " << rotation(it);
            w.step();
            ++frames;
        }
        ASSERT_GE(rotation(it), c.threshold);
        // Taking off the last frame's turn has to bring the angle back below the threshold, as
        // with 12 - 4 = 8 under 10. Otherwise the pour came a frame or more too late.
        EXPECT_LT(rotation(it) - perFrame, c.threshold) << "poured late";
        EXPECT_FALSE(colliderOn(it));
        if (c.scene == Scene::Donut) {
            EXPECT_FALSE(hasWatcher(it)) << "the pour removes the watcher at once";
        }
        // The donut's pour sets the item to its pouring angle at once; from there, as for the
        // others, the tilt turns it no further.
        if (c.scene == Scene::Donut) w.steps(2);
        const float poured = rotation(it);
        w.steps(30);
        EXPECT_FLOAT_EQ(rotation(it), poured) << "it never turns after the pour";
        // The donut is left out because its pour stops the turning by removing the watcher, while
        // the other two scenes clear the flag.
        if (c.scene != Scene::Donut) {
            EXPECT_FALSE(tillCheck(c.scene)) << "the pour clears till_check";
        }
        clearScene();
        w.step();
    }
}

TEST_F(TiltWatcherTest, RightOrShallowTiltOrClearedFlagLeavesTheItemStill) {
    struct Case {
        float a;
        bool tillCheck;
    };
    // Each row has one reason for standing still: a lean to the right, a left lean short of -0.2,
    // or a lean steep enough to turn with the flag off.
    const Case cases[] = {{0.3f, true}, {0.8f, true}, {-0.19f, true}, {-0.1f, true}, {-0.6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "a = " << c.a << ", till_check " << c.tillCheck);
        auto& it = pourable(Scene::Glazed, "milk_pack");
        // Overrides the true that pourable() has just set, so this has to come after it.
        Glaze_Donut_Making_1_Main::_inst->till_check = c.tillCheck;
        w.input().setAcceleration({c.a, 0, 0});
        w.steps(120);
        EXPECT_EQ(it.localRotationZ(), 0);
        EXPECT_TRUE(colliderOn(it));
        clearScene();
        w.step();
    }
}

// A tilt of -0.2 turns 2 degrees a frame, so ten frames give 20. At -0.5 the value is 3 and the
// turn 6 degrees, so ten more add 60 and make 80. The last 200 frames add another 1200 degrees,
// which passes every angle several times.
TEST_F(TiltWatcherTest, SteeperTiltTurnsFasterAndAnUnlistedItemNeverPours) {
    auto& it = pourable(Scene::Donut, "Butter");
    w.input().setAcceleration({-0.2f, 0, 0});
    w.steps(10);
    EXPECT_NEAR(it.localRotationZ(), 20, 1e-3f);
    w.input().setAcceleration({-0.5f, 0, 0});
    w.steps(10);
    EXPECT_NEAR(it.localRotationZ(), 80, 1e-3f);
    w.steps(200);  // round and round: not in the table
    EXPECT_TRUE(colliderOn(it));
    EXPECT_TRUE(hasWatcher(it));
}

// Registration happens when a controller is enabled, and only while _inst is empty. When the first
// one is destroyed the place becomes null and is not handed to the waiting second one, which takes
// it the next time it is enabled.
TEST_F(TiltWatcherTest, ControllerRegistersOnceAndLeavesWithItsObject) {
    auto& first = w.create("first");
    auto& a = first.addComponent<Donut_Making_2_Main>();
    auto& second = w.create("second");
    second.addComponent<Donut_Making_2_Main>();
    EXPECT_EQ(Donut_Making_2_Main::_inst, &a) << "a live controller keeps its place";
    second.setActive(false);
    second.setActive(true);
    EXPECT_EQ(Donut_Making_2_Main::_inst, &a);
    w.destroy(&first);
    w.step();
    EXPECT_EQ(Donut_Making_2_Main::_inst, nullptr);
    second.setActive(false);
    second.setActive(true);
    EXPECT_EQ(Donut_Making_2_Main::_inst, second.getComponent<Donut_Making_2_Main>());
}

// --- fill bars -----------------------------------------------------------------------------------------

class FillBarTest : public SceneTest {
protected:
    template <class Bar>
    eng::Image& bar() {
        auto& o = w.create("bar");
        auto& image = o.addComponent<eng::Image>("bar");
        // The bar is added after the image so that it finds one on its object when it sets the
        // starting fill.
        o.addComponent<Bar>();
        return image;
    }
};

TEST_F(FillBarTest, BarsRunToTheirEndPerFrameAndRestartWhenEnabledAgain) {
    struct Case {
        const char* name;
        float start, end;
        int frames;  // frames from start to end
    };
    const Case cases[] = {{"FillUp", 0, 1, 200}, {"FillDown", 1, 0, 200}, {"FillUpFast", 0, 1, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        eng::Image& image = name == "FillUp"     ? bar<FillUp>()
                            : name == "FillDown" ? bar<FillDown>()
                                                 : bar<FillUpFast>();
        // Read before any frame is stepped, so the starting value has to be set as the bar is
        // enabled.
        EXPECT_EQ(image.fillAmount(), c.start);
        for (int round = 0; round < 2; ++round) {
            // FillUp gains 1/200 a frame: 0.5 after 100 frames, 0.99 after 198, and full by 202.
            // The fast bar gains 1/20 and is at 0.9 after 18 frames. The end is tested a little to
            // either side because summed floats may arrive a frame off.
            w.steps(c.frames / 2);
            EXPECT_NEAR(image.fillAmount(), 0.5f, 0.01f);
            w.steps(c.frames / 2 - 2);
            EXPECT_NE(image.fillAmount(), c.end) << "not there before " << c.frames << " frames";
            w.steps(4);
            EXPECT_EQ(image.fillAmount(), c.end);
            w.steps(50);
            // Exact equality after 50 spare frames shows that the fill is held at its end and does
            // not run past it.
            EXPECT_EQ(image.fillAmount(), c.end) << "stays at its end";
            image.gameObject().setActive(false);
            w.steps(3);
            image.gameObject().setActive(true);
            EXPECT_EQ(image.fillAmount(), c.start) << "starts again";
        }
        clearScene();
    }
}

TEST_F(FillBarTest, SweepingBarAlternatesWhileItsSecondImageStaysFull) {
    auto& a = bar<filAmountBothOrigen>();
    auto& child = w.create("second", &a.gameObject());
    auto& b = child.addComponent<eng::Image>("second");
    // The second image joins after the first enable; enable again as a scene start would.
    a.gameObject().setActive(false);
    // Both images are back at 0 before a frame runs, so enabling resets the child's image along
    // with the bar's own.
    a.gameObject().setActive(true);
    EXPECT_EQ(a.fillAmount(), 0);
    EXPECT_EQ(b.fillAmount(), 0);
    auto* sweep = a.gameObject().getComponent<filAmountBothOrigen>();

    int turns = 0;
    // Mirrors b_start from the frame before, so a difference marks a turn. It begins as false
    // because the bar fills first.
    bool wasEmptying = false;
    for (int frame = 1; frame <= 1000; ++frame) {
        w.step();
        if (sweep->b_start != wasEmptying) {
            ++turns;
            // It turns at the ends: full before emptying towards the far side, empty before filling.
            EXPECT_EQ(a.fillAmount(), sweep->b_start ? 1.0f : 0.0f) << "frame " << frame;
            // The origin switches together with the direction, 1 for emptying and 0 for filling,
            // and the second image's origin stays 0 throughout.
            EXPECT_EQ(a.fillOrigin, sweep->b_start ? 1 : 0);
            wasEmptying = sweep->b_start;
        }
        EXPECT_EQ(b.fillOrigin, 0);
        // The second image fills along with the first sweep, done after about 200 frames, and then
        // stays full. The few extra frames leave room for rounding and for the turn.
        if (frame > 205) {
            EXPECT_EQ(b.fillAmount(), 1.0f) << "frame " << frame;
        }
    }
    // A sweep of 200 frames and one to turn puts the turns near 201, 402, 603 and 804. The fifth
    // would come at 1005, after the loop has ended; without the extra frame it would fall at 1000
    // and be counted.
    EXPECT_EQ(turns, 4) << "200 frames each way, with a frame to turn";
}

// --- needles -------------------------------------------------------------------------------------------

TEST_F(SceneTest, NeedlesSwingBetweenTheirBoundsForEver) {
    struct Case {
        const char* name;
        float amplitude;
    };
    for (const Case& c : {Case{"niddle", 5}, Case{"niddleNew", 3}}) {
        SCOPED_TRACE(c.name);
        auto& needle = w.create(c.name);
        if (std::string(c.name) == "niddle")
            needle.addComponent<niddle>();
        else
            needle.addComponent<niddleNew>();
        // No frame has run yet, so the needle has to jump to its lower bound as soon as the
        // component is added.
        EXPECT_FLOAT_EQ(needle.localRotationZ(), -c.amplitude) << "turned at once";
        float lo = 0, hi = 0;
        // The 300 frames are 5 seconds at 60 a second, more than three full swings of 1.4 seconds.
        // The extremes gathered over them show that the needle reaches both bounds and never goes
        // past them.
        for (int frame = 0; frame < 300; ++frame) {
            w.step();
            lo = std::min(lo, needle.localRotationZ());
            hi = std::max(hi, needle.localRotationZ());
            // The loop counts from 0, so frame 41 is the 42nd step, and 42 / 60 is 0.7 seconds.
            // Frame 83 is the 84th, at 1.4 seconds.
            if (frame == 41) {
                EXPECT_NEAR(needle.localRotationZ(), c.amplitude, 0.3f) << "0.7 s one way";
            }
            if (frame == 83) {
                EXPECT_NEAR(needle.localRotationZ(), -c.amplitude, 0.3f) << "0.7 s back";
            }
        }
        EXPECT_NEAR(lo, -c.amplitude, 1e-3f);
        EXPECT_NEAR(hi, c.amplitude, 1e-3f);
        clearScene();
    }
}

}  // namespace
}  // namespace game::testing
