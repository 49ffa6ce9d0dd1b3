/*
 * Enabling records the local position and sprite order that a release restores, so a new
 * activation sets a new start. A drag step asks mayMove() before it moves the item, but lifts it
 * and raises ActionMoveEvent either way.
 */
#include "interaction/drag_dg.hpp"

#include "engine/render.hpp"
#include "engine/tween.hpp"
#include "engine/view.hpp"

namespace game {

namespace {
constexpr int kHeldOrder = 50;
constexpr float kHeldDepth = -1;  // in front of the scene while held
}  // namespace

void TweenedDragItem::onEnable() {
    myPos = gameObject().localPosition();
    if (auto* sprite = gameObject().getComponent<eng::SpriteRenderer>()) Sortorder = sprite->sortingOrder;
}

void TweenedDragItem::holdUp() {
    setSortingOrder(&gameObject(), kHeldOrder);
    tweens().pause(gameObject().ref());
}

void TweenedDragItem::liftOnPress() { holdUp(); }

void TweenedDragItem::dragStep() {
    if (mayMove()) {
        const eng::Vec3 w = eng::pointerWorld(world());
        gameObject().setPosition({w.x + offset.x, w.y + offset.y, kHeldDepth});
    }
    holdUp();
    raise(ActionMoveEvent);
}

void TweenedDragItem::beforeReleaseEvent() {
    world().input().cursorVisible = true;
    setSortingOrder(&gameObject(), Sortorder);
    tweens().resume(gameObject().ref());
    gameObject().setLocalPosition(myPos);
}

bool dg2::mayMove() const {
    // Tests where the item is now, not where the finger would take it: a step from x = 0.1 to x =
    // -0.5 still happens, and the next one is refused.
    const eng::Vec3 p = gameObject().position();
    return p.x >= 0 && p.y <= -0.7f;
}

ENG_REGISTER_BEHAVIOUR(dg);
ENG_REGISTER_BEHAVIOUR(dg2);

}  // namespace game
