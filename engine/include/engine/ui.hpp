// The UI layer: a canvas scaled to the screen (matching its height), elements placed by an
// anchor in the parent's rectangle plus an anchored position, texts, fillable images and buttons.
//
// Canvas units have y up, like the world. An element's anchored position is its object's local
// x and y; its rectangle is `size` around that point, offset by the pivot.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.hpp"
#include "engine/fields.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/registry.hpp"

namespace eng {

class Canvas : public Component {
    ENG_COMPONENT(Canvas)
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 1;  // 1 = match height
    int sortingOrder = 0;          // canvases draw above the world, by this order
};

class RectTransform : public Component {
    ENG_COMPONENT(RectTransform)
public:
    RectTransform() = default;
    RectTransform(Vec2 anchor, Vec2 size) : anchor(anchor), size(size) {}
    Vec2 anchor{0.5f, 0.5f};  // point in the parent rectangle, 0..1
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y = lower-left corner
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

enum class TextAlign { Left, Center, Right };

class Text : public Component {
    ENG_COMPONENT(Text)
public:
    Text() = default;
    explicit Text(std::string text, float fontSize = 36) : text(std::move(text)), fontSize(fontSize) {}
    std::string text;
    float fontSize = 36;
    Color color{0.25f, 0.15f, 0.3f, 1};
    TextAlign align = TextAlign::Center;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
    ENG_COMPONENT(Image)
public:
    Image() = default;
    explicit Image(std::string sprite) : sprite(std::move(sprite)) {}
    std::string sprite;
    Color color{};
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;  // 0 = the start side (left, bottom, top for radial), 1 = the opposite
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = f < 0 ? 0 : (f > 1 ? 1 : f); }  // clamped to 0..1

private:
    float fillAmount_ = 1;
};

// An operation bound in the scene: the named operation of a behaviour type on a target object.
// Bound by member or by name, it is the same record: type name, operation name, argument.
struct Binding {
    ObjRef target;
    std::string type;  // behaviour type name
    std::string operation;
    OpArg arg;
    std::function<void()> action;  // alternative to a named operation (engine-made bindings)
};

// Binding by member: `bind<&Type::Operation>(target)` or `bind<&Type::Operation>(target, arg)`.
// The compiler checks that the member is an operation declared with ENG_OP, that Type is a
// behaviour type, and that the argument fits the operation's parameter (an int operation takes
// a whole number, a float one any number, a text one anything that makes a std::string; an
// operation without a parameter takes none). An operation that Type inherits from a described
// base is bound as `bind<&Type::Operation, Type>`, since the member pointer names the base.
// The operation's name is looked up in the type registry when the binding is made; nothing
// heavier than a few concept checks is instantiated where it is called.
namespace detail {

template <class Fn>
struct OpMember {
    static constexpr bool isOperation = false;
    using Class = void;
};
template <class C>
struct OpMember<void (C::*)()> {
    static constexpr bool isOperation = true;
    using Class = C;
    using Param = void;
};
template <class C, class P>
struct OpMember<void (C::*)(P)> {
    static constexpr bool isOperation = true;
    using Class = C;
    using Param = P;
};

template <class T>
concept HasTypeName = std::is_convertible_v<decltype(T::kTypeName), std::string_view>;

// A behaviour type with its own name and described members (ENG_BEHAVIOUR).
template <class T>
constexpr bool isBehaviourType() {
    if constexpr (std::is_base_of_v<Behaviour, T> && fields::isDescribed<T>)
        return HasTypeName<T>;
    else
        return false;
}

// The class that declares operation Op.
template <auto Op>
using OpClass = typename OpMember<decltype(Op)>::Class;

// Whether the arguments A... (none or one) fit an operation with parameter Param (void: none).
template <class Param, class... A>
inline constexpr bool argFits = false;
template <>
inline constexpr bool argFits<void> = true;
template <class A>
inline constexpr bool argFits<int, A> =
    std::is_integral_v<std::remove_cvref_t<A>> && !std::is_same_v<std::remove_cvref_t<A>, bool>;
template <class A>
inline constexpr bool argFits<float, A> =
    std::is_arithmetic_v<std::remove_cvref_t<A>> && !std::is_same_v<std::remove_cvref_t<A>, bool>;
template <class A>
inline constexpr bool argFits<const std::string&, A> = std::is_convertible_v<A, std::string>;

inline OpArg opArgOf() { return {}; }
template <class A>
OpArg opArgOf(A&& a) {
    if constexpr (std::is_arithmetic_v<std::remove_cvref_t<A>>)
        return OpArg::of(static_cast<double>(a));
    else
        return OpArg::of(std::string(std::forward<A>(a)));
}

// A binding of `target`'s behaviour `type` to the operation registered under `key`
// (OpInfo::key); its operation name is empty when the registry has no such operation.
Binding operationBinding(ObjRef target, std::string_view type, const void* key, OpArg arg);

}  // namespace detail

// Operation Op, on behaviour type T, called with arguments A... (none or one): see above.
template <auto Op, class T, class... A>
concept BindableOperation = detail::OpMember<decltype(Op)>::isOperation && detail::isBehaviourType<T>() &&
    std::is_base_of_v<detail::OpClass<Op>, T> && fields::Access::declaresOp<detail::OpClass<Op>, Op> &&
    detail::argFits<typename detail::OpMember<decltype(Op)>::Param, A...>;

// The binding `bind<Op, T>(target, arg...)` adds.
template <auto Op, class T = detail::OpClass<Op>, class... A>
Binding bindingTo(ObjRef target, A&&... arg) requires BindableOperation<Op, T, A...> {
    return detail::operationBinding(target, T::kTypeName, &fields::OpRef<Op>::id,
                                    detail::opArgOf(std::forward<A>(arg)...));
}

// An operation without an argument, chosen by member as a value, for helpers and tables that
// take "which operation": `eng::operation<&Type::Operation>` (checked as bind<> is).
struct Operation {
    std::string_view type;  // behaviour type name
    const void* key;        // OpInfo::key
};
template <auto Op, class T = detail::OpClass<Op>>
requires BindableOperation<Op, T>
inline constexpr Operation operation{T::kTypeName, &fields::OpRef<Op>::id};

class Button : public Component {
    ENG_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<Binding> onClick;
    bool pressed() const { return pressed_; }  // held down right now (for the pressed look)

    // By member: `bind<&Type::Operation>(target[, arg])` (see BindableOperation).
    template <auto Op, class T = detail::OpClass<Op>, class... A>
    Button& bind(ObjRef target, A&&... arg) requires BindableOperation<Op, T, A...> {
        onClick.push_back(bindingTo<Op, T>(target, std::forward<A>(arg)...));
        return *this;
    }
    Button& bind(ObjRef target, Operation op) {
        onClick.push_back(detail::operationBinding(target, op.type, op.key, {}));
        return *this;
    }
    // By name, for an operation whose type the scene does not know.
    Button& bind(ObjRef target, std::string type, std::string operation, OpArg arg = {}) {
        onClick.push_back({target, std::move(type), std::move(operation), std::move(arg), {}});
        return *this;
    }
    Button& bind(std::function<void()> action) {
        onClick.push_back({{}, {}, {}, {}, std::move(action)});
        return *this;
    }
    // Runs the bindings in order, as a completed tap does (only when interactable).
    void click();

private:
    friend class World;
    bool pressed_ = false;
};

// Runs one binding: finds the behaviour and calls its operation. Returns false if it was missing.
bool invokeBinding(const Binding& b);

}  // namespace eng
