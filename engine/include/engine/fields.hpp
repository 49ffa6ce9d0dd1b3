// Fields and operations declared once, where the member is declared:
//
//   class Drag_Knife : public DragItem {
//       ENG_BEHAVIOUR(Drag_Knife)                                // registered as "Drag_Knife"
//   public:
//       ENG_FIELD(eng::ObjRef, Loading_Bar);                     // inspected, remapped on copies
//       ENG_FIELD(float, speed) = 2;                             // an initialiser follows as usual
//       ENG_STATIC(int, cuts) = 0;                               // a static, reset with the others
//       ENG_OP(Cut)(int piece);                                  // bound and called by name
//       eng::RunState<eng::TweenId> tween_;                      // not copied with the behaviour
//   };
//
// Each macro declares the member and, on the same line, the hook through which the type registry,
// the inspector and template copies find it; there is no second list to keep. A class's members
// come after those of its nearest described base (an abstract base says ENG_DESCRIBED(Type)), in
// declaration order. A plain struct used as a field (a record) says ENG_RECORD(Type). A member
// type with a comma in it is named with `using` first. Members declared without these macros are
// private working state: neither inspected nor remapped, but copied.
#pragma once

#include <type_traits>
#include <utility>

namespace eng::fields {

template <class T>
struct Tag {};

// Converts from the tag of any class but D, so that a class's own declaration never answers the
// question "which described class is my nearest base?".
template <class D>
struct NotOf {
    template <class X>
    requires(!std::is_same_v<X, D>) NotOf(Tag<X>) {}
};

// An operation declared with ENG_OP (member pointer M), as a type: the address of `id` names it in
// the type registry, so a binding made from the member pointer finds the operation's name without
// visiting the type's members.
template <auto M>
struct OpRef {
    static inline char id = 0;  // never written; only its address counts (distinct per operation)
};

// The line of a member in its class body, counted from the class's describing macro.
template <int N>
struct Line {};
inline constexpr int kMaxLines = 400;  // a multiple of the chunk below

// Stands in for an empty member list, so that a described class never lists its base's members
// as its own.
struct NoMembers {};

// Reaches the hooks whatever access section they were declared in.
struct Access {
    template <class T>
    static constexpr bool described = requires {
        requires std::is_same_v<typename T::eng_self_, T>;
    };

    // Lines are tried in chunks, which keeps each fold within compilers' nesting limits.
    static constexpr int kChunk = 50;

    // True when class C declares the member function M with ENG_OP (a cheap test: no member is
    // visited).
    template <class C, auto M>
    static constexpr bool declaresOp = requires {
        C::eng_op_(OpRef<M>{});
    };

    template <class T, int First, class V, int... L>
    static void ownLines(V& v, std::integer_sequence<int, L...>) {
        (
            [&] {
                if constexpr (requires { T::eng_member_(v, Line<First + L>{}); })
                    T::eng_member_(v, Line<First + L>{});
            }(),
            ...);
    }
    template <class T, class V, int... C>
    static void ownMembers(V& v, std::integer_sequence<int, C...>) {
        (ownLines<T, C * kChunk>(v, std::make_integer_sequence<int, kChunk>{}), ...);
    }
};

template <class T>
concept HasDescribedBase = requires {
    eng_described_(static_cast<const T*>(nullptr), Tag<T>{});
};

template <class T>
using DescribedBase = typename decltype(eng_described_(static_cast<const T*>(nullptr), Tag<T>{}))::type;

template <class T>
constexpr bool isDescribed = Access::described<T>;

// Visits every declared member of T, its bases' first. The visitor has
//   field(name, M C::*), staticField(name, V*) and op(name, OpRef<&C::name>).
template <class T, class V>
void forEachMember(V& v) {
    if constexpr (HasDescribedBase<T>) forEachMember<DescribedBase<T>>(v);
    if constexpr (isDescribed<T>)
        Access::ownMembers<T>(v, std::make_integer_sequence<int, kMaxLines / Access::kChunk>{});
}

}  // namespace eng::fields

// Makes a class described; the first line of its body (ENG_BEHAVIOUR includes it).
#define ENG_DESCRIBED(Type)                                                                  \
public:                                                                                      \
    friend std::type_identity<Type> eng_described_(const Type*, ::eng::fields::NotOf<Type>); \
    friend struct ::eng::fields::Access;                                                     \
    using eng_self_ = Type;                                                                  \
    static constexpr int eng_first_line_ = __LINE__;                                         \
    static void eng_member_(::eng::fields::NoMembers) {}

// A plain struct whose fields are inspected and remapped as part of the behaviour holding it.
#define ENG_RECORD(Type) ENG_DESCRIBED(Type)

#define ENG_MEMBER_HOOK_(kind, name) ENG_MEMBER_HOOK_AS_(kind, name, &eng_self_::name)
#define ENG_MEMBER_HOOK_AS_(kind, name, what)                                                    \
    static_assert(__LINE__ - eng_first_line_ < ::eng::fields::kMaxLines, "class body too long"); \
    template <class V>                                                                           \
    static void eng_member_(V& v, ::eng::fields::Line<__LINE__ - eng_first_line_>) {             \
        v.kind(#name, what);                                                                     \
    }

// A field: readable by name, and its object and component references follow template copies.
#define ENG_FIELD(Type, name)     \
    ENG_MEMBER_HOOK_(field, name) \
    Type name
// A static variable of the type: readable as `Type.name`, reset by `eng::resetStatics()` to the
// value it had at start-up.
#define ENG_STATIC(Type, name)          \
    ENG_MEMBER_HOOK_(staticField, name) \
    static inline Type name
// An operation that buttons, animation events and calls by name can reach: no argument, or one
// int, float or const std::string&. Declares `void name`; the parameter list follows. Scenes bind
// it by member (`button.bind<&Type::name>(target)`, engine/ui.hpp), which the declaration below
// lets the compiler check.
#define ENG_OP(name)                                                        \
    ENG_MEMBER_HOOK_AS_(op, name, ::eng::fields::OpRef<&eng_self_::name>{}) \
    template <class S = eng_self_>                                          \
    static void eng_op_(::eng::fields::OpRef<&S::name>);                    \
    void name

namespace eng {

// Run-time state of a behaviour that a copy must not share (a pending load, a running tween, a
// network connection): a copy of the behaviour starts with a value-initialised one, so the
// behaviour's own copy constructor can stay defaulted.
template <class T>
class RunState {
public:
    RunState() = default;
    RunState(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    RunState(const RunState&) : value_() {}
    RunState& operator=(const RunState&) = delete;
    RunState& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }

    friend bool operator==(const RunState& a, const T& b) { return a.value_ == b; }

    T& get() { return value_; }
    const T& get() const { return value_; }
    operator T&() { return value_; }              // NOLINT(google-explicit-constructor)
    operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor)
    // Through to the held pointer's target (`load_->progress`), or to the held value.
    decltype(auto) operator->() {
        if constexpr (std::is_pointer_v<T> || requires(T & t) { t.operator->(); })
            return (value_);
        else
            return &value_;
    }
    decltype(auto) operator->() const {
        if constexpr (std::is_pointer_v<T> || requires(const T& t) { t.operator->(); })
            return (value_);
        else
            return &value_;
    }

private:
    T value_{};
};

}  // namespace eng
