// The input mapper driven with synthetic SDL events, one fixed step at a time, read back through
// the engine's input as a frame would see it.
#include "sdl/input_mapper.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/clock.hpp"

namespace {

// Drives the input mapper with hand-built SDL events and reads the outcome from eng::Input, then
// checks the accelerometer conversion by itself. An event given to handle() changes only the
// mapper; the engine's input sees it when step() runs the mapper for one step of this length and
// then begins a frame. Presses that arrive between two steps may be spread over several of them,
// so the tests count steps as well as values. Rig holds the mapper and the input together and
// starts with a window whose points and pixels are the same size.
constexpr float kDt = static_cast<float>(eng::Clock::kStep);

SDL_Event keyEvent(Uint32 type, SDL_Scancode sc, SDL_Keycode sym = SDLK_UNKNOWN, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union whose members all begin with the type, so this writes the same storage
    // as the line above.
    e.key.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    // SDL marks the key-downs it sends for a key that is being held. The mapper has to tell these
    // from new presses.
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Positions are fractions of the window from 0 to 1, as SDL reports touches, not pixels.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Positions are in window points. A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made
// out of a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The mapper plus the engine input it feeds, stepped like the window does.
struct Rig {
    sdl::InputMapper mapper;
    eng::Input input;
    Rig() { mapper.setWindowSize({1280, 720}, {1280, 720}); }
    void send(const SDL_Event& e) { mapper.handle(e); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The mapper hands its events over before the frame begins, because the tests read the
            // "this frame" flags right after beginFrame().
            mapper.step(kDt, input);
            input.beginFrame();
        }
    }
    // Tilt travels as the x component of the engine's acceleration; the key tests check that y and
    // z stay at zero.
    float tilt() const { return input.acceleration().x; }
};

// A key and the signed tilt it settles at: negative leans left, positive right.
struct TiltKey {
    SDL_Scancode key;
    float full;
};

class KeyTilt : public ::testing::TestWithParam<TiltKey> {};

TEST_P(KeyTilt, EasesToFullTiltWhileHeldAndBackToZeroOnRelease) {
    const TiltKey k = GetParam();
    Rig rig;
    rig.step();
    EXPECT_EQ(rig.tilt(), 0.0f);

    rig.send(keyEvent(SDL_KEYDOWN, k.key));
    float previous = 0;
    // 0.15 s of easing is nine steps; each moves further, none overshoots.
    for (int i = 1; i <= 8; ++i) {
        rig.step();
        EXPECT_GT(std::fabs(rig.tilt()), std::fabs(previous)) << "step " << i;
        EXPECT_LT(std::fabs(rig.tilt()), std::fabs(k.full)) << "step " << i;
        // The size is compared through fabs(), so the sign needs its own check: easing must never
        // pass through the wrong side.
        EXPECT_EQ(std::signbit(rig.tilt()), std::signbit(k.full));
        previous = rig.tilt();
    }
    // The ninth step lands on the full value, which the eight before it had to stay below.
    rig.step();
    EXPECT_FLOAT_EQ(rig.tilt(), k.full);
    // A repeat of the held key must not start the easing again or push the tilt further.
    rig.send(keyEvent(SDL_KEYDOWN, k.key, SDLK_UNKNOWN, /*repeat*/ true));
    rig.step(30);
    EXPECT_FLOAT_EQ(rig.tilt(), k.full) << "held keys stay at full tilt";
    EXPECT_FLOAT_EQ(rig.mapper.tilt(), k.full) << "the overlay is told the same tilt";

    rig.send(keyEvent(SDL_KEYUP, k.key));
    // Four steps are part of the way back and five more complete the nine. The tilt must then be
    // exactly zero, not merely close to it.
    rig.step(4);
    EXPECT_NE(rig.tilt(), 0.0f);
    EXPECT_LT(std::fabs(rig.tilt()), std::fabs(k.full));
    rig.step(5);
    EXPECT_EQ(rig.tilt(), 0.0f);
    EXPECT_EQ(rig.input.acceleration().y, 0.0f);
    EXPECT_EQ(rig.input.acceleration().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(LeftPoursRightDoesNot, KeyTilt,
                         ::testing::Values(TiltKey{SDL_SCANCODE_LEFT, -0.35f},
                                           TiltKey{SDL_SCANCODE_A, -0.35f},
                                           TiltKey{SDL_SCANCODE_RIGHT, 0.35f},
                                           TiltKey{SDL_SCANCODE_D, 0.35f}));

TEST(KeyTiltCombinations, OppositeKeysCancelAndBothLeftKeysNeedBothReleased) {
    Rig rig;
    rig.send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    rig.send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    // Twenty steps are more than the nine that easing takes, so the value read next has settled.
    rig.step(20);
    EXPECT_EQ(rig.tilt(), 0.0f);
    rig.send(keyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT));
    rig.send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
    rig.step(20);
    // Left and A together give the same tilt as one of them, not twice as much.
    EXPECT_FLOAT_EQ(rig.tilt(), -0.35f);
    rig.send(keyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT));  // A still held
    rig.step(20);
    EXPECT_FLOAT_EQ(rig.tilt(), -0.35f);
}

TEST(SensorTilt, PassesThroughUntilAKeyTiltsAndReturnsAfter) {
    Rig rig;
    rig.mapper.setSensorTilt(-0.6f);
    rig.step();
    // A sensor reading shows up in a single step, without easing, and may exceed the 0.35 that
    // keys reach.
    EXPECT_FLOAT_EQ(rig.tilt(), -0.6f);
    rig.send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    rig.step(20);
    // The key replaces the sensor's value. Adding them would give -0.25.
    EXPECT_FLOAT_EQ(rig.tilt(), 0.35f);
    rig.send(keyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT));
    rig.step(20);
    EXPECT_FLOAT_EQ(rig.tilt(), -0.6f);
    // No value means no sensor, so with no key down the tilt falls back to zero.
    rig.mapper.setSensorTilt(std::nullopt);
    rig.step();
    EXPECT_EQ(rig.tilt(), 0.0f);
}

