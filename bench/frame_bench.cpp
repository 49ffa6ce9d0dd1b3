// Simulated frames per second stepped headless on one core: a busy scene (500 objects, 200 running
// tweens, 50 timed sequences and 100 colliders), and columns of moving colliders that share their
// x ranges (pouring sprinkles), whose cost per collider should stay flat as they grow in number.
#include <benchmark/benchmark.h>

#include "busy_scene.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"

namespace {

void BM_BusySceneFrame(benchmark::State& state) {
    eng::World w;
    bench::buildBusyScene(w);
    w.steps(10);
    for (auto _ : state) w.step();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMicrosecond);

// Listens for contacts, as the game's pieces do.
struct Toucher : eng::Behaviour {
    ENG_BEHAVIOUR(Toucher)
    int touches = 0;
    void onTriggerEnter2D(eng::GameObject&) override { ++touches; }
    void onTriggerExit2D(eng::GameObject&) override { --touches; }
};
ENG_REGISTER_BEHAVIOUR(Toucher);

// Falls down its column and starts again at the top, so contacts begin and end every frame.
struct Faller : eng::Behaviour {
    ENG_BEHAVIOUR(Faller)
    float speed = 0;
    void update() override {
        auto& o = gameObject();
        eng::Vec3 p = o.localPosition();
        p.y -= speed;
        if (p.y < -5) p.y += 10;
        o.setLocalPosition(p);
    }
};
ENG_REGISTER_BEHAVIOUR(Faller);

// n colliders in 10 columns, stacked along y with small gaps, each falling at its own speed.
void BM_ColliderColumns(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    eng::World w;
    auto& cam = w.create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<eng::Camera>();
    const int perColumn = n / 10;
    for (int i = 0; i < n; ++i) {
        auto& o = w.create("piece");
        const int column = i % 10, row = i / 10;
        o.setLocalPosition({static_cast<float>(column) * 1.2f - 6, -5 + 10.0f * row / perColumn, 0});
        auto& c =
            o.addComponent<eng::PolygonCollider2D>(eng::PolygonCollider2D::box({0.3f, 10.0f / perColumn}));
        c.isTrigger = true;
        o.addComponent<Toucher>();
        o.addComponent<Faller>().speed = 0.002f + 0.0005f * static_cast<float>(i % 7);
        o.addComponent<eng::SpriteRenderer>("sprinkle");
    }
    w.steps(10);
    for (auto _ : state) w.step();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["per collider"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["contacts"] = static_cast<double>(w.physics().contactCount());
}
BENCHMARK(BM_ColliderColumns)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
