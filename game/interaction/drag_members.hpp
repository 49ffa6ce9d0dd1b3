// The plain returning pattern, and the sorting orders that lift an item above the scene while it
// is held (each recipe's items pick their rules in its folder).
#pragma once

#include "interaction/drag_item.hpp"

namespace game {

// The plain pattern: follows the finger and jumps back to its press position on release.
class Drag : public DragItem {
    ENG_BEHAVIOUR(Drag)
public:
    Drag() : DragItem(PressPosition::StoreAndReturn) {}
};

// Sorting-order rules, applied one after the other (an object can match several).
enum SortingRule : unsigned {
    kSortDragItemTag = 1u << 0,  // tag "drag_item": 50 held, 12 at rest
    kSortFlourSpoon = 1u << 1,   // "Flour_Spoon_Coll" and its two layers: 23/24/33 held, 19/20/21 at rest
    kSortEggTag = 1u << 2,       // tag "egg": 29 held, 24 at rest
};

// A returning member that lifts its item while it is held and sets the resting order after
// ActionUpEvent.
class SortingDragItem : public DragItem {
protected:
    explicit SortingDragItem(unsigned rules) : DragItem(PressPosition::StoreAndReturn), rules_(rules) {}
    SortingDragItem(const SortingDragItem&) = default;
    void liftOnPress() override { applySortingRules(true); }
    void afterReleaseEvent() override { applySortingRules(false); }

private:
    void applySortingRules(bool held);
    unsigned rules_;
};

}  // namespace game
