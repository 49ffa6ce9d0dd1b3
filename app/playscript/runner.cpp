/*
 * Executes parsed play-script commands against a live world and turns the outcome into printed
 * lines and an exit status. PlayScript::parse keeps either a script or its first parse error; run
 * then hands the commands to a fresh Runner, which works through them in order and enters the
 * bodies of repeats recursively. Commands look objects up, set the input state and step the world
 * one frame at a time, and the frame and line budgets are shared by the whole run. The first
 * failure or error prints one line and returns Stop, which unwinds every enclosing block. The text
 * helpers at the end read script files and quote lines for those messages.
 */
#include "playscript/runner.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/behaviour.hpp"
#include "engine/physics.hpp"
#include "engine/prefs.hpp"
#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "engine/world.hpp"
#include "playscript/conditions.hpp"
#include "playscript/resolve.hpp"

namespace play {

namespace {

using K = Command::Kind;

// The point a polygon's area balances on; the mean of its corners when it has no area.
eng::Vec2 centroid(const std::vector<eng::Vec2>& pts) {
    // Sums the cross products of neighbouring corners, so `a` ends as twice the signed area and
    // the divisor 3a is six times the area. For the unit square (0,0), (1,0), (1,1), (0,1) the
    // crosses are 0, 1, 1, 0, so a = 2, cx = cy = 3 and the result is (0.5, 0.5). Clockwise
    // corners flip the sign of both sums and of `a`, so the winding does not matter.
    if (pts.empty()) return {};
    double a = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const eng::Vec2 p = pts[i], q = pts[(i + 1) % pts.size()];
        const double cross = static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
        a += cross;
        cx += (p.x + q.x) * cross;
        cy += (p.y + q.y) * cross;
    }
    // Corners on one line or on one spot give an area near zero, and dividing by it would blow up;
    // they fall through to the mean below.
    if (std::abs(a) > 1e-9) return {static_cast<float>(cx / (3 * a)), static_cast<float>(cy / (3 * a))};
    double mx = 0, my = 0;
    for (const auto& p : pts) {
        mx += p.x;
        my += p.y;
    }
    return {static_cast<float>(mx / pts.size()), static_cast<float>(my / pts.size())};
}

// Where the finger goes for an object: the centre of its enabled collider, else its position.
eng::Vec3 objectPoint(const eng::GameObject& o) {
    // The first enabled collider decides and later ones are not looked at. A box's centre is local
    // and needs the object's transform, while the outline from worldShape is already in world
    // space and must not be transformed again; it is flat, so the depth comes from the object.
    for (const eng::Collider* c : o.getComponents<eng::Collider>()) {
        if (!c->enabled()) continue;
        if (const auto* box = dynamic_cast<const eng::BoxCollider*>(c)) return o.transformPoint(box->center);
        std::vector<eng::Vec2> outline;
        float zNear = 0, zFar = 0;
        c->worldShape(outline, zNear, zFar);
        const eng::Vec2 p = centroid(outline);
        return {p.x, p.y, o.position().z};
    }
    return o.position();
}

// The length of the UTF-8 sequence starting at s[i], or 0 when it is not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    // The caller must pass i < s.size(). The lead byte gives the length n and the smallest code
    // point that may use that length; a continuation byte in lead position gives 0.
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    unsigned min = 0;
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) {
        n = 2;
        min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3;
        min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    // Keeps only the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    unsigned cp = b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Refuses overlong forms (C0 80 decodes to 0, below the 0x80 minimum), code points past the
    // Unicode range, and surrogate halves, none of which is valid UTF-8.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// The state of a single run: budgets used, counts and the error flag. It holds references to the
// world, the options and the stream, so all three must outlive it.
class Runner {
public:
    Runner(eng::World& world, const PlayScript::Options& options, std::ostream& out)
        : world_(world), options_(options), out_(out) {}

    // Stop only says that the run is over; whether it was a failure or an error is in `failed` and
    // `errored`. Whoever returns Stop has already printed the reason, so callers pass it on
    // without printing again.
    enum class Flow { Go, Stop };

    // The line budget is checked before a line runs, the time budget after it. Commands that run
    // out of frames return Go, and the flag set by frame() becomes an error here, on the innermost
    // line that hit the limit. A line that stopped for its own reason is not reported twice.
    Flow block(const std::vector<Command>& commands) {
        for (const Command& c : commands) {
            if (++linesRun_ > options_.maxLines) return outOfLines(c);
            if (runLine(c) == Flow::Stop) return Flow::Stop;
            if (outOfTime_)
                return error(c, "the run has gone past " + formatNumber(options_.maxSeconds) +
                                    " s of game time (--max-seconds)");
        }
        return Flow::Go;
    }

    // Since a failure ends the run, `failed` is 0 or 1 for one Runner, while `passed` counts every
    // expect and until that held, once per repeat pass.
    int passed = 0;
    int failed = 0;
    bool errored = false;

private:
    // Runs a line; an input line fails when a button or press button binding it ran found nothing
    // to call (the tap reached a control that did nothing it was wired to do).
    Flow runLine(const Command& c) {
        // The world's counter carries on across lines, so only its growth during this line counts.
        // With a growth of 3 the message names the last missed binding and adds "(and 2 more)".
        const std::uint64_t missedBefore = world_.missedBindings();
        const Flow f = one(c);
        const std::uint64_t missed = world_.missedBindings() - missedBefore;
        if (f == Flow::Stop || missed == 0 || !isInput(c.kind)) return f;
        std::string what = world_.lastMissedBinding();
        if (missed > 1) what += " (and " + std::to_string(missed - 1) + " more)";
        return fail(c, what);
    }
    static bool isInput(K kind) {
        return kind == K::Press || kind == K::Move || kind == K::Release || kind == K::Tap ||
               kind == K::Drag || kind == K::Click;
    }

    Flow one(const Command& c) {
        switch (c.kind) {
            // The name is checked first so that an unknown scene and a failed load get different
            // messages. The frame afterwards lets the next line look at a scene that has been
            // stepped once.
            case K::Scene: {
                if (!world_.scenes().has(c.str))
                    return error(c, "no scene " + quote(c.str) + " in the build");
                if (!world_.scenes().loadNow(c.str)) return error(c, "the scene could not be loaded");
                frame();
                return Flow::Go;
            }
            case K::Wait:
            case K::Frames:
                // The loop's condition does the stepping. It ends early when frame() refuses, and
                // block() then reports the time limit.
                for (int i = 0; i < c.frames && frame(); ++i) {
                }
                return Flow::Go;
            case K::Until:
                return until(c);
            case K::Expect: {
                // Unlike `until`, a Missing result is an error here as well as a Broken one: there
                // is no waiting, so the condition could not be judged. Only a condition that was
                // read and did not hold is a failure.
                const Outcome o = evaluate(world_, c.cond);
                if (o.status != Status::Found) return error(c, o.found);
                if (!o.holds) return fail(c, o.found);
                ++passed;
                return Flow::Go;
            }
            case K::Press: {
                eng::Vec2 p;
                // `f` receives the Stop that target() produced when it returns false, having
                // already printed the reason; the same pattern serves the other commands that need
                // an object or a point.
                if (Flow f = Flow::Go; !target(c, c.to, p, f)) return f;
                press(p);
                return Flow::Go;
            }
            case K::Move: {
                // the one pointer is a finger or a held button: with none down there is nothing to move
                if (!world_.input().pointerHeld()) return fail(c, "no finger is down (press first)");
                eng::Vec2 p;
                if (Flow f = Flow::Go; !target(c, c.to, p, f)) return f;
                move(p, c.frames);
                return Flow::Go;
            }
            case K::Release:
                release();
                return Flow::Go;
            case K::Tap: {  // down and a frame, then up and a frame
                eng::Vec2 p;
                if (Flow f = Flow::Go; !target(c, c.to, p, f)) return f;
                press(p);
                release();
                return Flow::Go;
            }
            case K::Drag: {
                eng::Vec2 from, to;
                if (Flow f = Flow::Go; !target(c, c.from, from, f)) return f;
                press(from);
                // the destination is read after the press: the pressed item may have moved it
                if (Flow f = Flow::Go; !target(c, c.to, to, f)) return f;
                move(to, c.frames);
                release();
                return Flow::Go;
            }
            case K::Click:
                return click(c);
            case K::Tilt:  // in range: the parser checked it
                // No frame runs here, so the world first steps with the new tilt on a later line
                // that runs frames. The value stays until another tilt replaces it.
                world_.input().setAcceleration({static_cast<float>(c.number), 0, 0});
                return Flow::Go;
            case K::KeyBack:
                world_.input().pressBack();
                frame();
                return Flow::Go;
            case K::Call:
                return call(c);
            case K::SetPref: {
                eng::Prefs& prefs = world_.prefs();
                switch (c.prefType) {
                    // both were checked by the parser
                    case Command::PrefType::Int:
                        prefs.setInt(c.str, static_cast<int>(toNumber(c.arg.text).value_or(0)));
                        break;
                    case Command::PrefType::Float:
                        prefs.setFloat(c.str, static_cast<float>(toNumber(c.arg.text).value_or(0)));
                        break;
                    case Command::PrefType::String:
                        prefs.setString(c.str, c.arg.text);
                        break;
                }
                return Flow::Go;
            }
            case K::Seed:
                world_.random().reseed(c.seed);
                return Flow::Go;
            case K::Screenshot:
                return screenshot(c);
            case K::Echo:
                out_ << c.str << '\n' << std::flush;
                return Flow::Go;
            case K::Repeat:
                // Each pass counts as a line run: a body that is empty (or only comments) takes
                // no time and runs no line, and still ends with the line budget.
                for (int i = 0; i < c.frames; ++i) {
                    // The repeat line itself was counted by the enclosing block. A `repeat` of 3
                    // around two plain lines therefore uses 1 + 3 * (1 + 2) = 10 lines of the
                    // budget.
                    if (++linesRun_ > options_.maxLines) return outOfLines(c);
                    if (block(c.body) == Flow::Stop) return Flow::Stop;
                }
                return Flow::Go;
        }
        return error(c, "unknown command");
    }

    // Evaluates before stepping, so a condition that already holds costs no frame, and a limit of
    // N frames allows N + 1 evaluations. Missing counts as not yet, Broken ends the wait at once.
    // The time in the message takes 60 frames a second, rounded to milliseconds: 100 frames / 0.06
    // = 1666.67, shown as 1.667 s.
    Flow until(const Command& c) {
        for (int i = 0;; ++i) {
            const Outcome o = evaluate(world_, c.cond);
            if (o.status == Status::Found && o.holds) {
                ++passed;
                return Flow::Go;
            }
            if (o.status == Status::Broken) return error(c, o.found);
            // what never came (an object, a component) fails like any condition that never held
            if (i >= c.frames)
                return fail(c,
                            o.found + " (after " + formatNumber(std::round(c.frames / 0.06) / 1000) + " s)");
            if (!frame()) return Flow::Go;  // out of game time: reported after the line
        }
    }

    // Checks that a tap would reach the button, then calls it directly; the pointer state is not
    // touched. A missing Button is an error in the script, whereas a button that is disabled,
    // covered or off the screen is a failure of the scenario.
    Flow click(const Command& c) {
        eng::GameObject* o = nullptr;
        if (Flow f = Flow::Go; !activeObject(c, *c.obj, o, f)) return f;
        auto* button = o->getComponent<eng::Button>();
        if (!button) return error(c, quote(o->name()) + " has no Button");
        if (!button->enabled()) return fail(c, "the button on " + quote(o->name()) + " is disabled");
        if (!button->interactable)
            return fail(c, "the button on " + quote(o->name()) + " is not interactable");
        // a tap at the button's centre goes to the topmost graphic there, then up to its button
        eng::Rect rect;
        if (!eng::uiScreenRect(world_, *o, rect)) return fail(c, quote(o->name()) + " is not on a canvas");
        const eng::Vec2 centre = rect.center(), screen = world_.screenSize();
        if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y)
            return fail(c, "the centre of " + quote(o->name()) + " is off the screen");
        // The search climbs from the topmost graphic to the nearest object with a Button, so a
        // label that is a child of the button still counts as the button. A second button nested
        // inside and lying on the centre is found first and fails the line, as does finding no
        // graphic at all.
        const eng::GameObject* top = eng::uiGraphicAt(world_, centre);
        const eng::GameObject* reached = top;
        while (reached && !reached->getComponent<eng::Button>()) reached = reached->parent();
        if (reached != o)
            return fail(c, "a tap at its centre reaches " +
                               (top ? quote(pathOf(*top)) : std::string("the world")) + " first");
        button->click();
        frame();
        return Flow::Go;
    }

    // Builds the path from the root down, such as Canvas/Menu/Play, by putting each parent in
    // front.
    static std::string pathOf(const eng::GameObject& o) {
        std::string path = o.name();
        for (const eng::GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
        return path;
    }

    // Type, operation, target and argument are all settled before the operation is invoked, so a
    // line that is refused calls nothing. No frame runs afterwards; effects that need a step show
    // after a later line.
    Flow call(const Command& c) {
        const eng::TypeInfo* type = eng::TypeRegistry::global().find(c.str);
        if (!type) return error(c, "no behaviour type " + c.str);
        const eng::OpInfo* op = type->op(c.op);
        if (!op || !op->call) return error(c, c.str + " has no operation " + c.op);

        eng::Behaviour* b = nullptr;
        if (c.obj) {
            eng::GameObject* o = nullptr;
            if (Flow f = Flow::Go; !activeObject(c, *c.obj, o, f)) return f;
            // The cast gives null both when the object lacks the component and when the component
            // is not a Behaviour, so the two share one message.
            b = dynamic_cast<eng::Behaviour*>(componentOn(*o, c.str));
            if (!b) return error(c, quote(o->name()) + " has no " + c.str);
        } else {
            Status st = Status::Missing;
            std::string why;
            // Without an object in the line, the look-up picks the behaviour by type alone. A null
            // result is an error whatever `st` says, with the look-up's own reason.
            b = behaviourFor(world_, nullptr, c.str, st, why);
            if (!b) return error(c, why);
        }

        eng::OpArg arg;
        switch (op->arg) {
            case eng::OpArg::Kind::None:
                if (c.hasArg) return error(c, c.op + " takes no argument");
                break;
            case eng::OpArg::Kind::Number: {
                if (!c.hasArg) return error(c, c.op + " needs a number");
                // A quoted argument is text even when it looks like a number, so "5" in quotes is
                // refused here, just as a bare 5 is refused for a text operation.
                const auto v = c.arg.quoted ? std::nullopt : toNumber(c.arg.text);
                if (!v) return error(c, quote(c.arg.text) + " is not a number");
                if (op->wholeNumber) {
                    // Whole-number operations refuse 2.5 instead of rounding it, and the next
                    // check refuses values outside int: 2147483647 passes, 2147483648 does not.
                    // Both int limits are exact as doubles, so the comparison is exact.
                    if (*v != std::floor(*v))
                        return error(c, c.op + " takes a whole number, not " + c.arg.text);
                    if (*v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
                        return error(c, c.arg.text + " is out of the int range of " + c.op);
                } else if (std::fabs(*v) > std::numeric_limits<float>::max()) {
                    return error(c, c.arg.text + " is out of the float range of " + c.op);
                }
                arg = eng::OpArg::of(*v);
                break;
            }
            case eng::OpArg::Kind::String:
                if (!c.hasArg) return error(c, c.op + " needs a text");
                if (!c.arg.quoted) return error(c, c.op + " takes a text in double quotes");
                arg = eng::OpArg::of(c.arg.text);
                break;
        }
        op->call(*b, arg);
        return Flow::Go;
    }

    Flow screenshot(const Command& c) {
        // The writer is an optional callback; calling an empty std::function would throw, so its
        // absence is reported as an error of the line.
        if (!options_.screenshot) return error(c, "screenshots are not available here");
        const std::string folder = options_.screenshotDir.empty() ? "." : options_.screenshotDir;
        std::string why;
        if (!options_.screenshot(world_, folder, c.str, why))
            return error(c, "could not write " + folder + "/" + c.str + (why.empty() ? "" : ": " + why));
        return Flow::Go;
    }

    // An object an input command (or a call on an object) acts on: it must exist and be active.
    bool activeObject(const Command& c, const ObjExpr& e, eng::GameObject*& out, Flow& flow) {
        // Writes `out` only on success and `flow` only on failure. An object that cannot be found
        // is an error, Missing or Broken alike, while one that exists but is inactive is a
        // failure.
        ObjFound o = resolveObject(world_, e);
        if (o.status != Status::Found) {
            flow = error(c, o.why);
            return false;
        }
        if (!o.object->activeInHierarchy()) {
            flow = fail(c, quote(o.object->name()) + " is inactive");
            return false;
        }
        out = o.object;
        return true;
    }

    // The screen point of a target.
    bool target(const Command& c, const Target& t, eng::Vec2& out, Flow& flow) {
        // A written point is a world position on the plane z = 0, not a screen position, so the
        // camera decides where the finger lands.
        if (t.isPoint) {
            out = eng::worldToScreen(world_, {t.point.x, t.point.y, 0});
            return true;
        }
        eng::GameObject* o = nullptr;
        if (!activeObject(c, t.obj, o, flow)) return false;
        eng::Rect rect;
        // An object with a RectTransform but no screen rectangle falls through to the world route
        // below.
        if (o->getComponent<eng::RectTransform>() && eng::uiScreenRect(world_, *o, rect)) {
            out = rect.center();
            // Offsets are in world units, so the centre goes to world space, is shifted there and
            // comes back. Without an offset the round trip is skipped and the centre stays exact.
            if (t.offset.x != 0 || t.offset.y != 0) {
                const eng::Vec3 w = eng::screenToWorld(world_, out);
                out = eng::worldToScreen(world_, {w.x + t.offset.x, w.y + t.offset.y, w.z});
            }
            return true;
        }
        const eng::Vec3 p = objectPoint(*o);
        out = eng::worldToScreen(world_, {p.x + t.offset.x, p.y + t.offset.y, p.z});
        return true;
    }

    // The pointer carries on from the world's last frame, so a held press survives between runs.
    void press(eng::Vec2 p) {
        // Setting the pointer alone does not step the world. Without the frame here, a release
        // straight after would replace the press before any step had seen the finger down.
        world_.input().setPointer(true, p);
        frame();
    }

    // Spreads the way evenly over the frames: from x = 100 to 200 in 4 frames gives 125, 150, 175,
    // 200. The last step uses `to` itself, so float rounding cannot leave the pointer just beside
    // it. The held state is carried through unchanged, and zero frames would leave the pointer
    // where it was.
    void move(eng::Vec2 to, int frames) {
        const bool down = world_.input().pointerHeld();
        const eng::Vec2 from = world_.input().pointerScreen();
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            world_.input().setPointer(down, i == frames ? to : from + (to - from) * t);
            frame();
        }
    }

    void release() {
        // Lifts the finger where it last was, so the release happens at the end of the drag or
        // move.
        world_.input().setPointer(false, world_.input().pointerScreen());
        frame();
    }

    // One frame, unless the run is out of game time; false then.
    bool frame() {
        // All stepping goes through here, which is what makes the time limit hold for every
        // command. Using exactly the allowed number of frames is fine; only asking for one more
        // sets the flag.
        if (framesRun_ >= maxFrames_) {
            outOfTime_ = true;
            return false;
        }
        ++framesRun_;
        world_.step();
        return true;
    }

    Flow outOfLines(const Command& c) {
        return error(c, "the run has gone past " + std::to_string(options_.maxLines) + " lines");
    }

    Flow fail(const Command& c, const std::string& what) {
        // The quoted line gets the default limit of excerpt and the reason a longer one, as it may
        // hold names and values from the world. Flushing keeps the line visible even if the
        // process dies later.
        out_ << "FAIL line " << c.line << ": " << excerpt(c.source) << ": " << excerpt(what, 1000) << '\n'
             << std::flush;
        ++failed;
        return Flow::Stop;
    }

    // Marks the run as errored without touching `failed`, so the summary can say 0 failed while
    // the exit status is kExitError.
    Flow error(const Command& c, const std::string& why) {
        out_ << "ERROR line " << c.line << ": " << excerpt(c.source) << ": " << excerpt(why, 1000) << '\n'
             << std::flush;
        errored = true;
        return Flow::Stop;
    }

    eng::World& world_;
    const PlayScript::Options& options_;
    std::ostream& out_;
    // game time at time scale 1, so a script that stops the clock still runs out
    const double maxFrames_ = std::ceil(std::min(options_.maxSeconds, 1e12) * 60.0);
    // A double like maxFrames_, which can reach 6e13 and would overflow an int; whole numbers stay
    // exact in a double far beyond that. The limit is rounded up, so 0.01 s still allows one
    // frame.
    double framesRun_ = 0;
    bool outOfTime_ = false;
    // Shared by nested blocks, so repeats inside repeats draw on one budget.
    long long linesRun_ = 0;
};

}  // namespace

