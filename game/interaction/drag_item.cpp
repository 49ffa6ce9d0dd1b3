/*
 * Turns pointer callbacks into item movement, events and hooks. The press fixes an offset that
 * later drag steps add to the pointer, so the item keeps its distance from the finger instead of
 * jumping to it. The press position lives in GameManager, shared by the items, so a returning item
 * relies on no other item storing one before its release.
 */
#include "interaction/drag_item.hpp"

#include "audio/sound_manager_own.hpp"
#include "engine/physics.hpp"
#include "engine/view.hpp"
#include "state/game_manager.hpp"

namespace game {

void DragItem::onPointerDown() {
    eng::GameObject& item = gameObject();
    const eng::Vec3 p = item.position();
    offset = p - eng::pointerWorld(world());
    if (mode_ != PressPosition::Ignore) GameManager::Instance().is_old_position = p;
    liftOnPress();
    if (!raise(ActionDownEvent)) return;
    afterPressEvent();
}

void DragItem::onPointerDrag() { dragStep(); }

void DragItem::dragStep() {
    followPointer();
    if (!raise(ActionMoveEvent)) return;
    afterMoveEvent();
}

void DragItem::onPointerUp() {
    if (mode_ == PressPosition::StoreAndReturn)
        gameObject().setPosition(GameManager::Instance().is_old_position);
    beforeReleaseEvent();
    // The hook may itself remove this behaviour, so that is checked before the event is raised as
    // well as after it.
    if (removed() || !raise(ActionUpEvent)) return;
    afterReleaseEvent();
}

void DragItem::followPointer() { gameObject().setPosition(eng::pointerWorld(world()) + offset); }

void ClampedDragItem::clamp() {
    eng::GameObject& item = gameObject();
    eng::Vec3 p = item.position();
    // Works on the local copy p through a reference, so a later correction keeps the earlier ones.
    // With max_x = 4 and max_y = 2, (5, 3, -1) becomes (5, 2, 0) and then (4, 2, 0).
    auto correct = [&](float& coordinate, float bound) {
        coordinate = bound;
        p.z = 0;
        item.setPosition(p);
    };
    if (p.y > max_y) correct(p.y, max_y);
    if (p.y < min_y) correct(p.y, min_y);
    if (p.x > max_x) correct(p.x, max_x);
    if (p.x < min_x) correct(p.x, min_x);
}

// --- helpers -----------------------------------------------------------------------------------------

void celebrate() {
    if (auto* sound = SoundManager_Own::Instance) sound->Celebration_s();
}

void setShown(const eng::ObjRef& object, bool shown) {
    if (eng::GameObject* o = object.get()) o->setActive(shown);
}

void setSortingOrder(eng::GameObject* object, int order) {
    if (!object) return;
    if (auto* sprite = object->getComponent<eng::SpriteRenderer>()) sprite->sortingOrder = order;
}

void resetPieceBar(const std::vector<eng::ObjRef>& pieces) {
    for (const eng::ObjRef& r : pieces) {
        eng::GameObject* piece = r.get();
        if (!piece) continue;
        if (auto* collider = piece->getComponent<eng::Collider>()) collider->setEnabled(false);
        if (auto* sprite = piece->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(false);
    }
    // Comes after the loop, which has just switched this collider off too; the first piece's
    // sprite stays hidden.
    if (!pieces.empty())
        if (eng::GameObject* first = pieces.front().get())
            if (auto* collider = first->getComponent<eng::Collider>()) collider->setEnabled(true);
}

}  // namespace game
