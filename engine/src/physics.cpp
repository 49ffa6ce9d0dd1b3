// Contacts between colliders and the pointer ray.
//
// Each step refreshes every registered collider's world footprint and bounding box: a box is
// kept as centre, axis and half extents, a polygon as an outline in one flat buffer. If no
// footprint changed and no collider came or went, the contacts stand and the step ends there.
// Otherwise the colliders are sorted by their low edge along the sweep axis (insertion sort: the
// order barely changes from one frame to the next) and swept, so only pairs whose bounds overlap
// get the exact test: nothing more for two unturned boxes, a separating-axis test for turned
// ones, and the general outline test for polygons, which may be concave. The axis starts as the
// one the colliders spread wider along; the sweep counts the pairs it examines and now and then
// tries the other axis, keeping whichever examines fewer (columns of pieces sharing x ranges are
// swept along y).
//
// When the sweep finds the same pairs as last time nothing began or ended. Otherwise the pairs
// are sorted and merged with the previous frame's sorted list. Events are collected first and
// delivered afterwards (ends, then begins, each in pair order), holding only object handles
// and pair keys, so a callback may destroy objects, switch colliders off or add new ones
// without disturbing the step. A steady frame allocates nothing.
//
// Rules the game relies on:
// - an object being destroyed touches nothing, and its contacts end without events;
// - an end is reported only while both objects exist; each side hears it if its behaviours are
//   active, so a deactivated object is silent while its partner still hears the end;
// - removing a collider drops its contacts without events, and a begin computed in the same
//   step for a pair that was dropped meanwhile is not delivered.
#include "engine/physics.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/behaviour.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace eng {

