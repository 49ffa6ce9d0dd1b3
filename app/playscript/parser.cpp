/*
 * Turns the text of a play script into a tree of commands without running any of them. parseScript
 * goes through the lines, splitWords cuts a line into words that remember which characters were
 * quoted, and parseCommand checks the words and fills a Command with the help of the reference,
 * target and condition parsers. A failure travels up as false with a reason in `why`, and
 * parseScript adds the line number and text. State that outlives a line sits in parseScript: the
 * command count and the stack of open repeat blocks. Numbers and nesting are bounded here because
 * later casts and recursion rely on it.
 */
#include "playscript/parser.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <deque>
#include <utility>

#include "engine/registry.hpp"
#include "engine/value.hpp"

namespace play {

namespace {

// --- words ------------------------------------------------------------------------------------

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The result still points into the caller's text; the echo branch of parseScript subtracts the two
// data pointers and depends on that.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Text and flags are cut together because literal[i] describes text[i]. The `quoted` mark is not
// carried over.
Word slice(const Word& w, std::size_t begin, std::size_t end) {
    Word out;
    out.text = w.text.substr(begin, end - begin);
    out.literal.assign(w.literal.begin() + static_cast<std::ptrdiff_t>(begin),
                       w.literal.begin() + static_cast<std::ptrdiff_t>(end));
    return out;
}

// Every character of the pattern has to be syntax, so a `::` inside quotes is part of a name and
// not a separator.
bool startsSpecial(const Word& w, std::size_t at, std::string_view pat) {
    if (at + pat.size() > w.text.size()) return false;
    for (std::size_t i = 0; i < pat.size(); ++i)
        if (w.text[at + i] != pat[i] || !w.special(at + i)) return false;
    return true;
}

// Position of `pat` as syntax (unquoted, outside parentheses); the first or the last one.
std::size_t findSpecial(const Word& w, std::string_view pat, bool last = false) {
    std::size_t found = std::string::npos;
    // In `named(A::T.f)::U.g` the first `::` lies at depth 1 and is passed over, and the second is
    // found. Quoted parentheses do not change the depth.
    int depth = 0;
    for (std::size_t i = 0; i < w.text.size(); ++i) {
        if (depth == 0 && startsSpecial(w, i, pat)) {
            found = i;
            if (!last) return found;
        }
        if (w.special(i)) {
            if (w.text[i] == '(')
                ++depth;
            else if (w.text[i] == ')' && depth > 0)
                --depth;
        }
    }
    return found;
}

// --- numbers ----------------------------------------------------------------------------------

std::optional<double> number(const Word& w) {
    // Quotes turn digits into text, which lets a script refer to an object whose name is a number.
    if (w.quoted) return std::nullopt;
    return toNumber(w.text);
}

// The whole text must be one number that fits: `12a` stops early and is refused, as are empty and
// overflowing input.
std::optional<long long> integer(std::string_view s) {
    long long v = 0;
    const char* b = s.data();
    const char* e = b + s.size();
    // from_chars does not accept a leading plus, so it is skipped by hand.
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return v;
}

std::optional<long long> integer(const Word& w) {
    if (w.quoted) return std::nullopt;
    return integer(std::string_view(w.text));
}

// --- references -------------------------------------------------------------------------------

bool parseObj(const Word& w, ObjExpr& out, std::string& why, int depth = 0);

// Splits at unquoted dots and collects the indices behind each name: `cells[2][0].hp` becomes the
// step cells with indices 2 and 0, then the step hp. On success the path has at least one step,
// which valueWords relies on.
bool parsePath(const Word& w, std::vector<FieldStep>& out, std::string& why) {
    std::size_t start = 0;
    while (true) {
        std::size_t dot = std::string::npos;
        for (std::size_t i = start; i < w.text.size(); ++i)
            if (w.text[i] == '.' && w.special(i)) {
                dot = i;
                break;
            }
        const std::size_t end = dot == std::string::npos ? w.text.size() : dot;
        FieldStep step;
        std::size_t i = start;
        while (i < end && !(w.text[i] == '[' && w.special(i))) step.name += w.text[i++];
        // Catches an empty path, a doubled dot as in `a..b`, a trailing dot, and an index with no
        // name before it.
        if (step.name.empty()) {
            why = "a field name is missing in \"" + w.text + "\"";
            return false;
        }
        while (i < end) {
            // only `[i]` groups may follow the name
            std::size_t close = w.text.find(']', i);
            // A bracket that closes beyond `end` belongs to a later step, and text after an index,
            // as in `a[1]b`, is not a group either.
            if (w.text[i] != '[' || close == std::string::npos || close >= end) {
                why = "bad index in \"" + w.text + "\"";
                return false;
            }
            auto idx = integer(std::string_view(w.text).substr(i + 1, close - i - 1));
            // The upper bound keeps the cast to int in range.
            if (!idx || *idx < 0 || *idx > 1'000'000'000) {
                why = "an index must be a whole number from 0 in \"" + w.text + "\"";
                return false;
            }
            step.indices.push_back(static_cast<int>(*idx));
            i = close + 1;
        }
        out.push_back(std::move(step));
        if (dot == std::string::npos) break;
        // After a trailing dot, start equals the text length and the next round reports the empty
        // name.
        start = dot + 1;
    }
    return true;
}

// `depth` counts the references around this one (`A::T.f::U.g`, `named(named(...))`): each is
// parsed, and later resolved, by a call inside the one around it.
bool nestsTooDeep(const Word& w, int depth, std::string& why) {
    // `A::T.f::U.g` counts as 2 at depth 0. Calls further in compare just their own depth, since
    // the outermost call has already counted the whole word.
    int nested = depth;
    if (depth == 0)  // counted once for the whole word, before the parse goes down into it
        for (std::size_t i = 0; i < w.text.size(); ++i)
            if (startsSpecial(w, i, "::") || startsSpecial(w, i, "named(")) ++nested;
    if (nested <= kMaxNesting) return false;
    why = "references nest at most " + std::to_string(kMaxNesting) + " deep";
    return true;
}

// Reads `OWNER::Type.path`, where the owner is optional. On failure `out` may be partly filled, so
// callers must drop it.
bool parseFieldRef(const Word& w, FieldRef& out, std::string& why, int depth = 0) {
    if (nestsTooDeep(w, depth, why)) return false;
    out.text = w.text;
    Word rest = w;
    // Cutting at the last `::` leaves everything before it as one complete reference:
    // `A::T.f::U.g` has the owner `A::T.f`, the type U and the path g.
    const std::size_t sep = findSpecial(w, "::", true);
    if (sep != std::string::npos) {
        auto owner = std::make_shared<ObjExpr>();
        if (!parseObj(slice(w, 0, sep), *owner, why, depth + 1)) return false;
        out.owner = std::move(owner);
        rest = slice(w, sep + 2, w.text.size());
    }
    const std::size_t dot = findSpecial(rest, ".");
    // A dot at position 0 means the type name is missing.
    if (dot == std::string::npos || dot == 0) {
        why = "\"" + w.text + "\" is not a Type.field reference";
        return false;
    }
    out.type = rest.text.substr(0, dot);
    return parsePath(slice(rest, dot + 1, rest.text.size()), out.path, why);
}

// `NAME#k` and `@Type#k`: splits off a trailing 1-based index.
bool splitIndex(const Word& w, std::string& name, int& index, std::string& why) {
    // The last unquoted `#` counts, so `a#b#2` is the name `a#b` with index 2. A quoted `#` stays
    // in the name, and without any `#` the index is 1.
    const std::size_t hash = findSpecial(w, "#", true);
    if (hash == std::string::npos) {
        name = w.text;
        index = 1;
        return true;
    }
    auto k = integer(std::string_view(w.text).substr(hash + 1));
    // Indices start at 1, so `#0` is refused; the upper bound keeps the cast to int in range.
    if (!k || *k < 1 || *k > 1'000'000'000) {
        why = "\"" + w.text + "\": #k needs a whole number from 1";
        return false;
    }
    name = w.text.substr(0, hash);
    index = static_cast<int>(*k);
    return true;
}

// The order of the tests decides what a word means. `::` comes before `@` because `@T::U.f` is a
// field whose owner is a carrier, and `.` comes before `/`, so a dotted name in a path has to be
// quoted, as in `"a.b"/c`.
bool parseObj(const Word& w, ObjExpr& out, std::string& why, int depth) {
    if (nestsTooDeep(w, depth, why)) return false;
    out.text = w.text;
    if (w.text.empty()) {
        why = "an object reference is empty";
        return false;
    }
    if (startsSpecial(w, 0, "named(")) {
        // The closing parenthesis must be the last character and unquoted, so `named(T.f)x` is
        // refused.
        if (!(w.text.back() == ')' && w.special(w.text.size() - 1))) {
            why = "\"" + w.text + "\": named( is not closed";
            return false;
        }
        out.kind = ObjExpr::Kind::Named;
        // Drops the 6 characters of `named(` and the closing parenthesis; the inside is a
        // reference of its own, one level deeper.
        return parseFieldRef(slice(w, 6, w.text.size() - 1), out.field, why, depth + 1);
    }
    if (findSpecial(w, "::", true) != std::string::npos) {
        out.kind = ObjExpr::Kind::Field;
        // The same word is read again as a field reference, so the depth stays as it is. The
        // recursion still ends, because parseFieldRef hands on just the part before the `::`.
        return parseFieldRef(w, out.field, why, depth);
    }
    if (startsSpecial(w, 0, "@")) {
        out.kind = ObjExpr::Kind::Carrier;
        // `@Coin#3` gives the type Coin and index 3.
        if (!splitIndex(slice(w, 1, w.text.size()), out.type, out.index, why)) return false;
        if (out.type.empty()) {
            why = "\"" + w.text + "\": a type name is missing after @";
            return false;
        }
        return true;
    }
    if (findSpecial(w, ".") != std::string::npos) {
        out.kind = ObjExpr::Kind::Field;
        return parseFieldRef(w, out.field, why, depth);
    }
    if (findSpecial(w, "/") != std::string::npos) {
        out.kind = ObjExpr::Kind::Path;
        std::size_t start = 0;
        // Runs one step past the end so that the last name is stored by the same code. A leading,
        // doubled or trailing slash leaves i equal to start and is refused.
        for (std::size_t i = 0; i <= w.text.size(); ++i) {
            if (i == w.text.size() || (w.text[i] == '/' && w.special(i))) {
                if (i == start) {
                    why = "\"" + w.text + "\": an empty name in the path";
                    return false;
                }
                out.names.push_back(w.text.substr(start, i - start));
                start = i + 1;
            }
        }
        return true;
    }
    out.kind = ObjExpr::Kind::Name;
    std::string name;
    if (!splitIndex(w, name, out.index, why)) return false;
    if (name.empty()) {
        why = "\"" + w.text + "\": the name is missing";
        return false;
    }
    out.names.push_back(std::move(name));
    return true;
}

// Reads an object with an optional offset, such as `Player+(1,-2)`; whatever stands before the
// `+(` goes to parseObj, which refuses it if empty.
bool parseObjTarget(const Word& w, Target& out, std::string& why) {
    out.text = w.text;
    const std::size_t plus = findSpecial(w, "+(", true);
    if (plus != std::string::npos) {
        if (!(w.text.back() == ')' && w.special(w.text.size() - 1))) {
            why = "\"" + w.text + "\": an offset is written +(DX,DY)";
            return false;
        }
        // The 3 stands for `+(` and `)`: in `P+(1,2)` the size is 7 and plus is 1, which leaves
        // the 3 characters `1,2`.
        const std::string inner = w.text.substr(plus + 2, w.text.size() - plus - 3);
        const std::size_t comma = inner.find(',');
        // Without a comma both words stay empty, and number refuses empty text, so one message
        // below covers either mistake.
        Word dx, dy;
        if (comma != std::string::npos) {
            dx.text = std::string(trim(std::string_view(inner).substr(0, comma)));
            dy.text = std::string(trim(std::string_view(inner).substr(comma + 1)));
        }
        auto x = number(dx), y = number(dy);
        if (!x || !y) {
            why = "\"" + w.text + "\": an offset is written +(DX,DY) with two numbers";
            return false;
        }
        // Bounded before the values are narrowed to float.
        if (std::fabs(*x) > kMaxCoordinate || std::fabs(*y) > kMaxCoordinate) {
            why = "\"" + w.text + "\": an offset is at most " + std::to_string(int(kMaxCoordinate)) +
                  " world units";
            return false;
        }
        out.offset = {static_cast<float>(*x), static_cast<float>(*y)};
        return parseObj(slice(w, 0, plus), out.obj, why);
    }
    return parseObj(w, out.obj, why);
}

// A TARGET at words[i]: `X Y` (two numbers) or one OBJ word. Advances i.
bool parseTarget(const std::vector<Word>& words, std::size_t& i, Target& out, std::string& why) {
    if (i >= words.size()) {
        why = "a target (an object or X Y) is missing";
        return false;
    }
    // Two numbers are tried before an object: `move 5 2` goes to a point, while `move "5" 2` goes
    // to the object named 5 and takes 2 seconds.
    if (i + 1 < words.size()) {
        auto x = number(words[i]), y = number(words[i + 1]);
        if (x && y) {
            if (std::fabs(*x) > kMaxCoordinate || std::fabs(*y) > kMaxCoordinate) {
                why = "a point is at most " + std::to_string(int(kMaxCoordinate)) + " world units from 0";
                return false;
            }
            out.isPoint = true;
            out.point = {static_cast<float>(*x), static_cast<float>(*y)};
            out.text = words[i].text + " " + words[i + 1].text;
            // Moving i past the words used tells the caller where a second target or a duration
            // starts.
            i += 2;
            return true;
        }
    }
    if (!parseObjTarget(words[i], out, why)) return false;
    ++i;
    return true;
}

// Stricter than the comparison of values: 1, 0 and quoted words are refused where a condition or
// command needs a flag.
bool parseBool(const Word& w, bool& out, std::string& why) {
    if (!w.quoted && w.text == "true") {
        out = true;
        return true;
    }
    if (!w.quoted && w.text == "false") {
        out = false;
        return true;
    }
    why = "expected true or false, not \"" + w.text + "\"";
    return false;
}

// Cuts off any fraction, so it suits whole limits; 2.5 would print as 2.
std::string formatLimit(double v) { return std::to_string(static_cast<long long>(v)); }

bool parseSeconds(const Word& w, double& out, std::string& why) {
    auto v = number(w);
    // At most 1e7 seconds makes 6e8 frames, which still fits the int that framesFor returns.
    if (!v || *v < 0 || *v > 1e7) {
        why = "expected seconds (a number from 0), not \"" + w.text + "\"";
        return false;
    }
    out = *v;
    return true;
}

// The default maximum keeps the result small enough for the callers that cast it to int.
bool parseCount(const Word& w, long long& out, std::string& why, long long max = 1'000'000'000) {
    auto v = integer(w);
    if (!v || *v < 0 || *v > max) {
        why = "expected a whole number from 0, not \"" + w.text + "\"";
        return false;
    }
    out = *v;
    return true;
}

// Words a value of this field takes: one per element for a field holding a vector
// (`is_old_position` is X Y Z), static or not, and one otherwise. Statics are read as they are
// before anything runs; other fields by what a value of their type looks like.
std::size_t valueWords(const FieldRef& ref) {
    const eng::TypeInfo* type = eng::TypeRegistry::global().find(ref.type);
    const eng::FieldInfo* field = type ? type->field(ref.path.front().name) : nullptr;
    // An unknown type or field is no parse error here; it is taken to need one word.
    if (!field) return 1;
    eng::Value v;
    if (field->isStatic && field->get)
        v = field->get(nullptr);
    else if (!field->isStatic && field->shape)
        v = field->shape();
    else
        return 1;
    // The first step names the field already held in v, so just its indices are applied; later
    // steps go into a member first.
    for (std::size_t s = 0; s < ref.path.size(); ++s) {
        const FieldStep& step = ref.path[s];
        if (s > 0) {
            if (v.kind != eng::Value::Kind::Record) return 1;
            const eng::Value* m = v.member(step.name);
            if (!m) return 1;
            // m points into v, so the member is copied out before v is overwritten. The element
            // taken in the index loop below needs the same detour.
            eng::Value next = *m;
            v = std::move(next);
        }
        for (int idx : step.indices) {
            // An index beyond the sample value falls back to one word instead of failing.
            if (v.kind != eng::Value::Kind::List || idx >= static_cast<int>(v.list.size())) return 1;
            eng::Value next = v.list[static_cast<std::size_t>(idx)];
            v = std::move(next);
        }
    }
    // An empty list, or one that holds anything but numbers and bools, is treated as one word.
    if (v.kind != eng::Value::Kind::List || v.list.empty()) return 1;
    for (const auto& e : v.list)
        if (e.kind != eng::Value::Kind::Number && e.kind != eng::Value::Kind::Bool) return 1;
    // A field holding three numbers gives 3, so `field T.pos 1 2 3` has the right number of
    // operands.
    return v.list.size();
}

// The standard library's default matcher backtracks: `(.*)*x` takes exponential time. Its
// polynomial matcher (an automaton walked breadth first) cannot, and refuses back-references.
#if defined(__GLIBCXX__)
constexpr auto kPatternSyntax = std::regex::ECMAScript | std::regex_constants::__polynomial;
#else
constexpr auto kPatternSyntax = std::regex::ECMAScript;
#endif

// The standard library compiles and matches a regular expression recursively: a pattern is kept
// short and shallow so that neither can run out of stack.
bool patternFits(const std::string& pattern, std::string& why) {
    if (pattern.size() > kMaxPatternLength) {
        why = "a regular expression is at most " + std::to_string(kMaxPatternLength) + " characters";
        return false;
    }
    // The count falls again at each closing parenthesis, so `((a)(b))` reaches 2 and not 3.
    int depth = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '\\') {
            ++i;  // an escaped character is no group
        } else if (pattern[i] == '(' && ++depth > kMaxPatternGroups) {
            why = "a regular expression nests at most " + std::to_string(kMaxPatternGroups) + " groups";
            return false;
        } else if (pattern[i] == ')' && depth > 0) {
            --depth;
        }
    }
    return true;
}

