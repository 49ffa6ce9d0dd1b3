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

class Behaviour;

class Collider : public Component {
public:
    bool isTrigger = true;
    // World-space outline in the xy plane (4 corners for a box), and the depth range.
    virtual void worldShape(std::vector<Vec2>& outline, float& zNear, float& zFar) const = 0;
    virtual bool is2D() const = 0;
    virtual bool hasArea() const = 0;
    // Enabled on an active object and of non-zero size: only such a collider meets or is hit.
    bool touches() const { return isActiveAndEnabled() && hasArea(); }

protected:
    Collider() = default;
    // A copy is a new collider: it gets its own registration key when attached.
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}
    void onEnabledChanged(bool nowEnabled) override;

private:
    friend class Physics;
    std::uint32_t physicsKey_ = 0;  // 0 while not registered
};

class BoxCollider : public Collider {
    ENG_COMPONENT(BoxCollider)
public:
    BoxCollider() = default;
    BoxCollider(Vec3 size, Vec3 center = {}) : center(center), size(size) {}
    Vec3 center{};       // local offset
    Vec3 size{1, 1, 1};  // local size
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
    // The collider hit by the pointer ray at world point (x, y), nearest first.
    Collider* raycast(Vec2 worldPoint) const;
    // Pairs in contact after the last step (for tests and the debug overlay).
    std::size_t contactCount() const { return contacts_.size(); }
    bool inContact(const Collider* a, const Collider* b) const;

private:
    friend class World;
    friend struct WorldHooks;
    friend class Collider;
    // Registration, as colliders come and go.
    void add(Collider* c);
    void remove(Collider* c);
    // A disabled collider leaves the per-frame list at the end of the step that ended its
    // contacts, and comes back as soon as it is enabled again (placed candies stay disabled).
    void enabledChanged(Collider* c, bool nowEnabled);
    void parkDisabled();
    // Recomputes the overlapping pairs and reports begin and end events (once a frame).
    void step();
    void stepContacts();
    enum class Kind : std::uint8_t { Box, Polygon, Other };
    struct Turn {  // cosine and sine of the last rotation seen, kept to spare the trigonometry
        float degrees = 0, c = 1, s = 0;
    };
    struct Entry {
        Collider* collider;
        GameObject* owner;
        std::uint32_t key;  // stable order: creation order of the collider
        Kind kind;
        bool flat;  // a 2D collider
        ObjRef object;
        Turn turn;
        // Refreshed by every step.
        bool live = false;         // touches something this frame
        bool trigger = true;       // isTrigger, read once per step
        bool axisAligned = false;  // a box whose footprint is its bounding box
        float minX = 0, maxX = 0, minY = 0, maxY = 0, zNear = 0, zFar = 0;
        Vec2 centre{}, axis{}, half{};       // a box's footprint: centre, unit x axis, half extents
        std::uint32_t first = 0, count = 0;  // any other outline, in outlines_
    };
    struct Contact {
        std::uint64_t pair;  // lower key << 32 | higher key
        bool is2D;
        bool solid;  // both colliders solid when it began: collision calls instead of trigger calls
        friend bool operator<(const Contact& x, const Contact& y) { return x.pair < y.pair; }
    };
    struct Span {  // a live entry's bounds, packed for the sweep: along its axis, then across
        float lo, hi, crossLo, crossHi;
        std::uint32_t index;
    };
    struct Found {  // an overlap found by the sweep
        std::uint64_t pair;
        std::uint32_t lo;  // entry index of the lower key
        bool is2D, solid;
    };
    struct Event {
        ObjRef a, b;  // a: the earlier-created collider's object
        std::uint64_t pair;
        bool is2D, solid;
    };
    const Entry* find(std::uint32_t key) const;
    static std::vector<Entry>::iterator byKey(std::vector<Entry>& list, std::uint32_t key);
    const Entry* entryOf(const Collider* c) const;
    bool refresh(Entry& e);
    bool sameFootprint(const Entry& before, const Entry& now) const;
    bool overlap(const Entry& a, const Entry& b) const;
    void sortFound();
    int chooseSweepAxis();
    std::size_t examinedAlong(int axis, std::size_t limit);
    float lowEdge(std::uint32_t entryIndex) const;
    bool hasContact(std::uint64_t pair) const;
    void deliver(const Event& e, bool begin);

    World& world_;
    std::vector<Entry> colliders_;   // by key
    std::vector<Entry> parked_;      // disabled colliders, by key: not refreshed nor swept
    std::vector<Contact> contacts_;  // sorted by pair
    std::uint32_t nextKey_ = 1;
    // Scratch kept between steps so that a steady frame allocates nothing.
    std::vector<Vec2> outlines_, lastOutlines_;
    std::vector<std::uint32_t> sweep_;  // entry indices by their low edge along the sweep axis
    bool sweepStale_ = true;
    // The sweep runs along x or y, whichever sees fewer overlapping intervals: pairs the last
    // sweep examined, and steps since the other axis was last counted.
    int sweepAxis_ = -1;  // 0 = x, 1 = y; -1 until the first sweep
    std::size_t examined_ = 0;
    std::uint32_t stepsSinceTry_ = 63;  // the first count comes at the second sweep
    std::vector<std::pair<float, float>> probeSpans_;
    std::vector<Span> spans_;               // the live entries in sweep order
    std::vector<Found> found_, lastFound_;  // this step's and the last step's finds, in sweep order
    bool lastFoundStale_ = true;            // contacts were dropped since the last step
    std::vector<std::uint32_t> buckets_;
    std::vector<Contact> sorted_, merged_;
    std::vector<Event> ended_, begun_;
    std::vector<Behaviour*> receivers_;
    mutable std::vector<Vec2> probe_;
};

}  // namespace eng
