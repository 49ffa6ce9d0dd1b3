// The tween service, driven through a real world at 60 frames per second of game time.
#include "engine/tween.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render.hpp"
#include "engine/scheduler.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace {

using eng::Ease;
using eng::GameObject;
using eng::LoopType;
using eng::TweenOptions;
using eng::Vec3;

// Checks the tween service by stepping a world a known number of frames and comparing positions,
// scales, angles and callback counts with worked-out values. One step is 1/60 s, so a 1 s tween
// lands on frame 60, and frame 59 is the last one short of the target. Tweens start through the
// world's service, or through a behaviour's own tweens(), which ties their callbacks to that
// behaviour. An activeCount() of 0 shows that nothing is left running. The last tests await tweens
// inside sequences and compare the frame of resumption.
class TweenTest : public ::testing::Test {
protected:
    // Must stay the first member: box and tw are initialised from it, in order of declaration.
    eng::World w;
    GameObject& box = w.create("box");
    eng::Tweens& tw = w.tweens();
    int steps = 0;      // onStepComplete calls
    int completes = 0;  // onComplete calls

    // Puts the counting callbacks into the given options, replacing callbacks already set there.
    // They add to the fixture's two counters, so the counts of several counted tweens in one test
    // run together.
    TweenOptions counted(TweenOptions o = {}) {
        o.onStepComplete = [this] { ++steps; };
        o.onComplete = [this] { ++completes; };
        return o;
    }
};

// --- each kind drives its own property and lands on the target on the last frame ----------------

struct KindCase {
    const char* name;
    // May be empty; the test then uses the new object as it is.
    std::function<void(GameObject&)> prepare;
    std::function<void(eng::Tweens&, GameObject&, TweenOptions)> start;  // over 1 s
    std::function<float(const GameObject&)> probe;
    // Probe values before the first frame, at frame 30 and at frame 60.
    float begin, mid, end;
};

// Each row is linear, so mid lies halfway between begin and end. The rotation row, for instance,
// goes from 30 to -1080, which is 1110 degrees, and stands at 30 - 555 = -525 at half time. An
// angle wrapped to a single turn would fail that row.
const std::vector<KindCase>& kindCases() {
    static const std::vector<KindCase> cases = {
        {"move (world, under a scaled parent)",
         [](GameObject& o) {
             // Under a parent at x 10 with scale 2, the object at local 0 stands at world x 10.
             // The target 14 is in world units, which is local 2, so a tween that wrote its value
             // as a local position would miss both 12 and 14.
             auto& parent = o.world().create("parent");
             parent.setLocalPosition({10, 0, 0});
             parent.setLocalScale({2, 2, 1});
             o.setParent(&parent, false);
         },
         [](eng::Tweens& t, GameObject& o, TweenOptions opt) {
             t.move(&o, {14, 0, 0}, 1, std::move(opt));
         },
         [](const GameObject& o) { return o.position().x; }, 10, 12, 14},
        {"moveX",
         {},
         [](eng::Tweens& t, GameObject& o, TweenOptions opt) { t.moveX(&o, -3, 1, std::move(opt)); },
         [](const GameObject& o) { return o.position().x; },
         0,
         -1.5f,
         -3},
        {"moveY",
         {},
         [](eng::Tweens& t, GameObject& o, TweenOptions opt) { t.moveY(&o, 6, 1, std::move(opt)); },
         [](const GameObject& o) { return o.position().y; },
         0,
         3,
         6},
        {"localMove",
         [](GameObject& o) {
             o.setLocalPosition({0, -2, 0});
         },
         [](eng::Tweens& t, GameObject& o, TweenOptions opt) {
             t.localMove(&o, {0, 4, 0}, 1, std::move(opt));
         },
         [](const GameObject& o) { return o.localPosition().y; }, -2, 1, 4},
        {"anchoredMove",
         [](GameObject& o) {
             // From -700 to 110 is 810, so half time gives -700 + 405 = -295.
             o.setLocalPosition({-700, 0, 5});
         },
         [](eng::Tweens& t, GameObject& o, TweenOptions opt) {
             t.anchoredMove(&o, {110, 0}, 1, std::move(opt));
         },
         [](const GameObject& o) { return o.localPosition().x; }, -700, -295, 110},
        {"scale",
         {},
         [](eng::Tweens& t, GameObject& o, TweenOptions opt) {
             t.scale(&o, {3, 3, 3}, 1, std::move(opt));
         },
         [](const GameObject& o) { return o.localScale().z; },
         1,
         2,
         3},
        {"scaleY",
         {},
         [](eng::Tweens& t, GameObject& o, TweenOptions opt) { t.scaleY(&o, 1.5f, 1, std::move(opt)); },
         [](const GameObject& o) { return o.localScale().y; },
         1,
         1.25f,
         1.5f},
        {"rotate three turns back, unwrapped", [](GameObject& o) { o.setLocalRotationZ(30); },
         [](eng::Tweens& t, GameObject& o, TweenOptions opt) { t.rotate(&o, -1080, 1, std::move(opt)); },
         [](const GameObject& o) { return o.localRotationZ(); }, 30, -525, -1080},
        {"fill", [](GameObject& o) { o.addComponent<eng::Image>("bar").setFillAmount(0.2f); },
         [](eng::Tweens& t, GameObject& o, TweenOptions opt) { t.fill(&o, 1, 1, std::move(opt)); },
         [](const GameObject& o) { return o.getComponent<eng::Image>()->fillAmount(); }, 0.2f, 0.6f, 1},
        {"fade a sprite", [](GameObject& o) { o.addComponent<eng::SpriteRenderer>("logo"); },
         [](eng::Tweens& t, GameObject& o, TweenOptions opt) { t.fade(&o, 0, 1, std::move(opt)); },
         [](const GameObject& o) { return o.getComponent<eng::SpriteRenderer>()->color.a; }, 1, 0.5f, 0},
        {"fade a UI image", [](GameObject& o) { o.addComponent<eng::Image>("panel").color.a = 0; },
         [](eng::Tweens& t, GameObject& o, TweenOptions opt) { t.fade(&o, 0.8f, 1, std::move(opt)); },
         [](const GameObject& o) { return o.getComponent<eng::Image>()->color.a; }, 0, 0.4f, 0.8f},
        {"jump lands on its target",
         {},
         [](eng::Tweens& t, GameObject& o, TweenOptions opt) {
             // Height 3 and two hops: at half time the first hop has just landed, so the height
             // adds nothing and y is that of the straight path from 0 to -1.
             t.jump(&o, {0, -1, 0}, 3, 2, 1, std::move(opt));
         },
         [](const GameObject& o) { return o.position().y; },
         0,
         -0.5f,
         -1},  // mid: between two hops
    };
    return cases;
}