namespace {

// Where an object puts a collider's local points: world = pos + rotate(local * scale).
struct Placement {
    Vec2 pos;
    float z;
    float c, s;  // cosine and sine of the world z rotation
    Vec3 scale;  // lossy scale
    Vec2 apply(Vec2 local) const {
        const float x = local.x * scale.x, y = local.y * scale.y;
        return {pos.x + x * c - y * s, pos.y + x * s + y * c};
    }
};

// Quarter turns get exact values so that unturned boxes stay axis-aligned; other angles are
// turned the way the transform turns them.
void turnOf(float degrees, float& c, float& s) {
    const float quarters = degrees / 90.0f;
    if (std::fabs(quarters) < 1e7f && static_cast<float>(static_cast<long long>(quarters)) == quarters) {
        static constexpr float kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
        const auto k = static_cast<long long>(quarters) & 3;
        c = kCos[k];
        s = kSin[k];
        return;
    }
    c = std::cos(degrees * kDegToRad);
    s = std::sin(degrees * kDegToRad);
}

Placement placementOf(const GameObject& o, float& cachedDegrees, float& cachedC, float& cachedS) {
    const bool root = o.parent() == nullptr;  // most colliders: their local transform is the world one
    const Vec3 p = root ? o.localPosition() : o.position();
    const float degrees = root ? o.localRotationZ() : o.rotationZ();
    if (degrees != cachedDegrees) {
        cachedDegrees = degrees;
        turnOf(degrees, cachedC, cachedS);
    }
    return {{p.x, p.y}, p.z, cachedC, cachedS, root ? o.localScale() : o.lossyScale()};
}

Placement placementOf(const GameObject& o) {
    float d = std::numeric_limits<float>::quiet_NaN(), c = 1, s = 0;  // NaN: never a cache hit
    return placementOf(o, d, c, s);
}

void boxCorners(const BoxCollider& box, const Placement& at, Vec2 out[4]) {
    const float hx = box.size.x * 0.5f, hy = box.size.y * 0.5f;
    const float cx = box.center.x, cy = box.center.y;
    out[0] = at.apply({cx - hx, cy - hy});
    out[1] = at.apply({cx + hx, cy - hy});
    out[2] = at.apply({cx + hx, cy + hy});
    out[3] = at.apply({cx - hx, cy + hy});
}

void boxDepth(const BoxCollider& box, const Placement& at, float& zNear, float& zFar) {
    const float zc = at.z + box.center.z * at.scale.z;
    const float half = std::fabs(box.size.z * at.scale.z) * 0.5f;
    zNear = zc - half;
    zFar = zc + half;
}

double cross(Vec2 o, Vec2 a, Vec2 b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// r is known to lie on the line through p and q.
bool withinSegment(Vec2 p, Vec2 q, Vec2 r) {
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
}

// Closed segments: touching ends and collinear overlaps count.
bool segmentsMeet(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
    const double d1 = cross(p3, p4, p1), d2 = cross(p3, p4, p2);
    const double d3 = cross(p1, p2, p3), d4 = cross(p1, p2, p4);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && withinSegment(p3, p4, p1)) || (d2 == 0 && withinSegment(p3, p4, p2)) ||
           (d3 == 0 && withinSegment(p1, p2, p3)) || (d4 == 0 && withinSegment(p1, p2, p4));
}

// Even-odd rule.
bool contains(const Vec2* poly, std::size_t n, Vec2 p) {
    if (n < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (static_cast<double>(b.x) - a.x) * (static_cast<double>(p.y) - a.y) /
                                       (static_cast<double>(b.y) - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

bool overlapping(const Vec2* a, std::size_t na, const Vec2* b, std::size_t nb) {
    if (na < 3 || nb < 3) return false;
    for (std::size_t i = 0, pi = na - 1; i < na; pi = i++)
        for (std::size_t j = 0, pj = nb - 1; j < nb; pj = j++)
            if (segmentsMeet(a[pi], a[i], b[pj], b[j])) return true;
    // No edges meet: either apart, or one lies wholly inside the other.
    return contains(a, na, b[0]) || contains(b, nb, a[0]);
}

// Separating axes of two rectangles, each given by centre, unit x axis and half extents: the
// rectangles meet unless one of the four edge normals parts them. Between two rotations the
// axes' dot products are only the cosine and sine of the angle between them.
bool rectanglesOverlap(Vec2 ca, Vec2 ua, Vec2 ha, Vec2 cb, Vec2 ub, Vec2 hb) {
    const float cosine = std::fabs(ua.x * ub.x + ua.y * ub.y), sine = std::fabs(ua.x * ub.y - ua.y * ub.x);
    const Vec2 t = cb - ca;
    const float ta = t.x * ua.x + t.y * ua.y, tva = t.y * ua.x - t.x * ua.y;  // t along a's axes
    const float tb = t.x * ub.x + t.y * ub.y, tvb = t.y * ub.x - t.x * ub.y;  // ... and b's
    return std::fabs(ta) <= ha.x + hb.x * cosine + hb.y * sine &&
           std::fabs(tva) <= ha.y + hb.x * sine + hb.y * cosine &&
           std::fabs(tb) <= hb.x + ha.x * cosine + ha.y * sine &&
           std::fabs(tvb) <= hb.y + ha.x * sine + ha.y * cosine;
}

double signedArea(const std::vector<Vec2>& pts) {
    double twice = 0;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        twice += static_cast<double>(pts[j].x) * pts[i].y - static_cast<double>(pts[i].x) * pts[j].y;
    return twice * 0.5;
}

constexpr std::uint64_t pairOf(std::uint32_t x, std::uint32_t y) {
    return x < y ? (std::uint64_t{x} << 32 | y) : (std::uint64_t{y} << 32 | x);
}

}  // namespace

// --- shapes ------------------------------------------------------------------------------------

void BoxCollider::worldShape(std::vector<Vec2>& outline, float& zNear, float& zFar) const {
    const Placement at = placementOf(gameObject());
    Vec2 corners[4];
    boxCorners(*this, at, corners);
    outline.assign(corners, corners + 4);
    boxDepth(*this, at, zNear, zFar);
}

PolygonCollider2D PolygonCollider2D::box(Vec2 size, Vec2 offset) {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    PolygonCollider2D p({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
    p.offset = offset;
    return p;
}

void PolygonCollider2D::worldShape(std::vector<Vec2>& outline, float& zNear, float& zFar) const {
    const Placement at = placementOf(gameObject());
    outline.clear();
    for (const Vec2& p : points) outline.push_back(at.apply(p + offset));
    zNear = zFar = at.z;
}

bool PolygonCollider2D::hasArea() const { return points.size() >= 3 && signedArea(points) != 0; }

bool outlinesOverlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    return overlapping(a.data(), a.size(), b.data(), b.size());
}

bool outlineContains(const std::vector<Vec2>& outline, Vec2 p) {
    return contains(outline.data(), outline.size(), p);
}

// --- registration ------------------------------------------------------------------------------

const Physics::Entry* Physics::find(std::uint32_t key) const {
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), key,
                               [](const Entry& e, std::uint32_t k) { return e.key < k; });
    return it != colliders_.end() && it->key == key ? &*it : nullptr;
}

const Physics::Entry* Physics::entryOf(const Collider* c) const {
    if (!c || c->physicsKey_ == 0) return nullptr;
    const Entry* e = find(c->physicsKey_);
    return e && e->collider == c ? e : nullptr;
}

std::vector<Physics::Entry>::iterator Physics::byKey(std::vector<Entry>& list, std::uint32_t key) {
    return std::lower_bound(list.begin(), list.end(), key,
                            [](const Entry& e, std::uint32_t k) { return e.key < k; });
}

void Collider::onEnabledChanged(bool nowEnabled) {
    if (physicsKey_ != 0) world().physics().enabledChanged(this, nowEnabled);
}

void Physics::enabledChanged(Collider* c, bool nowEnabled) {
    if (!nowEnabled) return;  // parked once its contacts have ended
    const auto it = byKey(parked_, c->physicsKey_);
    if (it == parked_.end() || it->key != c->physicsKey_ || it->collider != c) return;
    Entry e = *it;
    parked_.erase(it);
    e.live = false;
    colliders_.insert(byKey(colliders_, e.key), e);
    sweepStale_ = true;
}

void Physics::parkDisabled() {
    // Only entries that touched nothing this step: none of them is in a contact.
    const auto idle = [](const Entry& e) { return !e.live && !e.collider->enabled(); };
    if (std::none_of(colliders_.begin(), colliders_.end(), idle)) return;
    for (const Entry& e : colliders_)
        if (idle(e)) parked_.insert(byKey(parked_, e.key), e);
    std::erase_if(colliders_, idle);
    sweepStale_ = true;
}

void Physics::add(Collider* c) {
    if (!c || entryOf(c)) return;
    c->physicsKey_ = nextKey_++;
    Entry e{c, &c->gameObject(), c->physicsKey_, Kind::Other, c->is2D(), ObjRef(&c->gameObject()), {}};
    if (dynamic_cast<BoxCollider*>(c))
        e.kind = Kind::Box;
    else if (dynamic_cast<PolygonCollider2D*>(c))
        e.kind = Kind::Polygon;
    e.turn.degrees = std::numeric_limits<float>::quiet_NaN();
    colliders_.push_back(e);  // keys only grow, so the list stays sorted
    sweepStale_ = true;
}

void Physics::remove(Collider* c) {
    if (c && c->physicsKey_ != 0) {
        const auto it = byKey(parked_, c->physicsKey_);
        if (it != parked_.end() && it->key == c->physicsKey_ && it->collider == c) {
            parked_.erase(it);  // a parked collider is in no contact
            c->physicsKey_ = 0;
            return;
        }
    }
    const Entry* e = entryOf(c);
    if (!e) return;
    const std::uint32_t key = e->key;
    colliders_.erase(colliders_.begin() + (e - colliders_.data()));
    std::erase_if(contacts_, [key](const Contact& k) {
        return static_cast<std::uint32_t>(k.pair >> 32) == key || static_cast<std::uint32_t>(k.pair) == key;
    });
    c->physicsKey_ = 0;
    sweepStale_ = true;
    lastFoundStale_ = true;
}

bool Physics::hasContact(std::uint64_t pair) const {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), Contact{pair, false, false});
    return it != contacts_.end() && it->pair == pair;
}

