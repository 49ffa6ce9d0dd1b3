// Trigger colliders, contact events and the pointer ray.
//
// Two kinds of collider, which only meet their own kind: 3D boxes and 2D polygons. Each frame
// the world collects the overlapping pairs, compares them with the previous frame's sorted
// list and then reports begin and end to the behaviours of both objects, in a fixed order.
// A disabled collider, one on an inactive object, or one of zero size touches nothing.
//
// The pointer ray comes from the orthographic camera, looking along +z. A box is hit at its
// near face (centre z minus half its depth), a polygon at its object's z; the nearest wins.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace eng {

class Collider : public Component {
public:
    bool isTrigger = true;
    // World-space outline in the xy plane (4 corners for a box), and the depth range.
    virtual void worldShape(std::vector<Vec2>& outline, float& zNear, float& zFar) const = 0;
    virtual bool is2D() const = 0;
    virtual bool hasArea() const = 0;
    // Called when a shape field changes; keeps the pair cache honest.
    bool touches() const { return isActiveAndEnabled() && hasArea(); }

protected:
    Collider() = default;
    Collider(const Collider&) = default;
};

class BoxCollider : public Collider {
    ENG_COMPONENT(BoxCollider)
public:
    BoxCollider() = default;
    BoxCollider(Vec3 size, Vec3 center = {}) : center(center), size(size) {}
    Vec3 center{};          // local offset
    Vec3 size{1, 1, 1};     // local size
    void worldShape(std::vector<Vec2>& outline, float& zNear, float& zFar) const override;
    bool is2D() const override { return false; }
    bool hasArea() const override { return size.x != 0 && size.y != 0; }
};

class PolygonCollider2D : public Collider {
    ENG_COMPONENT(PolygonCollider2D)
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> points) : points(std::move(points)) {}
    static PolygonCollider2D box(Vec2 size, Vec2 offset = {});
    std::vector<Vec2> points;  // local outline, in order
    Vec2 offset{};
    void worldShape(std::vector<Vec2>& outline, float& zNear, float& zFar) const override;
    bool is2D() const override { return true; }
    bool hasArea() const override;
};

// True when two outlines overlap (edges cross or one holds the other), convex or not.
bool outlinesOverlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b);
bool outlineContains(const std::vector<Vec2>& outline, Vec2 p);

class Physics {
public:
    explicit Physics(World& world) : world_(world) {}
    // Recomputes the overlapping pairs and reports begin and end events.
    void step();
    // The collider hit by the pointer ray at world point (x, y), nearest first.
    Collider* raycast(Vec2 worldPoint) const;
    // Pairs in contact after the last step (for tests and the debug overlay).
    std::size_t contactCount() const { return contacts_.size(); }
    bool inContact(const Collider* a, const Collider* b) const;
    // Registration, done by colliders' owners.
    void add(Collider* c);
    void remove(Collider* c);

private:
    struct Entry {
        Collider* collider;
        std::uint64_t key;  // stable order: creation order of the collider
        ObjRef object;
    };
    struct Contact {
        std::uint64_t a, b;  // keys, a < b
        friend bool operator<(const Contact& x, const Contact& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    World& world_;
    std::vector<Entry> colliders_;
    std::vector<Contact> contacts_;  // sorted
    std::uint64_t nextKey_ = 1;
    friend class Collider;
};

}  // namespace eng
