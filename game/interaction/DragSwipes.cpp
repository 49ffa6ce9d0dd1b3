/*
 * Moves a swiped piece to the pointer, then raises its move event, with no wait between.
 */
#include "interaction/DragSwipes.hpp"

namespace game {

eng::Task SwipeDragItem::swipeFrame() {
    followPointer();
    raise(ActionMoveEvent);
    co_return;
}

ENG_REGISTER_TYPE(Apple_Cover_Swipe);
ENG_REGISTER_TYPE(Apple_Flower_Swipe);
ENG_REGISTER_TYPE(Banana_Cover_Swipee);
ENG_REGISTER_TYPE(Berry_Flower_Swipe);

}  // namespace game
