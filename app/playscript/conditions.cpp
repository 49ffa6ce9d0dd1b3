/*
 * Judges one parsed condition against the live world and reports both the answer and what was
 * seen. evaluate deals itself with negation and with the kinds that need no single resolved
 * object, and resolves the object for the others before passing it to objectCondition. Saved
 * settings and field values go through their own comparison helpers, where the stored type decides
 * how the script's word is read. An Outcome with status Found carries a real yes or no; another
 * status means the question could not be answered, and callers must keep the two apart. No state
 * is kept here between calls.
 */
#include "playscript/conditions.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>
#include <variant>

#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/prefs.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace play {

namespace {

using K = Cond::Kind;

// An answer was reached, even if it is no; the text is filled for a yes as well.
Outcome result(bool holds, std::string found) { return {Status::Found, holds, std::move(found)}; }
// Pass a status other than Found here: evaluate negates Found outcomes, and a failed read must not
// turn into a pass.
Outcome unreadable(Status s, std::string why) { return {s, false, std::move(why)}; }

// The two small terms let a difference that equals the tolerance on paper survive rounding: for
// 0.01 the limit is 0.010000011. With a tolerance of 0 there is still 1e-9 of room.
bool near(double a, double b, double tol) { return std::fabs(a - b) <= tol + 1e-6 * tol + 1e-9; }

// A saved or field value is compared as a number whether or not the script quoted it.
std::optional<double> numberOf(const Word& w) { return toNumber(w.text); }

// The match is exact and case-sensitive, so `True` gives nothing, which compareScalar reports as
// Differ.
std::optional<bool> boolOf(const Word& w) {
    if (w.text == "true" || w.text == "1") return true;
    if (w.text == "false" || w.text == "0") return false;
    return std::nullopt;
}

// Broken marks a value that has no plain form to compare, which is not the same as a value that
// differs.
enum class Cmp { Equal, Differ, Broken };

// The kind of the value decides how the word is read, so the word 1 equals the number 1, the bool
// true and the string "1". A word that does not convert is Differ, not an error.
Cmp compareScalar(const eng::Value& v, const Word& w) {
    switch (v.kind) {
        case eng::Value::Kind::Number: {
            auto n = numberOf(w);
            return n && near(v.number, *n, kNumberTolerance) ? Cmp::Equal : Cmp::Differ;
        }
        case eng::Value::Kind::Bool: {
            auto b = boolOf(w);
            return b && *b == v.boolean ? Cmp::Equal : Cmp::Differ;
        }
        case eng::Value::Kind::String:
            return v.string == w.text ? Cmp::Equal : Cmp::Differ;
        default:
            return Cmp::Broken;
    }
}

// Several words against a list are compared element by element; one word is compared with a plain
// value. Anything else is a false answer or, for kinds with no plain form, Broken.
Outcome compareValue(const eng::Value& v, const std::vector<Word>& words, const std::string& what) {
    const std::string found = "found " + formatValue(v);
    if (v.kind == eng::Value::Kind::List && words.size() > 1) {
        // Checked before the loop so that v.list[i] stays in range. Three words against a list of
        // two is a plain no.
        if (words.size() != v.list.size()) return result(false, found);
        bool all = true;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const Cmp c = compareScalar(v.list[i], words[i]);
            if (c == Cmp::Broken)
                return unreadable(Status::Broken,
                                  what + " holds " + formatValue(v) + ", which is not a plain value");
            // There is no early exit on a mismatch, so a nested value later in the list is still
            // reported as Broken.
            all = all && c == Cmp::Equal;
        }
        return result(all, found);
    }
    // Several words against something that is not a list cannot match.
    if (words.size() != 1) return result(false, found);
    switch (v.kind) {
        case eng::Value::Kind::List:
            return result(false, found + " (a list: name an element with [i] or .length)");
        case eng::Value::Kind::Object:
        case eng::Value::Kind::Record:
        case eng::Value::Kind::None:
            return unreadable(Status::Broken,
                              what + " holds " + formatValue(v) + ", not a number, bool or string");
        default:
            break;
    }
    return result(compareScalar(v, words.front()) == Cmp::Equal, found);
}

