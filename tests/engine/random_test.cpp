// Seeded random draws.
#include "engine/random.hpp"

#include <gtest/gtest.h>

namespace {

// Checks that equal seeds give equal draws and that integer ranges exclude their end. All three
// sources make the same calls in the same order, so only the seed can set them apart.
TEST(RandomSource, SameSeedSameDrawsAndRangesHold) {
    eng::Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.range(0, 5);
        EXPECT_EQ(x, b.range(0, 5));
        differs |= x != c.range(0, 5);
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 5);
        const float f = a.range(0.8f, 1.3f);
        b.range(0.8f, 1.3f);
        c.range(0.8f, 1.3f);
        EXPECT_GE(f, 0.8f);
        EXPECT_LE(f, 1.3f);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.range(3, 3), 3) << "an empty range gives its start";
}

}  // namespace
