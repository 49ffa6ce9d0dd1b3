#include "web/main_loop.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <string>

#include "common/fixed_step.hpp"
#include "engine/world.hpp"

namespace web {

namespace {

// The canvas's size on screen in device pixels (its backing store is set to it). The script is
// kept from the formatter, which would split its !== operators.
// clang-format off
EM_JS(void, jsFitCanvas, (int* width, int* height), {
    const canvas = document.getElementById('canvas');
    if (!canvas) {
        HEAP32[width >> 2] = 0;
        HEAP32[height >> 2] = 0;
        return;
    }
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
});
// clang-format on

class Loop {
public:
    Loop(eng::World& world, LoopOptions options) : world_(world), options_(std::move(options)) {}

    void start() {
        fit();
        if (options_.onStart) options_.onStart(world_);
        last_ = emscripten_get_now();
        // 0 frames per second: the browser's animation frames pace the loop.
        emscripten_set_main_loop_arg([](void* self) { static_cast<Loop*>(self)->frame(); }, this, 0, false);
    }

    eng::World& world() { return world_; }
    unsigned long long steps() const { return steps_; }

private:
    void fit() {
        int w = 0, h = 0;
        jsFitCanvas(&w, &h);
        if (w <= 0 || h <= 0) {
            w = 1280;
            h = 720;
        }
        if (w == width_ && h == height_) return;
        width_ = w;
        height_ = h;
        world_.setScreenSize({float(w), float(h)});
        if (options_.drawer) options_.drawer->resize(w, h);
    }

    void frame() {
        const double now = emscripten_get_now();
        const int due = clock_.advance((now - last_) / 1000.0);
        last_ = now;
        fit();
        for (int i = 0; i < due; ++i) stepOnce();
        if (world_.quitRequested()) {
            // A page cannot close itself; the loop stops and the last frame stays.
            emscripten_cancel_main_loop();
            return;
        }
        if (due > 0 && options_.drawer) options_.drawer->draw(world_, overlays());
    }

    void stepOnce() {
        // The world drops untaken events when a step begins, so they are taken on both sides of
        // it: sounds started between steps (the first scene's music) count too.
        playSounds();
        world_.step();
        playSounds();
        ++steps_;
    }

    void playSounds() {
        std::vector<eng::AudioEvent> events = world_.audio().takeEvents();
        if (options_.sound) options_.sound->process(world_, events);
    }

    Overlays overlays() const { return {}; }

    eng::World& world_;
    LoopOptions options_;
    platform::FixedStep clock_;
    double last_ = 0;
    int width_ = 0, height_ = 0;
    unsigned long long steps_ = 0;
};

Loop* gLoop = nullptr;  // the page has one loop, alive for as long as the page

}  // namespace

void startMainLoop(eng::World& world, LoopOptions options) {
    gLoop = new Loop(world, std::move(options));  // lives as long as the page
    gLoop->start();
}

}  // namespace web

// What the page's script and the browser tests can ask (wrapped as Module.sprinkles in hooks.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* sprinkles_scene() {
    static std::string name;
    name = web::gLoop ? web::gLoop->world().scenes().activeName() : std::string();
    return name.c_str();
}

EMSCRIPTEN_KEEPALIVE double sprinkles_steps() { return web::gLoop ? double(web::gLoop->steps()) : 0.0; }

EMSCRIPTEN_KEEPALIVE int sprinkles_log_count() {
    return web::gLoop ? int(web::gLoop->world().log().lines().size()) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* sprinkles_log_line(int index) {
    if (!web::gLoop) return "";
    const auto& lines = web::gLoop->world().log().lines();
    return index >= 0 && std::size_t(index) < lines.size() ? lines[std::size_t(index)].c_str() : "";
}

}  // extern "C"
