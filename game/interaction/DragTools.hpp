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
    eng::ObjRef Loading_Bar;                     // the cut line
    std::vector<eng::ObjRef> Loading_Bar_Piece;  // its pieces, touched in order

    Drag_Knife() : DragItem(PressPosition::StoreAndReturn) {}
    static void describe(eng::TypeBuilder<Drag_Knife>& t) {
        describeDrag(t);
        t.field("Loading_Bar", &Drag_Knife::Loading_Bar)
            .field("Loading_Bar_Piece", &Drag_Knife::Loading_Bar_Piece);
    }

protected:
    void afterPressEvent() override;
    void beforeReleaseEvent() override;
};

// The fruit knife for two cuts; `GameManager::loading_task` says which cut is in progress.
class Drag_Main_Knife : public DragItem {
    ENG_BEHAVIOUR(Drag_Main_Knife)
public:
    eng::ObjRef loading_bar_1;  // cut line 1
    eng::ObjRef loading_bar_2;  // cut line 2
    eng::ObjRef Drag_knife_1;   // knife drawn while cut 1 is held
    eng::ObjRef Drag_knife_2;   // knife drawn while cut 2 is held
    eng::ObjRef Knife_Drag;     // knife drawn while not held
    std::vector<eng::ObjRef> loading_bar_1_piece;
    std::vector<eng::ObjRef> loading_bar_2_piece;

    Drag_Main_Knife() : DragItem(PressPosition::StoreAndReturn) {}
    static void describe(eng::TypeBuilder<Drag_Main_Knife>& t) {
        describeDrag(t);
        t.field("loading_bar_1", &Drag_Main_Knife::loading_bar_1)
            .field("loading_bar_2", &Drag_Main_Knife::loading_bar_2)
            .field("Drag_knife_1", &Drag_Main_Knife::Drag_knife_1)
            .field("Drag_knife_2", &Drag_Main_Knife::Drag_knife_2)
            .field("Knife_Drag", &Drag_Main_Knife::Knife_Drag)
            .field("loading_bar_1_piece", &Drag_Main_Knife::loading_bar_1_piece)
            .field("loading_bar_2_piece", &Drag_Main_Knife::loading_bar_2_piece);
    }

protected:
    void afterPressEvent() override;
    void beforeReleaseEvent() override;
};

// The ice-cream scoop: its bar fills while it is dragged over the pieces; let go early, it is
// emptied.
class Ice_Cream_Scope_Drag : public DragItem {
    ENG_BEHAVIOUR(Ice_Cream_Scope_Drag)
public:
    eng::ObjRef loading_bar_1;                     // the scoop bar
    std::vector<eng::ObjRef> loading_bar_1_piece;  // its pieces
    eng::ObjRef Ice_Cream_Scale;                   // the ball on the scoop

    Ice_Cream_Scope_Drag() : DragItem(PressPosition::StoreAndReturn) {}
    static void describe(eng::TypeBuilder<Ice_Cream_Scope_Drag>& t) {
        describeDrag(t);
        t.field("loading_bar_1", &Ice_Cream_Scope_Drag::loading_bar_1)
            .field("loading_bar_1_piece", &Ice_Cream_Scope_Drag::loading_bar_1_piece)
            .field("Ice_Cream_Scale", &Ice_Cream_Scope_Drag::Ice_Cream_Scale);
    }

protected:
    void afterPressEvent() override;
    void beforeReleaseEvent() override;
};

}  // namespace game
