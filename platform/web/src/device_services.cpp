/*
 * Carries the engine's device requests to the page's script and turns the plain C results into C++
 * values, log lines or toasts. A request the browser turns down leaves a log line, and
 * captureScreen also returns false. Toasts are stored with a time here, and the page's loop
 * collects them through liveToasts when it draws.
 */
#include "web/device_services.hpp"

#include <emscripten.h>

#include <cstdlib>

#include "common/device_text.hpp"

extern "C" {
// device_services.js
int sprinkles_open_url(const char* url);
int sprinkles_online();
char* sprinkles_language();  // malloc'd
double sprinkles_device_memory();
int sprinkles_keep_awake(int on);
int sprinkles_capture(const char* path);
int sprinkles_share(const char* path, const char* text);
}

namespace web {

namespace {
// Both showToast and liveToasts read this clock; a toast's age is only right while they share it.
double nowSeconds() { return emscripten_get_now() / 1000.0; }
}  // namespace

void WebDeviceServices::openUrl(const std::string& url) {
    if (!platform::isWebAddress(url)) {
        log("Only web addresses are opened; this one was not");
        return;
    }
    if (!sprinkles_open_url(url.c_str())) log("The browser did not open a new page (a pop-up blocker?)");
}

void WebDeviceServices::showToast(const std::string& text, bool longToast) {
    toasts_.show(text, longToast, nowSeconds());
}

std::vector<platform::ToastView> WebDeviceServices::liveToasts() { return toasts_.live(nowSeconds()); }

bool WebDeviceServices::internetReachable() { return sprinkles_online() != 0; }

std::string WebDeviceServices::systemLanguage() {
    char* locale = sprinkles_language();
    const std::string language = platform::languageFromLocale(locale ? locale : "");
    // The language is already a string of its own, so the script's buffer can go; free accepts
    // null.
    std::free(locale);
    return language;
}

float WebDeviceServices::memoryGB() { return static_cast<float>(sprinkles_device_memory()); }

void WebDeviceServices::keepScreenOn(bool on) {
    // Failing to release the screen is not logged, only failing to hold it.
    if (!sprinkles_keep_awake(on ? 1 : 0) && on) log("This browser cannot keep the screen on");
}

bool WebDeviceServices::captureScreen(const std::string& pngPath) {
    if (sprinkles_capture(pngPath.c_str())) return true;
    log("Screen capture is not available in this page");
    return false;
}

void WebDeviceServices::shareFile(const std::string& path, const std::string& text) {
    const int how = sprinkles_share(path.c_str(), text.c_str());
    if (how == 0) {
        log("Only a picture of the screen can be shared from the page; " + path + " was not");
        return;
    }
    // Without the Web Share API the picture is downloaded; say so as the desktop does.
    if (how == 1) showToast("Picture saved: " + path.substr(path.find_last_of('/') + 1), true);
}

void WebDeviceServices::openWifiSettings() {
    showToast("Please check this device's network connection", true);
}

}  // namespace web
