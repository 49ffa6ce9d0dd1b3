/*
 * Drives a world with random input until a set simulated time has passed or a check fails, and
 * gathers what was reached. run() hooks a recorder into the type registry, then play() repeats
 * act(), which turns dice rolls into pointer, tilt, back-key and scene-load requests. Time passes
 * in frames(), which steps the world and calls check() after it, so a broken rule is caught at the
 * frame where it shows. The failure is thrown as Broken through the unfinished gesture up to
 * play(), which writes it into the shared Report. readBackFrom() supplies the store comparison,
 * and print() writes the Report as text.
 */
#include "monkey/monkey.hpp"

#include <algorithm>
#include <exception>
#include <random>
#include <utility>
#include <vector>

#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/prefs.hpp"
#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "engine/world.hpp"

namespace monkey {

namespace {

// Notes every operation called by name (button bindings, clip events, timed calls) while it
// lives.
class OperationRecorder {
public:
    // watchOperations() hands back the watcher it replaces, kept here for the destructor to put
    // back. The lambda holds `ran` by reference, so the map must outlive the recorder.
    explicit OperationRecorder(std::map<std::string, std::set<std::string>>& ran)
        : previous_(eng::TypeRegistry::global().watchOperations(
              [&ran](const std::string& type, const std::string& op) { ran[type].insert(op); })) {}
    ~OperationRecorder() { eng::TypeRegistry::global().watchOperations(std::move(previous_)); }
    // A copy would put the previous watcher back a second time, so copying is ruled out.
    OperationRecorder(const OperationRecorder&) = delete;
    OperationRecorder& operator=(const OperationRecorder&) = delete;

private:
    eng::TypeRegistry::OperationWatcher previous_;
};

// Thrown by check() and readBack() to leave nested gestures at once. It does not derive from
// std::exception, so play() can tell a broken rule from an exception thrown by the game.
struct Broken {
    std::string what;
};

class Monkey {
public:
    Monkey(eng::World& world, const Options& options, Report& report)
        : world_(world), options_(options), report_(report), rng_(options.seed) {}

    // The starting values are taken before the first action, and noteScene() comes before
    // planNextLoad(), which looks at the scenes already visited.
    void play() {
        report_.seed = options_.seed;
        const std::uint64_t startFrame = world_.clock().frameCount();
        const std::size_t startLines = world_.log().lines().size();
        lastScene_ = world_.scenes().activeSceneId();
        missedBindings_ = world_.missedBindings();
        noteScene();
        lastWayOut_ = now();
        nextReadBack_ = now() + options_.readBackSeconds;
        start_ = now();
        planNextLoad();
        try {
            // Tests the world as the caller handed it over, and sets wayOutNow_, which act() reads
            // before the first frame is stepped.
            check();
            while (now() - start_ < options_.seconds) act();
            // Catches changes made since the last timed read-back. It stays inside the try because
            // it reports by throwing.
            readBack();
        } catch (const Broken& b) {
            report_.broken = b.what;
        } catch (const std::exception& e) {
            report_.broken = std::string("the game threw: ") + e.what();
        }
        if (report_.broken) {
            report_.brokenAt = now() - start_;
            report_.brokenScene = world_.scenes().activeName();
        }
        // A throw, or the end of the time, can come in the middle of a hold or drag, so the
        // pointer is lifted here, at its last place.
        world_.input().setPointer(false, world_.input().pointerScreen());
        // Subtracting the starting count leaves out frames the caller stepped before the run.
        report_.frames = world_.clock().frameCount() - startFrame;
        report_.seconds = now() - start_;
        report_.logLines = world_.log().lines().size() - startLines;
        report_.objectsAtEnd = world_.objectCount();
        for (int i = 0; i < world_.scenes().count(); ++i)
            if (!report_.scenesVisited.count(world_.scenes().nameAt(i)))
                report_.scenesMissed.insert(world_.scenes().nameAt(i));
    }

private:
    // Simulated seconds: frames times the fixed step, so a game paused by a time scale of 0
    // still ends its run.
    double now() const { return world_.clock().realtime(); }

    // The draw lies in [0, 1), so chance(0.7) is true about seven times in ten.
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    // Both ends can come up here: between(0, 2) gives 0, 1 or 2. The argument types choose the
    // overload, and mixing an int with a float does not compile.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    template <class T>
    const T& pick(const std::vector<T>& v) {
        // The list must not be empty, or the range would run from 0 to -1. The reference points
        // into the list, which has to stay alive while it is used.
        return v[static_cast<std::size_t>(between(0, static_cast<int>(v.size()) - 1))];
    }

    // --- what can be touched ------------------------------------------------------------------
    bool onScreen(eng::Vec2 p) const {
        const eng::Vec2 s = world_.screenSize();
        return p.x >= 0 && p.y >= 0 && p.x <= s.x && p.y <= s.y;
    }

