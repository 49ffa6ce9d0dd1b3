// The game binary. Without arguments it opens the game in a window; with --headless --play it runs
// a play script against the game as a launch of the app would start it, with no display at all;
// with --headless --monkey it plays the game at random (app/monkey).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_settings.hpp"
#include "engine/prefs.hpp"
#include "engine/services.hpp"
#include "engine/world.hpp"
#include "monkey/monkey.hpp"
#include "net/curl_http.hpp"
#include "platform/sqlite_prefs.hpp"
#include "playscript/runner.hpp"
#include "promo/promo_cache.hpp"
#include "promo/self_cross_promotion_handler.hpp"
#include "render/renderer.hpp"
#include "render/sprites.hpp"
#include "scenes/catalogue.hpp"
#include "sdl/window.hpp"

#ifndef SPRINKLES_VERSION
#define SPRINKLES_VERSION "unknown"  // set by the build from the project's version
#endif

namespace {

struct Args {
    bool headless = false;
    bool verbose = false;
    bool fullscreen = false;
    bool software = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> play;
    std::optional<double> monkey;  // simulated seconds of random play
    std::uint64_t seed = 1;
    std::optional<std::string> dataDir;
    std::string screenshots = ".";
    std::optional<std::string> promoUrl;  // the cross-promotion descriptor's address
    double maxSeconds = 3600;             // game time a play script may run
    int screenW = 1280, screenH = 720;    // the headless screen, in pixels
};

// One command-line option. `value` names its operand in the help (empty: a flag); `apply` reads
// it into the arguments, or says what is wrong with it. Add an option with one more row.
struct Option {
    std::string_view name;
    std::string_view value;
    std::string_view help;
    bool (*apply)(Args&, const std::string& value, std::string& why);
};

// One instantiation per boolean member, so a table row can name the member as a template argument
// and still fit the plain function pointer in Option. It cannot fail, so the operand and the
// reason go unused.
template <bool Args::*F>
bool flag(Args& a, const std::string&, std::string&) {
    a.*F = true;
    return true;
}

// Refuses an empty operand and then leaves `out` as it was. `why` gets only the noun phrase, which
// parseArgs() completes to: --play takes a file or folder name, not "".
bool path(std::optional<std::string>& out, const std::string& v, std::string& why) {
    if (v.empty()) {
        why = "a file or folder name";
        return false;
    }
    out = v;
    return true;
}

const Option kOptions[] = {
    {"--help", "", "print this help and exit (-h does the same)", flag<&Args::help>},
    {"--version", "", "print the version and exit", flag<&Args::version>},
    {"--fullscreen", "", "open the window full screen", flag<&Args::fullscreen>},
    {"--software", "", "draw without the GPU", flag<&Args::software>},
    {"--verbose", "", "print the game's debug log on standard error", flag<&Args::verbose>},
    {"--headless", "", "run without a display (with --play or --monkey)", flag<&Args::headless>},
    {"--play", "FILE", "run the play script FILE and exit with its status (0 passed, 1 failed, 2 error)",
     [](Args& a, const std::string& v, std::string& why) { return path(a.play, v, why); }},
    {"--monkey", "SECONDS", "play at random for SECONDS of game time, checking the game after every frame",
     [](Args& a, const std::string& v, std::string& why) {
         const auto s = play::toNumber(v);
         if (!s || *s <= 0 || *s > 1e7) {
             why = "a number of seconds above 0, up to 1e7";
             return false;
         }
         a.monkey = *s;
         return true;
     }},
    {"--seed", "N", "seed every random draw of the game (default 1)",
     [](Args& a, const std::string& v, std::string& why) {
         const auto s = play::toSeed(v);
         if (!s) why = "a whole number from 0 to 18446744073709551615";
         a.seed = s.value_or(a.seed);
         return s.has_value();
     }},
    {"--data-dir", "DIR", "where the saved settings and every file the game writes live",
     [](Args& a, const std::string& v, std::string& why) { return path(a.dataDir, v, why); }},
    {"--screenshots", "DIR", "where the play script's screenshots go (default: the current folder)",
     [](Args& a, const std::string& v, std::string& why) {
         std::optional<std::string> dir;
         if (!path(dir, v, why)) return false;
         a.screenshots = *dir;
         return true;
     }},
    {"--screen", "WxH", "the headless screen's size in pixels, for its shape (default 1280x720)",
     [](Args& a, const std::string& v, std::string& why) {
         const auto x = v.find('x');
         const auto w = x == std::string::npos ? std::nullopt : play::toNumber(v.substr(0, x));
         const auto h = x == std::string::npos ? std::nullopt : play::toNumber(v.substr(x + 1));
         if (!w || !h || *w < 160 || *h < 120 || *w > 4096 || *h > 4096 || *w != std::floor(*w) ||
             *h != std::floor(*h)) {
             why = "a width and a height in pixels, as 1024x768 (160x120 to 4096x4096)";
             return false;
         }
         a.screenW = static_cast<int>(*w);
         a.screenH = static_cast<int>(*h);
         return true;
     }},
    {"--promo-url", "URL",
     "download the cross-promotion descriptor from URL (an http or https address; a headless run "
     "connects only to 127.0.0.1 and ::1)",
     [](Args& a, const std::string& v, std::string& why) {
         if (!net::downloadableUrl(v)) {
             why = "an http or https address";
             return false;
         }
         a.promoUrl = v;
         return true;
     }},
    {"--max-seconds", "S", "stop a play script after S seconds of game time (default 3600)",
     [](Args& a, const std::string& v, std::string& why) {
         const auto s = play::toNumber(v);
         if (!s || *s <= 0 || *s > 1e9) {
             why = "a number of seconds above 0, up to 1e9";
             return false;
         }
         a.maxSeconds = *s;
         return true;
     }},
};

constexpr std::string_view kSynopsis =
    "usage: sprinkles [--fullscreen] [--software] [--data-dir DIR] [--seed N] [--promo-url URL] [--verbose]\n"
    "       sprinkles --headless --play FILE [--seed N] [--data-dir DIR] [--screenshots DIR]\n"
    "                 [--screen WxH] [--max-seconds S] [--promo-url URL] [--verbose]\n"
    "       sprinkles --headless --monkey SECONDS [--seed N] [--data-dir DIR] [--verbose]\n"
    "       sprinkles --help | --version\n";

void printHelp(std::ostream& out) {
    out << kSynopsis << "\noptions:\n";
    for (const Option& o : kOptions) {
        std::string left(o.name);
        if (!o.value.empty()) left.append(" ").append(o.value);
        // Pads the left column to 20 characters, or to two past a longer entry, so the resize
        // never cuts text: "--monkey SECONDS" has 16 and gets 4 spaces.
        left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
        out << "  " << left << o.help << '\n';
    }
}

// Reads the arguments; on a usage error, `why` names the argument that was wrong.
bool parseArgs(int argc, char** argv, Args& a, std::string& why) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = std::string_view(argv[i]) == "-h" ? "--help" : argv[i];
        const Option* option = nullptr;
        for (const Option& o : kOptions)
            if (arg == o.name) option = &o;
        if (!option) {
            why = (arg.rfind("--", 0) == 0 ? "unknown option " : "unexpected argument ") +
                  play::excerpt(arg, 80);
            return false;
        }
        std::string value;
        if (!option->value.empty()) {
            if (i + 1 >= argc) {
                why = std::string(option->name) + " needs " + std::string(option->value);
                return false;
            }
            value = argv[++i];
        }
        std::string wrong;
        if (!option->apply(a, value, wrong)) {
            why =
                std::string(option->name) + " takes " + wrong + ", not \"" + play::excerpt(value, 80) + "\"";
            return false;
        }
    }
    if (a.help || a.version) return true;
    if (a.headless && !a.play && !a.monkey) {
        why = "--headless needs --play FILE or --monkey SECONDS";
        return false;
    }
    if (a.monkey && (a.play || !a.headless)) {
        why = "--monkey runs with --headless and without --play";
        return false;
    }
    if (a.play && !a.headless) {
        why = "--play runs with --headless";
        return false;
    }
    return true;
}

