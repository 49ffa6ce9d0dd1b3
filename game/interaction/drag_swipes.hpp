// Swipe members (the fruit's covers and flowers, in the milkshake's folder) react as soon as they
// move under the finger. They keep no press position and stay where they are let go; every drag
// frame starts a timed sequence of its own.
#pragma once

#include "interaction/drag_item.hpp"

namespace game {

class SwipeDragItem : public DragItem {
protected:
    SwipeDragItem() : DragItem(PressPosition::Ignore) {}
    SwipeDragItem(const SwipeDragItem&) = default;
    void dragStep() override { startSequence(swipeFrame()); }
    // One drag frame: follows the finger and raises ActionMoveEvent. The fruit scene adds the
    // reaction to movement (and its wait) between the two.
    virtual eng::Task swipeFrame();
};

}  // namespace game
