// The press-drag-release pattern shared by every draggable item.
//
//   press:   offset = item position - pointer world point; a returning member stores the item's
//            position as the shared press position (GameManager::is_old_position); ActionDownEvent
//   drag:    item position = pointer world point + offset; ActionMoveEvent   (every frame held)
//   release: a returning member goes back to the shared press position; ActionUpEvent
//
// Members only add steps around these, through the hooks below. What makes an item land is never
// the drag behaviour: a drop target removes it, and a removed behaviour hears no release.
#pragma once

#include <vector>

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

// What a member does with the shared press position.
enum class PressPosition {
    Ignore,          // neither stores nor returns (rubbed and swiped tools)
    Store,           // stores it on press, stays where it is released
    StoreAndReturn,  // stores it on press and jumps back to it on release
};

class DragItem : public eng::Behaviour {
    ENG_DESCRIBED(DragItem)
    ENG_FIELD(eng::Vec3, offset){};  // item world position minus pointer world point at the press
    ENG_FIELD(eng::Event, ActionDownEvent);
    ENG_FIELD(eng::Event, ActionMoveEvent);
    ENG_FIELD(eng::Event, ActionUpEvent);

    void onPointerDown() final;
    void onPointerDrag() final;
    void onPointerUp() final;

protected:
    explicit DragItem(PressPosition mode) : mode_(mode) {}
    DragItem(const DragItem&) = default;

    // --- hooks, in the order they run; each does nothing unless a member fills it ---------------
    virtual void liftOnPress() {}         // press: after the press position, before ActionDownEvent
    virtual void afterPressEvent() {}     // press: after ActionDownEvent
    virtual void dragStep();              // drag: follow the pointer, ActionMoveEvent, afterMoveEvent
    virtual void afterMoveEvent() {}      // drag: after ActionMoveEvent
    virtual void beforeReleaseEvent() {}  // release: after the return (if any), before ActionUpEvent
    virtual void afterReleaseEvent() {}   // release: after ActionUpEvent

    // --- shared steps -----------------------------------------------------------------------------
    void followPointer();  // item world position = pointer world point + offset
    // Raises an event; false when a listener removed this behaviour (nothing more may run).
    bool raise(const eng::Event& e) const {
        e.invoke();
        return !removed();
    }

private:
    PressPosition mode_;
};

// A member held inside a rectangle (scene data). Corrections run in a fixed order (top, bottom,
// right, left) and each puts the item at the corrected (x, y) with z = 0; inside, z is left alone.
class ClampedDragItem : public DragItem {
    ENG_DESCRIBED(ClampedDragItem)
    ENG_FIELD(float, max_x) = 0;
    ENG_FIELD(float, min_x) = 0;
    ENG_FIELD(float, max_y) = 0;
    ENG_FIELD(float, min_y) = 0;

protected:
    explicit ClampedDragItem(PressPosition mode) : DragItem(mode) {}
    ClampedDragItem(const ClampedDragItem&) = default;
    void clamp();
};

// --- small helpers the members share ---------------------------------------------------------------

// Plays the celebration voice of the scene's sound manager, when the scene has one.
void celebrate();
// Shows or hides an object (skipped when it is gone).
void setShown(const eng::ObjRef& object, bool shown);
// Sorting order of the object's sprite (skipped when it has none).
void setSortingOrder(eng::GameObject* object, int order);
// A cut line back to the start: every piece's box collider off and sprite hidden, then the
// first piece's collider on, so the pieces can only be touched in order.
void resetPieceBar(const std::vector<eng::ObjRef>& pieces);

}  // namespace game
