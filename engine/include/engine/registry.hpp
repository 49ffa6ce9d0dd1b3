// The type registry: for every behaviour type, its fields (readable by name) and the named
// operations that scenes bind to buttons and animation events and that can be called by name.
// Both come from the members declared with ENG_FIELD, ENG_STATIC and ENG_OP (engine/fields.hpp).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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
    // The value of a fresh member of the field's type (empty when it has none): what a value of
    // it looks like before any behaviour exists (a Vec3 is a list of three numbers).
    std::function<Value()> shape;
    std::function<void(Behaviour*, const std::function<void(ObjRef&)>&)> visitRefs;  // may be empty
};

struct OpInfo {
    std::string name;
    OpArg::Kind arg = OpArg::Kind::None;
    std::function<void(Behaviour&, const OpArg&)> call;
    bool wholeNumber = false;   // a Number argument that the operation takes as an int
    const void* key = nullptr;  // the operation's member, type-erased (&fields::OpRef<&C::name>::id)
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
    // The operation declared as member `key` (see OpInfo::key), or null.
    const OpInfo* opByKey(const void* key) const {
        for (const auto& o : ops)
            if (o.key == key) return &o;
        return nullptr;
    }
};

class TypeRegistry {
public:
    static TypeRegistry& global();
    // False (and the registry unchanged) when a type of that name is already registered: two
    // types never share a name, since scenes, scripts and copies find them by it.
    bool add(TypeInfo info);
    const TypeInfo* find(std::string_view name) const;
    std::vector<std::string> names() const;

    // Every declared static (ENG_STATIC) and every registered state object goes back to its
    // start-up value: one call wherever a run starts over.
    void addStaticReset(std::function<void()> reset) { resets_.push_back(std::move(reset)); }
    void resetStatics() const;

    // Told the type and operation name of every operation called, before it runs (for tools
    // that report what a run exercised). Returns the watcher it replaces; empty: none.
    using OperationWatcher = std::function<void(const std::string& type, const std::string& operation)>;
    OperationWatcher watchOperations(OperationWatcher watcher) {
        return std::exchange(opWatcher_, std::move(watcher));
    }

private:
    OperationWatcher opWatcher_;
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
    std::vector<std::function<void()>> resets_;
};

// The game's statics back to their start-up values (see TypeRegistry::resetStatics).
inline void resetStatics() { TypeRegistry::global().resetStatics(); }

namespace detail {

template <class Fn>
struct OpTraits;
template <class C>
struct OpTraits<void (C::*)()> {
    static constexpr OpArg::Kind kind = OpArg::Kind::None;
    static constexpr bool wholeNumber = false;
    static void call(void (C::*fn)(), C& self, const OpArg&) { (self.*fn)(); }
};
template <class C>
struct OpTraits<void (C::*)(int)> {
    static constexpr OpArg::Kind kind = OpArg::Kind::Number;
    static constexpr bool wholeNumber = true;
    static void call(void (C::*fn)(int), C& self, const OpArg& a) { (self.*fn)(static_cast<int>(a.number)); }
};
template <class C>
struct OpTraits<void (C::*)(float)> {
    static constexpr OpArg::Kind kind = OpArg::Kind::Number;
    static constexpr bool wholeNumber = false;
    static void call(void (C::*fn)(float), C& self, const OpArg& a) {
        (self.*fn)(static_cast<float>(a.number));
    }
};
template <class C>
struct OpTraits<void (C::*)(const std::string&)> {
    static constexpr OpArg::Kind kind = OpArg::Kind::String;
    static constexpr bool wholeNumber = false;
    static void call(void (C::*fn)(const std::string&), C& self, const OpArg& a) { (self.*fn)(a.text); }
};

// Turns the declared members of behaviour type T into registry entries.
template <class T>
struct BehaviourEntries {
    TypeInfo& info;
    TypeRegistry& registry;

