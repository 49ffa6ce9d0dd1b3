// The glazed donut's own draggable items and its tilt watcher, built on the interaction kit.
#pragma once

#include "interaction/drag_clamped.hpp"
#include "interaction/drag_members.hpp"
#include "interaction/tilt_watchers.hpp"
#include "recipes/glazed_donut/glaze_donut_making_1_main.hpp"

namespace game {

// The mixing scene's ingredients: lifted while held (tag "drag_item", the flour spoon).
class Drag_Item_Glaze_Donut_Making_1 : public SortingDragItem {
    ENG_BEHAVIOUR(Drag_Item_Glaze_Donut_Making_1)
public:
    Drag_Item_Glaze_Donut_Making_1() : SortingDragItem(kSortDragItemTag | kSortFlourSpoon) {}
};

// The rolling pin of the glazed dough.
class Drag_Generic_Rolling_Pin_Glaze_Donut : public RollingPinDragItem {
    ENG_BEHAVIOUR(Drag_Generic_Rolling_Pin_Glaze_Donut)
};

// The dough being shaped, pushed sideways only: its y stays at the last stored press position.
// (Its shaping animation, on "Active_Dough_1_For_shape", comes with the shaping scene.)
class Drag_Generic_Glaze_Donut_3_For_first_Sahpe : public ClampedDragItem {
    ENG_BEHAVIOUR(Drag_Generic_Glaze_Donut_3_For_first_Sahpe)
public:
    Drag_Generic_Glaze_Donut_3_For_first_Sahpe() : ClampedDragItem(PressPosition::Ignore) {}

protected:
    void afterPressEvent() override { celebrate(); }
    void afterMoveEvent() override;
    void afterReleaseEvent() override { clamp(); }
};

// A swipe piece of a shaping chain. (Cutting the next shape when it moves comes with the shaping
// scene.)
class Drag_Generic_Glaze_Donut_3_For_Shape_Making : public DragItem {
    ENG_BEHAVIOUR(Drag_Generic_Glaze_Donut_3_For_Shape_Making)
public:
    Drag_Generic_Glaze_Donut_3_For_Shape_Making() : DragItem(PressPosition::Ignore) {}

protected:
    void afterPressEvent() override { celebrate(); }
};

// The shaping mould: the plain returning pattern.
class Drag_Glaze_Donut_3_Shape : public DragItem {
    ENG_BEHAVIOUR(Drag_Glaze_Donut_3_Shape)
public:
    Drag_Glaze_Donut_3_Shape() : DragItem(PressPosition::StoreAndReturn) {}
};

// Raw donuts on the tray and the pan donuts once they are ready. Every press ends with the
// celebration sound. (Lifting "Donut_1_On_Stove" or "Donut_2_On_Stove" out of the pan comes with
// the frying scene.)
class Drag_Glaze_Donut_4 : public DragItem {
    ENG_BEHAVIOUR(Drag_Glaze_Donut_4)
public:
    Drag_Glaze_Donut_4() : DragItem(PressPosition::StoreAndReturn) {}

protected:
    void afterPressEvent() override { celebrate(); }
};

// Mixing scene of the glazed donut (controller `Glaze_Donut_Making_1_Main`).
class Till_Script_Glaze_Donut_Making : public PourWatcher<Glaze_Donut_Making_1_Main> {
    ENG_BEHAVIOUR(Till_Script_Glaze_Donut_Making)
protected:
    std::span<const Pour<Glaze_Donut_Making_1_Main>> pours() const override;
};

}  // namespace game