TEST_F(TweenTest, EachKindReachesItsTargetOnTheLastFrameOfItsDuration) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        // A world for each row, so that activeCount() at the end speaks of this row's tween alone.
        eng::World world;
        GameObject& o = world.create("o");
        if (c.prepare) c.prepare(o);
        int done = 0;
        TweenOptions opt;
        opt.onComplete = [&done] { ++done; };
        c.start(world.tweens(), o, std::move(opt));
        EXPECT_NEAR(c.probe(o), c.begin, 1e-4);  // nothing applied before the first frame
        world.steps(30);
        // The tolerance grows with the distance covered: 0.001 for a distance of 1 or less, about
        // 1.11 for the rotation's 1110 degrees.
        EXPECT_NEAR(c.probe(o), c.mid, 1e-3 * std::max(1.0f, std::abs(c.end - c.begin)));
        // 30 + 29 = 59, one frame before the end: the target must not be reached early, nor the
        // callback run.
        world.steps(29);
        EXPECT_NE(c.probe(o), c.end);
        EXPECT_EQ(done, 0);
        world.step();  // frame 60 = 1 s
        EXPECT_NEAR(c.probe(o), c.end, 1e-5);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(world.tweens().activeCount(), 0u);
    }
}

TEST_F(TweenTest, SingleAxisTweensLeaveTheOtherAxesAlone) {
    box.setLocalPosition({1, 2, 3});
    box.setLocalScale({4, 5, 6});
    tw.moveX(&box, 9, 1);
    tw.scaleY(&box, 0, 1);
    w.steps(20);
    // Keeps the x the tween has reached and changes only y and z. A tween that wrote back a whole
    // vector remembered from its start would restore 2 and 3, and the check for 7 and 8 would
    // fail.
    box.setLocalPosition({box.localPosition().x, 7, 8});  // someone else moves y and z meanwhile
    w.steps(40);
    EXPECT_EQ(box.localPosition(), (Vec3{9, 7, 8}));
    EXPECT_EQ(box.localScale(), (Vec3{4, 0, 6}));

    auto& ui = w.create("panel");
    ui.setLocalPosition({0, 0, -2});
    tw.anchoredMove(&ui, {190.78f, -5}, 1);
    w.steps(60);
    EXPECT_EQ(ui.localPosition(), (Vec3{190.78f, -5, -2}));  // depth untouched
}

TEST_F(TweenTest, EasingShapesTheProgress) {
    auto& other = w.create("other");
    tw.move(&box, {10, 0, 0}, 1, {.ease = Ease::OutBounce});
    tw.move(&other, {10, 0, 0}, 2, {.ease = Ease::InOutBack});
    w.steps(30);
    // Half time falls in the second arc of the bounce curve: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75
    // = 0.765625, times the distance of 10.
    EXPECT_NEAR(box.position().x, 7.65625, 1e-4);
    w.steps(30);
    EXPECT_EQ(box.position().x, 10);
    // This tween lasts 2 s, so frame 60 is its half time, where the in-out curve passes through
    // exactly half the distance.
    EXPECT_NEAR(other.position().x, 5, 1e-4);
    // Frame 99 is 1.65 s into the 2 s, a progress of 0.825, where the curve is beyond the target.
    // The last 21 frames bring it to frame 120.
    w.steps(39);
    EXPECT_GT(other.position().x, 10.5f);  // in-out back overshoots before it settles
    w.steps(21);
    EXPECT_EQ(other.position().x, 10);
}

