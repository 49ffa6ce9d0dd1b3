// The browser's motion readings become the game's tilt as the window's do: the screen's angle
// picks the device axis along the screen, and the left side going down tilts negative.
#include "common/pointer_input.hpp"

#include <gtest/gtest.h>

namespace {

TEST(BrowserTilt, TheScreenAngleTurnsTheReadingAsTheWindowDoes) {
    constexpr float g = 9.80665f;
    struct Case {
        const char* name;
        int angle;
        float x, y;  // accelerationIncludingGravity along the device's own axes
        float tilt;
    };
    const Case cases[] = {
        {"upright, flat on a table", 0, 0, 0, 0},
        {"upright, left side down: +x reads up", 0, 0.3f * g, 0, -0.3f},
        {"upright, right side down", 0, -0.3f * g, 0, 0.3f},
        {"landscape at 90: the device's top is the screen's left", 90, 0, -0.25f * g, -0.25f},
        {"landscape at 90, right side of the screen down", 90, 0, 0.25f * g, 0.25f},
        {"landscape at 270: the device's top is the screen's right", 270, 0, 0.25f * g, -0.25f},
        {"an older browser's -90 is 270", -90, 0, 0.25f * g, -0.25f},
        {"upside down at 180", 180, -0.3f * g, 0, -0.3f},
        {"an angle no screen has reads as upright", 45, 0.3f * g, 0, -0.3f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(platform::tiltFromAcceleration(c.x, c.y, platform::screenTurnFromAngle(c.angle), g),
                    c.tilt, 1e-6f)
            << c.name;
}

}  // namespace
