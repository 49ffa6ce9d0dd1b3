// Timed sequences and delayed or repeating calls by operation name.
#include "engine/scheduler.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "world_fixture.hpp"

namespace {

// Checks coroutine sequences and calls by operation name against exact frame counts. A step is
// 1/60 s of time, so a wait of 0.5 s is over on frame 30, and the tests look just before the due
// frame and again on it. Sequences are started on a behaviour and end by themselves or with their
// object; a runningCount() of 0 shows that none is left.
class SchedulerTest : public enginetest::WorldFixture {};

struct Stepper : eng::Behaviour {
    ENG_BEHAVIOUR(Stepper)
    std::vector<std::string> log;
    // Awaiting Sub() holds this sequence until Sub has finished, so "sub" is logged before "end".
    eng::Task Run() {
        log.push_back("begin");
        co_await eng::wait(0.5f);
        log.push_back("half");
        co_await eng::waitRealtime(1.0f);
        log.push_back("real");
        co_await Sub();
        log.push_back("end");
    }
    eng::Task Sub() {
        co_await eng::nextFrame();
        log.push_back("sub");
    }
};
ENG_REGISTER_BEHAVIOUR(Stepper);

TEST_F(SchedulerTest, SequenceWaitsGameThenRealTime) {
    auto& o = w.create("s");
    auto& s = o.addComponent<Stepper>();
    s.startSequence(s.Run());
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
    w.steps(29);
    EXPECT_EQ(s.log.size(), 1u);
    w.step();  // frame 30: 0.5 s of game time
    EXPECT_EQ(s.log.back(), "half");
    // With game time stopped, the 60 steps below can only complete the 1 s real-time wait.
    w.clock().setTimeScale(0);  // real-time waits ignore the time scale
    w.steps(60);
    EXPECT_EQ(s.log.back(), "real");
    // A wait for the next frame also passes at time scale 0, and "end" follows "sub" in that same
    // frame.
    w.steps(1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin", "half", "real", "sub", "end"}));
    EXPECT_EQ(w.scheduler().runningCount(), 0u);
}

TEST_F(SchedulerTest, SequenceEndsWithItsObject) {
    struct Case {
        const char* name;
        void (*end)(eng::World&, eng::GameObject&, Stepper&);
    };
    const Case cases[] = {
        {"deactivated", [](eng::World&, eng::GameObject& o, Stepper&) { o.setActive(false); }},
        {"parent deactivated",
         [](eng::World&, eng::GameObject& o, Stepper&) { o.parent()->setActive(false); }},
        {"destroyed", [](eng::World& world, eng::GameObject& o, Stepper&) { world.destroy(&o); }},
        {"behaviour removed", [](eng::World&, eng::GameObject& o, Stepper& s) { o.removeComponent(&s); }},
    };
    for (const auto& c : cases) {
        auto& parent = w.create("p");
        auto& o = w.create("s", &parent);
        auto& s = o.addComponent<Stepper>();
        s.startSequence(s.Run());
        // In the destroyed case o and s are gone after the steps, so the checks go through this
        // reference, which can be tested first.
        const eng::ObjRef ref(&o);
        w.steps(10);
        c.end(w, o, s);
        // 10 + 40 frames go past the wait that would end on frame 30; a surviving sequence would
        // have logged "half".
        w.steps(40);
        if (ref && ref->getComponent<Stepper>()) {
            EXPECT_EQ(ref->getComponent<Stepper>()->log.size(), 1u) << c.name;
        }
        EXPECT_EQ(w.scheduler().runningCount(), 0u) << c.name;
        w.destroy(&parent);
        w.step();
    }
}

struct Caller : eng::Behaviour {
    ENG_BEHAVIOUR(Caller)
    int pings = 0;
    ENG_OP(Ping)() { ++pings; }
};
ENG_REGISTER_BEHAVIOUR(Caller);

TEST_F(SchedulerTest, DelayedAndRepeatingCallsByName) {
    auto& c = w.create("c").addComponent<Caller>();
    c.invoke("Ping", 0.25f);
    // 0.25 s is 15 frames, so after 14 the call is still pending.
    w.steps(14);
    EXPECT_EQ(c.pings, 0);
    w.step();
    EXPECT_EQ(c.pings, 1);
    c.invokeRepeating("Ping", 0.0f, 0.5f);
    w.steps(61);  // at 0, 0.5 and 1.0 s
    // The single call made 1, the three repeats bring it to 4.
    EXPECT_EQ(c.pings, 4);
    EXPECT_TRUE(c.isInvoking("Ping"));
    c.cancelInvoke("Ping");
    // Long enough for the repeat at 1.5 s, had it not been cancelled.
    w.steps(60);
    EXPECT_EQ(c.pings, 4);
}

TEST_F(SchedulerTest, ADelayedCallToAMissingOperationIsReportedWhenMade) {
    auto& c = w.create("c").addComponent<Caller>();
    c.invoke("Pong", 0.5f);
    EXPECT_TRUE(w.log().contains("Invoke: Caller has no operation Pong")) << "not only once it falls due";
    // The failed request leaves nothing pending.
    EXPECT_FALSE(c.isInvoking("Pong"));
}

}  // namespace
