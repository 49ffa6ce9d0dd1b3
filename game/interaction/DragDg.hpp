// `dg` and `dg2`: items that bob on a tween of their own. They keep their own start (local
// position and sorting order, taken when the object becomes active) instead of the shared press
// position, freeze their tweens while held, and go back to their start on release.
#pragma once

#include "interaction/DragItem.hpp"

namespace game {

class TweenedDragItem : public DragItem {
public:
    eng::Vec3 myPos{};  // local start position
    int Sortorder = 0;  // the sprite's sorting order at start

    void onEnable() override;

protected:
    TweenedDragItem() : DragItem(PressPosition::Ignore) {}
    TweenedDragItem(const TweenedDragItem&) = default;
    void liftOnPress() override;
    void dragStep() override;
    void beforeReleaseEvent() override;
    // Whether the item may follow the finger from where it is now.
    virtual bool mayMove() const { return true; }

    template <class T>
    static void describeTweened(eng::TypeBuilder<T>& t) {
        describeDrag(t);
        t.field("myPos", static_cast<eng::Vec3 T::*>(&T::myPos))
            .field("Sortorder", static_cast<int T::*>(&T::Sortorder));
    }

private:
    void holdUp();  // lifted above the scene, its tweens paused
};

class dg : public TweenedDragItem {
    ENG_BEHAVIOUR(dg)
public:
    static void describe(eng::TypeBuilder<dg>& t) { describeTweened(t); }
};

// Follows the finger only inside its region (x >= 0, y <= -0.7); once out of it, it stays there
// until released.
class dg2 : public TweenedDragItem {
    ENG_BEHAVIOUR(dg2)
public:
    static void describe(eng::TypeBuilder<dg2>& t) { describeTweened(t); }

protected:
    bool mayMove() const override;
};

}  // namespace game