    // Buttons that a tap would reach, as screen rectangles.
    std::vector<eng::Rect> buttons() const {
        std::vector<eng::Rect> out;
        for (eng::GameObject* o : world_.allObjects()) {
            if (o->destroying() || !o->activeInHierarchy()) continue;
            const eng::Button* b = o->getComponent<eng::Button>();
            eng::Rect r;
            if (!b || !b->enabled() || !b->interactable || !eng::uiScreenRect(world_, *o, r)) continue;
            // Judged by the centre: a button with just an edge showing is left out.
            if (r.w <= 0 || r.h <= 0 || !onScreen(r.center())) continue;
            out.push_back(r);
        }
        return out;
    }

    // The screen points of colliders a press could hit.
    std::vector<eng::Vec2> colliders() const {
        std::vector<eng::Vec2> out;
        std::vector<eng::Vec2> outline;
        for (eng::GameObject* o : world_.allObjects()) {
            if (o->destroying() || !o->activeInHierarchy()) continue;
            for (const eng::Collider* c : o->getComponents<eng::Collider>()) {
                if (!c->touches()) continue;
                float zNear = 0, zFar = 0;
                // The buffer is reused from collider to collider, so old points are cleared before
                // they can enter this one's average.
                outline.clear();
                c->worldShape(outline, zNear, zFar);
                // Also keeps the division below from dividing by zero.
                if (outline.empty()) continue;
                eng::Vec2 mid{};
                for (eng::Vec2 p : outline) mid = mid + p;
                // The mean of the outline's points: corners (0,0), (2,0), (2,2) and (0,2) give
                // (1,1). It is then projected at the collider's near depth.
                mid = mid * (1.0f / static_cast<float>(outline.size()));
                const eng::Vec2 s = eng::worldToScreen(world_, {mid.x, mid.y, zNear});
                if (onScreen(s)) out.push_back(s);
            }
        }
        return out;
    }

    eng::Vec2 randomPoint() {
        const eng::Vec2 s = world_.screenSize();
        return {between(0.0f, s.x), between(0.0f, s.y)};
    }

    eng::Vec2 inside(const eng::Rect& r) {
        // Keeps a tenth of the size clear on each side: with x 100 and width 50 the point falls
        // between 105 and 145.
        return {between(r.x + r.w * 0.1f, r.x + r.w * 0.9f), between(r.y + r.h * 0.1f, r.y + r.h * 0.9f)};
    }

    // --- actions -------------------------------------------------------------------------------
    void act() {
        // A scene without a button is left to find its own way on (a loading bar, a timer, the
        // back key), or to be caught stuck.
        if (now() >= nextLoad_ && wayOutNow_) {
            count("load a scene");
            loadSomeScene();
            return frames(1);
        }
        // The limits below are cumulative: 35 in 100 rolls go to buttons, 25 to colliders, 12 to
        // random points, 6 to tilting, 5 to the back key and the last 17 to waiting.
        const int roll = between(0, 99);
        if (roll < 35) {
            const std::vector<eng::Rect> b = buttons();
            // With nothing to tap, 12 frames pass instead, and no action is counted.
            if (b.empty()) return idle(0.2);
            count("tap a button");
            return tap(inside(pick(b)));
        }
        if (roll < 60) {
            const std::vector<eng::Vec2> c = colliders();
            if (c.empty()) return idle(0.2);
            const eng::Vec2 at = pick(c);
            const int how = between(0, 2);
            if (how == 0) {
                count("tap a collider");
                return tap(at);
            }
            if (how == 1) {
                count("drag a collider");
                // Half the drags end on a collider, possibly the same one, and the others at a
                // random point.
                return drag(at, chance(0.5) && !c.empty() ? pick(c) : randomPoint());
            }
            count("hold a collider");
            return hold(at);
        }
        if (roll < 72) {
            const int how = between(0, 2);
            count(how == 0 ? "tap anywhere" : how == 1 ? "drag anywhere" : "hold anywhere");
            if (how == 0) return tap(randomPoint());
            if (how == 1) return drag(randomPoint(), randomPoint());
            return hold(randomPoint());
        }
        if (roll < 78) {
            count("tilt");
            // Nothing here levels the device again afterwards; the next tilt sets new values.
            world_.input().setAcceleration(
                {between(-1.5f, 1.5f), between(-1.5f, 1.5f), between(-1.5f, 1.5f)});
            return frames(between(1, 30));
        }
        if (roll < 83) {
            count("back key");
            world_.input().pressBack();
            return frames(1);
        }
        count("wait");
        idle(between(0.1f, 3.0f));
    }

