// The hand crank of the milkshake blender: while it is held it follows the finger around its
// centre, and the blending animation and its bar run only while it is held.
#pragma once

#include <vector>

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class rotation_Drag : public eng::Behaviour {
    ENG_BEHAVIOUR(rotation_Drag)
public:
    bool _isRotating = false;
    float rotate_drag = 0;                // z rotation (degrees) at the previous frame
    eng::CompRef<eng::Image> LoadingBar;  // its object carries the bar's animation controller
    std::vector<eng::ObjRef> Shake_Anim;  // blending animation per fruit (`_G_Fruits` - 1)
    eng::ObjRef Rotate_Indication;        // hint to turn the crank
    eng::ObjRef Rotate_s;                 // sound object, shown while the crank is held

    void onPointerDown() override;
    void update() override;
    void onPointerUp() override;

    static void describe(eng::TypeBuilder<rotation_Drag>& t) {
        using T = rotation_Drag;
        t.field("_isRotating", &T::_isRotating)
            .field("rotate_drag", &T::rotate_drag)
            .field("LoadingBar", &T::LoadingBar)
            .field("Shake_Anim", &T::Shake_Anim)
            .field("Rotate_Indication", &T::Rotate_Indication)
            .field("Rotate_s", &T::Rotate_s);
    }

private:
    eng::GameObject* chosenFruitAnim() const;  // null when the fruit choice is out of range
    void runAnimations(bool on);
};

}  // namespace game
