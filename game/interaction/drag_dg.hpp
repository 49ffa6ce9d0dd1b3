// `dg` and `dg2`: items that bob on a tween of their own. They keep their own start (local
// position and sorting order, taken when the object becomes active) instead of the shared press
// position, freeze their tweens while held, and go back to their start on release.
#pragma once

#include "interaction/drag_item.hpp"

namespace game {

class TweenedDragItem : public DragItem {
    ENG_DESCRIBED(TweenedDragItem)
    ENG_FIELD(eng::Vec3, myPos){};  // local start position
    ENG_FIELD(int, Sortorder) = 0;  // the sprite's sorting order at start

    void onEnable() override;

protected:
    TweenedDragItem() : DragItem(PressPosition::Ignore) {}
    TweenedDragItem(const TweenedDragItem&) = default;
    void liftOnPress() override;
    void dragStep() override;
    void beforeReleaseEvent() override;
    // Whether the item may follow the finger from where it is now.
    virtual bool mayMove() const { return true; }

private:
    void holdUp();  // lifted above the scene, its tweens paused
};

class dg : public TweenedDragItem {
    ENG_BEHAVIOUR(dg)
public:
};

// Follows the finger only inside its region (x >= 0, y <= -0.7); once out of it, it stays there
// until released.
class dg2 : public TweenedDragItem {
    ENG_BEHAVIOUR(dg2)
public:
protected:
    bool mayMove() const override;
};

}  // namespace game
