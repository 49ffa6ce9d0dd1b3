// SDL events to the game's input: one pointer, the back key and a tilt, by the rules of
// common/pointer_input.hpp, which the browser page shares. Touch coordinates arrive normalised to
// the window and are turned into frame pixels.
#pragma once

#include <SDL.h>

#include <optional>

#include "common/pointer_input.hpp"
#include "engine/input.hpp"
#include "engine/math.hpp"

namespace sdl {

class InputMapper {
public:
    static constexpr float kKeyTilt = platform::PointerInput::kKeyTilt;
    static constexpr float kTiltRampSeconds = platform::PointerInput::kTiltRampSeconds;

    // The window's size in window coordinates (mouse events) and in frame pixels (what the game
    // draws into); they differ on high-density screens.
    void setWindowSize(eng::Vec2 windowSize, eng::Vec2 pixelSize);

    void handle(const SDL_Event& e);

    // One fixed step of `dt` seconds: eases the key tilt and pushes pointer, back key and
    // acceleration into the engine's input for the coming frame.
    void step(float dt, eng::Input& input) { input_.step(dt, input); }

    // The accelerometer's reading in the game's terms (g along the screen's x, left negative);
    // nullopt when the device has none. Key tilt wins while it is not 0.
    void setSensorTilt(std::optional<float> g) { input_.setSensorTilt(g); }

    float tilt() const { return input_.tilt(); }  // what the game is told, in g
    bool pointerDown() const { return input_.pointerDown(); }
    eng::Vec2 pointerPixels() const { return input_.pointerPixels(); }

private:
    eng::Vec2 fromWindow(float x, float y) const;
    eng::Vec2 fromTouch(float x, float y) const { return {x * pixelSize_.x, y * pixelSize_.y}; }

    eng::Vec2 windowSize_{1280, 720};
    eng::Vec2 pixelSize_{1280, 720};
    platform::PointerInput input_;
};

// An accelerometer reading (m/s², SDL's axes of the device held upright) to the game's tilt: g
// along the screen's x as the player holds it, negative when the left side goes down. SDL reports
// the reaction to gravity (an axis pointing up reads +9.8) and does not turn its axes with the
// screen, so both are undone here.
float tiltFromAccelerometer(const float values[3], SDL_DisplayOrientation orientation);

}  // namespace sdl
