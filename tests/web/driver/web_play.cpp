// The play-script runner of the browser build: the page hands a script's text to
// Module.ccall('sprinkles_play', ...) and the script plays against a fresh world exactly as
// `sprinkles --headless --play` plays it, with the browser build's engine and game. What the
// runner prints goes to Module.playOutput; screenshots to Module.playShots as PNG data URLs. The
// saved settings are the page's localStorage, the device the headless one (a fixed language,
// memory size and connection, as the desktop runner has).
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

#include "ads/ad_settings.hpp"
#include "engine/prefs.hpp"
#include "engine/services.hpp"
#include "engine/world.hpp"
#include "playscript/runner.hpp"
#include "scenes/catalogue.hpp"
#include "web/local_storage.hpp"
#include "web_shot.hpp"

namespace {

// clang-format off
EM_JS(void, jsPlayOutput, (const char* text), {
    Module.playOutput = (Module.playOutput || "") + UTF8ToString(text);
});
// clang-format on

}  // namespace

extern "C" {

// Runs one script (its text, a seed as text) and returns the runner's exit status. Each call gets
// a world of its own and an empty data folder; the page's localStorage is the caller's to clear.
EMSCRIPTEN_KEEPALIVE int sprinkles_play(const char* text, const char* seedText, double maxSeconds) {
    std::ostringstream out;
    const auto seed = play::toSeed(seedText ? seedText : "1");
    if (!seed) {
        jsPlayOutput(
            "ERROR: the seed is not a whole number from 0 to 18446744073709551615\n0 passed, 0 failed\n");
        return play::kExitError;
    }
    const std::string dataDir = "/data";
    // Every run starts as a first launch: no files of an earlier run in this page.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::create_directories(dataDir, ec);

    // The world lives as long as the page: behaviours may hold on to it past the run.
    auto* world = new eng::World;
    // The page's own saved settings (localStorage); the driver gives every script a fresh profile.
    world->setPrefs(std::make_unique<eng::Prefs>(web::openLocalStoragePrefs(world->log()), &world->log()));
    world->random().reseed(*seed);

    play::PlayScript script;
    script.parse(text ? text : "");
    auto device = std::make_unique<eng::HeadlessServices>();
    device->dataDir = dataDir;
    // As the desktop runner's: pictures through the page's drawer, toasts as the game shows them.
    device->capture = [world](const std::string& path) { return webplay::capture(*world, path); };
    device->onToast = [world](const std::string& toast, bool longToast) {
        game::ads::showToast(*world, toast, longToast);
    };
    world->setDevice(std::move(device));

    play::PlayScript::Options options;
    options.screenshotDir = "/shots";
    options.maxSeconds = maxSeconds > 0 ? maxSeconds : 3600;
    options.screenshot = [](eng::World& w, const std::string& folder, const std::string& name,
                            std::string& why) { return webplay::screenshot(w, folder + "/" + name, why); };

    int status = 0;
    if (script.parseError()) {
        status = script.run(*world, options, out);
    } else {
        game::registerScenes(*world);
        if (world->scenes().count() == 0) {
            out << "ERROR: the build has no scenes\n0 passed, 0 failed\n";
            status = play::kExitError;
        } else {
            // as a launch does: the first scene of the build starts and runs one frame
            world->scenes().loadNow(world->scenes().nameAt(0));
            world->step();
            status = script.run(*world, options, out);
        }
    }
    out.flush();
    jsPlayOutput(out.str().c_str());
    return status;
}

}  // extern "C"

int main() { return 0; }