TEST(Touch, NormalisedCoordinatesBecomeFramePixels) {
    Rig rig;
    rig.send(fingerEvent(SDL_FINGERDOWN, 1, 0.25f, 0.5f));
    rig.step();
    EXPECT_TRUE(rig.input.pointerPressedThisFrame());
    EXPECT_EQ(rig.input.pointerScreen(), (eng::Vec2{320, 360}));
    rig.send(fingerEvent(SDL_FINGERMOTION, 1, 1.0f, 1.0f));
    rig.step();
    // A fraction of 1 maps to the full size, 1280 by 720, and not to the last pixel inside it.
    EXPECT_EQ(rig.input.pointerScreen(), (eng::Vec2{1280, 720}));
    rig.send(fingerEvent(SDL_FINGERUP, 1, 0.5f, 0.0f));
    rig.step();
    EXPECT_TRUE(rig.input.pointerReleasedThisFrame());
    // The lift carries a position of its own, and the pointer moves there as it is released.
    EXPECT_EQ(rig.input.pointerScreen(), (eng::Vec2{640, 0}));
}

TEST(Touch, HighDensityWindowMapsMouseAndTouchToThePixelsDrawn) {
    Rig rig;
    rig.mapper.setWindowSize({640, 360}, {1280, 720});  // window points are two pixels each
    rig.send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    rig.step();
    // The mouse position is scaled by pixels per point, 1280 / 640 = 2. A touch is multiplied by
    // the pixel size directly, so 0.5 gives 640 and 360 below.
    EXPECT_EQ(rig.input.pointerScreen(), (eng::Vec2{200, 100}));
    rig.send(mouseButton(SDL_MOUSEBUTTONUP, 100, 50));
    rig.send(fingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    // Two steps, because the mouse release takes the first and the finger's press follows in the
    // second.
    rig.step(2);
    EXPECT_EQ(rig.input.pointerScreen(), (eng::Vec2{640, 360}));
}

TEST(Touch, ASecondFingerIsIgnoredWhileTheFirstIsDownAndAfterItLifts) {
    Rig rig;
    rig.send(fingerEvent(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    rig.step();
    ASSERT_TRUE(rig.input.pointerHeld());
    const eng::Vec2 first = rig.input.pointerScreen();

    rig.send(fingerEvent(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
    rig.step();
    rig.send(fingerEvent(SDL_FINGERMOTION, 2, 0.8f, 0.8f));
    rig.step();
    rig.send(fingerEvent(SDL_FINGERUP, 2, 0.8f, 0.8f));
    rig.step();
    EXPECT_TRUE(rig.input.pointerHeld()) << "the second finger's lift must not release the first";
    EXPECT_EQ(rig.input.pointerScreen(), first) << "the second finger must not move the pointer";

    // Finger 3 lands while finger 1 is still down, so it must not take over the pointer when
    // finger 1 lifts.
    rig.send(fingerEvent(SDL_FINGERDOWN, 3, 0.9f, 0.9f));
    rig.send(fingerEvent(SDL_FINGERUP, 1, 0.2f, 0.2f));
    rig.step();
    EXPECT_TRUE(rig.input.pointerReleasedThisFrame());
    rig.send(fingerEvent(SDL_FINGERMOTION, 3, 0.5f, 0.5f));
    rig.step();
    EXPECT_FALSE(rig.input.pointerHeld()) << "a finger that went down during the first one stays ignored";
    // The pointer rests where finger 1 lifted: 0.2 * 1280 = 256 and 0.2 * 720 = 144.
    EXPECT_EQ(rig.input.pointerScreen(), (eng::Vec2{256, 144}));

    rig.send(fingerEvent(SDL_FINGERUP, 3, 0.5f, 0.5f));
    rig.send(fingerEvent(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
    rig.step();
    EXPECT_TRUE(rig.input.pointerPressedThisFrame()) << "a new first finger presses again";
}

TEST(Mouse, TouchSynthesisedMouseEventsAndAMouseDuringATouchAreIgnored) {
    Rig rig;
    // SDL can send such an event alongside the touch itself. If it were not dropped, one tap would
    // press twice.
    rig.send(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    rig.step();
    EXPECT_FALSE(rig.input.pointerHeld());

    rig.send(fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    rig.send(mouseMotion(5, 5));
    // A real mouse must not end the touch either. After this the pointer is still held at the
    // finger's position.
    rig.send(mouseButton(SDL_MOUSEBUTTONUP, 5, 5));
    rig.step(2);
    EXPECT_TRUE(rig.input.pointerHeld());
    EXPECT_EQ(rig.input.pointerScreen(), (eng::Vec2{640, 360}));
}

TEST(Mouse, DragsAndHoversMoveThePointer) {
    Rig rig;
    rig.send(mouseMotion(30, 40));
    rig.step();
    // Moving without a button places the pointer but does not hold it.
    EXPECT_FALSE(rig.input.pointerHeld());
    EXPECT_EQ(rig.input.pointerScreen(), (eng::Vec2{30, 40}));
    rig.send(mouseButton(SDL_MOUSEBUTTONDOWN, 30, 40));
    rig.step();
    rig.send(mouseMotion(300, 200));
    rig.step();
    EXPECT_TRUE(rig.input.pointerHeld());
    EXPECT_EQ(rig.input.pointerScreen(), (eng::Vec2{300, 200}));
    rig.send(mouseButton(SDL_MOUSEBUTTONUP, 310, 210));
    rig.step();
    EXPECT_TRUE(rig.input.pointerReleasedThisFrame());
    // The release reports its own position, ten pixels on from the last drag.
    EXPECT_EQ(rig.input.pointerScreen(), (eng::Vec2{310, 210}));
}

// All four events arrive before the first step and come out one per step: press at (50, 60),
// release, press at (640, 360), release. Delivering a press and its release together would hide
// the tap from a frame that looks only at the current state. The fifth step has nothing left to
// report.
TEST(Pointer, ATapShorterThanAStepIsSeenAsAPressThenARelease) {
    Rig rig;
    rig.send(mouseButton(SDL_MOUSEBUTTONDOWN, 50, 60));
    rig.send(mouseButton(SDL_MOUSEBUTTONUP, 50, 60));
    rig.send(fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    rig.send(fingerEvent(SDL_FINGERUP, 1, 0.5f, 0.5f));
    rig.step();
    EXPECT_TRUE(rig.input.pointerPressedThisFrame());
    EXPECT_EQ(rig.input.pointerScreen(), (eng::Vec2{50, 60}));
    rig.step();
    EXPECT_TRUE(rig.input.pointerReleasedThisFrame());
    rig.step();
    EXPECT_TRUE(rig.input.pointerPressedThisFrame());
    EXPECT_EQ(rig.input.pointerScreen(), (eng::Vec2{640, 360}));
    rig.step();
    EXPECT_TRUE(rig.input.pointerReleasedThisFrame());
    rig.step();
    EXPECT_FALSE(rig.input.pointerHeld());
    EXPECT_FALSE(rig.input.pointerReleasedThisFrame());
}

TEST(Focus, LosingFocusReleasesThePointerAndTheTiltKeys) {
    Rig rig;
    rig.send(mouseButton(SDL_MOUSEBUTTONDOWN, 50, 60));
    rig.send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    rig.step(20);
    ASSERT_TRUE(rig.input.pointerHeld());
    ASSERT_FLOAT_EQ(rig.tilt(), -0.35f);
    // No button-up or key-up is sent after this, as they may never reach a window without focus.
    // The mapper has to let go of both by itself.
    rig.send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    rig.step();
    EXPECT_TRUE(rig.input.pointerReleasedThisFrame());
    // The key's tilt eases back as after a normal release, so it needs several steps to reach
    // zero.
    rig.step(20);
    EXPECT_EQ(rig.tilt(), 0.0f);
}

TEST(BackKey, EscapeAndTheAndroidBackKeyPressBackOnceEach) {
    Rig rig;
    rig.send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
    // Marked as a repeat, so only the first key-down counts and the second step sees no press.
    rig.send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, /*repeat*/ true));
    rig.send(keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
    rig.step();
    EXPECT_TRUE(rig.input.backPressedThisFrame());
    rig.step();
    EXPECT_FALSE(rig.input.backPressedThisFrame()) << "a held key's repeats are not more presses";

    rig.send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK));
    // Not marked as a repeat, so it counts as a second press. It is kept for the next step instead
    // of merging with the first.
    rig.send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK));
    rig.step();
    EXPECT_TRUE(rig.input.backPressedThisFrame());
    rig.step();
    EXPECT_TRUE(rig.input.backPressedThisFrame()) << "two presses between steps are two frames' presses";
    rig.step();
    EXPECT_FALSE(rig.input.backPressedThisFrame());
}

// A reading along the device's own x, y and z axes, the way the screen is turned, and the tilt
// expected from them as a fraction of gravity.
struct AccelCase {
    const char* name;
    float values[3];
    SDL_DisplayOrientation orientation;
    float expected;
};

TEST(Accelerometer, ReadingsBecomeScreenTiltWithLeftNegative) {
    // The result is the reading along the screen's rightward axis divided by g, with its sign
    // turned so that left is negative. In portrait, g/2 on x gives -0.5. In landscape the screen's
    // right is -y, so g/4 on y gives 0.25 and x has no effect.
    const float g = SDL_STANDARD_GRAVITY;
    // Left side down by 30 degrees lifts the screen's rightward axis: it reads +g/2 along it.
    const AccelCase cases[] = {
        {"flat", {0, 0, g}, SDL_ORIENTATION_PORTRAIT, 0.0f},
        {"portrait, left side down", {g / 2, 0, 0}, SDL_ORIENTATION_PORTRAIT, -0.5f},
        {"portrait, right side down", {-g / 2, 0, 0}, SDL_ORIENTATION_PORTRAIT, 0.5f},
        {"unknown orientation reads as upright", {g / 2, 0, 0}, SDL_ORIENTATION_UNKNOWN, -0.5f},
        {"upside down portrait", {-g / 2, 0, 0}, SDL_ORIENTATION_PORTRAIT_FLIPPED, -0.5f},
        // Device's right side up: the screen's right is the device's bottom (-y).
        {"landscape, left side down", {0, -g / 2, 0}, SDL_ORIENTATION_LANDSCAPE, -0.5f},
        {"landscape ignores the device's x", {g, g / 4, 0}, SDL_ORIENTATION_LANDSCAPE, 0.25f},
        // Device's left side up: the screen's right is the device's top (+y).
        {"flipped landscape, left side down", {0, g / 2, 0}, SDL_ORIENTATION_LANDSCAPE_FLIPPED, -0.5f},
    };
    for (const AccelCase& c : cases)
        EXPECT_NEAR(sdl::tiltFromAccelerometer(c.values, c.orientation), c.expected, 1e-6f) << c.name;
}

}  // namespace
