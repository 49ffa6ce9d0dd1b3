// The type registry: for every behaviour type, its fields (readable by name) and the named
// operations that scenes bind to buttons and animation events and that can be called by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.hpp"

namespace eng {

class Behaviour;

// The argument of a bound or called operation: nothing, a number or a text.
struct OpArg {
    enum class Kind { None, Number, String };
    Kind kind = Kind::None;
    double number = 0;
    std::string text;
    static OpArg none() { return {}; }
    static OpArg of(double n) { return {Kind::Number, n, {}}; }
    static OpArg of(std::string s) { return {Kind::String, 0, std::move(s)}; }
};

struct FieldInfo {
    std::string name;
    bool isStatic = false;
    std::function<Value(const Behaviour*)> get;  // self is null for statics
    std::function<void(Behaviour*, const std::function<void(ObjRef&)>&)> visitRefs;  // may be empty
};

struct OpInfo {
    std::string name;
    OpArg::Kind arg = OpArg::Kind::None;
    std::function<void(Behaviour&, const OpArg&)> call;
    bool wholeNumber = false;  // a Number argument that the operation takes as an int
};

struct TypeInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    const FieldInfo* field(std::string_view n) const {
        for (const auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const OpInfo* op(std::string_view n) const {
        for (const auto& o : ops)
            if (o.name == n) return &o;
        return nullptr;
    }
};

class TypeRegistry {
public:
    static TypeRegistry& global();
    TypeInfo& add(std::string name);  // creates or returns the entry
    const TypeInfo* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

// Declares the fields and operations of behaviour type T:
//   static void describe(eng::TypeBuilder<T>& t) {
//       t.field("offset", &T::offset).op("OnClick", &T::OnClick).staticField("_inst", &T::_inst);
//   }
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.get = [member](const Behaviour* b) { return toValue(static_cast<const T*>(b)->*member); };
        f.visitRefs = [member](Behaviour* b, const std::function<void(ObjRef&)>& fn) {
            visitRefs(static_cast<T*>(b)->*member, fn);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class V>
    TypeBuilder& staticField(std::string name, V* variable) {
        FieldInfo f;
        f.name = std::move(name);
        f.isStatic = true;
        f.get = [variable](const Behaviour*) { return toValue(*variable); };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A computed static value (for state that is not a plain variable, like a singleton's fields).
    TypeBuilder& staticValue(std::string name, std::function<Value()> get) {
        FieldInfo f;
        f.name = std::move(name);
        f.isStatic = true;
        f.get = [g = std::move(get)](const Behaviour*) { return g(); };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)()) {
        info_.ops.push_back({std::move(name), OpArg::Kind::None,
                             [fn](Behaviour& b, const OpArg&) { (static_cast<T&>(b).*fn)(); }});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)(int)) {
        info_.ops.push_back(
            {std::move(name), OpArg::Kind::Number,
             [fn](Behaviour& b, const OpArg& a) { (static_cast<T&>(b).*fn)(static_cast<int>(a.number)); },
             true});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)(float)) {
        info_.ops.push_back({std::move(name), OpArg::Kind::Number, [fn](Behaviour& b, const OpArg& a) {
                                 (static_cast<T&>(b).*fn)(static_cast<float>(a.number));
                             }});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)(const std::string&)) {
        info_.ops.push_back({std::move(name), OpArg::Kind::String,
                             [fn](Behaviour& b, const OpArg& a) { (static_cast<T&>(b).*fn)(a.text); }});
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
concept HasDescribe = requires(TypeBuilder<T>& t) {
    T::describe(t);
};

template <class T>
bool registerType(std::string_view name) {
    TypeInfo& info = TypeRegistry::global().add(std::string(name));
    if constexpr (HasDescribe<T>) {
        TypeBuilder<T> b(info);
        T::describe(b);
    }
    return true;
}

}  // namespace eng

// Registers a type with the registry at start-up. Used once per type, in its source file.
#define ENG_REGISTER_TYPE(Type) \
    [[maybe_unused]] static const bool Type##_isRegistered_ = ::eng::registerType<Type>(#Type)