// `shown` counts characters of the input, not bytes of the output: an escape such as \x09 for a
// tab counts as one. The limit is tested only while input remains, so "abc" with limit 2 gives
// "ab..." but with limit 3 stays "abc".
std::string excerpt(std::string_view line, std::size_t limit) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < line.size(); ++shown) {
        if (shown == limit) {
            out += "...";
            break;
        }
        const auto b = static_cast<unsigned char>(line[i]);
        const std::size_t n = utf8Length(line, i);
        // A bad byte is escaped alone and decoding resumes at the next one, so a broken sequence
        // does not swallow the valid characters after it.
        if (n == 0 || b < 0x20 || b == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
            ++i;
            continue;
        }
        out.append(line.substr(i, n));
        i += n;
    }
    return out;
}

bool readScript(const std::string& path, std::string& text, std::string& why) {
    // Opened without waiting (a FIFO would block here until something writes to it), then taken
    // only when it is a regular file: a folder, a pipe or a device is no script.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = "cannot read the play script " + path;
        return false;
    }
    // Closes the descriptor on every return below. It is set up only after the open succeeded, so
    // it never holds a negative one.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced in between.
    if (::fstat(fd, &st) != 0) {
        why = "cannot read the play script " + path;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "the play script " + path + (S_ISDIR(st.st_mode) ? " is a folder" : " is not a regular file");
        return false;
    }
    // in pieces and one byte past the cap at most: a file that grows while it is read is stopped
    // there, and a script holds only its own bytes
    text.clear();
    char piece[1 << 16];
    while (text.size() <= kMaxScriptBytes) {
        // The loop condition keeps the requested size at 1 or more, so a result of 0 can only mean
        // the end of the file. The one byte beyond the cap is what tells a file of exactly the cap
        // from a larger one.
        const ssize_t n = ::read(fd, piece, std::min(sizeof piece, kMaxScriptBytes + 1 - text.size()));
        // A signal interrupted the read before any data came; it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = "cannot read the play script " + path;
            return false;
        }
        if (n == 0) break;
        text.append(piece, static_cast<std::size_t>(n));
    }
    if (text.size() > kMaxScriptBytes) {
        why = "the play script " + path + " is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
        return false;
    }
    // Removed after the size check, so the mark counts towards the cap, while the byte position in
    // the message below is counted without it.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // the mark some editors start UTF-8 with
    for (std::size_t i = 0; i < text.size();) {
        // A NUL is valid UTF-8 and utf8Length would accept it, so it has to be refused separately.
        const std::size_t n = text[i] == '\0' ? 0 : utf8Length(text, i);
        if (n == 0) {
            why = "the play script " + path + " is not text (byte " + std::to_string(i) + ")";
            return false;
        }
        i += n;
    }
    return true;
}

