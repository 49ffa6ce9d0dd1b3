// SDL events to the game's input: one pointer, the back key and a tilt.
//
// Pointer: the mouse's left button or the first finger on a touch screen, never both; a second
// finger is ignored while the first is down (the game's drags assume one pointer). A press and a
// release that both arrive between two steps are each seen for one step, so a quick tap is never
// lost. Touch coordinates arrive normalised to the window and are turned into frame pixels.
//
// Tilt: the device accelerometer where SDL has one; on a desktop the Left/Right arrows and A/D
// tilt by a steady amount while held, easing in so the pour reads, and back to 0 on release.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <optional>

#include "engine/input.hpp"
#include "engine/math.hpp"

namespace sdl {

class InputMapper {
public:
    static constexpr float kKeyTilt = 0.35f;          // g, while a tilt key is held
    static constexpr float kTiltRampSeconds = 0.15f;  // from 0 to full tilt

    // The window's size in window coordinates (mouse events) and in frame pixels (what the game
    // draws into); they differ on high-density screens.
    void setWindowSize(eng::Vec2 windowSize, eng::Vec2 pixelSize);

    void handle(const SDL_Event& e);

    // One fixed step of `dt` seconds: eases the key tilt and pushes pointer, back key and
    // acceleration into the engine's input for the coming frame.
    void step(float dt, eng::Input& input);

    // The accelerometer's reading in the game's terms (g along the screen's x, left negative);
    // nullopt when the device has none. Key tilt wins while it is not 0.
    void setSensorTilt(std::optional<float> g) { sensorTilt_ = g; }

    float tilt() const;  // what the game is told, in g
    bool pointerDown() const { return current_.down; }
    eng::Vec2 pointerPixels() const { return current_.pos; }

private:
    enum class Owner { None, Mouse, Finger };
    struct PointerState {
        bool down = false;
        eng::Vec2 pos{};
    };

    eng::Vec2 fromWindow(float x, float y) const;
    void press(Owner owner, eng::Vec2 pos);
    void release();
    void releaseAll();  // the window lost focus: nothing stays held
    float keyTarget() const;

    eng::Vec2 windowSize_{1280, 720};
    eng::Vec2 pixelSize_{1280, 720};

    Owner owner_ = Owner::None;
    SDL_TouchID touch_ = 0;
    SDL_FingerID finger_ = 0;
    PointerState current_;
    std::deque<PointerState> edges_;  // presses and releases not yet seen by a step
    int backPresses_ = 0;

    bool leftHeld_ = false, rightHeld_ = false;
    bool arrowLeft_ = false, arrowRight_ = false, keyA_ = false, keyD_ = false;
    float keyTilt_ = 0;
    std::optional<float> sensorTilt_;
};

// An accelerometer reading (m/s², SDL's axes of the device held upright) to the game's tilt: g
// along the screen's x as the player holds it, negative when the left side goes down. SDL reports
// the reaction to gravity (an axis pointing up reads +9.8) and does not turn its axes with the
// screen, so both are undone here.
float tiltFromAccelerometer(const float values[3], SDL_DisplayOrientation orientation);

}  // namespace sdl
