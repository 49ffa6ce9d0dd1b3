// The browser build's float conversions give what this machine's C++ library gives.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "sprinkles_charconv.hpp"

namespace {

// Checks the float formatting and parsing of sprinkles_charconv against std::to_chars and
// std::from_chars, taking the library's answer as the expected one. Formatting runs each value
// through shim and native and compares the strings, first on chosen values and then on random bit
// patterns. Parsing gives both readers the same characters and compares error code, stopping point
// and value.
template <class T>
std::string shim(T v) {
    // The longest shortest-form double has 24 characters, as in -1.7976931348623157e+308, so 64
    // leaves room to spare. No terminator is written, hence the string is built up to r.ptr.
    char buf[64];
    const auto r = sprinkles_charconv::toChars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T>
std::string native(T v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

TEST(CharconvShim, ShortestFormsMatchTheLibrary) {
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              100.0,
                              123456789.0,
                              1e21,
                              1e22,
                              0.1,
                              1.0 / 3,
                              2e-7,
                              0.000123,
                              1234.5678,
                              5e-324,
                              1e300,
                              -2.5e-5,
                              1e15,
                              1e16,
                              123e17,
                              9007199254740993.0,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double d : doubles) EXPECT_EQ(shim(d), native(d)) << native(d);
    const float floats[] = {0.1f, 1.0f / 3, 16777216.0f, 3e38f, 1e-45f, 0.5f, 1e7f, 1.5e-6f, -42.0f};
    for (float f : floats) EXPECT_EQ(shim(f), native(f)) << native(f);

    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        // Random bits, unlike random values, spread over every exponent, subnormals and infinities
        // included. One draw serves twice: all 64 bits as a double, the low 32 as a float.
        const std::uint64_t b = bits(random);
        double d;
        float f;
        std::memcpy(&d, &b, sizeof d);
        const auto b32 = static_cast<std::uint32_t>(b);
        std::memcpy(&f, &b32, sizeof f);
        // NaN is tested separately for each type, since the same draw can be NaN as a double and a
        // number as a float.
        if (!std::isnan(d)) {
            // ASSERT ends the test at the first mismatch, where EXPECT could print thousands.
            ASSERT_EQ(shim(d), native(d));
        }
        if (!std::isnan(f)) {
            ASSERT_EQ(shim(f), native(f));
        }
    }
    // 1234.5 takes six characters, so three cannot hold it.
    char small[3];
    EXPECT_EQ(sprinkles_charconv::toChars(small, small + sizeof small, 1234.5).ec,
              std::errc::value_too_large);
}

TEST(CharconvShim, ReadingStopsAndFailsWhereTheLibraryDoes) {
    const char* texts[] = {"1",      "-2.5",      "1e10", "1e",    "1e+",    ".5",    "5.",
                           "1.5x",   "+1",        " 1",   "",      "-",      ".",     "e5",
                           "inf",    "-Infinity", "infx", "nan",   "NaN(1)", "nan(",  "1e400",
                           "-1e400", "1e-400",    "0x10", "00012", "1.2.3",  "12e-3z"};
    for (const char* t : texts) {
        const std::string_view s(t);
        // No text in the list reads as -7, so a -7 afterwards shows that a failed read stored
        // nothing.
        double mine = -7, theirs = -7;
        const auto m = sprinkles_charconv::fromChars(s.data(), s.data() + s.size(), mine);
        const auto n = std::from_chars(s.data(), s.data() + s.size(), theirs);
        EXPECT_EQ(m.ec, n.ec) << t;
        // Offsets show how much was consumed: "1e" stops after 1 character because the exponent
        // has no digits, "1.5x" after 3.
        EXPECT_EQ(m.ptr - s.data(), n.ptr - s.data()) << t;
        if (n.ec != std::errc()) {
            EXPECT_EQ(mine, -7) << t << ": left as it was";
        } else if (std::isnan(theirs)) {
            // NaN compares unequal even to itself, so EXPECT_EQ would fail here.
            EXPECT_TRUE(std::isnan(mine)) << t;
        } else {
            EXPECT_EQ(mine, theirs) << t;
        }
    }
    float f = 0;
    // Nine significant digits are enough to identify a float, so this must read back as exactly
    // 1.0f / 3.
    const std::string_view third = "0.333333343";
    sprinkles_charconv::fromChars(third.data(), third.data() + third.size(), f);
    EXPECT_EQ(f, 1.0f / 3);
}

}  // namespace
