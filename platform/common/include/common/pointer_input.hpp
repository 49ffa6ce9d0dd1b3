// The game's input from a backend's raw events, once the backend has read them: one pointer, the
// back key and a tilt. The window (SDL events) and the browser page (pointer, key and motion
// events) both feed it.
//
// Pointer: the mouse's left button or the first finger on a touch screen, never both; a second
// finger is ignored while the first is down (the game's drags assume one pointer). A press and a
// release that both arrive between two steps are each seen for one step, so a quick tap is never
// lost. A hovering mouse moves the pointer; a finger only while it is down.
//
// Tilt: the device's accelerometer where there is one; on a desktop the Left/Right arrows and A/D
// tilt by a steady amount while held, easing in so the pour reads, and back to 0 on release.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "engine/input.hpp"
#include "engine/math.hpp"

namespace platform {

enum class PointerKind { Mouse, Finger };
enum class TiltKey { ArrowLeft, ArrowRight, A, D };

class PointerInput {
public:
    static constexpr float kKeyTilt = 0.35f;          // g, while a tilt key is held
    static constexpr float kTiltRampSeconds = 0.15f;  // from 0 to full tilt

    // Positions are frame pixels. `device` and `id` tell fingers apart (a mouse passes 0s).
    void press(PointerKind kind, std::int64_t device, std::int64_t id, eng::Vec2 pos);
    void move(PointerKind kind, std::int64_t device, std::int64_t id, eng::Vec2 pos);
    void release(PointerKind kind, std::int64_t device, std::int64_t id, eng::Vec2 pos);
    // Focus went elsewhere: a release there never reaches us, so nothing stays held.
    void releaseAll();

    void backPressed() { ++backPresses_; }
    void setTiltKey(TiltKey key, bool down);

    // The accelerometer's reading in the game's terms (g along the screen's x, left negative);
    // nullopt when the device has none. Key tilt wins while it is not 0.
    void setSensorTilt(std::optional<float> g) { sensorTilt_ = g; }

    // One fixed step of `dt` seconds: eases the key tilt and pushes pointer, back key and
    // acceleration into the engine's input for the coming frame.
    void step(float dt, eng::Input& input);

    float tilt() const;  // what the game is told, in g
    bool pointerDown() const { return current_.down; }
    eng::Vec2 pointerPixels() const { return current_.pos; }

private:
    struct PointerState {
        bool down = false;
        eng::Vec2 pos{};
    };
    bool owns(PointerKind kind, std::int64_t device, std::int64_t id) const {
        return owned_ && kind == kind_ && device == device_ && id == id_;
    }
    void edge();
    float keyTarget() const;

    bool owned_ = false;
    PointerKind kind_ = PointerKind::Mouse;
    std::int64_t device_ = 0, id_ = 0;
    PointerState current_;
    std::deque<PointerState> edges_;  // presses and releases not yet seen by a step
    int backPresses_ = 0;

    bool keys_[4] = {false, false, false, false};
    float keyTilt_ = 0;
    std::optional<float> sensorTilt_;
};

// How the screen is turned from the device's natural upright position.
enum class ScreenTurn {
    Portrait,
    LandscapeRightUp,  // turned a quarter anticlockwise: the device's right side is up
    LandscapeLeftUp,   // turned a quarter clockwise
    PortraitUpsideDown,
};

// The screen's turn as a browser reports it (screen.orientation.angle: degrees anticlockwise from
// the device's natural position, 0, 90, 180 or 270, or -90 on older browsers).
ScreenTurn screenTurnFromAngle(int degrees);

// An accelerometer reading along the device's own x (right) and y (up) axes of its upright
// position, as the reaction to gravity (an axis pointing up reads +g), to the game's tilt: g along
// the screen's x as the player holds it, negative when the left side goes down.
float tiltFromAcceleration(float x, float y, ScreenTurn turn, float gravity);

}  // namespace platform
