// Handles to objects and components that may be destroyed while something still refers to them.
// A handle is an index plus a generation: once the slot is reused the old handle reads as empty,
// so a behaviour field never dangles.
#pragma once

#include <cstdint>
#include <limits>

namespace eng {

class World;
class GameObject;

struct ObjectId {
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation = 0;
    friend constexpr bool operator==(ObjectId, ObjectId) = default;
    constexpr bool isNull() const { return index == std::numeric_limits<std::uint32_t>::max(); }
};

// A reference to a scene object. Empty when never set or when the object has been destroyed.
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(const GameObject* object);  // NOLINT: a live object converts to its handle
    ObjRef(World* world, ObjectId id) : world_(world), id_(id) {}

    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    World* world() const { return world_; }
    friend bool operator==(const ObjRef& a, const ObjRef& b) { return a.id_ == b.id_; }

private:
    World* world_ = nullptr;
    ObjectId id_{};
};

// A reference to the first component of type T on an object, resolved on every access.
template <class T>
class CompRef {
public:
    CompRef() = default;
    CompRef(const GameObject* object) : object_(object) {}  // NOLINT
    CompRef(ObjRef object) : object_(object) {}             // NOLINT

    T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    const ObjRef& object() const { return object_; }
    ObjRef& object() { return object_; }

private:
    ObjRef object_;
};

}  // namespace eng
