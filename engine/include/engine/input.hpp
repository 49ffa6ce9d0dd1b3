// Input as the game sees it in one frame: one pointer, the back key and device acceleration.
// Backends (window, headless runner) push raw state; the world turns it into per-frame edges.
#pragma once

#include "engine/math.hpp"

namespace eng {

class Input {
public:
    // --- pushed by a backend between frames ---------------------------------------------------
    void setPointer(bool down, Vec2 screen) {
        rawDown_ = down;
        rawScreen_ = screen;
    }
    void pressBack() { rawBack_ = true; }
    void setAcceleration(Vec3 a) { acceleration_ = a; }

    // --- read by the game during a frame --------------------------------------------------------
    bool pointerHeld() const { return down_; }
    bool pointerPressedThisFrame() const { return down_ && !wasDown_; }
    bool pointerReleasedThisFrame() const { return !down_ && wasDown_; }
    Vec2 pointerScreen() const { return screen_; }  // pixels, y down
    bool backPressedThisFrame() const { return back_; }
    Vec3 acceleration() const { return acceleration_; }  // in g
    bool cursorVisible = true;
    // The engine follows one pointer. Off means one finger only from now on, for a backend that
    // could report several: it keeps to the finger that went down first.
    bool multiTouchEnabled = true;

    // Called by the world at the start of each frame.
    void beginFrame() {
        wasDown_ = down_;
        down_ = rawDown_;
        screen_ = rawScreen_;
        back_ = rawBack_;
        rawBack_ = false;
    }

private:
    bool rawDown_ = false, down_ = false, wasDown_ = false;
    Vec2 rawScreen_{}, screen_{};
    bool rawBack_ = false, back_ = false;
    Vec3 acceleration_{};
};

}  // namespace eng