    template <class M, class C>
    void field(const char* name, M C::*member) {
        FieldInfo f;
        f.name = name;
        f.get = [member](const Behaviour* b) { return toValue(static_cast<const T*>(b)->*member); };
        if constexpr (std::is_default_constructible_v<M>) f.shape = [] { return toValue(M{}); };
        f.visitRefs = [member](Behaviour* b, const std::function<void(ObjRef&)>& fn) {
            visitRefs(static_cast<T*>(b)->*member, fn);
        };
        info.fields.push_back(std::move(f));
    }
    template <class V>
    void staticField(const char* name, V* variable) {
        FieldInfo f;
        f.name = name;
        f.isStatic = true;
        f.get = [variable](const Behaviour*) { return toValue(*variable); };
        info.fields.push_back(std::move(f));
        registry.addStaticReset([variable, initial = *variable] { *variable = initial; });
    }
    template <auto M>
    void op(const char* name, fields::OpRef<M>) {
        addOp(name, M, &fields::OpRef<M>::id);
    }
    // One instance per kind of operation of the type, not per operation: registration stays cheap.
    template <class Fn>
    void addOp(const char* name, Fn fn, const void* key) {
        static_assert(
            requires { OpTraits<Fn>::kind; },
            "an operation takes nothing, one int, one float or one const std::string&");
        info.ops.push_back(
            {name, OpTraits<Fn>::kind,
             [fn](Behaviour& b, const OpArg& a) { OpTraits<Fn>::call(fn, static_cast<T&>(b), a); },
             OpTraits<Fn>::wholeNumber, key});
    }
};

// Turns the declared fields of a state object (one instance, found through `get`) into static
// values of its type.
template <class T>
struct StateEntries {
    TypeInfo& info;
    TypeRegistry& registry;
    T& (*get)();

    template <class M, class C>
    void field(const char* name, M C::*member) {
        FieldInfo f;
        f.name = name;
        f.isStatic = true;
        f.get = [g = get, member](const Behaviour*) { return toValue(g().*member); };
        info.fields.push_back(std::move(f));
    }
    template <class V>
    void staticField(const char* name, V* variable) {
        BehaviourEntries<T>{info, registry}.staticField(name, variable);
    }
    template <class Fn>
    void op(const char*, Fn) {
        static_assert(sizeof(Fn) == 0, "a state object has no operations");
    }
};

[[noreturn]] void duplicateType(std::string_view name);

template <class T, class Entries>
bool registerEntries(std::string_view name, TypeRegistry& registry, Entries entries) {
    fields::forEachMember<T>(entries);
    if (!registry.add(std::move(entries.info))) duplicateType(name);
    return true;
}

}  // namespace detail

// Registers behaviour type T under `name` with its declared fields and operations.
template <class T>
bool registerType(std::string_view name, TypeRegistry& registry = TypeRegistry::global()) {
    static_assert(std::is_base_of_v<Behaviour, T>,
                  "a registered type is a behaviour; see ENG_REGISTER_STATE");
    TypeInfo info;
    info.name = std::string(name);
    return detail::registerEntries<T>(name, registry, detail::BehaviourEntries<T>{info, registry});
}

template <class T>
bool registerBehaviour(std::string_view name) {
    return registerType<T>(name);
}

// Registers a process-wide state object: its fields read as static values of type `name`, and
// resetting the statics puts a fresh T in its place.
template <class T>
bool registerState(std::string_view name, T& (*get)(), TypeRegistry& registry = TypeRegistry::global()) {
    TypeInfo info;
    info.name = std::string(name);
    registry.addStaticReset([get] { get() = T{}; });
    return detail::registerEntries<T>(name, registry, detail::StateEntries<T>{info, registry, get});
}

}  // namespace eng

// Registers a state object reached through `Get` (a function returning Type&).
#define ENG_REGISTER_STATE(Type, Get) \
    [[maybe_unused]] static const bool Type##_isRegistered_ = ::eng::registerState<Type>(#Type, Get)
