// Components: the data and behaviour attached to a scene object.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/handle.hpp"

namespace eng {

class World;
class GameObject;
class Behaviour;

class Component {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object active in the hierarchy, and not removed.
    bool isActiveAndEnabled() const;
    bool removed() const { return removed_; }
    // When it was attached among every component of the world (1 first, never reused): a
    // component added later to an older object comes after the components created before it.
    std::uint64_t creationOrder() const { return creationOrder_; }

    // This component as a behaviour, or null: a cheap test for code that walks every component.
    virtual Behaviour* asBehaviour() { return nullptr; }

    virtual std::string_view typeName() const = 0;
    // A copy for an object made from a template; the owner is set by the copier.
    virtual std::unique_ptr<Component> clone() const = 0;

protected:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    // Called after the enabled flag changed, while the object is active in the hierarchy.
    virtual void onEnabledChanged(bool /*nowEnabled*/) {}

private:
    friend class GameObject;
    friend class World;
    friend struct WorldHooks;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool removed_ = false;
    std::uint64_t creationOrder_ = 0;
};

}  // namespace eng

// Gives a component or behaviour class its type name and its copy operation.
#define ENG_COMPONENT(Type)                                          \
public:                                                              \
    static constexpr std::string_view kTypeName = #Type;             \
    std::string_view typeName() const override { return kTypeName; } \
    std::unique_ptr<::eng::Component> clone() const override { return std::make_unique<Type>(*this); }