// The type the value was saved with rules: an int or float needs a word that reads as a number,
// while a string is compared character by character, so a saved string "5" does not equal 5.0.
Outcome comparePref(eng::World& world, const std::string& key, const Word& expected) {
    const std::optional<eng::PrefValue> raw = world.prefs().raw(key);
    const auto n = numberOf(expected);
    // A missing key is an answer, not a failed read: an expected 0 or empty text holds, while 5 or
    // abc does not.
    if (!raw) {
        // a missing key reads its default: 0 for a number, "" for a string
        const bool holds = n ? near(0, *n, kNumberTolerance) : expected.text.empty();
        return result(holds, "found no saved " + quote(key) + " (reads " + (n ? "0" : "\"\"") + ")");
    }
    if (const int* i = std::get_if<int>(&*raw))
        return result(n && near(*i, *n, kNumberTolerance), "found int " + std::to_string(*i));
    // The expected number is narrowed to float as well, so both sides lose the same digits. The
    // range test must come first, because converting a double beyond the float range is undefined.
    if (const float* f = std::get_if<float>(&*raw)) {
        // a saved float holds about 7 digits: 123456.7 is saved as 123456.703125
        const bool holds = n && std::fabs(*n) <= std::numeric_limits<float>::max() &&
                           near(*f, static_cast<float>(*n), kNumberTolerance);
        return result(holds, "found float " + formatNumber(*f));
    }
    const std::string& s = std::get<std::string>(*raw);
    return result(s == expected.text, "found string " + quote(s));
}

std::string onOff(bool b) { return b ? "true" : "false"; }

std::string point(double x, double y) {
    std::string s(1, '(');  // appended piece by piece: GCC 12 misreads "literal" + string (-Wrestrict)
    s += formatNumber(x);
    s += ", ";
    s += formatNumber(y);
    s += ')';
    return s;
}

// An empty c.x or c.y, written `_` in the script, accepts any value on that axis. z is not
// compared.
Outcome compareXY(eng::Vec3 v, const Cond& c) {
    const bool holds = (!c.x || near(v.x, *c.x, c.tol)) && (!c.y || near(v.y, *c.y, c.tol));
    return result(holds, "found " + point(v.x, v.y));
}

// Which component `enabled` reads: the three generic words, or a type by name.
eng::Component* enabledTarget(const eng::GameObject& o, const std::string& what) {
    if (what == "collider") return o.getComponent<eng::Collider>();
    if (what == "animator") return o.getComponent<eng::Animator>();
    if (what == "button") return o.getComponent<eng::Button>();
    return componentOn(o, what);
}

// A component that is not there gives Missing rather than false, so a surrounding `not` cannot
// make it pass. Enabled and Has differ: for them absence is itself part of the answer.
Outcome objectCondition(eng::World& world, const Cond& c, eng::GameObject& o) {
    const std::string name = quote(o.name());
    switch (c.kind) {
        case K::Text:
        case K::Matches: {
            const auto* t = o.getComponent<eng::Text>();
            if (!t) return unreadable(Status::Missing, name + " has no Text");
            bool holds = false;
            if (c.kind == K::Text) {
                holds = t->text == c.str;
            } else {
                try {
                    // regex_match wants the whole text to fit, so the pattern `Score` does not
                    // match "Score 10". The pattern was compiled by parseCond and must be set.
                    holds = std::regex_match(t->text, *c.regex);
                } catch (const std::regex_error& e) {
                    return unreadable(Status::Broken,
                                      std::string("the regular expression gave up: ") + e.what());
                }
            }
            return result(holds, "found " + quote(t->text));
        }
        case K::Position:
            return compareXY(o.position(), c);
        case K::LocalPos:
            return compareXY(o.localPosition(), c);
        case K::Scale:
            return compareXY(o.localScale(), c);
        case K::Rotation: {
            // The wrap-around step below needs both angles within the same turn, hence the same
            // normalising on each side.
            const double got = eng::normalizeDegrees(o.localRotationZ());
            const double want = eng::normalizeDegrees(static_cast<float>(c.number));  // in range: parsed
            double d = std::fabs(got - want);
            // With 359.9 found and 0.2 wanted, d is 359.7 and becomes 0.3, which is inside the
            // parser's default tolerance of 0.5.
            d = std::min(d, 360.0 - d);  // 359.9 is next to 0
            return result(d <= c.tol + 1e-6, "found " + formatNumber(got));
        }
        case K::Sprite: {
            // When an object carries both components the SpriteRenderer decides; the Image is
            // asked when there is no SpriteRenderer.
            if (const auto* r = o.getComponent<eng::SpriteRenderer>())
                return result(r->sprite == c.str, "found " + quote(r->sprite));
            if (const auto* im = o.getComponent<eng::Image>())
                return result(im->sprite == c.str, "found " + quote(im->sprite));
            return unreadable(Status::Missing, name + " has no SpriteRenderer or Image");
        }
        case K::Shown: {
            const eng::Component* r = o.getComponent<eng::SpriteRenderer>();
            if (!r) r = o.getComponent<eng::Image>();
            if (!r) return unreadable(Status::Missing, name + " has no SpriteRenderer or Image");
            // An enabled component under an inactive parent is not shown. Colour, transparency and
            // camera play no part.
            const bool shown = r->enabled() && o.activeInHierarchy();
            return result(shown == c.flag, std::string("found ") + (shown ? "shown" : "not shown"));
        }
        case K::Sorting: {
            const auto* r = o.getComponent<eng::SpriteRenderer>();
            if (!r) return unreadable(Status::Missing, name + " has no SpriteRenderer");
            // The parser admits whole numbers within two billion either way, so this cast is exact
            // and in range.
            return result(r->sortingOrder == static_cast<int>(c.number),
                          "found " + std::to_string(r->sortingOrder));
        }
        case K::Fill: {
            const auto* im = o.getComponent<eng::Image>();
            if (!im) return unreadable(Status::Missing, name + " has no Image");
            return result(near(im->fillAmount(), c.number, c.tol), "found " + formatNumber(im->fillAmount()));
        }
        case K::Enabled: {
            const bool generic = c.str == "collider" || c.str == "animator" || c.str == "button";
            // Without this test a misspelt type would look like an absent component, and `enabled
            // OBJ Typo false` would hold.
            if (!generic && !knownType(c.str))
                return unreadable(Status::Broken, "no component type " + c.str);
            const eng::Component* comp = enabledTarget(o, c.str);
            // An absent component counts as not enabled; the found text still tells the two apart.
            const bool on = comp && comp->enabled();
            return result(on == c.flag, std::string("found ") + (!comp ? "no " + c.str
                                                                 : on  ? "enabled"
                                                                       : "disabled"));
        }
        case K::Has: {
            if (!knownType(c.str)) return unreadable(Status::Broken, "no behaviour type " + c.str);
            const bool has = componentOn(o, c.str) != nullptr;
            return result(has == c.flag, "found " + onOff(has));
        }
        case K::Playing: {
            const auto* a = o.getComponent<eng::AudioSource>();
            if (!a) return unreadable(Status::Missing, name + " has no AudioSource");
            return result(a->isPlaying() == c.flag, "found " + onOff(a->isPlaying()));
        }
        case K::Children: {
            int n = 0;
            // Children being destroyed are left out, but inactive ones count, unlike in the
            // `count` condition.
            for (const auto& ch : o.children())
                if (const eng::GameObject* g = ch.get(); g && !g->destroying()) ++n;
            return result(n == static_cast<int>(c.number), "found " + std::to_string(n));
        }
        default:
            break;
    }
    (void)world;
    return unreadable(Status::Broken, "not a condition on an object");
}

}  // namespace

