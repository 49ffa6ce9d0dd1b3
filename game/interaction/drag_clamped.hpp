// Tools rubbed over something: they stay where they are let go, held inside a rectangle, and
// react to movement rather than to a drop. The recipes' rolling pins and shaping pieces build on
// these in their folders.
#pragma once

#include "interaction/drag_item.hpp"

namespace game {

// Stores the press position but stays where it is released; clamped after every drag step and
// after the release.
class Drag_Generic : public ClampedDragItem {
    ENG_BEHAVIOUR(Drag_Generic)
public:
    Drag_Generic() : ClampedDragItem(PressPosition::Store) {}

protected:
    void afterMoveEvent() override { clamp(); }
    void afterReleaseEvent() override { clamp(); }
};

// A rolling pin: the dough and its bar advance only while the pin moves. The pin stays where it
// is let go, inside its rectangle.
class RollingPinDragItem : public ClampedDragItem {
protected:
    RollingPinDragItem() : ClampedDragItem(PressPosition::Ignore) {}
    RollingPinDragItem(const RollingPinDragItem&) = default;
    // Each rolling scene adds its rolling on top (pin straightened on press, animations running
    // only while it moves, frozen on release).
    void afterMoveEvent() override { clamp(); }
    void afterReleaseEvent() override { clamp(); }
};

}  // namespace game
