/*
 * Carries out the bindings behind a button click: each is either a stored action or an operation
 * looked up by type and name on a target object. click reports a binding that could not be called
 * and goes on with the rest.
 */
#include "engine/ui.hpp"

#include "engine/behaviour.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace eng {

void Button::click() {
    if (!interactable || !enabled()) return;
    const auto bindings = onClick;  // a binding may change the list
    for (const auto& b : bindings)
        if (!invokeBinding(b))
            world().reportMissedBinding("Button \"" + gameObject().name() + "\": nothing to call for " +
                                        b.type + "." + b.operation);
}

Binding detail::operationBinding(ObjRef target, std::string_view type, const void* key, OpArg arg) {
    const TypeInfo* info = TypeRegistry::global().find(type);
    const OpInfo* op = info ? info->opByKey(key) : nullptr;
    return {target, std::string(type), op ? op->name : std::string(), std::move(arg), {}};
}

bool invokeBinding(const Binding& b) {
    // A stored action takes precedence over target and operation, and counts as called whatever it
    // does.
    if (b.action) {
        b.action();
        return true;
    }
    GameObject* target = b.target.get();
    if (!target) return false;
    auto* behaviour = dynamic_cast<Behaviour*>(target->componentByTypeName(b.type));
    if (!behaviour) return false;
    const TypeInfo* info = TypeRegistry::global().find(b.type);
    const OpInfo* op = info ? info->op(b.operation) : nullptr;
    if (!op) return false;
    op->call(*behaviour, b.arg);
    return true;
}

}  // namespace eng
