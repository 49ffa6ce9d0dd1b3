// A read-only view of a field's value, as the inspector, play scripts and error messages see it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/fields.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace eng {

struct RecordEntry;

struct Value {
    enum class Kind { None, Number, Bool, String, Object, List, Record };
    Kind kind = Kind::None;
    double number = 0;
    bool boolean = false;
    std::string string;
    ObjRef object;
    std::vector<Value> list;          // List
    std::vector<RecordEntry> record;  // Record: named fields in order

    static Value ofNumber(double n);
    static Value ofBool(bool b);
    static Value ofString(std::string s);
    static Value ofObject(ObjRef o);
    static Value ofList(std::vector<Value> l);
    const Value* member(std::string_view name) const;
    // A short human-readable form, for failures and the debug overlay.
    std::string describe() const;
};

// One named field of a record value (a struct rather than std::pair: the pair would need Value
// complete where Value declares its record).
struct RecordEntry {
    std::string first;  // field name
    Value second;
};

inline Value Value::ofNumber(double n) {
    Value v;
    v.kind = Kind::Number;
    v.number = n;
    return v;
}
inline Value Value::ofBool(bool b) {
    Value v;
    v.kind = Kind::Bool;
    v.boolean = b;
    return v;
}
inline Value Value::ofString(std::string s) {
    Value v;
    v.kind = Kind::String;
    v.string = std::move(s);
    return v;
}
inline Value Value::ofObject(ObjRef o) {
    Value v;
    v.kind = Kind::Object;
    v.object = o;
    return v;
}
inline Value Value::ofList(std::vector<Value> l) {
    Value v;
    v.kind = Kind::List;
    v.list = std::move(l);
    return v;
}
inline const Value* Value::member(std::string_view name) const {
    for (const auto& [k, v] : record)
        if (k == name) return &v;
    return nullptr;
}

class Event;  // engine/event.hpp; declared here too, for the include order from behaviour.hpp

template <class T>
Value toValue(const T& v);
template <class T>
void visitRefs(T& v, const std::function<void(ObjRef&)>& fn);

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsCompRef : std::false_type {};
template <class T>
struct IsCompRef<CompRef<T>> : std::true_type {};
template <class T>
struct IsRunState : std::false_type {};
template <class T>
struct IsRunState<RunState<T>> : std::true_type {};

// Reads a described record's fields, in declaration order.
template <class R>
struct RecordReader {
    const R& self;
    Value out;
    template <class M, class C>
    void field(const char* name, M C::*member) {
        out.record.push_back({name, toValue(self.*member)});
    }
    template <class V>
    void staticField(const char*, V*) {}
    template <class F>
    void op(const char*, F) {}
};

// Visits the references of a described record's fields.
template <class R>
struct RecordRefs {
    R& self;
    const std::function<void(ObjRef&)>& fn;
    template <class M, class C>
    void field(const char*, M C::*member);
    template <class V>
    void staticField(const char*, V*) {}
    template <class F>
    void op(const char*, F) {}
};
}  // namespace detail

template <class T>
Value toValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return Value::ofBool(v);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return Value::ofNumber(static_cast<double>(v));
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        return Value::ofString(std::string(v));
    } else if constexpr (std::is_same_v<T, ObjRef>) {
        return Value::ofObject(v);
    } else if constexpr (detail::IsCompRef<T>::value) {
        return Value::ofObject(v.object());
    } else if constexpr (std::is_pointer_v<T> &&
                         std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<T>>>) {
        // A registered instance (a static `_inst` or `Instance`) reads as the object it lives on.
        return Value::ofObject(v ? ObjRef(&v->gameObject()) : ObjRef());
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return Value::ofList({Value::ofNumber(v.x), Value::ofNumber(v.y), Value::ofNumber(v.z)});
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return Value::ofList({Value::ofNumber(v.x), Value::ofNumber(v.y)});
    } else if constexpr (std::is_same_v<T, Color>) {
        return Value::ofList(
            {Value::ofNumber(v.r), Value::ofNumber(v.g), Value::ofNumber(v.b), Value::ofNumber(v.a)});
    } else if constexpr (std::is_same_v<T, Event>) {
        return Value::ofNumber(static_cast<double>(v.listenerCount()));
    } else if constexpr (detail::IsVector<T>::value || detail::IsArray<T>::value) {
        std::vector<Value> l;
        l.reserve(v.size());
        for (const auto& e : v) l.push_back(toValue(e));
        return Value::ofList(std::move(l));
    } else if constexpr (detail::IsRunState<T>::value) {
        return toValue(v.get());
    } else if constexpr (fields::isDescribed<T>) {
        detail::RecordReader<T> reader{v, {}};
        reader.out.kind = Value::Kind::Record;
        fields::forEachMember<T>(reader);
        return std::move(reader.out);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be inspected");
    }
}

// Visits every object handle held by a value of type T, for remapping copies of templates.
template <class T>
void visitRefs(T& v, const std::function<void(ObjRef&)>& fn) {
    if constexpr (std::is_same_v<T, ObjRef>) {
        fn(v);
    } else if constexpr (detail::IsCompRef<T>::value) {
        fn(v.object());
    } else if constexpr (detail::IsVector<T>::value || detail::IsArray<T>::value) {
        for (auto& e : v) visitRefs(e, fn);
    } else if constexpr (fields::isDescribed<T> && !std::is_base_of_v<Component, T>) {
        detail::RecordRefs<T> refs{v, fn};
        fields::forEachMember<T>(refs);
    }
}

template <class R>
template <class M, class C>
void detail::RecordRefs<R>::field(const char*, M C::*member) {
    visitRefs(self.*member, fn);
}

}  // namespace eng
