#include "interaction/tilt_watchers.hpp"

#include <cmath>

#include "engine/physics.hpp"

namespace game {

float tiltValue(float accelerationX) {
    const float a = accelerationX;
    if (std::fabs(a) < 0.05f || a >= -0.01f) return 0;
    // In double, so that a lean of exactly 0.2 g gives 1 rather than a hair below it.
    const double v = (std::fabs(static_cast<double>(a)) - 0.05) / 0.15;
    return v < 1 ? 0.0f : static_cast<float>(v);
}

float TiltWatcher::GetTiltValue() const { return tiltValue(world().input().acceleration().x); }

void TiltWatcher::update() {
    if (poured_ || !tillCheck()) return;
    eng::GameObject& item = gameObject();
    item.setLocalRotationZ(item.localRotationZ() + GetTiltValue() * ROTATE_AMOUNT);
    const float rotation = eng::normalizeDegrees(item.localRotationZ());
    eng::Collider* collider = item.getComponent<eng::Collider>();
    if (!pourIfTipped(item.name(), rotation)) return;
    // The pour may already have removed this watcher; the item itself is still there.
    poured_ = true;
    if (collider) collider->setEnabled(false);
}

}  // namespace game
