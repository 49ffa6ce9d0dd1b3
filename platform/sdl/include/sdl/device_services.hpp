// The device services of a desktop: the system browser, toasts drawn over the frame, network
// state read from the interfaces (no traffic is sent), the locale's language, memory size and
// screen capture through the window's renderer.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/device_text.hpp"
#include "common/toasts.hpp"
#include "engine/services.hpp"

struct ifaddrs;

namespace sdl {

constexpr const char* kApplicationId = "com.sprinkles.kitchen";

// The command that opens an address in the user's browser: {"xdg-open", url}, run directly and
// never through a shell. Empty for anything but an http or https address.
std::vector<std::string> browserCommand(std::string_view url);

// Starts a program found on PATH with these arguments, without a shell and without waiting.
// Returns its process id, or -1 (with `why` set) when it could not start.
pid_t spawnProgram(const std::vector<std::string>& argv, std::string& why);

using platform::languageFromLocale;  // shared with the browser page
// The language of the messages locale: LC_ALL, then LC_MESSAGES, then LANG.
std::string systemLanguageFromEnvironment(const std::function<const char*(const char*)>& getenv);

// True when some interface that is not a loopback one is up, has a carrier and has an address
// that is not link-local: the best guess at "online" that sends nothing.
bool hasUsableInterface(const ifaddrs* list);

class SdlDeviceServices : public eng::DeviceServices {
public:
    using SpawnFn = std::function<pid_t(const std::vector<std::string>& argv, std::string& why)>;
    using ClockFn = std::function<double()>;  // seconds, steady; for toast lifetimes
    using CaptureFn = std::function<bool(const std::string& pngPath)>;
    using LogFn = std::function<void(const std::string&)>;

    SdlDeviceServices();
    ~SdlDeviceServices() override;

    void setLog(LogFn log) { log_ = std::move(log); }
    void setSpawner(SpawnFn spawn) { spawn_ = std::move(spawn); }
    void setClock(ClockFn clock) { clock_ = std::move(clock); }
    // Set by the window while it is open: writes the frame on screen to a PNG file.
    void setCapture(CaptureFn capture) { capture_ = std::move(capture); }
    void setDataDirectory(std::string dir) { dataDir_ = std::move(dir); }

    void openUrl(const std::string& url) override;
    void showToast(const std::string& text, bool longToast) override;
    bool internetReachable() override;
    std::string systemLanguage() override;
    float memoryGB() override;  // -1 when the system does not say
    std::string applicationId() override { return kApplicationId; }
    void keepScreenOn(bool on) override;
    bool captureScreen(const std::string& pngPath) override;
    void shareFile(const std::string& path, const std::string& text) override;
    void openWifiSettings() override;
    std::string dataDirectory() override { return dataDir_; }

    // For the overlay: the toasts up now.
    std::vector<platform::ToastView> liveToasts();
    // Collects browser launches that have finished, so none is left a zombie.
    void reapChildren();

private:
    void log(const std::string& line) const {
        if (log_) log_(line);
    }

    LogFn log_;
    std::string dataDir_;
    SpawnFn spawn_;
    ClockFn clock_;
    CaptureFn capture_;
    platform::Toasts toasts_;
    std::vector<pid_t> children_;
};

}  // namespace sdl
