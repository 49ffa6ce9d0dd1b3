// The milkshake's own draggable items, fruit swipes, knife, scoop and tilt watcher, built on the
// interaction kit.
#pragma once

#include <vector>

#include "interaction/drag_members.hpp"
#include "interaction/drag_swipes.hpp"
#include "interaction/tilt_watchers.hpp"
#include "recipes/milkshake/shaking_main_2.hpp"

namespace game {

// The filling stage's items: lifted while held (tag "drag_item").
class Drag_Item_Shake : public SortingDragItem {
    ENG_BEHAVIOUR(Drag_Item_Shake)
public:
    Drag_Item_Shake() : SortingDragItem(kSortDragItemTag) {}
};

// Covers and flowers of the fruit. (Their reaction to movement comes with the fruit scene.)
class Apple_Cover_Swipe : public SwipeDragItem {
    ENG_BEHAVIOUR(Apple_Cover_Swipe)
};

class Apple_Flower_Swipe : public SwipeDragItem {
    ENG_BEHAVIOUR(Apple_Flower_Swipe)
};

class Banana_Cover_Swipee : public SwipeDragItem {
    ENG_BEHAVIOUR(Banana_Cover_Swipee)
};

class Berry_Flower_Swipe : public SwipeDragItem {
    ENG_BEHAVIOUR(Berry_Flower_Swipe)
};

// The fruit knife for two cuts; `GameManager::loading_task` says which cut is in progress.
class Drag_Main_Knife : public DragItem {
    ENG_BEHAVIOUR(Drag_Main_Knife)
public:
    ENG_FIELD(eng::ObjRef, loading_bar_1);  // cut line 1
    ENG_FIELD(eng::ObjRef, loading_bar_2);  // cut line 2
    ENG_FIELD(eng::ObjRef, Drag_knife_1);   // knife drawn while cut 1 is held
    ENG_FIELD(eng::ObjRef, Drag_knife_2);   // knife drawn while cut 2 is held
    ENG_FIELD(eng::ObjRef, Knife_Drag);     // knife drawn while not held
    ENG_FIELD(std::vector<eng::ObjRef>, loading_bar_1_piece);
    ENG_FIELD(std::vector<eng::ObjRef>, loading_bar_2_piece);

    Drag_Main_Knife() : DragItem(PressPosition::StoreAndReturn) {}

protected:
    void afterPressEvent() override;
    void beforeReleaseEvent() override;
};

// The ice-cream scoop: its bar fills while it is dragged over the pieces; let go early, it is
// emptied.
class Ice_Cream_Scope_Drag : public DragItem {
    ENG_BEHAVIOUR(Ice_Cream_Scope_Drag)
public:
    ENG_FIELD(eng::ObjRef, loading_bar_1);                     // the scoop bar
    ENG_FIELD(std::vector<eng::ObjRef>, loading_bar_1_piece);  // its pieces
    ENG_FIELD(eng::ObjRef, Ice_Cream_Scale);                   // the ball on the scoop

    Ice_Cream_Scope_Drag() : DragItem(PressPosition::StoreAndReturn) {}

protected:
    void afterPressEvent() override;
    void beforeReleaseEvent() override;
};

// Filling stage of the milkshake (controller `Shaking_Main_2`).
class Till_Script : public PourWatcher<Shaking_Main_2> {
    ENG_BEHAVIOUR(Till_Script)
protected:
    std::span<const Pour<Shaking_Main_2>> pours() const override;
};

}  // namespace game
