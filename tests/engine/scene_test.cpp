// Scene loads: replacing a scene, objects kept across loads, asynchronous loads.
#include "engine/scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world_fixture.hpp"

namespace {

using enginetest::gEvents;
using enginetest::Recorder;

TEST(Scenes, LoadReplacesSceneButKeepsCarriedObjects) {
    eng::World w;
    w.scenes().add("A", [](eng::World& world) {
        world.create("a-thing");
        auto& carried = world.create("Donut_Controller");
        world.keepAcrossLoads(carried);
    });
    w.scenes().add("B", [](eng::World& world) { world.create("b-thing"); });
    // Builds A at once, so the carried object and a-thing both exist before the first frame. The
    // later loads go through load(), which waits for a step.
    ASSERT_TRUE(w.scenes().loadNow("A"));
    w.step();
    w.scenes().load("B");
    EXPECT_NE(w.find("a-thing"), nullptr) << "loads happen at the end of the frame";
    w.step();
    EXPECT_EQ(w.scenes().activeName(), "B");
    EXPECT_EQ(w.find("a-thing"), nullptr);
    EXPECT_NE(w.find("b-thing"), nullptr);
    EXPECT_NE(w.find("Donut_Controller"), nullptr);
    // An unknown name is no error for the caller: the step logs it and leaves the active scene, B,
    // in place.
    w.scenes().load("Nowhere");
    w.step();
    EXPECT_EQ(w.scenes().activeName(), "B");
    EXPECT_TRUE(w.log().contains("Scene not found: Nowhere"));
    // Scenes can also be loaded by index, counted from 0 in the order they were added, so 0 is A.
    w.scenes().load(0);
    w.step();
    EXPECT_EQ(w.scenes().activeName(), "A");
}

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    eng::World w;
    w.scenes().add("A", [](eng::World& world) { world.create("a"); });
    w.scenes().add("B", [](eng::World& world) { world.create("b"); });
    w.scenes().loadNow("A");
    auto op = w.scenes().loadAsync("B");
    // Must be cleared before any frame runs. The 120 frames that follow would otherwise let the
    // load finish and make B active.
    op->allowSceneActivation = false;
    w.steps(120);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(w.scenes().activeName(), "A");
    op->allowSceneActivation = true;
    w.step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(w.scenes().activeName(), "B");
}

TEST(Scenes, BehavioursWaitingToStartMayGoWithTheirScene) {
    // A scene loaded and replaced before its behaviours' first frame: nothing of it starts.
    eng::World w;
    w.scenes().add("A", [](eng::World& world) { world.create("a").addComponent<Recorder>().id = "a"; });
    w.scenes().add("B", [](eng::World& world) { world.create("b").addComponent<Recorder>().id = "b"; });
    // The event list is a global shared with other tests, so it is emptied before the first
    // behaviour wakes.
    gEvents.clear();
    w.scenes().loadNow("A");
    // No step lies between the two loads, so a has been woken and enabled but not started. It is
    // disabled and destroyed before b wakes, and the single step then starts and updates b alone.
    w.scenes().loadNow("B");
    w.step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a.awake", "a.enable", "a.disable", "a.destroy", "b.awake",
                                                 "b.enable", "b.start", "b.update"}));
}

}  // namespace
