// A returning tool whose cut line is shown while it is held and starts again from its first piece
// whenever it is let go: a cut is one unbroken stroke. (The milkshake's two-cut knife and scoop
// follow the same rule in its folder.)
#pragma once

#include <vector>

#include "interaction/drag_item.hpp"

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

}  // namespace game
