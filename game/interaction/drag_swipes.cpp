/*
 * Moves the item before raising ActionMoveEvent, so listeners find it already moved.
 */
#include "interaction/drag_swipes.hpp"

namespace game {

eng::Task SwipeDragItem::swipeFrame() {
    followPointer();
    raise(ActionMoveEvent);
    co_return;
}

}  // namespace game
