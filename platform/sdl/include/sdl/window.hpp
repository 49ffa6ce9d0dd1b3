// The game in a window: an SDL2 window showing the renderer's frames, the fixed 60 Hz simulation
// stepped from a real-time accumulator, pointer/back/tilt input, SDL_mixer sound and the desktop
// device services.
//
// Drawing is decoupled from the simulation: each pass of the loop runs as many whole steps as real
// time asks for (a few at most, so a stall is not followed by a burst of fast motion), then draws
// once. After every step the step's sound events go to the mixer; the sound device opens on a
// thread of its own, and the first frames never wait for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class World;
}

namespace sdl {

// runWindowed's results besides 0 (the window was closed).
constexpr int kExitNoDisplay = 3;     // SDL found no display to open a window on
constexpr int kExitWindowFailed = 4;  // a display, but no window or renderer could be made

struct WindowOptions {
    int width = 1280, height = 720;
    std::string title = "Sprinkles";
    bool fullscreen = false;  // F11 or Alt+Enter toggles it while running
    bool vsync = true;
    bool software = false;  // skip the GPU renderer
    // Stop after this many simulation steps; 0 runs until the window is closed. For smoke runs.
    std::uint64_t maxSteps = 0;
    // Runs once the window is open and the world knows its screen size: load the first scene here.
    std::function<void(eng::World&)> onStart;
    // Installs the desktop device services (browser, toasts, capture) into the world.
    bool installDeviceServices = true;
    // The app's data folder, as the device services report it.
    std::string dataDir;
    // Runs on the thread that opens the sound device, just before it opens it (a test's slow
    // sound card). The game never waits for that thread: it plays silently until the device is
    // open, then the sounds started meanwhile begin.
    std::function<void()> beforeSoundOpens;
};

// Runs the world in a window until it is closed. Returns 0, or kExitNoDisplay (after printing
// one line saying so and how to run without a display), or kExitWindowFailed.
int runWindowed(eng::World& world, const WindowOptions& options = {});

}  // namespace sdl