// Operands after the condition word, not counting a timeout: {3, 1} for position means OBJ X Y and
// an optional tolerance.
struct CondShape {
    std::size_t required;
    std::size_t optional;
};

// Parses the condition in words[begin, end). In an `until`, a word left over after the
// condition's own words is the timeout S; with two left over they are TOL and S.
bool parseCond(const std::vector<Word>& words, std::size_t begin, std::size_t end, bool inUntil, Cond& c,
               std::optional<double>& timeout, std::string& why, int depth = 0) {
    // Also reached when nothing follows a `not`.
    if (begin >= end) {
        why = "a condition is missing";
        return false;
    }
    const Word& head = words[begin];
    const std::string& k = head.text;
    if (!head.quoted && k == "not") {
        // Bounds the recursion here and also in evaluate, which walks the same chain of inner
        // conditions.
        if (depth >= kMaxNesting) {
            why = "more than " + std::to_string(kMaxNesting) + " nots in a row";
            return false;
        }
        auto inner = std::make_shared<Cond>();
        // The remaining words and `timeout` are handed on as they are, so in `until not exists X
        // true 5` the innermost call picks up the 5.
        if (!parseCond(words, begin + 1, end, inUntil, *inner, timeout, why, depth + 1)) return false;
        c.kind = Cond::Kind::Not;
        c.inner = std::move(inner);
        return true;
    }

    using K = Cond::Kind;
    struct Entry {
        const char* word;
        K kind;
        CondShape shape;
    };
    // Maps a condition word to its kind and operand counts. The counts given for state and field
    // are provisional and replaced further down.
    static const Entry table[] = {
        {"scene", K::Scene, {1, 0}},       {"exists", K::Exists, {2, 0}},     {"active", K::Active, {2, 0}},
        {"pref", K::Pref, {2, 0}},         {"haspref", K::HasPref, {2, 0}},   {"state", K::State, {2, 0}},
        {"field", K::Field, {2, 0}},       {"text", K::Text, {2, 0}},         {"matches", K::Matches, {2, 0}},
        {"position", K::Position, {3, 1}}, {"localpos", K::LocalPos, {3, 1}}, {"scale", K::Scale, {3, 1}},
        {"rotation", K::Rotation, {2, 1}}, {"sprite", K::Sprite, {2, 0}},     {"shown", K::Shown, {2, 0}},
        {"sorting", K::Sorting, {2, 0}},   {"fill", K::Fill, {2, 1}},         {"enabled", K::Enabled, {3, 0}},
        {"has", K::Has, {3, 0}},           {"playing", K::Playing, {2, 0}},   {"count", K::Count, {2, 0}},
        {"children", K::Children, {2, 0}}, {"log", K::Log, {1, 0}},
    };
    const Entry* entry = nullptr;
    // A quoted word is not looked up, so `"scene"` is an unknown condition.
    if (!head.quoted)
        for (const auto& e : table)
            if (k == e.word) entry = &e;
    if (!entry) {
        why = "unknown condition \"" + k + "\"";
        return false;
    }
    c.kind = entry->kind;
    const std::size_t a0 = begin + 1;  // first operand
    std::size_t count = end - a0;
    CondShape shape = entry->shape;

    // state and field: the reference decides how many words its value takes
    if (c.kind == K::State || c.kind == K::Field) {
        // The reference in words[a0] is read next, so it has to exist.
        if (count < 1) {
            why = std::string(entry->word) + " needs a field and a value";
            return false;
        }
        if (c.kind == K::State) {
            Word ref;
            // `state score 5` is shorthand for `field GameManager.score 5`.
            ref.text = "GameManager." + words[a0].text;
            // One flag for each of the 12 characters of the prefix, marked unquoted so that its
            // dot counts as syntax and the flags stay aligned with the text.
            ref.literal.assign(12, false);
            ref.literal.insert(ref.literal.end(), words[a0].literal.begin(), words[a0].literal.end());
            if (!parseFieldRef(ref, c.field, why)) return false;
            // Puts back what the script wrote, so messages about the value do not show the added
            // prefix.
            c.field.text = words[a0].text;
        } else if (!parseFieldRef(words[a0], c.field, why)) {
            return false;
        }
        // One word for the reference plus those of its value: a field of three numbers needs 4.
        shape.required = 1 + valueWords(c.field);
    }

    // In `until position P 1 2 5` the 5 is the timeout, not a tolerance. In `until position P 1 2
    // 0.1 5` the 5 is taken off first and 0.1 remains as the tolerance. A tolerance in an `until`
    // therefore needs a timeout after it.
    if (inUntil && count > shape.required) {
        double s = 0;
        if (!parseSeconds(words[end - 1], s, why)) {
            why = "timeout: " + why;
            return false;
        }
        timeout = s;
        --count;
    }
    // Tested after the timeout is removed, and ahead of any operand being read, because arg does
    // not check its index.
    if (count < shape.required || count > shape.required + shape.optional) {
        why = std::string(entry->word) + " takes " + std::to_string(shape.required) +
              (shape.optional ? " or " + std::to_string(shape.required + shape.optional) : std::string()) +
              " operand(s), found " + std::to_string(count);
        return false;
    }
    const bool hasTol = count > shape.required;
    auto arg = [&](std::size_t i) -> const Word& { return words[a0 + i]; };
    auto obj = [&](std::size_t i) { return parseObj(arg(i), c.obj, why); };
    auto num = [&](std::size_t i, double& out) {
        auto v = number(arg(i));
        if (!v) {
            why = "expected a number, not \"" + arg(i).text + "\"";
            return false;
        }
        out = *v;
        return true;
    };
    // An unquoted `_` leaves the optional empty, which compareXY takes as any value on that axis.
    auto coord = [&](std::size_t i, std::optional<double>& out) {
        if (!arg(i).quoted && arg(i).text == "_") {
            out.reset();
            return true;
        }
        double v = 0;
        if (!num(i, v)) return false;
        out = v;
        return true;
    };
    // With no tolerance written, the operand at i does not exist and must not be read, hence the
    // early return.
    auto tol = [&](std::size_t i, double fallback) {
        c.tol = fallback;
        if (!hasTol) return true;
        if (!num(i, c.tol) || c.tol < 0) {
            why = "expected a tolerance from 0, not \"" + arg(i).text + "\"";
            return false;
        }
        return true;
    };
    // The range fits an int, and a double holds every whole number in it exactly, so evaluation
    // can cast back without loss.
    auto whole = [&](std::size_t i) {
        auto v = integer(arg(i));
        if (!v || *v < -2'000'000'000 || *v > 2'000'000'000) {
            why = "expected a whole number, not \"" + arg(i).text + "\"";
            return false;
        }
        c.number = static_cast<double>(*v);
        return true;
    };
    // Used by count and children; a sorting order may be below 0.
    auto nonNegative = [&] {
        if (c.number >= 0) return true;
        why = "a count is from 0";
        return false;
    };

    switch (c.kind) {
        case K::Scene:
        case K::Log:
            c.str = arg(0).text;
            return true;
        case K::Exists:
        case K::Active:
        case K::Shown:
        case K::Playing:
            // The && stops at the first bad operand, so `why` describes that one. The cases below
            // chain their checks the same way.
            return obj(0) && parseBool(arg(1), c.flag, why);
        case K::Pref:
            c.str = arg(0).text;
            // Kept as a word, because the type the value was saved with is not known until
            // evaluation.
            c.values = {arg(1)};
            return true;
        case K::HasPref:
            c.str = arg(0).text;
            return parseBool(arg(1), c.flag, why);
        case K::State:
        case K::Field:
            // Skips the reference and ends before a timeout, so exactly the value words are
            // copied.
            c.values.assign(words.begin() + static_cast<std::ptrdiff_t>(a0 + 1),
                            words.begin() + static_cast<std::ptrdiff_t>(a0 + shape.required));
            return true;
        case K::Text:
            c.str = arg(1).text;
            return obj(0);
        case K::Matches:
            c.str = arg(1).text;
            // Has to run before the pattern is compiled, since compiling is already recursive.
            if (!patternFits(c.str, why)) return false;
            try {
                // Compiled once and shared, so evaluation only matches, and a bad pattern is
                // reported with its script line.
                c.regex = std::make_shared<const std::regex>(c.str, kPatternSyntax);
            } catch (const std::regex_error& e) {
                why = "bad regular expression \"" + c.str + "\": " + e.what();
                return false;
            }
            return obj(0);
        case K::Position:
        case K::LocalPos:
        case K::Scale:
            return obj(0) && coord(1, c.x) && coord(2, c.y) && tol(3, 0.01);
        case K::Rotation:
            if (!obj(0) || !num(1, c.number) || !tol(2, 0.5)) return false;
            // The limit keeps the later narrowing to float in range.
            if (std::fabs(c.number) > kMaxDegrees) {
                why = "a rotation is at most " + std::to_string(int(kMaxDegrees)) + " degrees";
                return false;
            }
            return true;
        case K::Fill:
            return obj(0) && num(1, c.number) && tol(2, 1e-4);
        case K::Sprite:
            c.str = arg(1).text;
            return obj(0);
        case K::Sorting:
            return obj(0) && whole(1);
        case K::Enabled:
        case K::Has:
            c.str = arg(1).text;
            return obj(0) && parseBool(arg(2), c.flag, why);
        case K::Count:
            c.str = arg(0).text;
            return whole(1) && nonNegative();
        case K::Children:
            return obj(0) && whole(1) && nonNegative();
        case K::Not:
            // A `not` has already returned above, so this case is listed without work of its own.
            break;
    }
    why = "unknown condition";
    return false;
}

