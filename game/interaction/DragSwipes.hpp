// Swipe members: covers and flowers of the fruit that react as soon as they move under the finger.
// They keep no press position and stay where they are let go; every drag frame starts a timed
// sequence of its own.
#pragma once

#include "interaction/DragItem.hpp"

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

class Apple_Cover_Swipe : public SwipeDragItem {
    ENG_BEHAVIOUR(Apple_Cover_Swipe)
public:
};

class Apple_Flower_Swipe : public SwipeDragItem {
    ENG_BEHAVIOUR(Apple_Flower_Swipe)
public:
};

class Banana_Cover_Swipee : public SwipeDragItem {
    ENG_BEHAVIOUR(Banana_Cover_Swipee)
public:
};

class Berry_Flower_Swipe : public SwipeDragItem {
    ENG_BEHAVIOUR(Berry_Flower_Swipe)
public:
};

}  // namespace game
