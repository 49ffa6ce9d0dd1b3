/*
 * Runs two separate button actions as sequences. A share builds a file path from the local time,
 * has the device write the screen there, and passes the file on only if that worked; a busy flag
 * spans the whole run. The coin bar is shown and hidden by its scale, and a new press replaces the
 * sequence still waiting to hide it.
 */
#include "effects/share_screen.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "effects/effect_hooks.hpp"
#include "engine/services.hpp"
#include "engine/tween.hpp"

namespace game {

std::string ShareScreenScript::fileNameFor(const std::tm& t) {
    char name[64];
    // std::tm counts years from 1900 and months from 0, so a tm_mon of 0 is written as 01.
    std::snprintf(name, sizeof name, "%04d%02d%02d_%02d%02d%02d.png", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return name;
}

void ShareScreenScript::ShareScreenShot() {
    if (busy_.get()) return;  // one share at a time
    // Set before the sequence starts, so the flag already holds when the next press comes.
    busy_ = true;
    startSequence(share());
}

eng::Task ShareScreenScript::share() {
    eng::World& w = world();
    eng::DeviceServices& device = w.device();
    const std::string dataDir = device.dataDirectory();
    std::string path;
    if (dataDir.empty()) {
        w.log().write("Share: this device has no data folder to keep the picture in; nothing shared");
    } else {
        namespace fs = std::filesystem;
        const fs::path folder = fs::path(dataDir) / kFolder;
        std::error_code ec;
        // With an error code these calls report failure without throwing. The code isn't read:
        // whether path gets filled depends on captureScreen alone.
        fs::create_directories(folder, ec);
        const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
        localtime_r(&now, &local);
        const fs::path file = folder / fileNameFor(local);
        fs::remove(file, ec);  // a picture of the same second is replaced
        if (!device.captureScreen(file.string())) {
            w.log().write("Share: the picture of the screen could not be taken; nothing shared");
        } else {
            path = file.string();
        }
    }
    // An empty path means no picture was made. The run still goes on to the wait and the release
    // of busy_, so the button works again after a failure.
    if (!path.empty()) {
        // The hook may be unset; the picture then goes out with an empty text.
        const std::string text = EffectHooks::textToShare ? EffectHooks::textToShare() : std::string();
        device.shareFile(path, text);
        lastShared = path;
        ++sharedCount;
        w.log().write("Share: " + path);
    }
    // A second tap of the same press lands here, not in a second share.
    co_await eng::wait(kSettleSeconds);
    busy_ = false;
}

// --- the coin bar beside it ---------------------------------------------------------------------

void Share_Btn_Coin_bar_Canvas::Coin_Bar_scale() {
    // Each press shows the bar for the full time again.
    if (showing_.get() != 0) stopSequence(showing_.get());
    showing_ = startSequence(showForAWhile());
}

eng::Task Share_Btn_Coin_bar_Canvas::showForAWhile() {
    if (Coin_Bar) tweens().scale(Coin_Bar, {scale, scale, 1}, 0);
    co_await eng::wait(kShownSeconds);
    if (Coin_Bar) tweens().scale(Coin_Bar, {0, 0, 0}, 0);
    // Clears the id once the bar is hidden, so the next press doesn't try to stop a sequence that
    // has already ended.
    showing_ = 0;
}

ENG_REGISTER_BEHAVIOUR(ShareScreenScript);
ENG_REGISTER_BEHAVIOUR(Share_Btn_Coin_bar_Canvas);

}  // namespace game