bool Physics::inContact(const Collider* a, const Collider* b) const {
    const Entry* ea = entryOf(a);
    const Entry* eb = entryOf(b);
    return ea && eb && ea != eb && hasContact(pairOf(ea->key, eb->key));
}

// --- step --------------------------------------------------------------------------------------

// Brings an entry's footprint up to date; false when it touches nothing this frame.
bool Physics::refresh(Entry& e) {
    e.live = false;
    const Collider& c = *e.collider;
    if (!c.isActiveAndEnabled() || e.owner->destroying()) return false;
    const BoxCollider* box = e.kind == Kind::Box ? static_cast<const BoxCollider*>(&c) : nullptr;
    const PolygonCollider2D* poly =
        e.kind == Kind::Polygon ? static_cast<const PolygonCollider2D*>(&c) : nullptr;
    if (box ? !box->BoxCollider::hasArea() : poly ? !poly->PolygonCollider2D::hasArea() : !c.hasArea())
        return false;
    const Placement at = placementOf(*e.owner, e.turn.degrees, e.turn.c, e.turn.s);
    // A footprint flattened by a zero scale has no area either.
    if (at.scale.x == 0 || at.scale.y == 0) return false;
    e.trigger = c.isTrigger;

    if (box) {
        e.centre = at.apply({box->center.x, box->center.y});
        e.axis = {at.c, at.s};
        e.half = {std::fabs(box->size.x * at.scale.x) * 0.5f, std::fabs(box->size.y * at.scale.y) * 0.5f};
        const float ac = std::fabs(at.c), as = std::fabs(at.s);
        const float ex = e.half.x * ac + e.half.y * as, ey = e.half.x * as + e.half.y * ac;
        e.minX = e.centre.x - ex, e.maxX = e.centre.x + ex;
        e.minY = e.centre.y - ey, e.maxY = e.centre.y + ey;
        boxDepth(*box, at, e.zNear, e.zFar);
        e.axisAligned = at.s == 0 || at.c == 0;
        e.live = true;
        return true;
    }

    e.first = static_cast<std::uint32_t>(outlines_.size());
    if (poly) {
        for (const Vec2& p : poly->points) outlines_.push_back(at.apply(p + poly->offset));
        e.zNear = e.zFar = at.z;
    } else {
        c.worldShape(probe_, e.zNear, e.zFar);
        outlines_.insert(outlines_.end(), probe_.begin(), probe_.end());
    }
    e.count = static_cast<std::uint32_t>(outlines_.size()) - e.first;
    if (e.count < 3) return false;
    const Vec2* pts = outlines_.data() + e.first;
    e.minX = e.maxX = pts[0].x;
    e.minY = e.maxY = pts[0].y;
    for (std::uint32_t i = 1; i < e.count; ++i) {
        e.minX = std::min(e.minX, pts[i].x), e.maxX = std::max(e.maxX, pts[i].x);
        e.minY = std::min(e.minY, pts[i].y), e.maxY = std::max(e.maxY, pts[i].y);
    }
    e.live = true;
    return true;
}