    // A scene is played for a few seconds while others are still unseen, longer afterwards,
    // before the monkey loads another one itself.
    void planNextLoad() {
        const bool unseen = report_.scenesVisited.size() < static_cast<std::size_t>(world_.scenes().count());
        nextLoad_ = now() + (unseen ? between(0.5f, 2.5f) : between(5.0f, 30.0f));
    }

    void count(const char* what) { ++report_.actions[what]; }

    // Never the launch scene (build index 0): a run enters it once, and it makes the objects
    // that live for the whole run (the background music has no duplicate check), so loading it
    // again would only pile those up. The monkey has seen it at the start.
    void loadSomeScene() {
        eng::Scenes& scenes = world_.scenes();
        if (scenes.count() < 2) return;
        std::vector<int> unseen;
        for (int i = 1; i < scenes.count(); ++i)
            if (!report_.scenesVisited.count(scenes.nameAt(i))) unseen.push_back(i);
        // Favours unseen scenes without shutting out the rest. With 3 unseen among 9 loadable
        // scenes, an unseen one comes up with probability 0.7 + 0.3 * 3/9 = 0.8.
        const int index = !unseen.empty() && chance(0.7) ? pick(unseen) : between(1, scenes.count() - 1);
        // The next load is not planned here but in check(), once it sees another active scene id.
        scenes.load(index);
    }

    // The release gets a frame of its own, so the world is stepped once with the pointer up before
    // the next action.
    void tap(eng::Vec2 at) {
        world_.input().setPointer(true, at);
        frames(between(1, 3));
        world_.input().setPointer(false, at);
        frames(1);
    }

    void drag(eng::Vec2 from, eng::Vec2 to) {
        world_.input().setPointer(true, from);
        frames(1);
        const int steps = between(3, 40);
        for (int i = 1; i <= steps; ++i) {
            // Runs in equal parts up to exactly 1: four steps give 0.25, 0.5, 0.75 and 1. The
            // pointer has thus reached `to` before it is released there.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            world_.input().setPointer(true, from + (to - from) * t);
            frames(1);
        }
        world_.input().setPointer(false, to);
        frames(1);
    }

    void hold(eng::Vec2 at) {
        world_.input().setPointer(true, at);
        frames(between(15, 150));
        world_.input().setPointer(false, at);
        frames(1);
    }

    // Counts 60 frames to the second. The minimum of one frame keeps simulated time moving, which
    // the loop in play() needs to end.
    void idle(double seconds) { frames(std::max(1, static_cast<int>(seconds * 60))); }

    // The time limit is tested before each step, so a long hold cannot overrun the run. Past the
    // limit, it returns without stepping.
    void frames(int n) {
        for (int i = 0; i < n && now() - start_ < options_.seconds; ++i) {
            world_.step();
            check();
        }
    }

    // --- invariants ----------------------------------------------------------------------------
    void noteScene() {
        const std::string& name = world_.scenes().activeName();
        if (!name.empty()) report_.scenesVisited.insert(name);
    }

    void check() {
        report_.mostObjects = std::max(report_.mostObjects, world_.objectCount());
        // A new scene restarts the stuck timer. It is noted before the next load is planned, as
        // the plan depends on whether unseen scenes remain.
        if (world_.scenes().activeSceneId() != lastScene_) {
            lastScene_ = world_.scenes().activeSceneId();
            lastWayOut_ = now();
            noteScene();
            planNextLoad();
        }

        const std::optional<eng::PrefValue> coins = world_.prefs().raw("TotalCoin");
        // No saved balance is fine, and so is 0; a value of another type or a negative one ends
        // the run.
        if (coins) {
            const int* v = std::get_if<int>(&*coins);
            if (!v) throw Broken{"the coin balance \"TotalCoin\" is saved as something other than an int"};
            if (*v < 0) throw Broken{"the coin balance \"TotalCoin\" is " + std::to_string(*v)};
        }
        if (!world_.prefs().backendHealthy()) throw Broken{"saved settings could not be written"};
        // A control wired to an operation that is not there: the tap did nothing it was meant to.
        if (world_.missedBindings() != missedBindings_)
            throw Broken{"a binding found nothing to call: " + world_.lastMissedBinding()};
        // Reading back has its own interval because the check may reopen the store, as the one
        // from readBackFrom() does.
        if (now() >= nextReadBack_) {
            nextReadBack_ = now() + options_.readBackSeconds;
            readBack();
        }

        // A way out is a button (home, back, next) or the scene moving on, by itself or by the
        // back key, which the monkey presses now and then.
        wayOutNow_ = !buttons().empty();
        // Stays at the last frame that had a button, or at the last scene change, so the
        // difference below is the time spent without a way out.
        if (wayOutNow_) lastWayOut_ = now();
        if (now() - lastWayOut_ > options_.stuckSeconds)
            throw Broken{"the scene \"" + world_.scenes().activeName() +
                         "\" has had no button and no way out for " +
                         std::to_string(static_cast<int>(options_.stuckSeconds)) + " s"};
    }

