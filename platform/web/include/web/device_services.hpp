// The device services of a browser: window.open for web addresses, navigator.onLine,
// navigator.language and navigator.deviceMemory, the Wake Lock API, the canvas as a PNG
// (canvas.toBlob) and the Web Share API where the browser has it. Toasts are drawn over the frame
// by the page's renderer, as on the desktop.
//
// The game's files (screenshots, downloaded descriptors) live in the page's memory file system
// under kDataDir; a screenshot is kept by the page as a picture until it is shared.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/toasts.hpp"
#include "engine/services.hpp"

namespace web {

constexpr const char* kApplicationId = "com.sprinkles.kitchen";
constexpr const char* kDataDir = "/data";

class WebDeviceServices : public eng::DeviceServices {
public:
    using LogFn = std::function<void(const std::string&)>;

    void setLog(LogFn log) { log_ = std::move(log); }

    void openUrl(const std::string& url) override;
    void showToast(const std::string& text, bool longToast) override;
    bool internetReachable() override;
    std::string systemLanguage() override;
    float memoryGB() override;  // -1 when the browser does not say
    std::string applicationId() override { return kApplicationId; }
    void keepScreenOn(bool on) override;
    bool captureScreen(const std::string& pngPath) override;
    void shareFile(const std::string& path, const std::string& text) override;
    void openWifiSettings() override;
    std::string dataDirectory() override { return kDataDir; }

    // For the overlay: the toasts up now.
    std::vector<platform::ToastView> liveToasts();

private:
    void log(const std::string& line) const {
        if (log_) log_(line);
    }
    LogFn log_;
    platform::Toasts toasts_;
};

}  // namespace web
