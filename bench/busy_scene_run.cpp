// The frame benchmark's busy scene stepped a fixed number of frames, timed, with a checksum of where
// everything ended: the same run natively (busy_scene_run [FRAMES]) and in the browser build
// (bench/web_figures.js calls sprinkles_busy_run), so that the two speeds and results compare.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "busy_scene.hpp"
#include "engine/world.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#define BENCH_EXPORT EMSCRIPTEN_KEEPALIVE
static double nowMs() { return emscripten_get_now(); }
#else
#include <chrono>
#define BENCH_EXPORT
static double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
#endif

namespace {
double gChecksum = 0;
}

extern "C" {

// Builds the scene, runs 10 frames to settle, then `frames` timed ones; returns their milliseconds.
BENCH_EXPORT double sprinkles_busy_run(int frames) {
    eng::World w;
    bench::buildBusyScene(w);
    w.steps(10);
    const double t0 = nowMs();
    for (int i = 0; i < frames; ++i) w.step();
    const double ms = nowMs() - t0;
    double sum = 0;
    for (int i = 0; i < 500; ++i)
        if (const eng::GameObject* o = w.find("item" + std::to_string(i))) {
            const eng::Vec3 p = o->localPosition();
            sum += p.x * 1.0 + p.y * 3.0 + o->localRotationZ() * 7.0;
        }
    gChecksum = sum;
    return ms;
}

BENCH_EXPORT double sprinkles_busy_checksum() { return gChecksum; }

}  // extern "C"

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    (void)argc;
    (void)argv;
#else
    const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const double ms = sprinkles_busy_run(frames);
        if (ms < best) best = ms;
    }
    std::printf("frames %d best_ms %.3f frames_per_s %.0f checksum %.6f\n", frames, best,
                frames / (best / 1000), sprinkles_busy_checksum());
#endif
    return 0;
}