TEST_F(TweenTest, JumpHopsAboveThePathAndTouchesDownBetweenHops) {
    auto& one = w.create("one");
    // After the target come the height, the number of hops and the duration. Both jumps share
    // height, path and duration and differ in the hops, so the same frame finds them at different
    // points of their arcs.
    tw.jump(&one, {4, 0, 0}, 2, 1, 1);
    tw.localJump(&box, {4, 0, 0}, 2, 2, 1);
    w.steps(15);
    EXPECT_NEAR(one.position().y, 1.5, 1e-4);     // 4 * power * 0.25 * 0.75
    EXPECT_NEAR(box.localPosition().y, 2, 1e-4);  // apex of the first of two hops
    // Frame 30 is the top of the single hop, halfway along x, and the touchdown between the two
    // hops of the other.
    w.steps(15);
    EXPECT_NEAR(one.position().y, 2, 1e-4);
    EXPECT_NEAR(one.position().x, 2, 1e-4);
    EXPECT_NEAR(box.localPosition().y, 0, 1e-4);
    w.steps(30);
    EXPECT_EQ(one.position(), (Vec3{4, 0, 0}));
    EXPECT_EQ(box.localPosition(), (Vec3{4, 0, 0}));
}

TEST_F(TweenTest, ValueTweenHandsEveryFrameItsNumber) {
    std::vector<float> seen;
    tw.value({}, 10, 20, 0.1f, [&seen](float v) { seen.push_back(v); });
    w.steps(10);
    // Ten steps but six calls: the tween is over with frame 6 and the other four steps bring
    // nothing. The third call, seen[2], is at 3/6 of the way from 10 to 20, hence 15.
    ASSERT_EQ(seen.size(), 6u);  // 0.1 s = 6 frames, no owner needed
    EXPECT_NEAR(seen[2], 15, 1e-4);
    EXPECT_EQ(seen.back(), 20);
}

// --- delay --------------------------------------------------------------------------------------

TEST_F(TweenTest, NothingMovesDuringTheDelayAndTheStartIsReadWhenItEnds) {
    tw.moveX(&box, 2, 1, counted({.delay = 0.5f}));
    w.steps(10);
    box.setPosition({1, 0, 0});  // moved by someone else while the tween waits
    // Frame 29, the last full frame of the 0.5 s delay. The position set by hand still stands, and
    // the waiting tween already counts as tweening its target.
    w.steps(19);
    EXPECT_EQ(box.position().x, 1);
    EXPECT_TRUE(tw.isTweening(&box));
    w.steps(31);  // 0.5 s into the tween itself
    // Halfway from 1 to 2. Had the start value been read when the tween was made, at x 0, this
    // would be 1.
    EXPECT_NEAR(box.position().x, 1.5, 1e-4);
    w.steps(29);
    EXPECT_EQ(completes, 0);
    w.step();  // 1.5 s
    EXPECT_EQ(box.position().x, 2);
    EXPECT_EQ(completes, 1);
}

// --- zero duration ------------------------------------------------------------------------------

