// Tools rubbed over something: they stay where they are let go, most of them held inside a
// rectangle, and react to movement rather than to a drop.
#pragma once

#include "interaction/DragItem.hpp"

namespace game {

// Stores the press position but stays where it is released; clamped after every drag step and
// after the release.
class Drag_Generic : public ClampedDragItem {
    ENG_BEHAVIOUR(Drag_Generic)
public:
    Drag_Generic() : ClampedDragItem(PressPosition::Store) {}

protected:
    void afterMoveEvent() override { clamp(); }
    void afterReleaseEvent() override { clamp(); }
};

// A rolling pin: the dough and its bar advance only while the pin moves. The pin stays where it
// is let go, inside its rectangle.
class RollingPinDragItem : public ClampedDragItem {
protected:
    RollingPinDragItem() : ClampedDragItem(PressPosition::Ignore) {}
    RollingPinDragItem(const RollingPinDragItem&) = default;
    void afterPressEvent() override { setUpPin(); }
    void afterMoveEvent() override {
        clamp();
        detectRolling();
    }
    void afterReleaseEvent() override {
        clamp();
        stopRolling();
    }
    // The rolling itself (pin straightened on press, animations running only while it moves,
    // frozen on release) comes with each rolling scene.
    virtual void setUpPin() {}
    virtual void detectRolling() {}
    virtual void stopRolling() {}
};

class Drag_Generic_Rolling_Pin_Donut : public RollingPinDragItem {
    ENG_BEHAVIOUR(Drag_Generic_Rolling_Pin_Donut)
public:
};

class Drag_Generic_Rolling_Pin_Glaze_Donut : public RollingPinDragItem {
    ENG_BEHAVIOUR(Drag_Generic_Rolling_Pin_Glaze_Donut)
public:
};

// The dough being shaped, pushed sideways only: its y stays at the last stored press position.
class Drag_Generic_Glaze_Donut_3_For_first_Sahpe : public ClampedDragItem {
    ENG_BEHAVIOUR(Drag_Generic_Glaze_Donut_3_For_first_Sahpe)
public:
    Drag_Generic_Glaze_Donut_3_For_first_Sahpe() : ClampedDragItem(PressPosition::Ignore) {}

protected:
    void afterPressEvent() override {
        startShaping();
        celebrate();
    }
    void afterMoveEvent() override;
    void afterReleaseEvent() override { clamp(); }
    // "Active_Dough_1_For_shape" starts its shaping animation here; added with the shaping scene.
    virtual void startShaping() {}
};

// A swipe piece of a shaping chain: any movement cuts the next shape.
class Drag_Generic_Glaze_Donut_3_For_Shape_Making : public DragItem {
    ENG_BEHAVIOUR(Drag_Generic_Glaze_Donut_3_For_Shape_Making)
public:
    Drag_Generic_Glaze_Donut_3_For_Shape_Making() : DragItem(PressPosition::Ignore) {}

protected:
    void afterPressEvent() override { celebrate(); }
    void afterMoveEvent() override { cutShape(); }
    // Replacing this piece by the next one when it moved; added with the shaping scene.
    virtual void cutShape() {}
};

}  // namespace game
