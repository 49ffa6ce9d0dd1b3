#include "sdl/input_mapper.hpp"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {
// Presses and releases kept for later steps after a long stall; older ones are dropped.
constexpr std::size_t kMaxEdges = 16;
}  // namespace

void InputMapper::setWindowSize(eng::Vec2 windowSize, eng::Vec2 pixelSize) {
    if (windowSize.x > 0 && windowSize.y > 0) windowSize_ = windowSize;
    if (pixelSize.x > 0 && pixelSize.y > 0) pixelSize_ = pixelSize;
}

eng::Vec2 InputMapper::fromWindow(float x, float y) const {
    return {x * pixelSize_.x / windowSize_.x, y * pixelSize_.y / windowSize_.y};
}

void InputMapper::press(Owner owner, eng::Vec2 pos) {
    owner_ = owner;
    current_ = {true, pos};
    edges_.push_back(current_);
    if (edges_.size() > kMaxEdges) edges_.pop_front();
}

void InputMapper::release() {
    owner_ = Owner::None;
    current_.down = false;
    edges_.push_back(current_);
    if (edges_.size() > kMaxEdges) edges_.pop_front();
}

void InputMapper::releaseAll() {
    if (owner_ != Owner::None) release();
    arrowLeft_ = arrowRight_ = keyA_ = keyD_ = false;
    leftHeld_ = rightHeld_ = false;
}

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events SDL makes up from touches would press twice; the touch itself counts.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (owner_ == Owner::None) press(Owner::Mouse, fromWindow(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (owner_ == Owner::Mouse) {
                current_.pos = fromWindow(float(e.button.x), float(e.button.y));
                release();
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (owner_ == Owner::None || owner_ == Owner::Mouse)
                current_.pos = fromWindow(float(e.motion.x), float(e.motion.y));
            break;
        case SDL_FINGERDOWN:
            if (owner_ == Owner::None) {
                touch_ = e.tfinger.touchId;
                finger_ = e.tfinger.fingerId;
                press(Owner::Finger, {e.tfinger.x * pixelSize_.x, e.tfinger.y * pixelSize_.y});
            }
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (owner_ != Owner::Finger || e.tfinger.touchId != touch_ || e.tfinger.fingerId != finger_)
                break;
            current_.pos = {e.tfinger.x * pixelSize_.x, e.tfinger.y * pixelSize_.y};
            if (e.type == SDL_FINGERUP) release();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            if (down && !e.key.repeat &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                ++backPresses_;
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_LEFT:
                    arrowLeft_ = down;
                    break;
                case SDL_SCANCODE_RIGHT:
                    arrowRight_ = down;
                    break;
                case SDL_SCANCODE_A:
                    keyA_ = down;
                    break;
                case SDL_SCANCODE_D:
                    keyD_ = down;
                    break;
                default:
                    break;
            }
            leftHeld_ = arrowLeft_ || keyA_;
            rightHeld_ = arrowRight_ || keyD_;
            break;
        }
        case SDL_WINDOWEVENT:
            // A release that happens outside a window without focus never reaches us.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            break;
        default:
            break;
    }
}

float InputMapper::keyTarget() const {
    return (leftHeld_ ? -kKeyTilt : 0.0f) + (rightHeld_ ? kKeyTilt : 0.0f);
}

float InputMapper::tilt() const {
    if (keyTilt_ != 0 || leftHeld_ || rightHeld_) return keyTilt_;
    return sensorTilt_.value_or(0.0f);
}

void InputMapper::step(float dt, eng::Input& input) {
    const float target = keyTarget();
    const float maxChange = kKeyTilt / kTiltRampSeconds * dt;
    const float diff = target - keyTilt_;
    // A tiny slack so that a whole number of steps lands exactly on the target.
    keyTilt_ = std::fabs(diff) <= maxChange * 1.0001f ? target : keyTilt_ + std::copysign(maxChange, diff);

    if (!edges_.empty()) {
        const PointerState s = edges_.front();
        edges_.pop_front();
        input.setPointer(s.down, s.pos);
    } else {
        input.setPointer(current_.down, current_.pos);
    }
    if (backPresses_ > 0) {
        --backPresses_;
        input.pressBack();
    }
    input.setAcceleration({tilt(), 0, 0});
}

float tiltFromAccelerometer(const float values[3], SDL_DisplayOrientation orientation) {
    // Reading along the screen's rightward axis, in SDL's upright-device axes.
    float right = values[0];
    switch (orientation) {
        case SDL_ORIENTATION_LANDSCAPE:
            right = -values[1];
            break;  // device's right side up
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            right = values[1];
            break;  // device's left side up
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            right = -values[0];
            break;
        default:
            break;
    }
    // Left side down lifts the rightward axis, which then reads up (+); the game wants that negative.
    return -right / SDL_STANDARD_GRAVITY;
}

}  // namespace sdl
