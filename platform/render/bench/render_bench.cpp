// Drawing time per frame on the software path (cairo and pixman on image surfaces), 1280x720.
//   render_bench                 Google Benchmark runs
//   render_bench --first-frame   one process start to one menu frame, printed in ms
//   render_bench --long-turning  resident memory and frame time over 20,000 frames of turning sprites
// Art comes from the game's art folder (or $SPRINKLES_ART_DIR); missing names draw placeholders.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/world.hpp"
#include "render/renderer.hpp"

namespace {

// Measures how long render::Renderer takes to draw fixed scenes into an in-memory cairo surface.
// The scene builders fill a world from a constant seed, so each run draws the same picture and
// timings can be compared. Most benchmarks build a scene, make a renderer and hand both to
// drawLoop, which keeps the first, cold frame out of the timing; the turning scene and the
// cold-start case have loops of their own. The two command line modes skip Google Benchmark and
// print their own figures.
const char* const kPictures[] = {"button", "coin", "sparkle", "bench_missing_a", "bench_missing_b"};

// Items come from one random sequence, so adding or removing a draw shifts every value after it.
// The rotated variant draws one more number per item and so gets a different layout, while masking
// draws none: the masked scene has its items in the same places as the plain one.
void buildScene(eng::World& w, int sprites, bool rotated, bool masked) {
    auto& cam = w.create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<eng::Camera>().orthographicSize = 5;
    cam.setLocalPosition({0, 0, -10});
    auto& bg = w.create("Background");
    bg.addComponent<eng::SpriteRenderer>("coin", -10).size = {18, 10};
    if (masked) {
        // The masks form a wavy band from x -3 to 2.9. They are 0.8 wide and 0.1 apart, so
        // neighbours overlap heavily.
        for (int i = 0; i < 60; ++i) {
            auto& m = w.create("Mask");
            m.setLocalPosition({-3 + 0.1f * i, std::sin(i * 0.3f), 0});
            m.addComponent<eng::SpriteMask>("coin", eng::Vec2{0.8f, 0.8f});
        }
    }
    std::uint32_t s = 12345;
    auto rnd = [&s] {
        // A linear congruential generator that relies on unsigned wrap-around. The upper 24 bits
        // divided by 2^24 give a value from 0 to just under 1, and 24 bits fit a float exactly, so
        // 1 itself never comes out.
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < sprites; ++i) {
        auto& o = w.create("Item");
        // Spreads the items over x -8.5 to 8.5, y -4.75 to 4.75 and depths from 0 to 4.
        o.setLocalPosition({(rnd() - 0.5f) * 17, (rnd() - 0.5f) * 9.5f, rnd() * 4});
        if (rotated) o.setLocalRotationZ(rnd() * 360);
        // The pictures take turns, so 120 of 300 items use the two bench_missing names. Sorting
        // orders run from 0 to 4, all above the background's -10.
        auto& sr = o.addComponent<eng::SpriteRenderer>(kPictures[i % 5], static_cast<int>(rnd() * 5));
        const float size = 0.6f + rnd() * 1.2f;
        sr.size = {size, size};
        // The strides 7, 11 and 3 have no common factor, so tint, transparency and masking also
        // occur in combination: item 0 has all three in a masked scene, item 77 the first two.
        if (i % 7 == 0) sr.color = {1, 0.8f, 0.8f, 1};
        if (i % 11 == 0) sr.color.a = 0.6f;
        // A third of the items are cut by the masks, 100 of 300; the others ignore them.
        if (masked && i % 3 == 0) sr.maskInteraction = eng::MaskInteraction::VisibleInsideMask;
    }
}

void addLabels(eng::World& w);

// A lighter scene than the 300-sprite ones: 40 unrotated items behind four labelled buttons.
void buildMenu(eng::World& w) {
    buildScene(w, 40, false, false);
    addLabels(w);
}

void addLabels(eng::World& w) {
    auto& canvas = w.create("Canvas");
    canvas.addComponent<eng::Canvas>();
    canvas.addComponent<eng::RectTransform>();
    const char* labels[] = {"Play", "Donut", "Glazed Donut", "Milkshake"};
    for (int i = 0; i < 4; ++i) {
        auto& b = w.create(labels[i], &canvas);
        b.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{320, 128});
        // The buttons sit at y 220, 70, -80 and -230. With a height of 128 and steps of 150 there
        // is a gap of 22 between them.
        b.setLocalPosition({0, 220.0f - i * 150, 0});
        b.addComponent<eng::Image>("button");
        b.addComponent<eng::Button>();
        auto& t = w.create("Text", &b);
        t.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{300, 110});
        t.addComponent<eng::Text>(labels[i], 48);
    }
}

