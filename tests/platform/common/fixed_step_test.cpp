// The fixed 60 Hz clock: whole steps as real time asks, a few at most after a stall.
#include "common/fixed_step.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kStep = platform::FixedStep::kStep;

TEST(FixedStep, StepsFollowRealTimeAndCatchUpOnlyAFewAfterAStall) {
    struct Case {
        const char* name;
        std::vector<double> passes;  // real seconds between loop passes
        std::vector<int> due;        // steps run on each pass
    };
    const Case cases[] = {
        {"the first pass steps at once", {0.0}, {1}},
        {"one step per 60 Hz pass", {0.0, kStep, kStep, kStep}, {1, 1, 1, 1}},
        {"a 120 Hz display steps every other pass",
         {0.0, kStep / 2, kStep / 2, kStep / 2, kStep / 2},
         {1, 0, 1, 0, 1}},
        {"a 30 Hz display steps twice a pass", {0.0, 2 * kStep, 2 * kStep}, {1, 2, 2}},
        {"a stall catches up four steps and drops the rest", {0.0, 1.0, kStep}, {1, 4, 1}},
        {"a pass longer than a quarter second counts as one", {0.0, 0.25, 5.0}, {1, 4, 4}},
        {"time running backwards runs nothing", {0.0, -1.0, kStep}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        platform::FixedStep clock;
        std::vector<int> due;
        for (double p : c.passes) due.push_back(clock.advance(p));
        EXPECT_EQ(due, c.due) << c.name;
    }
}

TEST(FixedStep, TheTimeLeftAfterAStallIsLessThanAStep) {
    platform::FixedStep clock;
    clock.advance(0);
    EXPECT_EQ(clock.advance(0.2), 4);
    // The 0.2 s less the four steps run leaves less than a step pending, so the next is not late.
    EXPECT_GT(clock.untilNext(), 0.0);
    EXPECT_LE(clock.untilNext(), kStep);
    EXPECT_EQ(clock.advance(clock.untilNext() + 1e-12), 1);
}

}  // namespace
