/*
 * Turns an object by the change in the finger's angle round its centre from one frame to the next.
 * Each update first counts the turn left by the frame before, then takes a new one from the finger
 * or lets the old one fade, and applies it. When the laps run out, a timed rest blocks the finger,
 * and after it the laps are no longer counted.
 */
#include "effects/rotation_manager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/view.hpp"

namespace game {

float RotationManager::angleAround(eng::Vec3 centre, eng::Vec3 point) {
    float deg = std::atan2(point.y - centre.y, point.x - centre.x) * 57.29578f;
    if (deg < 0) deg += 360;
    // A tiny negative angle plus 360 can round to exactly 360 in a float; this brings it back to
    // 0.
    if (deg >= 360) deg -= 360;
    return deg;
}

// Going from 350 to 10 gives -340, which becomes 20, so crossing the +x axis doesn't look like
// almost a full turn.
float RotationManager::deltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

void RotationManager::awake() { Instance = this; }
void RotationManager::onDestroy() {
    // A turntable woken later may already have taken the place, and must not be cleared by the
    // older one.
    if (Instance == this) Instance = nullptr;
}

void RotationManager::start() { glPrIntCurrentLaps = glPlIntLapsBeforeStopping; }

void RotationManager::countLaps() {
    // Only positive deltas count, which are clockwise turns. The resting check keeps the coasting
    // table from starting a second rest.
    if (!boolCountRotations || resting_.get() || glPrFltDeltaRotation <= 0) return;
    glPrFloatRotation += glPrFltDeltaRotation;
    while (glPrFloatRotation >= 360) {
        glPrFloatRotation -= 360;
        --glPrIntCurrentLaps;
    }
    if (glPrIntCurrentLaps <= 0) {
        glPlBoolCanRotate = false;
        resting_ = true;
        startSequence(rest());
    }
}

eng::Task RotationManager::rest() {
    co_await eng::wait(kRestSeconds);
    glPlBoolCanRotate = true;
    boolCountRotations = false;  // from now on it turns without limit
    resting_ = false;
}

void RotationManager::update() {
    if (!_IsRotate) return;
    eng::GameObject* turned = object_to_be_rotated.get();
    if (!turned) return;
    const eng::World& w = world();
    cur_pos = eng::pointerWorld(w);
    // With the pointer this low the table stands still: it neither coasts nor counts, and keeps
    // its delta for later.
    if (cur_pos.y <= kLowestPointerY) return;

    countLaps();

    const eng::Input& input = w.input();
    const eng::Vec3 centre = turned->position();
    if (input.pointerPressedThisFrame() && glPlBoolCanRotate) {
        glPrFltDeltaRotation = 0;
        // Taking the angle at the press makes the first delta 0, so the table doesn't jump to the
        // finger.
        glPrFltPreviousRotation = angleAround(centre, cur_pos);
    }
    if (input.pointerHeld() && glPlBoolCanRotate) {
        glPrFltCurrentRotation = angleAround(centre, cur_pos);
        // Previous minus current: a finger moving from 10 to 15 degrees gives -5, and subtracting
        // that below turns the object 5 degrees the same way.
        glPrFltDeltaRotation = std::clamp(deltaAngle(glPrFltCurrentRotation, glPrFltPreviousRotation),
                                          -glPlFltDeltaLimit, glPlFltDeltaLimit);
        glPrFltPreviousRotation = glPrFltCurrentRotation;
    } else {
        // Let go (or resting): it coasts, slowing down.
        const float t = std::clamp(glPlFltDeltaReduce * w.clock().deltaTime(), 0.0f, 1.0f);
        // With a reduce of 2 and a 0.02 s frame, t is 0.04 and a delta of 10 drops to 9.6. The cap
        // of 1 keeps a long frame from swinging it past 0 into reverse.
        glPrFltDeltaRotation += (0 - glPrFltDeltaRotation) * t;
    }
    turned->setLocalRotationZ(turned->localRotationZ() - glPrFltDeltaRotation);
    glPrFltQuarterRotation = std::fmod(glPrFltQuarterRotation + std::abs(glPrFltDeltaRotation), 90.0f);
}

void RotationManager::zoom(float by) {
    eng::GameObject* o = object_to_be_rotated.get();
    if (!o) return;
    const eng::Vec3 s = o->localScale();
    o->setLocalScale({std::clamp(s.x + by, kZoomMin, kZoomMax), std::clamp(s.y + by, kZoomMin, kZoomMax), 1});
}
void RotationManager::zoom_in() { zoom(kZoomStep); }
void RotationManager::zoom_out() { zoom(-kZoomStep); }

ENG_REGISTER_BEHAVIOUR(RotationManager);

}  // namespace game