// Shared timing loop for scenes that stand still. World and renderer belong to the caller and must
// outlive the call; the surface and its context are made and released here.
void drawLoop(benchmark::State& state, eng::World& w, render::Renderer& r) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 720);
    cairo_t* cr = cairo_create(s);
    r.draw(w, cr, 1280, 720);  // warm the memory cache
    for (auto _ : state) {
        r.draw(w, cr, 1280, 720);
        // Completes pending drawing inside the timed part. The line after it makes the compiler
        // treat the pixels as used, so no writes can be dropped.
        cairo_surface_flush(s);
        benchmark::ClobberMemory();
    }
    // Read after the loop, so it reports the last frame.
    state.counters["drawn"] = r.lastFrame().spritesDrawn;
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

// The argument is the number of threads drawing the world (1 = cairo alone).
render::RendererOptions withThreads(const benchmark::State& state) {
    render::RendererOptions o;
    o.sprites.memoryBudget = render::kWindowedMemoryBudget;  // frames one after another, as in the window
    // Reads the first benchmark argument, so a benchmark that uses these options must be
    // registered with Arg.
    o.threads = static_cast<int>(state.range(0));
    return o;
}

void BM_Sprites300(benchmark::State& state) {
    eng::World w;
    buildScene(w, 300, false, false);
    render::Renderer r(withThreads(state));
    drawLoop(state, w, r);
}
// Wall-clock time is needed with several threads: the default is the CPU time of the main thread,
// which misses work done on others.
BENCHMARK(BM_Sprites300)->Arg(1)->Arg(2)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Sprites300Rotated(benchmark::State& state) {
    eng::World w;
    buildScene(w, 300, true, false);
    render::Renderer r(withThreads(state));
    drawLoop(state, w, r);
}
BENCHMARK(BM_Sprites300Rotated)->Arg(1)->Arg(2)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Sprites300With60Masks(benchmark::State& state) {
    eng::World w;
    buildScene(w, 300, false, true);
    render::Renderer r(withThreads(state));
    drawLoop(state, w, r);
}
BENCHMARK(BM_Sprites300With60Masks)->Arg(1)->Arg(2)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// A busy scene of the coming kind: 300 sprites of which 150 turn a little every frame (sprinkles,
// candies, stars), 60 masks and the menu's texts. Angles come back round every few hundred frames.
struct TurningScene {
    eng::World w;
    // Points at objects owned by w, so the list is good only as long as that world and those
    // objects live.
    std::vector<eng::GameObject*> turning;
    TurningScene() {
        buildScene(w, 300, true, true);
        addLabels(w);
        // Counts the Items alone, because the name test comes first and stops the increment for
        // other objects. Every second of the 300 is taken, which makes 150.
        int i = 0;
        for (eng::GameObject* o : w.allObjects())
            if (o->name() == "Item" && i++ % 2 == 0) turning.push_back(o);
    }
    // Moves each sprite by 0.7 to 1.1 degrees, depending on its place in the list, so that they do
    // not all turn in step. Call it once before each draw.
    void turn() {
        for (std::size_t k = 0; k < turning.size(); ++k)
            turning[k]->setLocalRotationZ(turning[k]->localRotationZ() + 0.7f +
                                          0.05f * static_cast<float>(k % 9));
    }
};

