// The donut's own draggable items and its tilt watcher, built on the interaction kit.
#pragma once

#include "interaction/drag_clamped.hpp"
#include "interaction/drag_members.hpp"
#include "interaction/tilt_watchers.hpp"
#include "recipes/donut/donut_making_2_main.hpp"

namespace game {

// The mixing scene's ingredients: lifted while held (tag "drag_item", the flour spoon, the eggs).
class Drag_Item_Donut_Making_2 : public SortingDragItem {
    ENG_BEHAVIOUR(Drag_Item_Donut_Making_2)
public:
    Drag_Item_Donut_Making_2() : SortingDragItem(kSortDragItemTag | kSortFlourSpoon | kSortEggTag) {}
};

// The rolling pin of the donut dough: straightened when pressed; the dough, its wave and the bar
// run only in frames in which the pin really moved (pushing against an edge of its rectangle
// does not count) and freeze where they are otherwise.
class Drag_Generic_Rolling_Pin_Donut : public RollingPinDragItem {
    ENG_BEHAVIOUR(Drag_Generic_Rolling_Pin_Donut)
public:
    ENG_FIELD(eng::ObjRef, Dough_1);        // the dough: rolling animation and wave effect
    ENG_FIELD(eng::ObjRef, Dough_Change);   // its sprite becomes the dough's once rolling starts
    ENG_FIELD(eng::ObjRef, Hand_1);         // gone for good at the first movement
    ENG_FIELD(eng::ObjRef, Hand);           // hidden while rolling, back on release
    ENG_FIELD(eng::ObjRef, Front_Loading);  // the progress bar's front (animated)
    ENG_FIELD(eng::Vec3, RotateDrag){};     // the pin's world position after the last drag step

    void onEnable() override;

protected:
    void afterPressEvent() override;
    void afterMoveEvent() override;
    void afterReleaseEvent() override;

private:
    void setRolling(bool rolling);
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

// The cream scraper: painting happens only while it is held.
class Drag_Donut_6 : public DragItem {
    ENG_BEHAVIOUR(Drag_Donut_6)
public:
    Drag_Donut_6() : DragItem(PressPosition::StoreAndReturn) {}

protected:
    void afterPressEvent() override;
    void afterReleaseEvent() override;
};

// Copies made in the decoration scene: they stay wherever they are let go.
class Generate_Item_Drag_Donut_Making_7 : public DragItem {
    ENG_BEHAVIOUR(Generate_Item_Drag_Donut_Making_7)
public:
    Generate_Item_Drag_Donut_Making_7() : DragItem(PressPosition::Ignore) {}
};

// Mixing scene of the donut (controller `Donut_Making_2_Main`).
class Till_Script_Donut_Making : public PourWatcher<Donut_Making_2_Main> {
    ENG_BEHAVIOUR(Till_Script_Donut_Making)
protected:
    std::span<const Pour<Donut_Making_2_Main>> pours() const override;
};

}  // namespace game