// Exact test for two live entries of the same kind whose bounding boxes overlap.
bool Physics::overlap(const Entry& a, const Entry& b) const {
    if (!a.flat && (a.zFar < b.zNear || b.zFar < a.zNear)) return false;  // 2D ignores depth
    if (a.kind == Kind::Box && b.kind == Kind::Box) {
        if (a.axisAligned && b.axisAligned) return true;
        // Turned boxes: centres closer than the sum of the inner circles' radii always meet.
        const Vec2 t = b.centre - a.centre;
        const float inner = std::min(a.half.x, a.half.y) + std::min(b.half.x, b.half.y);
        if (t.x * t.x + t.y * t.y < inner * inner) return true;
        return rectanglesOverlap(a.centre, a.axis, a.half, b.centre, b.axis, b.half);
    }
    // A box against some other kind of outline: spell out its corners.
    Vec2 ca[4], cb[4];
    const auto outline = [this](const Entry& e, Vec2* corners) -> const Vec2* {
        if (e.kind != Kind::Box) return outlines_.data() + e.first;
        const Vec2 u = e.axis * e.half.x, v = Vec2{-e.axis.y, e.axis.x} * e.half.y;
        corners[0] = e.centre - u - v, corners[1] = e.centre + u - v;
        corners[2] = e.centre + u + v, corners[3] = e.centre - u + v;
        return corners;
    };
    return overlapping(outline(a, ca), a.kind == Kind::Box ? 4 : a.count, outline(b, cb),
                       b.kind == Kind::Box ? 4 : b.count);
}

