// Drawing time per frame on the software path (cairo and pixman on image surfaces), 1280x720.
//   render_bench                 Google Benchmark runs
//   render_bench --first-frame   one process start to one menu frame, printed in ms
// Art comes from the game's art folder (or $SPRINKLES_ART_DIR); missing names draw placeholders.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/world.hpp"
#include "render/renderer.hpp"

namespace {

const char* const kPictures[] = {"button", "coin", "sparkle", "bench_missing_a", "bench_missing_b"};

void buildScene(eng::World& w, int sprites, bool rotated, bool masked) {
    auto& cam = w.create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<eng::Camera>().orthographicSize = 5;
    cam.setLocalPosition({0, 0, -10});
    auto& bg = w.create("Background");
    bg.addComponent<eng::SpriteRenderer>("coin", -10).size = {18, 10};
    if (masked) {
        for (int i = 0; i < 60; ++i) {
            auto& m = w.create("Mask");
            m.setLocalPosition({-3 + 0.1f * i, std::sin(i * 0.3f), 0});
            m.addComponent<eng::SpriteMask>("coin", eng::Vec2{0.8f, 0.8f});
        }
    }
    std::uint32_t s = 12345;
    auto rnd = [&s] {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < sprites; ++i) {
        auto& o = w.create("Item");
        o.setLocalPosition({(rnd() - 0.5f) * 17, (rnd() - 0.5f) * 9.5f, rnd() * 4});
        if (rotated) o.setLocalRotationZ(rnd() * 360);
        auto& sr = o.addComponent<eng::SpriteRenderer>(kPictures[i % 5], static_cast<int>(rnd() * 5));
        const float size = 0.6f + rnd() * 1.2f;
        sr.size = {size, size};
        if (i % 7 == 0) sr.color = {1, 0.8f, 0.8f, 1};
        if (i % 11 == 0) sr.color.a = 0.6f;
        if (masked && i % 3 == 0) sr.maskInteraction = eng::MaskInteraction::VisibleInsideMask;
    }
}

void buildMenu(eng::World& w) {
    buildScene(w, 40, false, false);
    auto& canvas = w.create("Canvas");
    canvas.addComponent<eng::Canvas>();
    canvas.addComponent<eng::RectTransform>();
    const char* labels[] = {"Play", "Donut", "Glazed Donut", "Milkshake"};
    for (int i = 0; i < 4; ++i) {
        auto& b = w.create(labels[i], &canvas);
        b.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{320, 128});
        b.setLocalPosition({0, 220.0f - i * 150, 0});
        b.addComponent<eng::Image>("button");
        b.addComponent<eng::Button>();
        auto& t = w.create("Text", &b);
        t.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{300, 110});
        t.addComponent<eng::Text>(labels[i], 48);
    }
}

void drawLoop(benchmark::State& state, eng::World& w, render::Renderer& r) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 720);
    cairo_t* cr = cairo_create(s);
    r.draw(w, cr, 1280, 720);  // warm the memory cache
    for (auto _ : state) {
        r.draw(w, cr, 1280, 720);
        cairo_surface_flush(s);
        benchmark::ClobberMemory();
    }
    state.counters["drawn"] = r.lastFrame().spritesDrawn;
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

// The argument is the number of threads drawing the world (1 = cairo alone).
render::RendererOptions withThreads(const benchmark::State& state) {
    render::RendererOptions o;
    o.threads = static_cast<int>(state.range(0));
    return o;
}

void BM_Sprites300(benchmark::State& state) {
    eng::World w;
    buildScene(w, 300, false, false);
    render::Renderer r(withThreads(state));
    drawLoop(state, w, r);
}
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

void BM_MenuWithTexts(benchmark::State& state) {
    eng::World w;
    buildMenu(w);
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
    render::Renderer(render::RendererOptions{}).draw(w, cr, 1280, 720);  // fills the disk cache
    for (auto _ : state) {
        render::Renderer r;
        r.draw(w, cr, 1280, 720);
        state.counters["svgRenders"] = r.sprites().stats().svgRenders;
        state.counters["diskHits"] = r.sprites().stats().diskHits;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}
BENCHMARK(BM_FirstMenuFrameWarmDisk)->Unit(benchmark::kMillisecond);

int firstFrame() {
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

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--first-frame") == 0) return firstFrame();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