TEST_F(TweenTest, ZeroDurationAppliesInsideTheCall) {
    std::vector<std::string> order;
    // The tween is over before the call returns, so the id it gives back is no longer active. The
    // pass callback runs ahead of the completion callback here too.
    const auto id = tw.localMove(&box, {10, 0, 0}, 0,
                                 {.onComplete = [&] { order.push_back("complete"); },
                                  .onStepComplete = [&] { order.push_back("step"); }});
    EXPECT_EQ(box.localPosition(), (Vec3{10, 0, 0}));
    EXPECT_EQ(order, (std::vector<std::string>{"step", "complete"}));
    EXPECT_FALSE(tw.isActive(id));
    EXPECT_EQ(tw.activeCount(), 0u);

    // An endless zero-length loop shows its end once and is over (it cannot play out in time).
    tw.scale(&box, {2, 2, 2}, 0, counted({.loops = -1, .loopType = LoopType::PingPong}));
    EXPECT_EQ(box.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(steps, 1);
    // The one pass shown counts as a step, but an endless loop does not count as completed when it
    // ends this way.
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationWithADelayAppliesWhenTheDelayEnds) {
    tw.rotate(&box, 90, 0, counted({.delay = 0.25f}));
    // The 0.25 s delay is 15 frames, so at frame 14 nothing has changed; the next frame applies
    // the value and runs both callbacks.
    w.steps(14);
    EXPECT_EQ(box.localRotationZ(), 0);
    EXPECT_EQ(completes, 0);
    w.step();
    EXPECT_EQ(box.localRotationZ(), 90);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(completes, 1);
}

// --- loops ----------------------------------------------------------------------------------------

TEST_F(TweenTest, PingPongPassesAlternateDirection) {
    tw.moveX(&box, 1, 1, counted({.loops = 3, .loopType = LoopType::PingPong}));
    struct Row {
        int frame;
        float x;
        int steps, completes;
    };
    // The passes run up to frame 60, down to 120 and up again to 180. Frame 75 is 15 frames into
    // the way down, so x is 1 - 15/60 = 0.75. The row for frame 240 shows that neither the value
    // nor the counts change after the end.
    const Row rows[] = {{30, 0.5f, 0, 0},        {60, 1, 1, 0},  {75, 0.75f, 1, 0},
                        {90, 0.5f, 1, 0},        {120, 0, 2, 0}, {150, 0.5f, 2, 0},
                        {179, 59.0f / 60, 2, 0}, {180, 1, 3, 1}, {240, 1, 3, 1}};
    int frame = 0;
    for (const Row& r : rows) {
        // Rows give absolute frames and only the difference is stepped, so they must stay in
        // ascending order.
        w.steps(r.frame - frame);
        frame = r.frame;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_NEAR(box.position().x, r.x, 1e-4);
        EXPECT_EQ(steps, r.steps);
        EXPECT_EQ(completes, r.completes);
    }
}

TEST_F(TweenTest, RestartPassesBeginAgainFromTheStartValue) {
    box.setPosition({2, 0, 0});
    // Each pass covers 2 units in 60 frames, so every frame adds 2/60. The last pass has no
    // successor to jump back for, which is why x stays at 4 from frame 120 on.
    tw.moveX(&box, 4, 1, counted({.loops = 2, .loopType = LoopType::Restart}));
    struct Row {
        int frame;
        float x;
        int steps, completes;
    };
    // At frame 60 the first pass ends and the second has just begun, back at the start.
    const Row rows[] = {{30, 3, 0, 0}, {59, 2 + 118.0f / 60, 0, 0},
                        {60, 2, 1, 0}, {61, 2 + 2.0f / 60, 1, 0},
                        {90, 3, 1, 0}, {120, 4, 2, 1},
                        {200, 4, 2, 1}};
    int frame = 0;
    for (const Row& r : rows) {
        w.steps(r.frame - frame);
        frame = r.frame;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_NEAR(box.position().x, r.x, 1e-4);
        EXPECT_EQ(steps, r.steps);
        EXPECT_EQ(completes, r.completes);
    }
}

TEST_F(TweenTest, EndlessPingPongStaysInPhaseForMinutes) {
    tw.rotate(&box, 5, 1, counted({.loops = -1, .loopType = LoopType::PingPong}));
    // A pass that does not end on a frame boundary hands the rest of that frame to the next.
    auto& odd = w.create("odd");
    // 0.99 s is 59.4 frames. If each pass were stretched to whole frames, the 36015 frames below
    // would hold only 600 passes; the expected 606 needs the leftover time to be carried over.
    int oddPasses = 0;
    tw.rotate(&odd, 5, 0.99f,
              {.loops = -1, .loopType = LoopType::PingPong, .onStepComplete = [&oddPasses] { ++oddPasses; }});
    w.steps(10 * 60 * 60 + 15);  // ten minutes and a quarter second: 600 passes done
    // 600 is an even number of passes, so the current one runs forward and is a quarter done: 5 *
    // 0.25 = 1.25.
    EXPECT_NEAR(box.localRotationZ(), 1.25, 0.01);
    EXPECT_EQ(steps, 600);
    // 600.25 s = 606 passes of 0.99 s (599.94 s) and 0.31 s into a forward pass.
    EXPECT_EQ(oddPasses, 606);
    EXPECT_NEAR(odd.localRotationZ(), 5 * 0.31 / 0.99, 0.01);
    w.steps(60);  // a quarter second into a backward pass
    // 601 passes are done and the next runs backward: 5 - 1.25 = 3.75.
    EXPECT_NEAR(box.localRotationZ(), 3.75, 0.01);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(tw.isTweening(&box));
}

TEST_F(TweenTest, LongTweensStillEndOnTheirFrame) {
    // Frame counts whose float duration sums just short of the frame deltas, and ordinary ones.
    for (int frames : {42, 90, 241, 482}) {
        SCOPED_TRACE(frames);
        eng::World world;
        GameObject& o = world.create("o");
        world.tweens().moveY(&o, 1, static_cast<float>(frames) / 60.0f);
        // One frame short, to show that the tween does not end early; the step after it must land
        // exactly on 1, not a frame later.
        world.steps(frames - 1);
        EXPECT_LT(o.position().y, 1);
        world.step();
        EXPECT_EQ(o.position().y, 1);
        EXPECT_EQ(world.tweens().activeCount(), 0u);
    }
}

// --- time -----------------------------------------------------------------------------------------

TEST_F(TweenTest, RealtimeTweensIgnoreTheTimeScale) {
    auto& clockFace = w.create("clock");
    tw.moveX(&box, 1, 1);
    tw.moveX(&clockFace, 1, 1, {.realtime = true});
    w.clock().setTimeScale(0);
    // With the scale at 0 the plain tween gets no time at all, while the real-time one covers half
    // its second.
    w.steps(30);
    EXPECT_EQ(box.position().x, 0);
    EXPECT_NEAR(clockFace.position().x, 0.5, 1e-4);
    w.clock().setTimeScale(0.5f);
    // 30 frames at half speed are 0.25 s of game time for the plain tween. The real-time one has
    // now had 60 full frames and is done.
    w.steps(30);
    EXPECT_NEAR(box.position().x, 0.25, 1e-4);
    EXPECT_EQ(clockFace.position().x, 1);
}

// --- kill, pause, resume --------------------------------------------------------------------------

TEST_F(TweenTest, KillByTargetStopsItsTweensWithoutCallbacks) {
    auto& other = w.create("other");
    tw.moveX(&box, 1, 1, counted());
    tw.scale(&box, {2, 2, 2}, 1, counted({.delay = 0.2f}));
    tw.moveX(&other, 1, 1);
    w.steps(30);
    // By frame 30 the scale tween is past its 12 frames of delay, so both values are in motion
    // when they are noted and the tweens are killed.
    const Vec3 pos = box.position(), scl = box.localScale();
    // kill() by target returns how many tweens it ended, so a second call on the same object gives
    // 0.
    EXPECT_EQ(tw.kill(&box), 2);
    EXPECT_FALSE(tw.isTweening(&box));
    EXPECT_EQ(tw.kill(&box), 0);
    w.steps(60);
    EXPECT_EQ(box.position(), pos);
    EXPECT_EQ(box.localScale(), scl);
    EXPECT_EQ(steps + completes, 0);
    EXPECT_EQ(other.position().x, 1);  // other objects' tweens are not affected
    // An empty reference matches no tween, not even those without a target of their own.
    EXPECT_EQ(tw.kill(eng::ObjRef{}), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsOnComplete) {
    // Still in its delay: the start value is taken now, then the end applied.
    tw.moveX(&box, 5, 1, counted({.delay = 0.5f}));
    w.steps(10);
    // The second argument asks for completion: the end value is applied and onComplete runs inside
    // the call. The pass callback does not run, so steps stays 0.
    EXPECT_EQ(tw.kill(&box, true), 1);
    EXPECT_EQ(box.position().x, 5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(steps, 0);
    w.steps(90);
    EXPECT_EQ(completes, 1);

    // A finite ping-pong ends where its last pass ends: an even count returns to the start.
    box.setPosition({0, 0, 0});
    tw.moveX(&box, 3, 1, counted({.loops = 2, .loopType = LoopType::PingPong}));
    // A third of the way into the first pass. Completion does not go to the 3 this pass is heading
    // for, but to where the second pass would end.
    w.steps(20);
    tw.kill(&box, true);
    EXPECT_EQ(box.position().x, 0);
    // Counts on from the first half of the test: one completion there, one here.
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, KillById) {
    const auto a = tw.moveX(&box, 1, 1, counted());
    const auto b = tw.scale(&box, {2, 2, 2}, 1);
    w.steps(30);
    EXPECT_TRUE(tw.kill(a));
    // The id was used up by the first kill, so the second finds nothing and reports false.
    EXPECT_FALSE(tw.kill(a));
    EXPECT_FALSE(tw.isActive(a));
    EXPECT_TRUE(tw.isActive(b));
    w.steps(30);
    // Without completion the value stays where frame 30 left it, while the tween with the other id
    // runs on to its end.
    EXPECT_NEAR(box.position().x, 0.5, 1e-4);
    EXPECT_EQ(box.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, PauseHoldsProgressAndResumeContinues) {
    tw.moveX(&box, 1, 1, counted());
    tw.scale(&box, {3, 3, 3}, 1, {.delay = 0.5f});
    w.steps(15);
    // Counts only the tweens whose state changed. The one still in its delay is paused as well,
    // which makes two.
    EXPECT_EQ(tw.pause(&box), 2);
    EXPECT_EQ(tw.pause(&box), 0);  // already paused
    EXPECT_TRUE(tw.isTweening(&box));
    w.steps(120);
    EXPECT_NEAR(box.position().x, 0.25, 1e-4);
    EXPECT_EQ(box.localScale(), (Vec3{1, 1, 1}));  // the delay does not run out while paused
    EXPECT_EQ(tw.resume(&box), 2);
    // 15 frames ran before the pause, so 45 remain of the move: after 44 it must not be complete,
    // and the next step ends it.
    w.steps(44);
    EXPECT_EQ(completes, 0);
    w.step();
    EXPECT_EQ(box.position().x, 1);
    EXPECT_EQ(completes, 1);
    // The scale's delay had 0.25 s left at the pause; 0.5 s of scaling followed it.
    EXPECT_NEAR(box.localScale().x, 2, 1e-4);
    // The scale had 30 of its 60 frames behind it; 29 more leave it just short of 3.
    w.steps(29);
    EXPECT_LT(box.localScale().x, 3);
    w.step();
    EXPECT_EQ(box.localScale().x, 3);
}

// --- callbacks that change the tweens ---------------------------------------------------------------

TEST_F(TweenTest, OnCompleteStartsTheNextTweenOnTheSameObject) {
    tw.moveX(&box, 2, 1, {.onComplete = [this] {
        // Advanced from the next frame; the instant one applies right here.
        tw.moveX(&box, 0, 1, counted());
        tw.scale(&box, {2, 2, 2}, 0);
    }});
    w.steps(60);
    EXPECT_EQ(box.position().x, 2);
    EXPECT_EQ(box.localScale(), (Vec3{2, 2, 2}));
    // What remains is the follow-up move: the first move is finished and the zero-length scale
    // ended inside its call.
    EXPECT_EQ(tw.activeCount(), 1u);
    // The follow-up was not advanced in the frame that created it. It starts from the 2 just
    // reached, and its first frame takes off 2/60; its 60 frames count from here.
    w.step();
    EXPECT_NEAR(box.position().x, 2 - 2.0f / 60, 1e-4);
    w.steps(58);
    EXPECT_EQ(completes, 0);
    w.step();
    EXPECT_EQ(box.position().x, 0);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CallbacksMayKillTweensMidTick) {
    // An endless loop that ends itself after its second pass.
    eng::TweenId self = 0;
    int passes = 0;
    // The callback reads self by reference, because the id exists only once moveX() has returned.
    // The first pass ends in a later step, when self is already set. Two passes lead there and
    // back, so the loop stops at x 0.
    self = tw.moveX(&box, 1, 0.5f, {.loops = -1, .loopType = LoopType::PingPong, .onStepComplete = [&] {
                                        if (++passes == 2) tw.kill(self);
                                    }});
    // A tween that, on finishing, kills one further down the list and completes another.
    auto& a = w.create("a");
    auto& b = w.create("b");
    auto& c = w.create("c");
    int cDone = 0;
    // Runs on frame 30, when a finishes. The tweens of b and c were added after a's, so they have
    // not had their turn in this frame: b stays at its frame 29 value, and c is put at its end and
    // reports once.
    tw.moveX(&a, 1, 0.5f, {.onComplete = [&] {
        tw.kill(&b);
        tw.kill(&c, true);
    }});
    tw.moveX(&b, 1, 1, counted());
    tw.moveX(&c, 1, 1, {.onComplete = [&cDone] { ++cDone; }});
    w.steps(30);
    EXPECT_NEAR(b.position().x, 29.0f / 60, 1e-4);  // killed before it was advanced this frame
    EXPECT_EQ(c.position().x, 1);
    EXPECT_EQ(cDone, 1);
    // Runs past the second pass of the endless loop and past the time b would have finished, so a
    // tween that survived its kill would show.
    w.steps(60);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(box.position().x, 0);
    EXPECT_NEAR(b.position().x, 29.0f / 60, 1e-4);
    EXPECT_EQ(steps + completes, 0);
    EXPECT_EQ(cDone, 1);
    EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenTest, CompletingCallbackMayKillEverythingAndStartAgain) {
    auto& other = w.create("other");
    int boxDone = 0;
    tw.moveX(&other, 1, 1, counted());
    // The first of three passes completes the whole tween from inside its own callback.
    tw.moveX(&box, 1, 0.5f,
             {.loops = 3,
              .onComplete =
                  [this, &other, &boxDone] {
                      // Reached through two callbacks: the pass callback completes the tween, and
                      // completing it runs this one. killAll() is thus called while the service is
                      // in the middle of ending a tween. It must not complete the box a second
                      // time, and the move started after it must survive.
                      ++boxDone;
                      tw.killAll();
                      tw.moveY(&other, 3, 0.5f);
                  },
              .onStepComplete = [this] { tw.kill(&box, true); }});
    w.steps(30);
    EXPECT_EQ(box.position().x, 1);
    EXPECT_EQ(boxDone, 1);
    // other had its sideways move killed somewhere on the way. The check needs only that x stands
    // still from here, while the new move brings y to 3 in the next 30 frames.
    const float otherX = other.position().x;
    w.steps(30);
    EXPECT_EQ(other.position().x, otherX);
    EXPECT_EQ(other.position().y, 3);
    EXPECT_EQ(steps + completes, 0);
    EXPECT_EQ(tw.activeCount(), 0u);
}

// --- targets that go away ---------------------------------------------------------------------------

TEST_F(TweenTest, DestroyedTargetEndsItsTweenSilently) {
    tw.moveX(&box, 1, 1, counted());
    // box has no renderer, yet the fade still runs its passes and reports them. Each takes 30
    // frames, so by frame 59 one has ended and the second is a frame away.
    tw.fade(&box, 0, 0.5f, counted({.loops = 3}));
    w.steps(59);
    EXPECT_EQ(steps, 1);  // the fade's first pass
    // Queued for the end of the next frame: already gone as far as its tweens are concerned,
    // so the move does not finish and report on that frame.
    w.destroy(&box);
    w.steps(80);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tw.activeCount(), 0u);

    // A new object in the freed slot is not mistaken for the old target.
    auto& fresh = w.create("fresh");
    auto& keep = w.create("keep");
    const eng::ObjRef keepRef = &keep;
    // The tween belongs to keep, but its callback writes to fresh. The scale of fresh therefore
    // shows whether the tween still runs once keep is destroyed.
    const auto id = tw.value(keepRef, 0, 1, 1, [&fresh](float v) { fresh.setLocalScale({v, v, v}); });
    w.steps(30);
    w.destroyImmediate(&keep);
    const Vec3 s = fresh.localScale();
    w.steps(60);
    EXPECT_EQ(fresh.localScale(), s);
    EXPECT_EQ(fresh.position(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(tw.isActive(id));
    // The reference now points to nothing, so even a kill that asks for completion finds no tween
    // to complete.
    EXPECT_EQ(tw.kill(keepRef, true), 0);
}

TEST_F(TweenTest, TweensOnMissingTargetsNeverStart) {
    int calls = 0;
    // With zero duration a valid target would be moved, and the callback run, inside this call.
    // The empty reference prevents both, and the id is not active.
    const auto id = tw.move(eng::ObjRef{}, {1, 1, 1}, 0, {.onComplete = [&calls] { ++calls; }});
    tw.fill(&box, 0.5f, 1);  // no image: nothing to fill, nothing breaks
    w.steps(70);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tw.isActive(id));
    EXPECT_EQ(box.localPosition(), (Vec3{0, 0, 0}));
}

// --- tweens started by a behaviour belong to it -------------------------------------------------

// A behaviour on one object that tweens another and keeps count in itself.
struct Chaser : eng::Behaviour {
    ENG_BEHAVIOUR(Chaser)
    eng::ObjRef quarry;
    int calls = 0;        // written through `this` by every callback
    int* seen = nullptr;  // written too, so a stray callback shows without the sanitizers
    // Starts both tweens through the behaviour's own tweens(), so the callbacks end with this
    // behaviour while the movement belongs to the quarry. Pass and completion callbacks both write
    // through `this`, and the value tween does so in each of its frames.
    void chase() {
        auto tw = tweens();
        tw.move(quarry, {3, 0, 0}, 1.0f,
                {.onComplete = [this] { ++calls, ++*seen; }, .onStepComplete = [this] { ++calls, ++*seen; }});
        tw.value(quarry, 0, 1, 1.0f, [this](float) { ++calls, ++*seen; });
    }
};
ENG_REGISTER_BEHAVIOUR(Chaser);

TEST(OwnedTweens, CallbacksEndWithTheBehaviourThatStartedThem) {
    struct Case {
        const char* name;
        void (*end)(eng::World&, GameObject& owner, Chaser&);
    };
    const Case cases[] = {
        {"owner destroyed", [](eng::World& w, GameObject& o, Chaser&) { w.destroy(&o); }},
        {"behaviour removed", [](eng::World&, GameObject& o, Chaser& c) { o.removeComponent(&c); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World w;
        GameObject& owner = w.create("owner");
        GameObject& quarry = w.create("quarry");
        int seen = 0;
        auto& chaser = owner.addComponent<Chaser>();
        chaser.quarry = &quarry;
        chaser.seen = &seen;
        chaser.chase();
        // By now the value tween has been calling back frame after frame, so there is a live
        // stream of callbacks to cut off.
        w.steps(20);
        c.end(w, owner, chaser);
        // Lets a queued destroy take effect. The count is noted only after it, since callbacks may
        // still run until the owner is really gone.
        w.step();
        const int before = seen;
        // Goes well past frame 60, where the completion callbacks would have run and where the
        // quarry has to arrive.
        w.steps(60);
        EXPECT_EQ(seen, before) << "no callback after its behaviour is gone";
        EXPECT_EQ(quarry.position(), (Vec3{3, 0, 0})) << "the tweened object still arrives";
        EXPECT_EQ(w.tweens().activeCount(), 0u);
    }
}

TEST(OwnedTweens, AnOwnerGoneInsideItsOwnCallbackHearsNoMore) {
    eng::World w;
    GameObject& owner = w.create("owner");
    GameObject& quarry = w.create("quarry");
    int seen = 0;
    auto& chaser = owner.addComponent<Chaser>();
    chaser.seen = &seen;
    // The end of the pass runs onStepComplete, then onComplete: the first takes the owner away.
    chaser.tweens().move(&quarry, {1, 0, 0}, 0.5f,
                         {.onComplete = [&seen] { seen += 100; },
                          .onStepComplete =
                              [&w, &owner, &seen] {
                                  // The two callbacks capture locals of the test, not the chaser,
                                  // so counting does not depend on the behaviour that is destroyed
                                  // on the next line.
                                  ++seen;
                                  w.destroyImmediate(&owner);
                              }});
    w.steps(40);
    // 1 and not 101: whether the owner still exists is settled again between the two callbacks of
    // the same tween.
    EXPECT_EQ(seen, 1);
}

// --- awaited from a sequence -------------------------------------------------------------------

// Runs "move, then ..." chains and notes the frame at which each step resumed.
struct Mover : eng::Behaviour {
    ENG_BEHAVIOUR(Mover)
    eng::ObjRef target;
    std::vector<std::uint64_t> resumedAt;
    // Kept in a member so that a test can end the very tween the sequence is waiting for.
    eng::TweenHandle current;
    // The first tween takes 30 frames. The second takes 0.1 s of delay plus 0.25 s, together 21
    // frames, and starts in the frame in which the first one ended.
    eng::Task chain() {
        current = tweens().move(target, {1, 0, 0}, 0.5f);
        co_await current;
        note();
        current = tweens().scale(target, {2, 2, 2}, 0.25f, {.delay = 0.1f});
        co_await current;
        note();
    }
    eng::Task once(float duration) {
        current = tweens().move(target, {1, 0, 0}, duration);
        co_await current;
        note();
    }
    int* resumes = nullptr;  // counted outside too, for a mover that is gone
    // Notes the frame in the behaviour and adds to the outside counter if there is one, which can
    // still be read after the mover is destroyed.
    void note() {
        resumedAt.push_back(world().clock().frameCount());
        if (resumes) ++*resumes;
    }
};
ENG_REGISTER_BEHAVIOUR(Mover);

class AwaitTest : public ::testing::Test {
protected:
    eng::World w;
    GameObject& box = w.create("box");
    GameObject& self = w.create("self");
    Mover& mover = self.addComponent<Mover>();
    // The target has to be set before a test starts a sequence, since the tweens read it when they
    // are made.
    void SetUp() override { mover.target = &box; }
};

TEST_F(AwaitTest, ResumesInTheFrameTheTweenLandsAsACallbackWould) {
    GameObject& twin = w.create("twin");
    std::uint64_t completedAt = 0;
    // Same target value and duration as the first move of the chain, but with a callback. The
    // frame it notes is the measure for the frame in which the await resumes.
    w.tweens().move(&twin, {1, 0, 0}, 0.5f, {.onComplete = [&] { completedAt = w.clock().frameCount(); }});
    mover.startSequence(mover.chain());
    // One step more than the 30 the move needs; the comparison with completedAt pins down the
    // exact frame.
    w.steps(31);
    ASSERT_EQ(mover.resumedAt.size(), 1u);
    EXPECT_EQ(mover.resumedAt[0], completedAt);
    EXPECT_EQ(box.position(), (Vec3{1, 0, 0})) << "the step after the await sees the move done";
    w.steps(21);  // 0.1 s delay and 0.25 s of scaling
    ASSERT_EQ(mover.resumedAt.size(), 2u);
    // The second tween's 21 frames count from the frame of the first resumption, so waiting costs
    // no extra frame between the two.
    EXPECT_EQ(mover.resumedAt[1], completedAt + 21);
    EXPECT_EQ(box.localScale(), (Vec3{2, 2, 2}));
}

TEST_F(AwaitTest, ResumesAtOnceWhenTheTweenEndsEarly) {
    struct Case {
        const char* name;
        void (*end)(eng::World&, GameObject& box, eng::TweenId);
        bool inTheCall;  // resumed before the call returns, rather than in the next frame's tweens
    };
    const Case cases[] = {
        {"killed by id", [](eng::World& w, GameObject&, eng::TweenId id) { w.tweens().kill(id); }, true},
        {"killed by target", [](eng::World& w, GameObject& b, eng::TweenId) { w.tweens().kill(&b); }, true},
        {"completed by a kill", [](eng::World& w, GameObject& b, eng::TweenId) { w.tweens().kill(&b, true); },
         true},
        {"target destroyed", [](eng::World& w, GameObject& b, eng::TweenId) { w.destroy(&b); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& target = w.create("target");
        mover.target = &target;
        // One mover serves all the rows, so the notes of the previous row have to go.
        mover.resumedAt.clear();
        mover.startSequence(mover.once(0.5f));
        // 10 of the 30 frames: the tween is under way and the sequence suspended when the row ends
        // it.
        w.steps(10);
        c.end(w, target, mover.current);
        // Destroying the target is noticed when the tweens next run, so this row needs a frame.
        // The kills resume the sequence before they return, and a step there would move the frame
        // count past the noted one.
        if (!c.inTheCall) w.step();
        ASSERT_EQ(mover.resumedAt.size(), 1u);
        EXPECT_EQ(mover.resumedAt[0], w.clock().frameCount());
        mover.stopAllSequences();
        w.tweens().killAll();
    }
}

TEST_F(AwaitTest, ATweenAlreadyOverDoesNotSuspend) {
    // The handle awaited is that of a tween that ended inside move(). Suspending on it would mean
    // waiting for an end that has already happened.
    mover.startSequence(mover.once(0));  // a change made at once
    EXPECT_EQ(mover.resumedAt.size(), 1u) << "went straight on inside startSequence";
    EXPECT_EQ(box.position(), (Vec3{1, 0, 0}));
    EXPECT_EQ(w.scheduler().runningCount(), 0u);
}

TEST_F(AwaitTest, ASequenceWhoseOwnerGoesNeverResumes) {
    struct Case {
        const char* name;
        void (*end)(eng::World&, GameObject& self, Mover&);
    };
    const Case cases[] = {
        {"owner destroyed", [](eng::World& w, GameObject& o, Mover&) { w.destroy(&o); }},
        {"owner deactivated", [](eng::World&, GameObject& o, Mover&) { o.setActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& owner = w.create("owner");
        auto& m = owner.addComponent<Mover>();
        GameObject& target = w.create("target");
        // Lives outside the mover, which no longer exists in the destroyed row when the result is
        // read.
        int resumes = 0;
        m.target = &target;
        m.resumes = &resumes;
        m.startSequence(m.once(0.5f));
        w.steps(10);
        c.end(w, owner, m);
        // 50 frames in all, past the 30 at which the tween ends and would have resumed the
        // sequence.
        w.steps(40);
        EXPECT_EQ(w.scheduler().runningCount(), 0u);
        EXPECT_EQ(resumes, 0);
        EXPECT_EQ(target.position(), (Vec3{1, 0, 0})) << "the tween itself runs on";
    }
}

}  // namespace
