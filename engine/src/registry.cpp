/*
 * Keeps one process-wide table of types by name and wraps each type's operations so that a watcher
 * hears of every call before it runs. Types enter through add, which refuses a name already taken,
 * and are found again by name, which is how the scheduler reaches an operation it knows only as
 * text. Value::describe turns a value of any kind into readable text.
 */
#include "engine/registry.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/object.hpp"

namespace eng {

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

bool TypeRegistry::add(TypeInfo info) {
    if (types_.find(info.name) != types_.end()) return false;
    // Every call of an operation, however it is made, passes the watcher first.
    for (OpInfo& op : info.ops)
        op.call = [this, type = info.name, name = op.name, call = std::move(op.call)](Behaviour& b,
                                                                                      const OpArg& a) {
            // The watcher is looked up at call time, so one set after the type was added is still
            // told. The lambda holds this, so the registry must outlive its operations.
            if (opWatcher_) opWatcher_(type, name);
            call(b, a);
        };
    std::string name = info.name;
    // The name is copied out first because info is moved from here. Each TypeInfo sits on the
    // heap, so pointers handed out by find survive later additions.
    types_.emplace(std::move(name), std::make_unique<TypeInfo>(std::move(info)));
    return true;
}

void TypeRegistry::resetStatics() const {
    for (const auto& reset : resets_) reset();
}

void detail::duplicateType(std::string_view name) {
    std::fprintf(stderr, "two types are registered as \"%.*s\"; rename one of them\n",
                 static_cast<int>(name.size()), name.data());
    std::abort();
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : types_) out.push_back(k);
    return out;
}

std::string Value::describe() const {
    switch (kind) {
        case Kind::None:
            return "(nothing)";
        case Kind::Number: {
            char buf[64];
            // Six significant digits: 0.5 prints as 0.5, 1234567 as 1.23457e+06.
            std::snprintf(buf, sizeof buf, "%.6g", number);
            return buf;
        }
        case Kind::Bool:
            return boolean ? "true" : "false";
        case Kind::String:
            return "\"" + string + "\"";
        case Kind::Object:
            return object ? "object \"" + object->name() + "\"" : "(none)";
        case Kind::List: {
            std::string s = "[";
            // Elements describe themselves recursively, so a list of 1 and true reads [1, true].
            for (std::size_t i = 0; i < list.size(); ++i) s += (i ? ", " : "") + list[i].describe();
            return s + "]";
        }
        case Kind::Record: {
            std::string s = "{";
            for (std::size_t i = 0; i < record.size(); ++i)
                s += (i ? ", " : "") + record[i].first + ": " + record[i].second.describe();
            return s + "}";
        }
    }
    return {};
}

}  // namespace eng
