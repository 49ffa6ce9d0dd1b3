// The hand crank of the milkshake blender: while it is held it follows the finger around its
// centre, and the blending animation and its bar run only while it is held.
#pragma once

#include <vector>

#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace game {

class rotation_Drag : public eng::Behaviour {
    ENG_BEHAVIOUR(rotation_Drag)
public:
    ENG_FIELD(bool, _isRotating) = false;
    ENG_FIELD(float, rotate_drag) = 0;                // z rotation (degrees) at the previous frame
    ENG_FIELD(eng::CompRef<eng::Image>, LoadingBar);  // its object carries the bar's animation controller
    ENG_FIELD(std::vector<eng::ObjRef>, Shake_Anim);  // blending animation per fruit (`_G_Fruits` - 1)
    ENG_FIELD(eng::ObjRef, Rotate_Indication);        // hint to turn the crank
    ENG_FIELD(eng::ObjRef, Rotate_s);                 // sound object, shown while the crank is held

    void onPointerDown() override;
    void update() override;
    void onPointerUp() override;

private:
    eng::GameObject* chosenFruitAnim() const;  // null when the fruit choice is out of range
    void runAnimations(bool on);
};

}  // namespace game
