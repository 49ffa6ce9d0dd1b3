// The UI layer: a canvas scaled to the screen (matching its height), elements placed by an
// anchor in the parent's rectangle plus an anchored position, texts, fillable images and buttons.
//
// Canvas units have y up, like the world. An element's anchored position is its object's local
// x and y; its rectangle is `size` around that point, offset by the pivot.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"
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
struct Binding {
    ObjRef target;
    std::string type;  // behaviour type name
    std::string operation;
    OpArg arg;
    std::function<void()> action;  // alternative to a named operation (engine-made bindings)
};

class Button : public Component {
    ENG_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<Binding> onClick;
    bool pressed() const { return pressed_; }  // held down right now (for the pressed look)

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
