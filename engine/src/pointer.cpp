// Pointer routing: each frame's press, drag and release go to a UI button, or else to the object
// whose collider the pointer went down on (its behaviours, then its press button).
#include "engine/pointer.hpp"

#include <optional>

#include "engine/behaviour.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/view.hpp"
#include "engine/world.hpp"

namespace eng {

namespace {
// Gathers the matching behaviours before calling any, so a callback that adds or removes
// components can't disturb the walk over components(). The second isActiveAndEnabled() check skips
// a behaviour that an earlier callback in the same round switched off.
template <class Fn>
void forEachLiveBehaviour(GameObject& o, Fn&& fn) {
    std::vector<Behaviour*> bs;
    for (auto& c : o.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) bs.push_back(b);
    for (Behaviour* b : bs)
        if (b->isActiveAndEnabled()) fn(*b);
}
}  // namespace

// Bindings run in list order; one that can't be invoked is reported and the rest still run.
void PressButton::run(const std::vector<Binding>& bindings, const char* what) {
    const auto copy = bindings;  // a binding may change the list
    for (const auto& b : copy)
        if (!invokeBinding(b))
            world().reportMissedBinding("Press button \"" + gameObject().name() + "\" " + what +
                                        ": nothing to call for " + b.type + "." + b.operation);
}

// The surface may belong to a different object than the pressed one: the press decides whether to
// test at all, the surface's outline decides the answer.
bool pointerOverWhilePressed(const Collider& surface, const GameObject& pressed) {
    const World& w = surface.world();
    if (!w.input().pointerHeld() || w.pressedObject() != &pressed) return false;
    if (!surface.touches() || surface.gameObject().destroying()) return false;
    std::vector<Vec2> outline;
    float zNear = 0, zFar = 0;
    // The depth range is filled in but not used; only x and y count.
    surface.worldShape(outline, zNear, zFar);
    return outlineContains(outline, pointerWorld(w).xy());
}

// Press and drag are exclusive branches, so the frame of the press sends no drag. Release is
// tested separately, so a press and release within one frame both get handled, in that order.
void World::routePointer() {
    if (input_.pointerPressedThisFrame()) {
        const Vec2 screen = input_.pointerScreen();
        if (Button* button = uiButtonAt(screen)) {
            pressedButton_ = ObjRef(&button->gameObject());
            button->pressed_ = true;
        } else {
            const Vec3 w = screenToWorld(*this, screen);
            if (Collider* hit = physics_.raycast({w.x, w.y})) {
                GameObject& o = hit->gameObject();
                pressed_ = ObjRef(&o);
                forEachLiveBehaviour(o, [](Behaviour& b) { b.onPointerDown(); });
                // Looked up after the behaviours ran, so an onPointerDown that disables the press
                // button also stops its press.
                auto* press = o.getComponent<PressButton>();
                if (press && press->interactable && press->isActiveAndEnabled()) {
                    pressedPress_ = ObjRef(&o);
                    press->pressed_ = true;
                    press->run(press->onPress, "press");
                }
            }
        }
    } else if (input_.pointerHeld()) {
        // An inactive object gets no drags but stays the pressed one, so drags resume if it is
        // reactivated before release.
        if (GameObject* o = pressed_.get(); o && o->activeInHierarchy())
            forEachLiveBehaviour(*o, [](Behaviour& b) { b.onPointerDrag(); });
    }
    if (input_.pointerReleasedThisFrame()) {
        if (GameObject* o = pressed_.get(); o && o->activeInHierarchy())
            forEachLiveBehaviour(*o, [](Behaviour& b) { b.onPointerUp(); });
        pressed_ = {};
        if (GameObject* po = pressedPress_.get()) {
            pressedPress_ = {};
            // The flag is cleared even when the button has become inactive, but onRelease then
            // doesn't run. interactable isn't checked again, so turning it off mid-press doesn't
            // suppress the release.
            if (auto* press = po->getComponent<PressButton>(); press && press->pressed_) {
                press->pressed_ = false;
                if (press->isActiveAndEnabled()) press->run(press->onRelease, "release");
            }
        }
        pressedPress_ = {};
        if (GameObject* bo = pressedButton_.get()) {
            Button* button = bo->getComponent<Button>();
            // Read only after uiScreenRect succeeds, thanks to the order of the conditions. Edges
            // count as inside: x = 100 with w = 50 accepts 100 through 150.
            Rect r;
            if (button) button->pressed_ = false;
            // A tap completes only when released over the same button.
            if (button && bo->activeInHierarchy() && button->enabled() && uiScreenRect(*this, *bo, r) &&
                input_.pointerScreen().x >= r.x && input_.pointerScreen().x <= r.x + r.w &&
                input_.pointerScreen().y >= r.y && input_.pointerScreen().y <= r.y + r.h)
                button->click();
        }
        pressedButton_ = {};
    }
}

// The nearest button decides alone: if it is disabled, the search doesn't go on to an enabled one
// further up, and routePointer then tries the world's colliders.
Button* World::uiButtonAt(Vec2 screen) const {
    // The topmost graphic under the point takes the press; it goes to the nearest button above it.
    for (const GameObject* o = uiGraphicAt(*this, screen); o; o = o->parent())
        if (auto* b = o->getComponent<Button>()) return b->interactable && b->enabled() ? b : nullptr;
    return nullptr;
}

}  // namespace eng
