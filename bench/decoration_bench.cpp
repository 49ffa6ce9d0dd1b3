// The donut decoration scene as a player leaves it, timed: a play script (made by
// bench/decoration_bench.sh) places the toppings, then this program draws or steps the scene.
//   decoration_bench SCRIPT draw FRAMES   draws FRAMES frames on one thread, one step between them
//   decoration_bench SCRIPT step FRAMES   steps FRAMES frames without drawing
// Prints the time per frame of the timed loop alone; the whole process can be timed from outside
// against FRAMES = 0 (the same set-up without the loop).
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/world.hpp"
#include "playscript/runner.hpp"
#include "render/renderer.hpp"
#include "scenes/catalogue.hpp"

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[2], "draw") != 0 && std::strcmp(argv[2], "step") != 0)) {
        std::cerr << "usage: decoration_bench SCRIPT draw|step FRAMES\n";
        return 2;
    }
    const bool draw = std::strcmp(argv[2], "draw") == 0;
    const int frames = std::atoi(argv[3]);
    std::string text, why;
    if (!play::readScript(argv[1], text, why)) {
        std::cerr << why << '\n';
        return 2;
    }
    play::PlayScript script;
    if (!script.parse(text)) {
        eng::World reported;
        return script.run(reported, {}, std::cout);  // prints the line that cannot be parsed
    }

    eng::World world;
    game::registerScenes(world);
    world.scenes().loadNow(world.scenes().nameAt(0));
    world.step();
    std::ostringstream log;
    if (const int status = script.run(world, {}, log); status != play::kExitPassed) {
        std::cerr << log.str();
        return status;
    }

    render::RendererOptions options;
    options.threads = 1;
    options.sprites.memoryBudget = render::kWindowedMemoryBudget;  // frames one after another
    render::Renderer renderer(options);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 720);
    cairo_t* cr = cairo_create(surface);
    if (draw) renderer.draw(world, cr, 1280, 720);  // the pictures are made before the clock runs

    const auto t0 = std::chrono::steady_clock::now();
    double drawing = 0;
    for (int i = 0; i < frames; ++i) {
        world.step();
        if (!draw) continue;
        const auto d0 = std::chrono::steady_clock::now();
        renderer.draw(world, cr, 1280, 720);
        cairo_surface_flush(surface);
        drawing += std::chrono::duration<double>(std::chrono::steady_clock::now() - d0).count();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (frames > 0) {
        if (draw)
            std::printf("%d objects: %.2f ms a frame drawn (%d sprites)\n",
                        static_cast<int>(world.objectCount()), drawing * 1000 / frames,
                        renderer.lastFrame().spritesDrawn);
        else
            std::printf("%d objects: %.0f frames a second stepped (%.2f us a frame)\n",
                        static_cast<int>(world.objectCount()), frames / seconds, seconds * 1e6 / frames);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
