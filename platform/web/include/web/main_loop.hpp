// The game in a browser page: the browser's animation frames drive the fixed 60 Hz simulation
// (the same accumulator as the desktop window), the page's pointer, back key and tilt reach the
// game's input, and after every step the step's sounds go to the sound output. Drawing happens
// once per animation frame in which a step ran.
//
// The page's canvas is the element with id "canvas"; its backing store follows its size on
// screen times the device's pixel ratio (at most 2), and the world's screen size follows that.
// The captions of the voice-overs come from sounds/captions.tsv next to the page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/toasts.hpp"
#include "engine/audio.hpp"

namespace eng {
class World;
}

namespace web {

// What is drawn over the world, as on the desktop.
struct Overlays {
    std::vector<platform::ToastView> toasts;  // oldest first
    std::string caption;                      // one line under a voice-over; empty = none
    float tilt = 0;                           // current sideways tilt in g; the indicator shows when not 0
};

// Draws the frames on the page's canvas (platform/web/canvas).
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    // The canvas now has this many pixels; called before the first draw and on every change.
    virtual void resize(int /*width*/, int /*height*/) {}
    virtual void draw(eng::World& world, const Overlays& overlays) = 0;
};

// Plays the game's sounds (platform/web/audio). Gets every step's events, in order, with the
// world's audio state; registers clip lengths with `world.audio()` as it learns them.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void process(eng::World& world, const std::vector<eng::AudioEvent>& events) = 0;
    // The player has touched the page: the moment a browser lets sound start.
    virtual void userGesture() {}
    // The page covers the game (its prompt to turn the phone) or shows it again: silent meanwhile.
    virtual void setCovered(bool /*covered*/) {}
};

// Supplied by platform/web/canvas (sprinkles_web_canvas) and platform/web/audio
// (sprinkles_web_audio) when they are built; the entry point calls them then.
std::unique_ptr<FrameDrawer> makeCanvasDrawer(eng::World& world);
std::unique_ptr<SoundOutput> makeWebAudio(eng::World& world);

struct LoopOptions {
    // Runs once the world knows its screen size, before the first step: load the first scene.
    std::function<void(eng::World&)> onStart;
    std::unique_ptr<FrameDrawer> drawer;  // none: the game runs without drawing
    std::unique_ptr<SoundOutput> sound;   // none: silent
};

// Installs the page's input and starts the loop. Returns at once; the browser calls the loop from
// then on, for as long as the page lives. `world` must outlive the page (a static or leaked one).
void startMainLoop(eng::World& world, LoopOptions options);

// The world the page's loop runs; null before startMainLoop. For the page's hooks and the tests'
// build of the page, which asks the running game questions between frames.
eng::World* pageWorld();

}  // namespace web