// Orders the sweep's finds by pair: a counting sort on the lower entry, whose buckets are then
// short enough for an insertion sort. Entry order is key order.
void Physics::sortFound() {
    buckets_.assign(colliders_.size() + 1, 0);
    for (const Found& f : found_) ++buckets_[f.lo + 1];
    for (std::size_t i = 1; i < buckets_.size(); ++i) buckets_[i] += buckets_[i - 1];
    sorted_.resize(found_.size());
    for (const Found& f : found_) sorted_[buckets_[f.lo]++] = {f.pair, f.is2D, f.solid};
    for (std::size_t i = 1; i < sorted_.size(); ++i) {
        const Contact v = sorted_[i];
        std::size_t j = i;
        for (; j > 0 && v < sorted_[j - 1]; --j) sorted_[j] = sorted_[j - 1];
        sorted_[j] = v;
    }
}

// True when a refreshed entry would meet exactly what it met before.
bool Physics::sameFootprint(const Entry& before, const Entry& now) const {
    if (before.live != now.live) return false;
    if (!now.live) return true;
    if (before.trigger != now.trigger || before.minX != now.minX || before.maxX != now.maxX ||
        before.minY != now.minY || before.maxY != now.maxY || before.zNear != now.zNear ||
        before.zFar != now.zFar)
        return false;
    if (now.kind == Kind::Box)
        return before.centre == now.centre && before.axis == now.axis && before.half == now.half;
    return before.count == now.count &&
           std::equal(outlines_.begin() + now.first, outlines_.begin() + now.first + now.count,
                      lastOutlines_.begin() + before.first);
}

float Physics::lowEdge(std::uint32_t i) const {
    const Entry& e = colliders_[i];
    if (!e.live) return std::numeric_limits<float>::infinity();
    return sweepAxis_ == 1 ? e.minY : e.minX;
}

// The axis for this step's sweep. The first is the wider spread of the live colliders. Later,
// every 64 steps while the sweep examines many more pairs than there are colliders, the pairs
// a sweep along the other axis would examine are counted (stopping at half of the current
// count, so trying costs less than a sweep) and the sweep moves there if it would do half the work.
int Physics::chooseSweepAxis() {
    if (sweepAxis_ < 0) {
        float lo[2] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
        float hi[2] = {-lo[0], -lo[0]};
        for (const Entry& e : colliders_) {
            if (!e.live) continue;
            lo[0] = std::min(lo[0], e.minX), hi[0] = std::max(hi[0], e.maxX);
            lo[1] = std::min(lo[1], e.minY), hi[1] = std::max(hi[1], e.maxY);
        }
        return hi[1] - lo[1] > hi[0] - lo[0] ? 1 : 0;
    }
    const std::size_t busy = 4 * (colliders_.size() + contacts_.size()) + 64;
    if (++stepsSinceTry_ < 64 || examined_ <= busy) return sweepAxis_;
    stepsSinceTry_ = 0;
    const int other = 1 - sweepAxis_;
    return examinedAlong(other, examined_ / 2) < examined_ / 2 ? other : sweepAxis_;
}

