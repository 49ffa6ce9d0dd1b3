// The game's entry point in a browser: the same world and scenes as the desktop binary, on the
// page's canvas, input, saved settings (localStorage) and device services. It starts at the first
// scene of the build, as a launch of the app does.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "common/string_store_prefs.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "promo/promo_cache.hpp"
#include "promo/self_cross_promotion_handler.hpp"
#include "scenes/catalogue.hpp"
#include "web/device_services.hpp"
#include "web/fetch_http.hpp"
#include "web/local_storage.hpp"
#include "web/main_loop.hpp"

extern "C" {
// loop.js
void sprinkles_console_line(const char* line);
char* sprinkles_seed_parameter();  // malloc'd, or null
}

namespace {

eng::World* gWorld = nullptr;  // the page's one world
web::LoopOptions* gLoop = nullptr;

// Once the cross-promotion cache is back from the page's storage, the game starts.
void startGame() { web::startMainLoop(*gWorld, std::move(*gLoop)); }

// Every random draw is seeded as on the desktop: 1 unless the page's address says otherwise.
std::uint64_t seedOfPage() {
    char* text = sprinkles_seed_parameter();
    std::uint64_t seed = 1;
    if (text) {
        char* end = nullptr;
        const unsigned long long v = std::strtoull(text, &end, 10);
        if (end && *end == '\0' && end != text && text[0] != '-') seed = v;
        std::free(text);
    }
    return seed;
}

}  // namespace

// What the page's tests may ask about the saved settings (wrapped in hooks.js).
extern "C" EMSCRIPTEN_KEEPALIVE const char* sprinkles_pref(const char* key) {
    static std::string text;
    text.clear();
    if (gWorld)
        if (auto v = gWorld->prefs().raw(key)) text = platform::encodePref(*v);
    return text.c_str();
}

// Before another tab of the browser takes the game over: every change still waiting (a full
// storage refused it) is written now; returns how many could not be.
extern "C" EMSCRIPTEN_KEEPALIVE int sprinkles_write_settings() {
    return gWorld ? static_cast<int>(gWorld->prefs().writeBeforeQuit(0).size()) : 0;
}

int main() {
    // The world lives as long as the page; the browser calls the loop after main has returned.
    gWorld = new eng::World;
    eng::World& world = *gWorld;
    world.log().setSink([](const std::string& line) { sprinkles_console_line(line.c_str()); });
    world.setPrefs(std::make_unique<eng::Prefs>(web::openLocalStoragePrefs(world.log()), &world.log()));
    world.random().reseed(seedOfPage());

    std::error_code ec;
    std::filesystem::create_directories(web::kDataDir, ec);
    auto services = std::make_unique<web::WebDeviceServices>();
    services->setLog([log = &world.log()](const std::string& line) { log->write(line); });
    world.setDevice(std::move(services));
    // Downloads over the page's fetch; the cross-promotion cache kept in IndexedDB.
    world.setHttp(std::make_unique<web::FetchHttp>());
    if (const std::string promo = web::promoUrlOfPage(); !promo.empty())
        game::promo::descriptorUrlOverride() = promo;
    game::promo::hooks().cacheChanged = [] { web::savePromoCache(); };
    game::registerScenes(world);

    gLoop = new web::LoopOptions;
    web::LoopOptions& options = *gLoop;
    options.onStart = [](eng::World& w) { w.scenes().loadNow(w.scenes().nameAt(0)); };
#ifdef HAVE_SPRINKLES_WEB_CANVAS
    options.drawer = web::makeCanvasDrawer(world);
#endif
#ifdef HAVE_SPRINKLES_WEB_AUDIO
    options.sound = web::makeWebAudio(world);
#endif
    web::restorePromoCache(game::promo::PromoCache(web::kDataDir).folder(), startGame);
    return 0;
}