    // Without a settingsReadable function this passes. It throws Broken, so it must be called
    // within the try in play().
    void readBack() {
        std::string why;
        if (options_.settingsReadable && !options_.settingsReadable(world_, why))
            throw Broken{"saved settings cannot be read back: " + why};
    }

    std::uint64_t missedBindings_ = 0;  // the world's count of bindings that found nothing, at the start
    eng::World& world_;
    // Held by reference, like the report, so both must outlive the Monkey.
    const Options& options_;
    Report& report_;
    std::mt19937_64 rng_;
    int lastScene_ = 0;
    double start_ = 0;
    double lastWayOut_ = 0;
    double nextReadBack_ = 0;
    double nextLoad_ = 0;
    // As of the latest check(); act() loads another scene itself only while this is true.
    bool wayOutNow_ = false;
};

}  // namespace

std::function<bool(eng::World&, std::string&)> readBackFrom(OpenStore open) {
    return [open = std::move(open)](eng::World& world, std::string& why) {
        // A log of its own, so that lines already in the game's log do not count. Declared before
        // the store, it is destroyed after it.
        eng::Log log;
        const std::unique_ptr<eng::PrefsBackend> store = open(log);
        if (!store) {
            why = "the store could not be opened";
            return false;
        }
        const auto saved = store->loadAll();
        // One logged line is enough to fail, even if values were loaded; the first line becomes
        // the reason.
        if (!log.lines().empty()) {
            why = log.lines().front();
            return false;
        }
        auto same = [](const eng::PrefValue& a, const eng::PrefValue& b) {
            const float* fa = std::get_if<float>(&a);
            const float* fb = std::get_if<float>(&b);
            // NaN differs from itself, so plain equality would report an unchanged NaN as a
            // mismatch. Values of different types stay unequal: an int 1 does not match a float 1.
            if (fa && fb && *fa != *fa && *fb != *fb) return true;  // both NaN
            return a == b;
        };
        for (const auto& [key, value] : saved) {
            const std::optional<eng::PrefValue> held = world.prefs().raw(key);
            if (!held || !same(*held, value)) {
                why = "\"" + key + "\" is saved with another value than the game holds";
                return false;
            }
        }
        // The loop above starts from the stored keys and cannot notice one that was never written,
        // so these keys are looked up from the game's side.
        for (const char* key : {"TotalCoin", "SkillBarValue", "SkillStarCount", "FreeModePref",
                                "OrderModePref", "PrivacyPolicy"})
            if (world.prefs().hasKey(key) && !saved.count(key)) {
                why = std::string("\"") + key + "\" is missing from the store";
                return false;
            }
        return true;
    };
}

Report run(eng::World& world, const Options& options) {
    Report report;
    // Declared after the report, so it is destroyed first and its watcher does not outlive the map
    // it fills.
    OperationRecorder recorder(report.operationsRun);
    Monkey(world, options, report).play();
    return report;
}

void print(const Report& r, std::ostream& out) {
    out << "monkey: seed " << r.seed << ", " << r.frames << " frames, " << r.seconds << " s\n";
    // The missed names are those not visited, so the two sets share none and their sizes add up to
    // the total.
    out << "scenes visited (" << r.scenesVisited.size() << " of "
        << r.scenesVisited.size() + r.scenesMissed.size() << "):";
    for (const std::string& s : r.scenesVisited) out << ' ' << s;
    out << '\n';
    if (!r.scenesMissed.empty()) {
        out << "scenes never reached:";
        for (const std::string& s : r.scenesMissed) out << ' ' << s;
        out << '\n';
    }
    out << "operations run (" << r.operationsRun.size() << " behaviours):\n";
    for (const auto& [type, ops] : r.operationsRun) {
        out << "  " << type << ':';
        for (const std::string& op : ops) out << ' ' << op;
        out << '\n';
    }
    out << "actions:";
    for (const auto& [what, n] : r.actions) out << ' ' << what << ' ' << n << ';';
    out << "\nlog lines: " << r.logLines << "; live objects: " << r.mostObjects << " at most, "
        << r.objectsAtEnd << " at the end\n";
    // Whole seconds plus one reach past the failure: a break at 12.7 s suggests 13. The folder
    // must be new because settings saved by an earlier run could change what happens.
    if (r.broken)
        out << "BROKEN after " << r.brokenAt << " s in \"" << r.brokenScene << "\": " << *r.broken
            << "\nreproduce with: sprinkles --headless --monkey " << static_cast<long long>(r.seconds) + 1
            << " --seed " << r.seed << " --data-dir DIR (DIR a new, empty folder)\n";
    else
        out << "no invariant broken\n";
    out << std::flush;
}

}  // namespace monkey
