// The draggable items that follow the plain pattern, with the sorting orders that lift an item
// above the scene while it is held, and the members whose extras are a flag or a sound.
#pragma once

#include "interaction/DragItem.hpp"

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

class Drag_Item_Donut_Making_2 : public SortingDragItem {
    ENG_BEHAVIOUR(Drag_Item_Donut_Making_2)
public:
    Drag_Item_Donut_Making_2() : SortingDragItem(kSortDragItemTag | kSortFlourSpoon | kSortEggTag) {}
};

class Drag_Item_Glaze_Donut_Making_1 : public SortingDragItem {
    ENG_BEHAVIOUR(Drag_Item_Glaze_Donut_Making_1)
public:
    Drag_Item_Glaze_Donut_Making_1() : SortingDragItem(kSortDragItemTag | kSortFlourSpoon) {}
};

class Drag_Item_Shake : public SortingDragItem {
    ENG_BEHAVIOUR(Drag_Item_Shake)
public:
    Drag_Item_Shake() : SortingDragItem(kSortDragItemTag) {}
};

// The cutting mould and the donuts carried to and from the fryer: the plain returning pattern.
class Drag_Donut_Shape_4 : public DragItem {
    ENG_BEHAVIOUR(Drag_Donut_Shape_4)
public:
    Drag_Donut_Shape_4() : DragItem(PressPosition::StoreAndReturn) {}
};

class Drag_Donut_Shape_5 : public DragItem {
    ENG_BEHAVIOUR(Drag_Donut_Shape_5)
public:
    Drag_Donut_Shape_5() : DragItem(PressPosition::StoreAndReturn) {}
};

class Drag_Glaze_Donut_3_Shape : public DragItem {
    ENG_BEHAVIOUR(Drag_Glaze_Donut_3_Shape)
public:
    Drag_Glaze_Donut_3_Shape() : DragItem(PressPosition::StoreAndReturn) {}
};

// The cream scraper: painting happens only while it is held.
class Drag_Donut_6 : public DragItem {
    ENG_BEHAVIOUR(Drag_Donut_6)
public:
    Drag_Donut_6() : DragItem(PressPosition::StoreAndReturn) {}

protected:
    void afterPressEvent() override;
    void afterReleaseEvent() override;
};

// Raw donuts on the tray and the pan donuts once they are ready. Every press ends with the
// celebration sound.
class Drag_Glaze_Donut_4 : public DragItem {
    ENG_BEHAVIOUR(Drag_Glaze_Donut_4)
public:
    Drag_Glaze_Donut_4() : DragItem(PressPosition::StoreAndReturn) {}

protected:
    void afterPressEvent() override {
        takeOutFromStove();
        celebrate();
    }
    // Lifting "Donut_1_On_Stove" or "Donut_2_On_Stove" out of the pan; filled in with the frying
    // scene.
    virtual void takeOutFromStove() {}
};

// Copies made in the decoration scene: they stay wherever they are let go.
class Generate_Item_Drag_Donut_Making_7 : public DragItem {
    ENG_BEHAVIOUR(Generate_Item_Drag_Donut_Making_7)
public:
    Generate_Item_Drag_Donut_Making_7() : DragItem(PressPosition::Ignore) {}
};

}  // namespace game
