// World-space controls worked by the pointer, beside the press, drag and release calls that the
// behaviours of a pressed object receive (engine/behaviour.hpp).
//
// A press button sits on an object with a collider. When the pointer goes down on that collider
// (the nearest one under it, as for any press) the button runs its press bindings, and when that
// same press ends, wherever the pointer is then, its release bindings. It takes presses only while
// enabled, interactable and on an active object; a release reaches it while it is still enabled
// on an active object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui.hpp"

namespace eng {

class Collider;
class GameObject;

class PressButton : public Component {
    ENG_COMPONENT(PressButton)
public:
    bool interactable = true;
    std::vector<Binding> onPress;
    std::vector<Binding> onRelease;
    bool pressed() const { return pressed_; }  // held down right now (for the pressed look)

    // By member: `bindPress<&Type::Operation>(target[, arg])`, likewise bindRelease (see
    // BindableOperation in engine/ui.hpp); by name for an operation whose type is not known.
    template <auto Op, class T = detail::OpClass<Op>, class... A>
    PressButton& bindPress(ObjRef target, A&&... arg) requires BindableOperation<Op, T, A...> {
        onPress.push_back(bindingTo<Op, T>(target, std::forward<A>(arg)...));
        return *this;
    }
    template <auto Op, class T = detail::OpClass<Op>, class... A>
    PressButton& bindRelease(ObjRef target, A&&... arg) requires BindableOperation<Op, T, A...> {
        onRelease.push_back(bindingTo<Op, T>(target, std::forward<A>(arg)...));
        return *this;
    }
    PressButton& bindPress(ObjRef target, Operation op) {
        onPress.push_back(detail::operationBinding(target, op.type, op.key, {}));
        return *this;
    }
    PressButton& bindRelease(ObjRef target, Operation op) {
        onRelease.push_back(detail::operationBinding(target, op.type, op.key, {}));
        return *this;
    }
    PressButton& bindPress(ObjRef target, std::string type, std::string operation, OpArg arg = {}) {
        onPress.push_back({target, std::move(type), std::move(operation), std::move(arg), {}});
        return *this;
    }
    PressButton& bindPress(std::function<void()> action) {
        onPress.push_back({{}, {}, {}, {}, std::move(action)});
        return *this;
    }
    PressButton& bindRelease(ObjRef target, std::string type, std::string operation, OpArg arg = {}) {
        onRelease.push_back({target, std::move(type), std::move(operation), std::move(arg), {}});
        return *this;
    }
    PressButton& bindRelease(std::function<void()> action) {
        onRelease.push_back({{}, {}, {}, {}, std::move(action)});
        return *this;
    }

private:
    friend class World;
    void run(const std::vector<Binding>& bindings, const char* what);
    bool pressed_ = false;
};

// True while the pointer is held, `pressed` is the object it went down on, and the pointer's
// world point lies inside the outline of `surface` (which must touch: enabled, active, with area).
// Painting with a tool: the tool is held and its collider is the one under the pointer, so the
// surface beneath is asked directly.
bool pointerOverWhilePressed(const Collider& surface, const GameObject& pressed);

}  // namespace eng
