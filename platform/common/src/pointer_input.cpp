/*
 * Folds presses, moves and releases into one current pointer state and queues a copy at each press
 * and release. step() hands the engine one queued copy per call and falls back to the current
 * state once the queue is empty. It also eases the key tilt, delivers at most one back press and
 * sends the tilt. Two free functions turn a device's orientation and accelerometer reading into
 * that same tilt.
 */
#include "common/pointer_input.hpp"

#include <cmath>

namespace platform {

namespace {
// Presses and releases kept for later steps after a long stall; older ones are dropped.
constexpr std::size_t kMaxEdges = 16;
}  // namespace

void PointerInput::edge() {
    edges_.push_back(current_);
    if (edges_.size() > kMaxEdges) edges_.pop_front();
}

void PointerInput::press(PointerKind kind, std::int64_t device, std::int64_t id, eng::Vec2 pos) {
    if (owned_) return;
    owned_ = true;
    kind_ = kind;
    device_ = device;
    id_ = id;
    current_ = {true, pos};
    edge();
}

void PointerInput::move(PointerKind kind, std::int64_t device, std::int64_t id, eng::Vec2 pos) {
    // While a finger owns the pointer, mouse moves are ignored too; only an unowned pointer
    // follows a hovering mouse.
    if (owns(kind, device, id) || (!owned_ && kind == PointerKind::Mouse)) current_.pos = pos;
}

void PointerInput::release(PointerKind kind, std::int64_t device, std::int64_t id, eng::Vec2 pos) {
    if (!owns(kind, device, id)) return;
    owned_ = false;
    current_ = {false, pos};
    edge();
}

void PointerInput::releaseAll() {
    // The release is queued at the last known position, after any edges still waiting, so a press
    // before it is still seen.
    if (owned_) {
        owned_ = false;
        current_.down = false;
        edge();
    }
    for (bool& k : keys_) k = false;
}

void PointerInput::setTiltKey(TiltKey key, bool down) { keys_[static_cast<int>(key)] = down; }

float PointerInput::keyTarget() const {
    const bool left = keys_[int(TiltKey::ArrowLeft)] || keys_[int(TiltKey::A)];
    const bool right = keys_[int(TiltKey::ArrowRight)] || keys_[int(TiltKey::D)];
    // Left and right held together cancel to 0.
    return (left ? -kKeyTilt : 0.0f) + (right ? kKeyTilt : 0.0f);
}

float PointerInput::tilt() const {
    bool held = false;
    for (bool k : keys_) held = held || k;
    // A held key keeps the sensor out even while the key tilt is 0, as it is when both directions
    // are down.
    if (keyTilt_ != 0 || held) return keyTilt_;
    return sensorTilt_.value_or(0.0f);
}

void PointerInput::step(float dt, eng::Input& input) {
    const float target = keyTarget();
    // With dt = 1/60 this is about 0.039 g a step, so full tilt takes 9 steps.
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

ScreenTurn screenTurnFromAngle(int degrees) {
    // C++ keeps the sign in %, so 360 is added before the second one: -90 becomes 270.
    switch (((degrees % 360) + 360) % 360) {
        case 90:
            return ScreenTurn::LandscapeRightUp;
        case 180:
            return ScreenTurn::PortraitUpsideDown;
        case 270:
            return ScreenTurn::LandscapeLeftUp;
        default:
            return ScreenTurn::Portrait;
    }
}

float tiltFromAcceleration(float x, float y, ScreenTurn turn, float gravity) {
    // The reading along the screen's rightward axis, in the device's upright axes.
    float right = x;
    switch (turn) {
        case ScreenTurn::LandscapeRightUp:
            right = -y;
            break;
        case ScreenTurn::LandscapeLeftUp:
            right = y;
            break;
        case ScreenTurn::PortraitUpsideDown:
            right = -x;
            break;
        case ScreenTurn::Portrait:
            break;
    }
    // Left side down lifts the rightward axis, which then reads up (+); the game wants that negative.
    return -right / gravity;
}

}  // namespace platform