// Before the game quits (the window closed, the script or the monkey done), the changes to the
// saved settings still pending are written, waiting up to 5 s more for another launch to let go
// of the file. Each one still not written is logged as lost, and named on standard error when
// the log is not shown there already. True when nothing was lost.
bool settingsKept(eng::World& world, bool verbose) {
    const std::vector<std::string> lost = world.prefs().writeBeforeQuit(5);
    if (!verbose)
        for (const std::string& key : lost)
            std::cerr << "sprinkles: saved setting \"" << play::excerpt(key, 100)
                      << "\" was lost: it could not be written before the game quit" << std::endl;
    return lost.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (std::string why; !parseArgs(argc, argv, args, why)) {
        std::cerr << "sprinkles: " << why << '\n' << kSynopsis << "(sprinkles --help lists the options)\n";
        return 2;
    }
    if (args.help) {
        printHelp(std::cout);
        return 0;
    }
    if (args.version) {
        std::cout << "sprinkles " << SPRINKLES_VERSION << '\n';
        return 0;
    }

    // The data folder and the settings file in it are made when the settings open: with the
    // window once it is open, so a launch that finds no display leaves nothing behind.
    const std::string dataDir = args.dataDir.value_or(platform::defaultDataDir());
    // Every file a run given its data folder writes is in that folder, the sprite cache too
    // (unless a developer points the cache elsewhere on purpose).
    if (args.dataDir && !std::getenv("SPRINKLES_SPRITE_CACHE"))
        render::sharedRendererOptions().sprites.cacheDir =
            (std::filesystem::path(*args.dataDir) / "cache" / "sprites").string();
    const auto openSettings = [dataDir](eng::World& w) {
        w.setPrefs(std::make_unique<eng::Prefs>(platform::openSqlitePrefs(dataDir, w.log()), &w.log()));
    };

    // Downloaded icons are kept only when they decode whole.
    game::promo::hooks().pngDecoder = [](const std::string& bytes) -> std::optional<game::promo::PngSize> {
        game::promo::PngSize size;
        if (!render::decodesAsPng(bytes, size.width, size.height)) return std::nullopt;
        return size;
    };
    if (args.promoUrl) game::promo::descriptorUrlOverride() = *args.promoUrl;

    eng::World world;
    // A window downloads from anywhere; a headless run only from this machine, and only when told
    // where (otherwise every download fails at once with "no network").
    if (!args.headless)
        world.setHttp(std::make_unique<net::CurlHttp>());
    else if (args.promoUrl)
        world.setHttp(std::make_unique<net::CurlHttp>(net::CurlLimits{.loopbackOnly = true}));
    if (args.verbose) world.log().setSink([](const std::string& line) { std::cerr << line << '\n'; });
    world.random().reseed(args.seed);

    if (!args.headless) {
        game::registerScenes(world);
        sdl::WindowOptions window;
        window.fullscreen = args.fullscreen;
        window.software = args.software;
        window.dataDir = dataDir;
        window.onStart = [openSettings](eng::World& w) {
            openSettings(w);
            // as a launch does: the first scene of the build starts
            w.scenes().loadNow(w.scenes().nameAt(0));
        };
        const int status = sdl::runWindowed(world, window);
        settingsKept(world, args.verbose);
        return status;
    }

    openSettings(world);
    if (args.monkey) {
        auto device = std::make_unique<eng::HeadlessServices>();
        device->dataDir = dataDir;
        world.setDevice(std::move(device));
        game::registerScenes(world);
        world.scenes().loadNow(world.scenes().nameAt(0));
        world.step();
        monkey::Options options;
        options.seconds = *args.monkey;
        options.seed = args.seed;
        options.settingsReadable = monkey::readBackFrom(
            [dataDir](eng::Log& log) { return platform::openSqlitePrefs(dataDir, log); });
        const monkey::Report report = monkey::run(world, options);
        monkey::print(report, std::cout);
        const bool kept = settingsKept(world, args.verbose);
        return report.broken || !kept ? 1 : 0;
    }

    std::string text, unreadable;
    if (!play::readScript(*args.play, text, unreadable)) {
        std::cout << "ERROR: " << play::excerpt(unreadable, 1000) << '\n'
                  << "0 passed, 0 failed" << std::endl;
        return play::kExitError;
    }
    play::PlayScript script;
    script.parse(text);

    auto device = std::make_unique<eng::HeadlessServices>();
    device->dataDir = dataDir;
    device->capture = [&world](const std::string& path) { return render::writeScreenshot(world, path); };
    device->onToast = [&world](const std::string& text, bool longToast) {
        game::ads::showToast(world, text, longToast);
    };
    world.setDevice(std::move(device));

    play::PlayScript::Options options;
    options.screenshotDir = args.screenshots;
    options.maxSeconds = args.maxSeconds;
    world.setScreenSize({static_cast<float>(args.screenW), static_cast<float>(args.screenH)});
    options.screenshot = [w = args.screenW, h = args.screenH](eng::World& world, const std::string& folder,
                                                              const std::string& name, std::string& why) {
        return render::writeScreenshotIn(world, folder, name, why, w, h);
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
    const int status = script.run(world, options, std::cout);
    if (!settingsKept(world, args.verbose)) return std::max(status, play::kExitFailed);
    return status;
}
