// The monkey: plays the game at random, as a toddler would, for a set time, and checks after
// every frame that nothing a player could break is broken.
//
// It taps, drags and holds on random points, on the buttons and colliders it finds among the
// live objects, tilts the device and presses back; now and then it loads a scene of the
// catalogue directly (all but the launch scene, which a run enters once), so that every scene
// gets visited even where the game's own buttons do not lead yet. The same seed and world replay
// the same run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>

namespace eng {
class Log;
class PrefsBackend;
class World;
}  // namespace eng

namespace monkey {

struct Options {
    double seconds = 60;     // simulated time to play: frames times the fixed step
    std::uint64_t seed = 1;  // the monkey's own choices; the world's random is the caller's
    // A scene with no button to tap and no change of scene for this long counts as stuck.
    double stuckSeconds = 60;
    // Saved settings are read back from where they are kept this often (simulated seconds),
    // and once at the end.
    double readBackSeconds = 1;
    // Reads the saved settings back from their store; false (with a reason) when that fails or
    // disagrees with what the game holds. Empty: only the settings in memory are checked.
    std::function<bool(eng::World&, std::string& why)> settingsReadable;
};

struct Report {
    std::uint64_t seed = 0;
    std::uint64_t frames = 0;
    double seconds = 0;
    std::set<std::string> scenesVisited;
    std::set<std::string> scenesMissed;                          // catalogued but never active
    std::map<std::string, std::set<std::string>> operationsRun;  // behaviour type -> operations
    std::map<std::string, int> actions;                          // what the monkey did, by kind
    std::uint64_t logLines = 0;
    std::size_t mostObjects = 0;  // live objects, at the fullest frame and at the end
    std::size_t objectsAtEnd = 0;
    // The first invariant that broke, with when and where.
    std::optional<std::string> broken;
    double brokenAt = 0;
    std::string brokenScene;
};

// A check for Options::settingsReadable: opens the store afresh (as another launch would) and
// compares every value it holds, and every saved-setting key of the game, with the game's.
using OpenStore = std::function<std::unique_ptr<eng::PrefsBackend>(eng::Log& log)>;
std::function<bool(eng::World&, std::string& why)> readBackFrom(OpenStore open);

// Plays `world` (already set up, with its scenes catalogued and the first one loaded).
Report run(eng::World& world, const Options& options);

// What the run visited and, if one broke, the first invariant and the seed that reproduces it.
void print(const Report& report, std::ostream& out);

}  // namespace monkey
