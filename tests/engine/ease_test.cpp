// Easing curves: pinned ends, known values inside, overshoot where the curve has it, continuity,
// and lookup by name.
#include "engine/ease.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

namespace {

using eng::Ease;

// Checks the easing curves numerically and by name, using this list for the properties that hold
// for all of them: clamped input, no jumps and names that convert back. A second table pins values
// inside the range. Overshoot is measured separately by sampling, since three values can't show
// how far a curve leaves the range. The two lists must grow together when a curve is added.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

// The in-out curves all pass 0.5 at the middle, so that sample can't tell them apart. The other
// two fall one in each half, and 0.8 isn't the mirror of 0.25, so it adds information even for a
// symmetric curve. In-out quad, for example, gives 2 * 0.25^2 = 0.125 and 1 - 2 * 0.2^2 = 0.92.
struct Known {
    Ease ease;
    double at25, at50, at80;  // f(0.25), f(0.5), f(0.8)
};

// Values of the published formulas (back s = 1.70158, elastic period 0.3 / 0.45, bounce 7.5625).
constexpr Known kKnown[] = {
    {Ease::Linear, 0.25, 0.5, 0.8},
    {Ease::InSine, 0.0761205, 0.2928932, 0.6909830},
    {Ease::OutSine, 0.3826834, 0.7071068, 0.9510565},
    {Ease::InOutSine, 0.1464466, 0.5, 0.9045085},
    {Ease::InQuad, 0.0625, 0.25, 0.64},
    {Ease::OutQuad, 0.4375, 0.75, 0.96},
    {Ease::InOutQuad, 0.125, 0.5, 0.92},
    {Ease::InCubic, 0.015625, 0.125, 0.512},
    {Ease::OutCubic, 0.578125, 0.875, 0.992},
    {Ease::InOutCubic, 0.0625, 0.5, 0.968},
    {Ease::InQuart, 0.00390625, 0.0625, 0.4096},
    {Ease::OutQuart, 0.68359375, 0.9375, 0.9984},
    {Ease::InOutQuart, 0.03125, 0.5, 0.9872},
    {Ease::InQuint, 0.0009765625, 0.03125, 0.32768},
    {Ease::OutQuint, 0.7626953125, 0.96875, 0.99968},
    {Ease::InOutQuint, 0.015625, 0.5, 0.99488},
    {Ease::InExpo, 0.0055243, 0.03125, 0.25},
    {Ease::OutExpo, 0.8232233, 0.96875, 0.9960938},
    {Ease::InOutExpo, 0.015625, 0.5, 0.9921875},
    {Ease::InCirc, 0.0317542, 0.1339746, 0.4},
    {Ease::OutCirc, 0.6614378, 0.8660254, 0.9797959},
    {Ease::InOutCirc, 0.0669873, 0.5, 0.9582576},
    {Ease::InBack, -0.0641366, -0.0876975, 0.2941978},
    {Ease::OutBack, 0.8174097, 1.0876975, 1.0464506},
    {Ease::InOutBack, -0.0996818, 0.5, 1.0925557},
    {Ease::InElastic, -0.0055243, -0.015625, -0.125},
    {Ease::OutElastic, 0.9116117, 1.015625, 1.0019531},
    {Ease::InOutElastic, 0.0119694, 0.5, 1.0039062},
    {Ease::InBounce, 0.0273438, 0.234375, 0.6975},
    {Ease::OutBounce, 0.4726562, 0.765625, 0.94},
    {Ease::InOutBounce, 0.1171875, 0.5, 0.88625},
};
// Compares the counts alone; a duplicated row in place of a missing one would still compile.
static_assert(std::size(kKnown) == std::size(kAll), "every curve has a row");

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndPassesItsKnownValues) {
    for (const Known& k : kKnown) {
        SCOPED_TRACE(std::string(eng::easeName(k.ease)));
        // The ends are compared exactly, not within a tolerance, so that an eased value starts and
        // lands precisely on its targets. Formulas with powers or sines may need the ends handled
        // specially to meet this.
        EXPECT_EQ(eng::evaluate(k.ease, 0.0f), 0.0f);
        EXPECT_EQ(eng::evaluate(k.ease, 1.0f), 1.0f);
        // The table is rounded to about seven decimals and evaluation is in float, so the
        // tolerance leaves room for both.
        EXPECT_NEAR(eng::evaluate(k.ease, 0.25f), k.at25, 2e-6);
        EXPECT_NEAR(eng::evaluate(k.ease, 0.5f), k.at50, 2e-6);
        EXPECT_NEAR(eng::evaluate(k.ease, 0.8f), k.at80, 2e-6);
    }
}

