/*
 * Turns parsed object references and field paths into live objects and values, and words the
 * reason when that fails. The lookups call each other: an object held by a field needs the field
 * read, and a field with an owner needs that owner resolved first, so a nested reference unwinds
 * from the inside out. Missing is reported for what the running game may still bring about, such
 * as an object not yet there, and Broken for a reference that does not fit the types or values it
 * meets. Nothing is remembered between calls, so each one sees the world as it is then.
 */
#include "playscript/resolve.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/behaviour.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace play {

namespace {

// An object being destroyed can still be reached through its parent or a field; here it counts as
// gone, just like null.
bool live(const eng::GameObject* o) { return o && !o->destroying(); }

// Empty for 1, so a message repeats `#k` only when it picks something other than the first match.
std::string ordinal(int k) {
    if (k == 1) return {};
    std::string s(1, '#');  // appended: GCC 12 misreads "literal" + string (-Wrestrict)
    s += std::to_string(k);
    return s;
}

ObjFound found(eng::GameObject* o) { return {Status::Found, o, {}}; }
ObjFound missing(std::string why) { return {Status::Missing, nullptr, std::move(why)}; }
ObjFound broken(std::string why) { return {Status::Broken, nullptr, std::move(why)}; }

// Depth-first along the path's names, trying every same-named child in order.
eng::GameObject* walk(eng::GameObject& at, const std::vector<std::string>& names, std::size_t depth) {
    // `depth` counts the names already matched, `at` being the last of them. For A/B/C the search
    // starts at A with depth 1 and succeeds at depth 3.
    if (depth == names.size()) return &at;
    for (const auto& c : at.children()) {
        eng::GameObject* child = c.get();
        if (!live(child) || child->name() != names[depth]) continue;
        // A dead end does not finish the search: if the first B has no C below it, the next
        // sibling named B is tried.
        if (eng::GameObject* hit = walk(*child, names, depth + 1)) return hit;
    }
    return nullptr;
}

// `k` is 1-based. Without a hit the callback has returned false for each object, so `seen` is the
// full count: asking for the third Coin when two exist gives `no object "Coin"#3 (only 2)`.
ObjFound byName(eng::World& world, const std::string& name, int k) {
    int seen = 0;
    eng::GameObject* hit = nullptr;
    world.forEachNamed(name, [&](eng::GameObject& o) {
        if (++seen == k) hit = &o;
        return hit != nullptr;
    });
    if (hit) return found(hit);
    std::string why = "no object ";
    why += quote(name) + ordinal(k);
    if (seen > 0) why += " (only " + std::to_string(seen) + ")";
    return missing(why);
}

// Steps through records and lists after the field itself.
bool follow(eng::Value& v, const FieldStep& step, bool first, bool last, std::string& why, Status& status) {
    // The first step's name was already used by readField to fetch the value, so only its indices
    // are left to apply.
    if (!first) {
        // Must come before the record check, which would refuse a list. With indices, or in the
        // middle of a path, "length" is an ordinary member name.
        if (last && step.indices.empty() && step.name == "length" && v.kind == eng::Value::Kind::List) {
            v = eng::Value::ofNumber(static_cast<double>(v.list.size()));
            return true;
        }
        if (v.kind != eng::Value::Kind::Record) {
            why = "." + step.name + ": " + formatValue(v) + " is not a record";
            status = Status::Broken;
            return false;
        }
        const eng::Value* m = v.member(step.name);
        if (!m) {
            why = "the record has no member " + step.name;
            status = Status::Broken;
            return false;
        }
        // `m` points into `v`, so the member is copied out before `v` is overwritten; assigning it
        // directly would destroy the source midway. List elements below need the same detour.
        eng::Value next = *m;
        v = std::move(next);
    }
    for (int idx : step.indices) {
        if (v.kind != eng::Value::Kind::List) {
            why = step.name + "[" + std::to_string(idx) + "]: " + formatValue(v) + " is not a list";
            status = Status::Broken;
            return false;
        }
        // Indices count from 0: with length 2, [1] is the last element and [2] is past the end.
        if (idx >= static_cast<int>(v.list.size())) {
            // lists grow while the game runs, so this may still come true
            why = step.name + "[" + std::to_string(idx) + "] is past the end (length " +
                  std::to_string(v.list.size()) + ")";
            status = Status::Missing;
            return false;
        }
        eng::Value next = v.list[static_cast<std::size_t>(idx)];
        v = std::move(next);
    }
    return true;
}

}  // namespace