// Pairs a sweep along `axis` would examine, counted up to `limit`.
std::size_t Physics::examinedAlong(int axis, std::size_t limit) {
    probeSpans_.clear();
    for (const Entry& e : colliders_)
        if (e.live) probeSpans_.emplace_back(axis == 0 ? e.minX : e.minY, axis == 0 ? e.maxX : e.maxY);
    std::sort(probeSpans_.begin(), probeSpans_.end());
    std::size_t count = 0;
    for (std::size_t i = 0; i < probeSpans_.size() && count < limit; ++i)
        for (std::size_t j = i + 1; j < probeSpans_.size() && probeSpans_[j].first <= probeSpans_[i].second;
             ++j)
            ++count;
    return count;
}

void Physics::step() {
    stepContacts();
    parkDisabled();
}

void Physics::stepContacts() {
    // 1. World footprints. When none changed and no collider came or went, the contacts stand.
    bool moved = sweepStale_ || lastFoundStale_;
    outlines_.swap(lastOutlines_);
    outlines_.clear();
    for (Entry& e : colliders_) {
        if (moved) {
            refresh(e);
        } else {
            const Entry before = e;
            refresh(e);
            moved = !sameFootprint(before, e);
        }
    }
    if (!moved) return;

    // 2. Sweep over the colliders sorted along the sweep axis (the dead ones last).
    const int axis = chooseSweepAxis();
    if (sweepStale_ || sweep_.size() != colliders_.size() || axis != sweepAxis_) {
        sweep_.resize(colliders_.size());
        for (std::uint32_t i = 0; i < sweep_.size(); ++i) sweep_[i] = i;
        sweepStale_ = false;
        sweepAxis_ = axis;
        std::sort(sweep_.begin(), sweep_.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return lowEdge(a) < lowEdge(b); });
    }
    for (std::size_t i = 1; i < sweep_.size(); ++i) {
        const std::uint32_t v = sweep_[i];
        const float lv = lowEdge(v);
        std::size_t j = i;
        for (; j > 0 && lowEdge(sweep_[j - 1]) > lv; --j) sweep_[j] = sweep_[j - 1];
        sweep_[j] = v;
    }

    spans_.clear();
    for (const std::uint32_t i : sweep_) {
        const Entry& e = colliders_[i];
        if (!e.live) break;
        if (axis == 0)
            spans_.push_back({e.minX, e.maxX, e.minY, e.maxY, i});
        else
            spans_.push_back({e.minY, e.maxY, e.minX, e.maxX, i});
    }
    found_.clear();
    std::size_t examined = 0;
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        const Span sa = spans_[i];
        for (std::size_t j = i + 1; j < spans_.size(); ++j) {
            const Span& sb = spans_[j];
            if (sb.lo > sa.hi) break;
            ++examined;
            if (sb.crossHi < sa.crossLo || sa.crossHi < sb.crossLo) continue;
            const Entry& a = colliders_[sa.index];
            const Entry& b = colliders_[sb.index];
            if (a.flat != b.flat) continue;    // boxes and polygons never meet
            if (a.owner == b.owner) continue;  // an object does not touch itself
            if (!overlap(a, b)) continue;
            const bool solid = a.flat && !a.trigger && !b.trigger;
            found_.push_back({pairOf(a.key, b.key), std::min(sa.index, sb.index), a.flat, solid});
        }
    }
    examined_ = examined;

    // 3. Compare with the previous frame. When the sweep found exactly what it found last time,
    // in the same order, nothing began or ended: the usual frame stops here.
    const bool same =
        !lastFoundStale_ && found_.size() == lastFound_.size() &&
        std::equal(found_.begin(), found_.end(), lastFound_.begin(), [](const Found& x, const Found& y) {
            return x.pair == y.pair && x.is2D == y.is2D && x.solid == y.solid;
        });
    if (!same) sortFound();
    found_.swap(lastFound_);
    lastFoundStale_ = false;
    if (same) return;

    // A lasting contact keeps the kind of call it began with, so its end mirrors its begin.
    merged_.clear();
    ended_.clear();
    begun_.clear();
    const auto event = [this](const Contact& k) {
        const Entry* a = find(static_cast<std::uint32_t>(k.pair >> 32));
        const Entry* b = find(static_cast<std::uint32_t>(k.pair));
        return Event{a ? a->object : ObjRef{}, b ? b->object : ObjRef{}, k.pair, k.is2D, k.solid};
    };
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < sorted_.size()) {
        if (j == sorted_.size() || (i < contacts_.size() && contacts_[i].pair < sorted_[j].pair)) {
            ended_.push_back(event(contacts_[i++]));
        } else if (i == contacts_.size() || sorted_[j].pair < contacts_[i].pair) {
            begun_.push_back(event(sorted_[j]));
            merged_.push_back(sorted_[j++]);
        } else {
            merged_.push_back(contacts_[i++]);
            ++j;
        }
    }
    contacts_.swap(merged_);

    // 4. Report: ends, then begins.
    for (const Event& e : ended_) deliver(e, false);
    for (const Event& e : begun_)
        if (hasContact(e.pair)) deliver(e, true);
}