// Either outcome replaces the one before: success clears an old error, and failure empties the
// commands, so a half-parsed script can never be run or read through script().
bool PlayScript::parse(std::string_view text) {
    ParseError e;
    if (parseScript(text, script_, e)) {
        parseError_.reset();
        return true;
    }
    script_.commands.clear();
    parseError_ = std::move(e);
    return false;
}

int PlayScript::run(eng::World& world, const Options& options, std::ostream& out) {
    // Reset before the parse error is handled, so passed() and failed() do not keep the counts of
    // an earlier run.
    passed_ = failed_ = 0;
    if (parseError_) {
        out << "ERROR line " << parseError_->line << ": " << excerpt(parseError_->source) << ": "
            << excerpt(parseError_->why, 1000) << '\n';
        out << "0 passed, 0 failed\n" << std::flush;
        return kExitError;
    }
    // A new Runner for each run restarts both budgets, but the world carries on in whatever state
    // it was left.
    Runner r(world, options, out);
    r.block(script_.commands);
    passed_ = r.passed;
    failed_ = r.failed;
    out << passed_ << " passed, " << failed_ << " failed\n" << std::flush;
    // An error outranks a failure in the exit status.
    if (r.errored) return kExitError;
    return failed_ > 0 ? kExitFailed : kExitPassed;
}

}  // namespace play