TEST(Ease, ProgressOutsideTheUnitRangeIsClamped) {
    for (Ease e : kAll) {
        SCOPED_TRACE(std::string(eng::easeName(e)));
        EXPECT_EQ(eng::evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(eng::evaluate(e, 1.5f), 1.0f);
        // NaN compares false with everything, so std::clamp would pass it through. It has to come
        // out as the start of the curve.
        EXPECT_EQ(eng::evaluate(e, std::nanf("")), 0.0f);
    }
}

// Range over a fine sampling: which curves leave [0, 1] and by how much.
TEST(Ease, OvershootBelongsToBackAndElasticOnly) {
    auto range = [](Ease e) {
        // Starting from 0 and 1 means a curve that stays inside returns exactly that pair, and a
        // value beyond either end shows as a change.
        float lo = 0, hi = 1;
        for (int i = 0; i <= 10000; ++i) {
            const float v = eng::evaluate(e, static_cast<float>(i) / 10000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_NEAR(range(Ease::OutBack).second, 1.1, 0.001);  // the classic 10% overshoot
    EXPECT_NEAR(range(Ease::InBack).first, -0.1, 0.001);
    // The in-out form overshoots at both ends, below zero in its first half and above one in its
    // second.
    EXPECT_GT(range(Ease::InOutBack).second, 1.05f);
    EXPECT_LT(range(Ease::InOutBack).first, -0.05f);
    EXPECT_GT(range(Ease::OutElastic).second, 1.3f);
    EXPECT_LT(range(Ease::InElastic).first, -0.3f);
    for (Ease e : {Ease::Linear, Ease::InOutSine, Ease::OutQuad, Ease::InOutCubic, Ease::OutExpo,
                   Ease::InCirc, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
        SCOPED_TRACE(std::string(eng::easeName(e)));
        // Exact equality works because `lo` starts at zero and moves only if a sample is negative.
        EXPECT_EQ(range(e).first, 0.0f);
        EXPECT_LE(range(e).second, 1.0f);
    }
}

// The piecewise curves (bounce segments, in-out halves) must join without a jump.
TEST(Ease, CurvesHaveNoJumps) {
    for (Ease e : kAll) {
        SCOPED_TRACE(std::string(eng::easeName(e)));
        float prev = eng::evaluate(e, 0.0f);
        float worst = 0;
        // Neighbouring samples are 0.00005 apart, so a mismatch between two pieces shows up as one
        // large difference, whichever step it falls in.
        for (int i = 1; i <= 20000; ++i) {
            const float v = eng::evaluate(e, static_cast<float>(i) / 20000.0f);
            worst = std::max(worst, std::abs(v - prev));
            prev = v;
        }
        // Smooth curves move well under 0.01 per step; circ's vertical ends reach sqrt(2 / 20000).
        EXPECT_LT(worst, 0.015f);
    }
}

// Lookup ignores case, skips spaces, hyphens and underscores, and accepts an optional leading
// "ease". "EASE_IN_OUT_ELASTIC" thus reduces to "inoutelastic" and matches.
TEST(Ease, NamesAreFoundInTheUsualSpellings) {
    struct Case {
        const char* name;
        Ease ease;
    };
    const Case cases[] = {
        {"linear", Ease::Linear},
        {"Linear", Ease::Linear},
        {"outBounce", Ease::OutBounce},
        {"easeOutBounce", Ease::OutBounce},
        {"out-bounce", Ease::OutBounce},
        {"out_bounce", Ease::OutBounce},
        {"Out Bounce", Ease::OutBounce},
        {"InOutSine", Ease::InOutSine},
        {"in-out-bounce", Ease::InOutBounce},
        {"EASE_IN_OUT_ELASTIC", Ease::InOutElastic},
        {"ease-in-back", Ease::InBack},
        {"inexpo", Ease::InExpo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The assertion ends the test here on failure, so the empty optional is not dereferenced
        // below.
        ASSERT_TRUE(eng::easeFromName(c.name).has_value());
        EXPECT_EQ(*eng::easeFromName(c.name), c.ease);
    }
    // These mark the limits of the leniency: the prefix alone names nothing, it is dropped at most
    // once, a family or direction needs its other half, other punctuation is not skipped, and the
    // rest must match in full. The long name checks that input longer than any curve name is
    // simply rejected.
    for (const char* bad : {"", "ease", "bounce", "outbouncy", "in-out", "easeeaseOutBounce", "OutBounce!",
                            "a-very-long-name-that-is-no-curve-at-all-and-longer-than-any"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(eng::easeFromName(bad).has_value());
    }
}

// Two curves sharing a name would fail here, since the lookup can return just one of them.
TEST(Ease, EveryCurveRoundTripsThroughItsName) {
    for (Ease e : kAll) {
        const auto back = eng::easeFromName(eng::easeName(e));
        ASSERT_TRUE(back.has_value()) << eng::easeName(e);
        EXPECT_EQ(*back, e);
    }
    // The round trip would pass with any consistent spelling, so this fixes the one that is
    // returned.
    EXPECT_EQ(eng::easeName(Ease::InOutBounce), "InOutBounce");
}

}  // namespace
