// Play scripts: the parsed form of a script and the parser that builds it.
//
// A script is parsed as a whole before anything runs, so a typo on line 40 is reported before
// the first frame instead of after a minute of play. Object references, field paths, numbers
// and regular expressions are all checked here; only what needs the world (does the object
// exist, is the type live) is left to the runner.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace play {

// One word of a line. `literal[i]` is true for characters that stood inside double quotes: they
// never act as reference syntax (`/`, `#`, `.`, `::`, `+(`), so any name can be written quoted.
struct Word {
    std::string text;
    std::vector<bool> literal;
    bool quoted = false;  // the whole word was one quoted string
    bool special(std::size_t i) const { return i < literal.size() && !literal[i]; }
};

// Splits a line into words. Returns false with a reason on an unterminated quote or parenthesis.
bool splitWords(std::string_view line, std::vector<Word>& out, std::string& why);

// A path through a field: the field's name, then record members; each step may carry list
// indices. A last step "length" on a list reads its length.
struct FieldStep {
    std::string name;
    std::vector<int> indices;
};

struct ObjExpr;

// `Type.FIELD...` or `OBJ::Type.FIELD...`.
struct FieldRef {
    std::shared_ptr<const ObjExpr> owner;  // null: the first live behaviour of the type
    std::string type;
    std::vector<FieldStep> path;
    std::string text;  // as written, for messages
};

struct ObjExpr {
    enum class Kind {
        Name,     // NAME or NAME#k
        Path,     // A/B/C from a root object
        Field,    // the object held by a field
        Carrier,  // @Type or @Type#k
        Named,    // named(REF): the object named by a string field
    };
    Kind kind = Kind::Name;
    std::vector<std::string> names;  // Name: one; Path: from the root down
    int index = 1;                   // k of #k, 1-based
    std::string type;                // Carrier
    FieldRef field;                  // Field, Named
    std::string text;                // as written
};

// A pointer target: an object's point (optionally moved) or a world point.
struct Target {
    bool isPoint = false;
    eng::Vec2 point{};
    ObjExpr obj;
    eng::Vec2 offset{};
    std::string text;
};

struct Cond {
    enum class Kind {
        Scene,
        Exists,
        Active,
        Pref,
        HasPref,
        State,
        Field,
        Text,
        Matches,
        Position,
        LocalPos,
        Scale,
        Rotation,
        Sprite,
        Shown,
        Sorting,
        Fill,
        Enabled,
        Has,
        Playing,
        Count,
        Children,
        Log,
        Not,
    };
    Kind kind = Kind::Scene;
    ObjExpr obj;
    FieldRef field;              // State (type GameManager), Field
    std::string str;             // scene, key, text, sprite, tag, component or type name
    std::vector<Word> values;    // State, Field, Pref: the expected value's words
    bool flag = true;            // the true|false operand
    std::optional<double> x, y;  // Position, LocalPos, Scale (`_` = none)
    double number = 0;           // Rotation, Fill, Sorting, Count, Children
    double tol = 0;
    std::shared_ptr<const std::regex> regex;
    std::shared_ptr<const Cond> inner;  // Not
};

struct Command {
    enum class Kind {
        Scene,
        Wait,
        Frames,
        Until,
        Press,
        Move,
        Release,
        Tap,
        Drag,
        Click,
        Tilt,
        KeyBack,
        Call,
        SetPref,
        Seed,
        Expect,
        Screenshot,
        Echo,
        Repeat,
    };
    enum class PrefType { Int, Float, String };
    Kind kind = Kind::Echo;
    int line = 0;                // 1-based line number in the file
    std::string source;          // the line as written, trimmed
    std::string str;             // scene name, file, echo text, pref key, operation type
    std::string op;              // Call: operation name
    std::optional<ObjExpr> obj;  // Click, Call on an object
    Target from, to;             // Press/Tap/Move: `to`; Drag: both
    Cond cond;                   // Until, Expect
    int frames = 0;              // Wait, Frames, Until (timeout), Move/Drag (duration), Repeat count
    double number = 0;           // Tilt
    std::uint64_t seed = 0;
    bool hasArg = false;  // Call
    Word arg;             // Call argument, SetPref value
    PrefType prefType = PrefType::Int;
    std::vector<Command> body;  // Repeat
};

struct ParseError {
    int line = 0;
    std::string source;
    std::string why;
};

struct Script {
    std::vector<Command> commands;
};

// What a script may ask for. Scripts come from testers and from players' bug reports, so past
// these a line is refused with an ERROR before anything runs, instead of crashing or hanging.
constexpr int kMaxNesting = 100;               // repeat blocks, `not`s in a row, references inside references
constexpr std::size_t kMaxCommands = 100'000;  // command lines of a script (a soak test repeats)
constexpr std::size_t kMaxPatternLength = 1000;  // characters of a `matches` expression
constexpr int kMaxPatternGroups = 50;            // parentheses inside each other in one
constexpr double kMaxCoordinate = 1e6;           // world units of a point or an offset
constexpr double kMaxTilt = 16;                  // g, as much as a phone's accelerometer reports
constexpr double kMaxDegrees = 1e6;              // an expected rotation

// A seed: a whole number from 0 to 2^64 - 1, the same for `seed` and `--seed`.
std::optional<std::uint64_t> toSeed(std::string_view text);

// A decimal number (an optional sign, digits, a fraction, an exponent) spanning the whole text.
std::optional<double> toNumber(std::string_view text);

// Frames for a span of game time: S x 60 rounded up, where a product that is a whole number up
// to floating-point noise counts as whole (2.7 s is 162 frames, not 163).
int framesFor(double seconds);

// Parses a whole script. On failure `error` names the first line that cannot be parsed.
bool parseScript(std::string_view text, Script& out, ParseError& error);

}  // namespace play