std::string quote(std::string_view s) {
    std::string q(1, '"');  // appended: GCC 12 misreads "literal" + string (-Wrestrict)
    q += s;
    q += '"';
    return q;
}

// Prints the shortest digits that read back as the same number. A float 0.1 widened to double
// would print as 0.10000000149011612, so a value that survives the round trip through float is
// printed as a float and gives 0.1.
std::string formatNumber(double v) {
    char buf[64];
    // The range test stands before the cast because converting a double beyond float's range is
    // undefined; infinities and NaN take the double branch.
    const bool isFloat = std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max() &&
                         static_cast<double>(static_cast<float>(v)) == v;
    const auto r = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v))
                           : std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the end has to come from `r.ptr`.
    return std::string(buf, r.ptr);
}

// Recurses into lists and records, giving for example `(1, 2)` and `{x: 1, y: 2}`. Strings are
// quoted, which keeps the text "1" apart from the number 1.
std::string formatValue(const eng::Value& v) {
    switch (v.kind) {
        case eng::Value::Kind::None:
            return "nothing";
        case eng::Value::Kind::Number:
            return formatNumber(v.number);
        case eng::Value::Kind::Bool:
            return v.boolean ? "true" : "false";
        case eng::Value::Kind::String:
            return quote(v.string);
        case eng::Value::Kind::Object: {
            const eng::GameObject* o = v.object.get();
            return o ? "object " + quote(o->name()) : "no object";
        }
        case eng::Value::Kind::List: {
            std::string s = "(";
            for (std::size_t i = 0; i < v.list.size(); ++i) s += (i ? ", " : "") + formatValue(v.list[i]);
            return s + ")";
        }
        case eng::Value::Kind::Record: {
            std::string s = "{";
            for (std::size_t i = 0; i < v.record.size(); ++i)
                s += (i ? ", " : "") + v.record[i].first + ": " + formatValue(v.record[i].second);
            return s + "}";
        }
    }
    return "?";
}

std::vector<eng::Component*> liveComponents(const eng::World& world, std::string_view type) {
    std::vector<eng::Component*> out;
    for (eng::GameObject* o : world.allObjects()) {
        if (!live(o)) continue;
        for (const auto& c : o->components())
            if (!c->removed() && c->typeName() == type) out.push_back(c.get());
    }
    // the order the components were made in, not that of their objects: a behaviour added
    // later to an old object comes after those made before it
    std::sort(out.begin(), out.end(), [](const eng::Component* a, const eng::Component* b) {
        return a->creationOrder() < b->creationOrder();
    });
    return out;
}

// Compares the exact type name, so a component of a derived type is not found under its base's
// name.
eng::Component* componentOn(const eng::GameObject& object, std::string_view type) {
    for (const auto& c : object.components())
        if (!c->removed() && c->typeName() == type) return c.get();
    return nullptr;
}

// Lets a carrier reference tell a misspelled type, which is Broken, from a known one that has no
// live component yet, which is Missing.
bool knownType(std::string_view type) {
    static constexpr std::string_view engineTypes[] = {
        "Canvas",         "RectTransform",     "Text",        "Image",          "Button",
        "SpriteRenderer", "SpriteMask",        "Camera",      "ParticleSystem", "Animator",
        "BoxCollider",    "PolygonCollider2D", "AudioSource", "PressButton",
    };
    for (auto t : engineTypes)
        if (t == type) return true;
    return eng::TypeRegistry::global().find(type) != nullptr;
}

// Returns null on failure, and only then writes `status` and `why`. With an owner, only that
// object's components are searched; without one, the earliest created live component of the type
// is taken.
eng::Behaviour* behaviourFor(eng::World& world, const std::shared_ptr<const ObjExpr>& owner,
                             const std::string& type, Status& status, std::string& why) {
    if (owner) {
        ObjFound o = resolveObject(world, *owner);
        if (o.status != Status::Found) {
            status = o.status;
            why = o.why;
            return nullptr;
        }
        eng::Component* c = componentOn(*o.object, type);
        if (!c) {
            status = Status::Missing;
            why = quote(o.object->name()) + " has no " + type;
            return nullptr;
        }
        auto* b = dynamic_cast<eng::Behaviour*>(c);
        if (!b) {
            status = Status::Broken;
            why = type + " is not a behaviour";
        }
        return b;
    }
    // Returns on its first pass either way; the code after the loop is reached only when the list
    // is empty.
    for (eng::Component* c : liveComponents(world, type)) {
        if (auto* b = dynamic_cast<eng::Behaviour*>(c)) return b;
        status = Status::Broken;
        why = type + " is not a behaviour";
        return nullptr;
    }
    status = Status::Missing;
    why = "no live " + type;
    return nullptr;
}

