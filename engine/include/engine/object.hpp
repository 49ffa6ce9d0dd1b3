// Scene objects: a name, a tag, activation, a place in the hierarchy, a 2D transform
// (position with depth, z rotation, scale) and the components attached to it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace eng {

using SceneId = int;
constexpr SceneId kKeptScene = -1;  // objects kept across scene loads

namespace detail {
// Stops the run: a behaviour was added before its type's registration ran.
[[noreturn]] void unregisteredBehaviour(std::string_view type);
}  // namespace detail

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& world() const { return *world_; }
    ObjectId id() const { return id_; }
    ObjRef ref() const { return ObjRef(world_, id_); }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // --- activation -------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Queued for destruction at the end of the frame (or already gone).
    bool destroying() const { return destroying_; }

    // --- hierarchy --------------------------------------------------------------------------
    GameObject* parent() const { return parent_.get(); }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    const std::vector<ObjRef>& children() const { return children_; }
    GameObject* findChild(std::string_view name) const;  // direct child by name
    // This object and everything below it, parents before children, children in order.
    std::vector<GameObject*> subtree() const;
    SceneId scene() const { return scene_; }

    // --- transform --------------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 position() const;  // world position
    void setPosition(Vec3 world);
    float localRotationZ() const { return localRotationZ_; }  // degrees, as set (not wrapped)
    void setLocalRotationZ(float degrees) { localRotationZ_ = degrees; }
    float rotationZ() const;  // world z rotation in degrees, as the sum along the parents
    void setRotationZ(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 lossyScale() const;  // product of the scales along the parents
    // Local point of this object to world space and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // --- components -------------------------------------------------------------------------
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    // Removal takes effect at once: the component gets no more calls of any kind.
    void removeComponent(Component* component);
    template <class T>
    void removeComponent() {
        if (auto* c = getComponent<T>()) removeComponent(c);
    }
    // Every live (not removed) component, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* componentByTypeName(std::string_view typeName) const;

private:
    friend class World;
    friend struct WorldHooks;
    GameObject(World* world, ObjectId id, std::string name);
    Component& attach(std::unique_ptr<Component> component);
    void refreshActiveInHierarchy();

    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool awoken_ = false;      // behaviours' awake ran (objects that start inactive wait for it)
    bool hasRemoved_ = false;  // some component was removed and awaits the end of the frame
    SceneId scene_ = 0;
    std::uint64_t creationOrder_ = 0;
    ObjRef parent_;
    std::vector<ObjRef> children_;
    Vec3 localPosition_{};
    float localRotationZ_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::vector<std::unique_ptr<Component>> components_;
};

// ------------------------------------------------------------------------------------------
template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    // A behaviour is registered by ENG_REGISTER_BEHAVIOUR in its own source: reading the flag that
    // only the registration defines makes a forgotten one a link error.
    if constexpr (requires { T::eng_registered_; })
        if (!T::eng_registered_) detail::unregisteredBehaviour(T::kTypeName);
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (c->removed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->removed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (const auto& ch : children_) {
        if (auto* o = ch.get())
            if (auto* t = o->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
T* CompRef<T>::get() const {
    auto* o = object_.get();
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace eng