void Physics::deliver(const Event& e, bool begin) {
    const auto alive = [&](const GameObject* x, const GameObject* y) {
        // Objects on their way out leave silently; the begin of a contact still reaches them.
        return x && y && (begin || (!x->destroying() && !y->destroying()));
    };
    for (int side = 0; side < 2; ++side) {
        GameObject* self = (side == 0 ? e.a : e.b).get();
        GameObject* other = (side == 0 ? e.b : e.a).get();
        if (!alive(self, other)) return;
        receivers_.clear();
        for (const auto& c : self->components())
            if (Behaviour* b = c->asBehaviour(); b && b->isActiveAndEnabled()) receivers_.push_back(b);
        // The list is ours to walk: a callback may add or remove behaviours meanwhile.
        const std::size_t n = receivers_.size();
        for (std::size_t k = 0; k < n; ++k) {
            Behaviour* b = receivers_[k];
            if (!b->isActiveAndEnabled()) continue;
            if (!alive(e.a.get(), e.b.get())) return;
            if (!e.is2D) {
                begin ? b->onTriggerEnter(*other) : b->onTriggerExit(*other);
            } else if (e.solid) {
                begin ? b->onCollisionEnter2D(*other) : b->onCollisionExit2D(*other);
            } else {
                begin ? b->onTriggerEnter2D(*other) : b->onTriggerExit2D(*other);
            }
        }
    }
}

// --- pointer ray -------------------------------------------------------------------------------

Collider* Physics::raycast(Vec2 worldPoint) const {
    Collider* best = nullptr;
    float bestZ = std::numeric_limits<float>::infinity();
    // Entries are in creation order, so on equal depth the earlier collider stays.
    for (const Entry& e : colliders_) {
        const Collider& c = *e.collider;
        if (!c.touches() || c.gameObject().destroying()) continue;
        const Vec3 scale = c.gameObject().lossyScale();
        if (scale.x == 0 || scale.y == 0) continue;
        float zNear = 0, zFar = 0;
        c.worldShape(probe_, zNear, zFar);
        if (zNear < bestZ && contains(probe_.data(), probe_.size(), worldPoint)) {
            best = e.collider;
            bestZ = zNear;
        }
    }
    return best;
}

}  // namespace eng
