// The game binary. Without arguments it opens the game in a window; with --headless --play it runs
// a play script against the game as a launch of the app would start it, with no display at all.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/prefs.hpp"
#include "engine/services.hpp"
#include "engine/world.hpp"
#include "platform/sqlite_prefs.hpp"
#include "playscript/runner.hpp"
#include "render/renderer.hpp"
#include "scenes/catalogue.hpp"
#include "sdl/window.hpp"

namespace {

constexpr std::string_view kUsage =
    "usage: sprinkles [--fullscreen] [--software] [--data-dir DIR] [--seed N] [--verbose]\n"
    "       sprinkles --headless --play FILE [--seed N] [--data-dir DIR] [--screenshots DIR] [--verbose]";

struct Args {
    bool headless = false;
    bool verbose = false;
    bool fullscreen = false;
    bool software = false;
    std::optional<std::string> play;
    std::uint64_t seed = 1;
    std::optional<std::string> dataDir;
    std::string screenshots = ".";
};

bool parseArgs(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return !out.empty();
        };
        std::string v;
        if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--verbose") {
            a.verbose = true;
        } else if (arg == "--fullscreen") {
            a.fullscreen = true;
        } else if (arg == "--software") {
            a.software = true;
        } else if (arg == "--play") {
            if (!value(v)) return false;
            a.play = v;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), a.seed);
            if (ec != std::errc() || p != v.data() + v.size()) return false;
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            a.dataDir = v;
        } else if (arg == "--screenshots") {
            if (!value(v)) return false;
            a.screenshots = v;
        } else {
            return false;
        }
    }
    return true;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parseArgs(argc, argv, args)) {
        std::cerr << kUsage << '\n';
        return 2;
    }
    if (args.headless && !args.play) {
        std::cerr << kUsage << '\n';
        return 2;
    }

    const std::string dataDir = args.dataDir.value_or(platform::defaultDataDir());
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);

    eng::World world;
    if (args.verbose) world.log().setSink([](const std::string& line) { std::cerr << line << '\n'; });
    world.setPrefs(
        std::make_unique<eng::Prefs>(platform::openSqlitePrefs(dataDir, world.log()), &world.log()));
    world.random().reseed(args.seed);

    if (!args.headless) {
        game::registerScenes(world);
        sdl::WindowOptions window;
        window.fullscreen = args.fullscreen;
        window.software = args.software;
        window.onStart = [](eng::World& w) {
            // as a launch does: the first scene of the build starts
            w.scenes().loadNow(w.scenes().nameAt(0));
        };
        return sdl::runWindowed(world, window);
    }

    std::string text;
    if (!readFile(*args.play, text)) {
        std::cout << "ERROR: cannot read the play script " << *args.play << '\n'
                  << "0 passed, 0 failed" << std::endl;
        return play::kExitError;
    }
    play::PlayScript script;
    script.parse(text);

    auto device = std::make_unique<eng::HeadlessServices>();
    device->dataDir = dataDir;
    world.setDevice(std::move(device));

    play::PlayScript::Options options;
    options.screenshotDir = args.screenshots;
    options.screenshot = [](eng::World& w, const std::string& path, std::string& why) {
        if (render::writeScreenshot(w, path, 1280, 720)) return true;
        why = "the picture could not be written";
        return false;
    };

    if (script.parseError()) return script.run(world, options, std::cout);  // reports it; nothing runs

    game::registerScenes(world);
    if (world.scenes().count() == 0) {
        std::cout << "ERROR: the build has no scenes\n0 passed, 0 failed" << std::endl;
        return play::kExitError;
    }
    // as a launch does: the first scene of the build starts and runs one frame
    world.scenes().loadNow(world.scenes().nameAt(0));
    world.step();
    return script.run(world, options, std::cout);
}