// Expects a Cond that parseCond accepted: inner, regex and the first of values are used without a
// check.
Outcome evaluate(eng::World& world, const Cond& c) {
    switch (c.kind) {
        case K::Not: {
            Outcome in = evaluate(world, *c.inner);
            // Missing and Broken pass through unchanged, so `not text X a` does not hold merely
            // because X is absent.
            if (in.status == Status::Found) in.holds = !in.holds;
            return in;
        }
        case K::Scene: {
            const std::string& active = world.scenes().activeName();
            return result(active == c.str, "found scene " + quote(active));
        }
        case K::Exists:
        case K::Active: {
            ObjFound o = resolveObject(world, c.obj);
            if (o.status == Status::Broken) return unreadable(o.status, o.why);
            // For these two kinds an object that cannot be found is an answer: `exists X false`
            // and `active X false` both hold.
            if (!o.object) return result(!c.flag, "found nothing: " + o.why);
            const bool on = c.kind == K::Exists || o.object->activeInHierarchy();
            std::string found = c.kind == K::Exists ? "it exists" : on ? "it is active" : "it is inactive";
            return result(on == c.flag, "found " + found);
        }
        case K::Pref:
            return comparePref(world, c.str, c.values.front());
        case K::HasPref: {
            const bool has = world.prefs().hasKey(c.str);
            return result(has == c.flag, "found " + onOff(has));
        }
        case K::State:
        case K::Field: {
            ValueFound v = readField(world, c.field);
            if (v.status != Status::Found) return unreadable(v.status, v.why);
            // The number of words was fixed at parse time; if the list has another length by now,
            // compareValue answers no.
            return compareValue(v.value, c.values, c.field.text);
        }
        case K::Count: {
            int n = 0;
            // Counts active objects with the tag; inactive ones and those being destroyed are
            // skipped.
            for (const eng::GameObject* o : world.allObjects())
                if (o && !o->destroying() && o->activeInHierarchy() && o->tag() == c.str) ++n;
            return result(n == static_cast<int>(c.number), "found " + std::to_string(n));
        }
        case K::Log: {
            const bool has = world.log().contains(c.str);
            return result(has, has ? "found it in the log"
                                   : "found no such line in " + std::to_string(world.log().lines().size()) +
                                         " log line(s)");
        }
        default: {
            ObjFound o = resolveObject(world, c.obj);
            // Here, unlike for Exists and Active, a missing object leaves the question unanswered.
            if (o.status != Status::Found) return unreadable(o.status, o.why);
            return objectCondition(world, c, *o.object);
        }
    }
}

}  // namespace play
