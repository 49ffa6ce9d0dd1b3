/*
 * Turns a handle towards the pointer while _isRotating is set. Press and release switch that flag
 * together with the sound object and the two animators, and update() does the turning in between.
 * The chosen fruit is looked up afresh at each use.
 */
#include "interaction/rotary_handle.hpp"

#include <cmath>

#include "engine/animator.hpp"
#include "engine/view.hpp"
#include "interaction/drag_item.hpp"
#include "state/game_manager.hpp"

namespace game {

namespace {
void enableAnimator(eng::GameObject* object, bool on) {
    if (!object) return;
    if (auto* animator = object->getComponent<eng::Animator>()) animator->setEnabled(on);
}
}  // namespace

eng::GameObject* rotation_Drag::chosenFruitAnim() const {
    // Choices count from 1: choice 1 gives index 0, while 0 gives -1 and so no animation.
    const int index = GameManager::Instance()._G_Fruits - 1;
    if (index < 0 || index >= static_cast<int>(Shake_Anim.size())) return nullptr;
    return Shake_Anim[static_cast<std::size_t>(index)].get();
}

void rotation_Drag::runAnimations(bool on) {
    enableAnimator(chosenFruitAnim(), on);
    enableAnimator(LoadingBar.object().get(), on);
}

void rotation_Drag::onPointerDown() {
    _isRotating = true;
    runAnimations(true);
    setShown(Rotate_s, true);
}

void rotation_Drag::update() {
    if (!_isRotating) return;
    eng::GameObject& handle = gameObject();
    const eng::Vec3 d = eng::pointerWorld(world()) - handle.position();
    const float angle = std::atan2(d.y, d.x) * eng::kRadToDeg;
    // With the finger straight above the centre the angle is 90, so the handle is set to 45
    // degrees.
    handle.setRotationZ(angle - 45);
    // Read back from the object so that both sides of the comparison come from the same source.
    const float rotation = handle.rotationZ();
    if (rotation != rotate_drag) {
        // Turning: the blend shows and the hint has done its job.
        setShown(chosenFruitAnim(), true);
        setShown(Rotate_Indication, false);
    }
    rotate_drag = rotation;
}

void rotation_Drag::onPointerUp() {
    _isRotating = false;
    setShown(Rotate_s, false);
    // Stops the animators only; a blend that was shown stays visible.
    runAnimations(false);
}

ENG_REGISTER_BEHAVIOUR(rotation_Drag);

}  // namespace game