// A screenshot is written inside the screenshots folder: its name is relative and never steps up.
bool screenshotNameFits(const std::string& name, std::string& why) {
    // A name ending in a slash would be a folder.
    if (name.empty() || name.back() == '/') {
        why = "a screenshot needs a file name";
        return false;
    }
    if (name.front() == '/') {
        why = "a screenshot name is relative to the screenshots folder, not \"" + name + "\"";
        return false;
    }
    // Whole parts between slashes are compared, so `a/../b` is refused while `a..b` is an ordinary
    // name.
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        if (name.compare(start, slash - start, "..") == 0) {
            why = "a screenshot name stays inside the screenshots folder (no ..)";
            return false;
        }
        start = slash + 1;
    }
    // A std::string can hold a NUL, but file functions that take C strings stop there and would
    // see a shorter name than the one checked.
    if (name.find('\0') != std::string::npos) {
        why = "a screenshot name has no NUL character";
        return false;
    }
    return true;
}

// Parses one command line (not `end`; `repeat` only reads its count).
bool parseCommand(const std::vector<Word>& w, Command& cmd, std::string& why) {
    using K = Command::Kind;
    // There must be at least one word; parseScript skips blank lines before it calls this.
    const std::string& k = w[0].text;
    const std::size_t n = w.size();
    auto expectCount = [&](std::size_t lo, std::size_t hi) {
        if (n - 1 < lo || n - 1 > hi) {
            why = k + " takes " +
                  (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                  " operand(s), found " + std::to_string(n - 1);
            return false;
        }
        return true;
    };
    // The operand is optional: with no word at i the fallback is used.
    auto duration = [&](std::size_t i, double fallback) {
        double s = fallback;
        if (i < n && !parseSeconds(w[i], s, why)) return false;
        cmd.frames = std::max(1, framesFor(s));  // a move takes at least the frame it is seen in
        return true;
    };
    // As with conditions, a quoted word is not a command.
    if (w[0].quoted) {
        why = "unknown command \"" + k + "\"";
        return false;
    }

    if (k == "scene") {
        cmd.kind = K::Scene;
        if (!expectCount(1, 1)) return false;
        cmd.str = w[1].text;
        return true;
    }
    if (k == "wait") {
        cmd.kind = K::Wait;
        double s = 0;
        if (!expectCount(1, 1) || !parseSeconds(w[1], s, why)) return false;
        // No minimum applies here, so `wait 0` gives 0 frames.
        cmd.frames = framesFor(s);
        return true;
    }
    if (k == "frames") {
        cmd.kind = K::Frames;
        long long f = 0;
        if (!expectCount(1, 1) || !parseCount(w[1], f, why, 1'000'000'000)) return false;
        cmd.frames = static_cast<int>(f);
        return true;
    }
    if (k == "until" || k == "expect") {
        cmd.kind = k == "until" ? K::Until : K::Expect;
        std::optional<double> timeout;
        // Just `until` may carry a timeout; in an `expect` an extra word is a tolerance or an
        // error.
        if (!parseCond(w, 1, n, cmd.kind == K::Until, cmd.cond, timeout, why)) return false;
        // With no timeout written, 30 seconds gives 1800 frames.
        cmd.frames = framesFor(timeout.value_or(30.0));
        return true;
    }
    if (k == "press" || k == "tap") {
        cmd.kind = k == "press" ? K::Press : K::Tap;
        std::size_t i = 1;
        if (!parseTarget(w, i, cmd.to, why)) return false;
        // parseTarget has moved i by one or two words, so anything left over is too much.
        if (i != n) {
            why = k + " takes one target, then nothing";
            return false;
        }
        return true;
    }
    if (k == "move") {
        cmd.kind = K::Move;
        std::size_t i = 1;
        if (!parseTarget(w, i, cmd.to, why)) return false;
        // One word may remain, and duration reads it.
        if (i + 1 < n) {
            why = "move takes a target and an optional duration";
            return false;
        }
        // A quarter of a second is 15 frames.
        return duration(i, 0.25);
    }
    if (k == "drag") {
        cmd.kind = K::Drag;
        std::size_t i = 1;
        // The second target starts where the first stopped: `drag 1 2 3 4 0.5` reads two points
        // and half a second.
        if (!parseTarget(w, i, cmd.from, why) || !parseTarget(w, i, cmd.to, why)) return false;
        if (i + 1 < n) {
            why = "drag takes two targets and an optional duration";
            return false;
        }
        return duration(i, 0.25);
    }
    if (k == "release") {
        cmd.kind = K::Release;
        return expectCount(0, 0);
    }
    if (k == "click") {
        cmd.kind = K::Click;
        if (!expectCount(1, 1)) return false;
        // The optional must hold a value before parseObj can fill it.
        cmd.obj.emplace();
        return parseObj(w[1], *cmd.obj, why);
    }
    if (k == "tilt") {
        cmd.kind = K::Tilt;
        if (!expectCount(1, 1)) return false;
        auto v = number(w[1]);
        // The limit applies in both directions.
        if (!v || std::fabs(*v) > kMaxTilt) {
            why = "tilt takes a number of g from -" + formatLimit(kMaxTilt) + " to " + formatLimit(kMaxTilt) +
                  ", not \"" + w[1].text + "\"";
            return false;
        }
        cmd.number = *v;
        return true;
    }
    if (k == "key") {
        cmd.kind = K::KeyBack;
        if (!expectCount(1, 1)) return false;
        if (w[1].text != "back") {
            why = "the only key is back";
            return false;
        }
        return true;
    }
    if (k == "call") {
        cmd.kind = K::Call;
        if (!expectCount(1, 3)) return false;
        // `call Type.Op [ARG]` or `call OBJ Type.Op [ARG]`: an OBJ is followed by a Type.Op word
        std::size_t opAt = 1;
        // The third word decides the form. In `call Coin Coin.Take` it has an unquoted dot, so the
        // first operand is an object. In `call Game.Add 2.5` it is a number and in `call Game.Say
        // "a.b"` it is quoted, so both are arguments.
        if (n >= 3 && !number(w[2]) && !w[2].quoted && findSpecial(w[2], ".") != std::string::npos) {
            cmd.obj.emplace();
            if (!parseObj(w[1], *cmd.obj, why)) return false;
            opAt = 2;
        }
        // After the operation there is room for one more word.
        if (n > opAt + 2) {
            why = "call takes one argument at most";
            return false;
        }
        const Word& op = w[opAt];
        const std::size_t dot = findSpecial(op, ".");
        // Exactly one unquoted dot with text on both sides is accepted: `A.`, `.b` and `A.b.c` are
        // refused.
        if (dot == std::string::npos || dot == 0 || dot + 1 == op.text.size() ||
            findSpecial(slice(op, dot + 1, op.text.size()), ".") != std::string::npos) {
            why = "\"" + op.text + "\" is not Type.Operation";
            return false;
        }
        cmd.str = op.text.substr(0, dot);
        cmd.op = op.text.substr(dot + 1);
        if (n > opAt + 1) {
            // Tells a call without an argument from one whose argument is the empty text `""`.
            cmd.hasArg = true;
            cmd.arg = w[opAt + 1];
        }
        return true;
    }
    if (k == "set") {
        cmd.kind = K::SetPref;
        if (n != 5 || w[1].text != "pref") {
            why = "write: set pref KEY int|float|string VALUE";
            return false;
        }
        cmd.str = w[2].text;
        // The value is kept as the script wrote it; the tests below check that it fits the named
        // type without storing the converted number.
        cmd.arg = w[4];
        const std::string& t = w[3].text;
        if (t == "int") {
            cmd.prefType = Command::PrefType::Int;
            // Passing the text instead of the Word lets a quoted "5" through, since the type is
            // already spelled out.
            auto v = integer(std::string_view(w[4].text));
            if (!v || *v < INT32_MIN || *v > INT32_MAX) {
                why = "\"" + w[4].text + "\" is not an int";
                return false;
            }
        } else if (t == "float") {
            cmd.prefType = Command::PrefType::Float;
            auto v = toNumber(w[4].text);
            // 3.0e38 lies below the largest float, about 3.4e38, so narrowing cannot overflow.
            if (!v || std::fabs(*v) > 3.0e38) {
                why = "\"" + w[4].text + "\" is not a float";
                return false;
            }
        } else if (t == "string") {
            cmd.prefType = Command::PrefType::String;
        } else {
            why = "a saved setting is int, float or string, not \"" + t + "\"";
            return false;
        }
        return true;
    }
    if (k == "seed") {
        cmd.kind = K::Seed;
        if (!expectCount(1, 1)) return false;
        const auto s = w[1].quoted ? std::nullopt : toSeed(w[1].text);
        if (!s) {
            why = "a seed is a whole number from 0 to 18446744073709551615, not \"" + w[1].text + "\"";
            return false;
        }
        cmd.seed = *s;
        return true;
    }
    if (k == "screenshot") {
        cmd.kind = K::Screenshot;
        if (!expectCount(1, 1)) return false;
        cmd.str = w[1].text;
        return screenshotNameFits(cmd.str, why);
    }
    if (k == "repeat") {
        cmd.kind = K::Repeat;
        long long r = 0;
        if (!expectCount(1, 1) || !parseCount(w[1], r, why, 1'000'000'000)) return false;
        // The count is stored in `frames`; parseScript collects the body up to the matching `end`.
        // Zero is accepted.
        cmd.frames = static_cast<int>(r);
        return true;
    }
    why = "unknown command \"" + k + "\"";
    return false;
}

}  // namespace

// One word can mix quoted and bare parts: `"My Box"#2` becomes the text My Box#2, with the first
// six characters literal and the `#2` still syntax. On failure `out` may hold the words before the
// bad one.
bool splitWords(std::string_view line, std::vector<Word>& out, std::string& why) {
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size()) break;
        Word w;
        // closedAtEnd stays true just when nothing follows the closing quote.
        bool inQuote = false, openedWithQuote = line[i] == '"', closedAtEnd = false;
        int depth = 0;
        for (; i < line.size(); ++i) {
            const char ch = line[i];
            // A blank inside quotes or parentheses does not end the word.
            if (!inQuote && isBlank(ch) && depth == 0) break;
            closedAtEnd = false;
            if (inQuote) {
                // `\"` is the one escape. Any other backslash stays in the text, so a pattern such
                // as `\d+` needs no doubling.
                if (ch == '\\' && i + 1 < line.size() && line[i + 1] == '"') {
                    w.text += '"';
                    w.literal.push_back(true);
                    ++i;
                } else if (ch == '"') {
                    inQuote = false;
                    closedAtEnd = true;
                } else {
                    w.text += ch;
                    w.literal.push_back(true);
                }
                continue;
            }
            // The quote itself adds no character, so `""` makes an empty word, which is still
            // stored.
            if (ch == '"') {
                inQuote = true;
                continue;
            }
            if (isBlank(ch)) continue;  // spaces inside ( ) are only layout: +(1, 2)
            if (ch == '(') ++depth;
            if (ch == ')' && depth > 0) --depth;
            w.text += ch;
            w.literal.push_back(false);
        }
        if (inQuote) {
            why = "a quote is not closed";
            return false;
        }
        if (depth > 0) {
            why = "a parenthesis is not closed";
            return false;
        }
        // `"a"b"c"` starts and ends with quotes but is not quoted, because the b is bare. For `""`
        // the flag list is empty, all_of is true and the word counts as quoted.
        w.quoted = openedWithQuote && closedAtEnd &&
                   std::all_of(w.literal.begin(), w.literal.end(), [](bool b) { return b; });
        out.push_back(std::move(w));
    }
    return true;
}

// Quotes play no part here; callers that care test the Word first. The whole text must be used up.
std::optional<double> toNumber(std::string_view text) {
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    double v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    // from_chars also reads inf and nan, so the finite test keeps them out of range checks, where
    // a nan would pass every comparison with a limit.
    if (b == e || ec != std::errc() || p != e || !std::isfinite(v)) return std::nullopt;
    return v;
}

// For an unsigned type from_chars takes no sign, so `-1` and `+1` are refused, and a value beyond
// 64 bits comes back as an error.
std::optional<std::uint64_t> toSeed(std::string_view text) {
    std::uint64_t v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, v);
    if (b == e || ec != std::errc() || p != e) return std::nullopt;
    return v;
}

// At 60 frames a second, part of a frame counts as a whole one: 0.01 seconds is 0.6 and gives 1.
// The seconds must be small enough for the result to fit an int, which parseSeconds sees to.
int framesFor(double seconds) {
    const double f = seconds * 60.0;
    const double r = std::round(f);
    // Undoes rounding noise before the ceiling: a product of 66.00000000000001 gives 66 and not
    // 67.
    if (std::fabs(f - r) < 1e-6) return static_cast<int>(r);
    return static_cast<int>(std::ceil(f));
}

// Stops at the first error and fills `error`. Commands finished by then remain in `out`, so the
// caller must check the result before using them.
bool parseScript(std::string_view text, Script& out, ParseError& error) {
    out.commands.clear();
    // An unfinished block: `repeat` gathers the body, and `into` is the surrounding list that
    // receives it at the `end`.
    struct Open {
        std::vector<Command>* into;
        Command repeat;
    };
    std::deque<Open> stack;  // a deque keeps the outer blocks' bodies in place while it grows
    // Points at the list that takes the next command: the script itself or the body of the
    // innermost open block.
    std::vector<Command>* into = &out.commands;
    int lineNo = 0;
    std::size_t commands = 0;
    std::size_t pos = 0;
    // With no newline left, pos is set beyond the text size, which ends the loop. A final newline
    // gives one more empty line, which is skipped.
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        const std::string_view line = trim(raw);
        // A `#` starts a comment just at the beginning of a line; elsewhere it can be an index.
        if (line.empty() || line.front() == '#') continue;

        std::vector<Word> words;
        std::string why;
        auto fail = [&](std::string reason) {
            error = {lineNo, std::string(line), std::move(reason)};
            return false;
        };
        // `end` and `echo` lines count too; blank lines and comments do not.
        if (++commands > kMaxCommands)
            return fail("a script has at most " + std::to_string(kMaxCommands) + " command lines");
        // echo prints the rest of its line as written, spaces included: everything after the
        // one blank that follows the word (only a CRLF file's \r is not part of the line)
        if (line.substr(0, 4) == "echo" && (line.size() == 4 || isBlank(line[4]))) {
            // Handled ahead of splitWords, so an unclosed quote or parenthesis in the printed text
            // is no error.
            Command cmd;
            cmd.kind = Command::Kind::Echo;
            cmd.line = lineNo;
            cmd.source = std::string(line);
            // Taken from the untrimmed line so that trailing spaces survive; the pointer
            // difference skips the indentation and 4 skips the word. A line `  echo  hi ` prints `
            // hi `.
            std::string_view rest = raw.substr(static_cast<std::size_t>(line.data() - raw.data()) + 4);
            // Must precede the removal of the separating blank; otherwise the order would matter
            // for a bare `echo` in a CRLF file.
            if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
            if (!rest.empty()) rest.remove_prefix(1);
            cmd.str = std::string(rest);
            into->push_back(std::move(cmd));
            continue;
        }
        if (!splitWords(line, words, why)) return fail(why);
        if (!words[0].quoted && words[0].text == "end") {
            if (words.size() != 1) return fail("end takes nothing");
            if (stack.empty()) return fail("end without a repeat");
            // Moved out first, because pop_back destroys the element.
            Open open = std::move(stack.back());
            stack.pop_back();
            into = open.into;
            // A repeat reaches its parent here, complete with its body, and so keeps its place
            // among the commands around it.
            into->push_back(std::move(open.repeat));
            continue;
        }
        Command cmd;
        cmd.line = lineNo;
        cmd.source = std::string(line);
        if (!parseCommand(words, cmd, why)) return fail(why);
        if (cmd.kind == Command::Kind::Repeat) {
            // The limit is on blocks open at once; repeats that follow one another are not
            // restricted by it.
            if (static_cast<int>(stack.size()) >= kMaxNesting)
                return fail("repeat blocks nest at most " + std::to_string(kMaxNesting) + " deep");
            stack.push_back({into, std::move(cmd)});
            // Taken after the push, since the command has been moved into the stack and the local
            // one is no longer the owner of the body.
            into = &stack.back().repeat.body;
            continue;
        }
        into->push_back(std::move(cmd));
    }
    // Reports the innermost open block at its own line rather than at the end of the script.
    if (!stack.empty()) {
        const Command& r = stack.back().repeat;
        error = {r.line, r.source, "repeat without end"};
        return false;
    }
    return true;
}

}  // namespace play
