// Returning tools whose cut line (or scoop bar) is shown while they are held and starts again from
// its first piece whenever they are let go: a cut is one unbroken stroke.
#pragma once

#include <vector>

#include "interaction/DragItem.hpp"

namespace game {

// A knife with one cut line.
class Drag_Knife : public DragItem {
    ENG_BEHAVIOUR(Drag_Knife)
public:
    ENG_FIELD(eng::ObjRef, Loading_Bar);                     // the cut line
    ENG_FIELD(std::vector<eng::ObjRef>, Loading_Bar_Piece);  // its pieces, touched in order

    Drag_Knife() : DragItem(PressPosition::StoreAndReturn) {}

protected:
    void afterPressEvent() override;
    void beforeReleaseEvent() override;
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

}  // namespace game
