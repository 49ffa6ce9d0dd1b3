/*
 * Implements game objects as a tree, with a transform relative to the parent and an owned list of
 * components. Parent and child links are id-based references resolved through the world, and
 * world-space values are worked out by walking up the parents on each call. Changes that others
 * must hear of, such as names, tags, activation and components, are stored first and then reported
 * through WorldHooks.
 */
#include "engine/object.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/world.hpp"
#include "world_hooks.hpp"

namespace eng {

void detail::unregisteredBehaviour(std::string_view type) {
    // A string_view need not end in a zero byte, hence the explicit length.
    std::fprintf(stderr, "behaviour %.*s was added before its registration ran\n",
                 static_cast<int>(type.size()), type.data());
    std::abort();
}

// Looks the id up afresh on each call, so the reference keeps no object pointer; an empty
// reference gives null.
GameObject* ObjRef::get() const { return world_ ? world_->resolve(id_) : nullptr; }

ObjRef::ObjRef(const GameObject* object) {
    if (object) {
        world_ = &object->world();
        id_ = object->id();
    }
}

GameObject::GameObject(World* world, ObjectId id, std::string name)
    : world_(world), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::exchange(name_, std::move(name));
    WorldHooks::renamed(*world_, *this, old, false);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::exchange(tag_, std::move(tag));
    WorldHooks::renamed(*world_, *this, old, true);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    WorldHooks::activationChanged(*world_, *this);
}

// Reads the parent's cached flag rather than walking to the root, so a parent must be refreshed
// before its children.
void GameObject::refreshActiveInHierarchy() {
    const GameObject* p = parent();
    activeInHierarchy_ = activeSelf_ && (p == nullptr || p->activeInHierarchy_);
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    for (const GameObject* p = newParent; p; p = p->parent())
        if (p == this) return;  // would make a cycle

    // The world transform has to be read before the link changes, since these getters go through
    // the current parent.
    const Vec3 worldPos = position();
    const float worldRot = rotationZ();
    const Vec3 worldScale = lossyScale();

    if (GameObject* old = parent()) {
        auto& siblings = old->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), ref()), siblings.end());
    }
    parent_ = ObjRef(newParent);
    if (newParent) newParent->children_.push_back(ref());

    if (worldPositionStays) {
        // The setters convert through parent(), so they must run after parent_ has been replaced.
        setPosition(worldPos);
        setRotationZ(worldRot);
        const Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's scale
        // is 0 no local value could restore it, so the world value is stored undivided.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }

    // An object belongs to the scene of its root.
    const SceneId scene = newParent ? newParent->scene_ : scene_;
    // Each object stores its own scene, so the whole subtree is rewritten. Detaching to no parent
    // keeps the current scene.
    for (GameObject* o : subtree()) o->scene_ = scene;

    const bool wasActive = activeInHierarchy_;
    refreshActiveInHierarchy();
    const bool nowActive = activeInHierarchy_;
    activeInHierarchy_ = wasActive;  // the world applies the change with its callbacks
    if (wasActive != nowActive) WorldHooks::activationChanged(*world_, *this);
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Lists this object and its descendants, parents before children and siblings in order. Children
// are pushed in reverse so that the first is popped first: A with children B and C, and D under B,
// gives A, B, D, C.
std::vector<GameObject*> GameObject::subtree() const {
    std::vector<GameObject*> out;
    std::vector<GameObject*> stack{const_cast<GameObject*>(this)};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if (auto* c = it->get()) stack.push_back(c);
    }
    return out;
}

GameObject* GameObject::findChild(std::string_view childName) const {
    for (const auto& c : children_)
        if (auto* o = c.get(); o && o->name_ == childName) return o;
    return nullptr;
}

// --- transform ---------------------------------------------------------------------------------

Vec3 GameObject::transformPoint(Vec3 local) const {
    // Applies scale, then rotation, then translation, and lets the parent carry the result further
    // up.
    const Vec2 r = rotate({local.x * localScale_.x, local.y * localScale_.y}, localRotationZ_);
    const Vec3 inParent{r.x + localPosition_.x, r.y + localPosition_.y,
                        local.z * localScale_.z + localPosition_.z};
    const GameObject* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

// Undoes transformPoint() in the opposite order: the ancestors first, from the root down, then
// this object's translation, rotation and scale.
Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
    const GameObject* p = parent();
    const Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    const Vec2 r = rotate({inParent.x - localPosition_.x, inParent.y - localPosition_.y}, -localRotationZ_);
    // An axis scaled to 0 has no inverse, so it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y),
            safeDiv(inParent.z - localPosition_.z, localScale_.z)};
}

Vec3 GameObject::position() const {
    const GameObject* p = parent();
    // localPosition_ is already in the parent's space, so the parent transforms it, not this
    // object.
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void GameObject::setPosition(Vec3 world) {
    const GameObject* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

float GameObject::rotationZ() const {
    const GameObject* p = parent();
    return localRotationZ_ + (p ? p->rotationZ() : 0.0f);
}

void GameObject::setRotationZ(float degrees) {
    const GameObject* p = parent();
    // Rotations add up along the parents: asking for 90 under a parent at 30 stores 60.
    localRotationZ_ = degrees - (p ? p->rotationZ() : 0.0f);
}

Vec3 GameObject::lossyScale() const {
    const GameObject* p = parent();
    if (!p) return localScale_;
    const Vec3 ps = p->lossyScale();
    // Multiplies axis by axis and ignores rotation, so under a turned parent with uneven scale the
    // result is only approximate.
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

// --- components --------------------------------------------------------------------------------

Component& GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    // Taken before the move empties the pointer; it stays valid when components_ grows, as the
    // component itself does not move.
    Component& c = *component;
    components_.push_back(std::move(component));
    WorldHooks::componentAdded(*world_, c);
    return c;
}

// Ignores null, components already removed and those of another object. Nothing is erased from
// components_ here, and lookups by type name skip entries marked as removed.
void GameObject::removeComponent(Component* component) {
    if (!component || component->removed_ || component->owner_ != this) return;
    WorldHooks::componentRemoved(*world_, *component);
}

Component* GameObject::componentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->removed() && c->typeName() == typeName) return c.get();
    return nullptr;
}

// --- Component -----------------------------------------------------------------------------------

World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // A removed component still records the new flag but gets no callback.
    if (!removed_) onEnabledChanged(on);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !removed_ && owner_ && owner_->activeInHierarchy();
}

}  // namespace eng