void BM_Sprites300Turning150With60MasksAndTexts(benchmark::State& state) {
    TurningScene scene;
    render::Renderer r(withThreads(state));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 720);
    cairo_t* cr = cairo_create(s);
    // The slowest sprites need 360 / 0.7, about 515 frames, for a full turn, so 600 frames take
    // each one through all its angles before timing starts.
    for (int i = 0; i < 600; ++i) {  // past the first turn of every angle
        scene.turn();
        r.draw(scene.w, cr, 1280, 720);
    }
    for (auto _ : state) {
        // The turning is timed along with the drawing.
        scene.turn();
        r.draw(scene.w, cr, 1280, 720);
        cairo_surface_flush(s);
        benchmark::ClobberMemory();
    }
    state.counters["turning"] = static_cast<double>(scene.turning.size());
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}
BENCHMARK(BM_Sprites300Turning150With60MasksAndTexts)
    ->Arg(1)
    ->Arg(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_MenuWithTexts(benchmark::State& state) {
    eng::World w;
    buildMenu(w);
    // Uses the default options and not withThreads, as this benchmark is registered without an
    // argument.
    render::Renderer r;
    drawLoop(state, w, r);
}
BENCHMARK(BM_MenuWithTexts)->Unit(benchmark::kMillisecond);

// A fresh renderer's first frame with the disk cache already warm (as at a second start).
void BM_FirstMenuFrameWarmDisk(benchmark::State& state) {
    eng::World w;
    buildMenu(w);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 720);
    cairo_t* cr = cairo_create(s);
    // This renderer is a temporary and is gone at the end of the statement, so what it leaves for
    // the loop is the disk cache.
    render::Renderer(render::RendererOptions{}).draw(w, cr, 1280, 720);  // fills the disk cache
    for (auto _ : state) {
        // Made anew in each iteration so that nothing held in memory carries over. Its
        // construction and destruction are part of the measured time.
        render::Renderer r;
        r.draw(w, cr, 1280, 720);
        // Overwritten each time round, so the report shows the values of the last iteration.
        state.counters["svgRenders"] = r.sprites().stats().svgRenders;
        state.counters["diskHits"] = r.sprites().stats().diskHits;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}
BENCHMARK(BM_FirstMenuFrameWarmDisk)->Unit(benchmark::kMillisecond);

int firstFrame() {
    // Taken before the world is built, so the figure covers scene, renderer, surface and drawing.
    // The disk cache is used as found; the two counts printed with the time tell how much came
    // from it.
    const auto t0 = std::chrono::steady_clock::now();
    eng::World w;
    buildMenu(w);
    render::Renderer r;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 720);
    cairo_t* cr = cairo_create(s);
    r.draw(w, cr, 1280, 720);
    cairo_surface_flush(s);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("first menu frame: %.1f ms after main (svg renders %d, disk hits %d)\n", ms,
                r.sprites().stats().svgRenders, r.sprites().stats().diskHits);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return 0;
}

// Reads the second field of Linux's statm, the resident pages, and counts 4096 bytes for each:
// 25,600 pages are 100 MB. Returns 0 if the file cannot be read.
double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// The turning scene drawn 20,000 times on one thread: resident memory should stay flat.
int longTurning() {
    TurningScene scene;
    render::RendererOptions o;
    o.threads = 1;
    o.sprites.memoryBudget = render::kWindowedMemoryBudget;
    render::Renderer r(o);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 720);
    cairo_t* cr = cairo_create(s);
    // The memory at frame 1,000 is the baseline. By then each sprite has made at least one full
    // turn, so the first filling of the caches is not taken for growth.
    double at1000 = 0, slice = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int frame = 1; frame <= 20000; ++frame) {
        scene.turn();
        r.draw(scene.w, cr, 1280, 720);
        if (frame % 1000 == 0) {
            const auto t1 = std::chrono::steady_clock::now();
            // The average over the last 1,000 frames. The next slice starts from the same time
            // stamp, so the small cost of the report below falls into that one.
            slice = std::chrono::duration<double, std::milli>(t1 - t0).count() / 1000;
            t0 = t1;
            const double mb = residentMb();
            if (frame == 1000) at1000 = mb;
            std::printf("frame %5d: resident %.1f MB, %.2f ms a frame\n", frame, mb, slice);
            // Shows progress at once even when the output goes to a pipe or a file.
            std::fflush(stdout);
        }
    }
    const double at20000 = residentMb();
    // The percentage is the growth over the baseline: from 100 to 110 MB prints +10.0%.
    std::printf("resident memory frame 1,000 -> 20,000: %.1f -> %.1f MB (%+.1f%%)\n", at1000, at20000,
                (at20000 / at1000 - 1) * 100);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The two modes are recognised only as the first argument, and are handled before Google
    // Benchmark parses the command line. Anything else goes on to its own parser.
    if (argc > 1 && std::strcmp(argv[1], "--first-frame") == 0) return firstFrame();
    if (argc > 1 && std::strcmp(argv[1], "--long-turning") == 0) return longTurning();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