// Type and field are checked before any object is looked up, so a misspelled name is Broken even
// while no such behaviour is live. `ref.path` must hold at least one step.
ValueFound readField(eng::World& world, const FieldRef& ref) {
    ValueFound out;
    const eng::TypeInfo* type = eng::TypeRegistry::global().find(ref.type);
    if (!type) {
        out.status = Status::Broken;
        out.why = "no behaviour type " + ref.type;
        return out;
    }
    const eng::FieldInfo* field = type->field(ref.path.front().name);
    if (!field || !field->get) {
        out.status = Status::Broken;
        out.why = ref.type + " has no field " + ref.path.front().name;
        return out;
    }
    const eng::Behaviour* self = nullptr;
    // A static field is read with a null `self`; its owner, if written, is not resolved.
    if (!field->isStatic) {
        Status st = Status::Missing;
        self = behaviourFor(world, ref.owner, ref.type, st, out.why);
        if (!self) {
            out.status = st;
            return out;
        }
    }
    eng::Value v = field->get(self);
    // `v` is narrowed step by step. `items[2].pos.x` takes element 2 of the field, then its member
    // pos, then x.
    for (std::size_t i = 0; i < ref.path.size(); ++i) {
        Status st = Status::Broken;
        if (!follow(v, ref.path[i], i == 0, i + 1 == ref.path.size(), out.why, st)) {
            out.status = st;
            out.why = ref.text + ": " + out.why;
            return out;
        }
    }
    out.status = Status::Found;
    out.value = std::move(v);
    return out;
}

ObjFound resolveObject(eng::World& world, const ObjExpr& ref) {
    switch (ref.kind) {
        case ObjExpr::Kind::Name:
            return byName(world, ref.names.front(), ref.index);

        case ObjExpr::Kind::Path: {
            bool anyRoot = false;
            eng::GameObject* hit = nullptr;
            world.forEachNamed(ref.names.front(), [&](eng::GameObject& o) {
                // Objects of this name turn up at any depth, but a path starts at a root, so those
                // with a parent are passed over.
                if (o.parent() != nullptr) return false;
                anyRoot = true;
                // Starts at 1 because the root itself matched the first name. If nothing lies
                // below this root, the next root of the same name gets its turn.
                hit = walk(o, ref.names, 1);
                return hit != nullptr;
            });
            if (hit) return found(hit);
            if (!anyRoot) return missing("no root object " + quote(ref.names.front()));
            return missing("no object at " + quote(ref.text));
        }

        case ObjExpr::Kind::Carrier: {
            if (!knownType(ref.type)) return broken("no behaviour type " + ref.type);
            auto all = liveComponents(world, ref.type);
            // Checked before indexing: `#3` with two live components is Missing, while `#2` reads
            // element 1.
            if (static_cast<int>(all.size()) < ref.index)
                return missing("no live " + ref.type + ordinal(ref.index) +
                               (all.empty() ? std::string() : " (only " + std::to_string(all.size()) + ")"));
            return found(&all[static_cast<std::size_t>(ref.index - 1)]->gameObject());
        }

        case ObjExpr::Kind::Field: {
            ValueFound v = readField(world, ref.field);
            if (v.status != Status::Found) return {v.status, nullptr, v.why};
            if (v.value.kind == eng::Value::Kind::List)
                return broken(ref.field.text + " is a list; pick an element with [i]");
            if (v.value.kind != eng::Value::Kind::Object)
                return broken(ref.field.text + " holds " + formatValue(v.value) + ", not an object");
            eng::GameObject* o = v.value.object.get();
            // An empty field is Missing rather than Broken, since the game may still assign an
            // object to it.
            if (!live(o)) return missing(ref.field.text + " holds no object");
            return found(o);
        }

        case ObjExpr::Kind::Named: {
            ValueFound v = readField(world, ref.field);
            if (v.status != Status::Found) return {v.status, nullptr, v.why};
            if (v.value.kind != eng::Value::Kind::String)
                return broken(ref.field.text + " holds " + formatValue(v.value) + ", not a name");
            // The whole string is taken as one plain name, so a `/` or `#2` inside it has no
            // special meaning, and the first match is used.
            ObjFound o = byName(world, v.value.string, 1);
            if (o.status != Status::Found)
                o.why = ref.field.text + " names " + quote(v.value.string) + ": " + o.why;
            return o;
        }
    }
    return broken("bad reference");
}

}  // namespace play
