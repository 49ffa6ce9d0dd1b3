// The game's entry point in a browser: the same world and scenes as the desktop binary, on the
// page's canvas, input, saved settings and device services. It starts at the first scene of the
// build, as a launch of the app does.
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/world.hpp"
#include "scenes/catalogue.hpp"
#include "web/main_loop.hpp"

namespace {

EM_JS(void, jsConsoleLine, (const char* line), { console.log(UTF8ToString(line)); });

}  // namespace

int main() {
    // The world lives as long as the page; the browser calls the loop after main has returned.
    auto* world = new eng::World;
    world->log().setSink([](const std::string& line) { jsConsoleLine(line.c_str()); });
    game::registerScenes(*world);

    web::LoopOptions options;
    options.onStart = [](eng::World& w) { w.scenes().loadNow(w.scenes().nameAt(0)); };
    web::startMainLoop(*world, std::move(options));
    return 0;
}
