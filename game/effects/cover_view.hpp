// A backdrop that fills the camera's view on any screen shape: when the scene starts (after the
// camera has been fitted to the screen) it sizes the sprite of its object to cover the whole view,
// keeping the picture's shape, and centres it on the camera. What does not fit is cut at the
// edges, never stretched.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class CoverView : public eng::Behaviour {
    ENG_BEHAVIOUR(CoverView)
public:
    ENG_FIELD(float, pictureAspect) = 16.0f / 9.0f;  // width / height of the picture

    void start() override;

    // The smallest size of that shape that covers a view of that size.
    static eng::Vec2 coverSize(eng::Vec2 view, float pictureAspect);
};

}  // namespace game
