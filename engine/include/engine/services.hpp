// Device services the game calls, behind one small interface. Backends implement it; the
// headless one records the calls.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class DeviceServices {
public:
    virtual ~DeviceServices() = default;
    virtual void openUrl(const std::string& url) = 0;
    virtual void showToast(const std::string& text, bool longToast) = 0;
    virtual bool internetReachable() = 0;
    virtual std::string systemLanguage() = 0;  // "English", ...
    virtual float memoryGB() = 0;
    virtual std::string applicationId() = 0;
    virtual void keepScreenOn(bool on) = 0;
    virtual bool captureScreen(const std::string& pngPath) = 0;
    virtual void shareFile(const std::string& path, const std::string& text) = 0;
    virtual void openWifiSettings() = 0;
    // The app's data folder ("" when it has none): where the game keeps its files.
    virtual std::string dataDirectory() { return {}; }
};

// Records every call; used by the headless runner and the tests.
class HeadlessServices : public DeviceServices {
public:
    struct Toast {
        std::string text;
        bool longToast;
    };
    std::vector<std::string> openedUrls;
    std::vector<Toast> toasts;
    std::vector<std::string> shared;
    bool online = true;
    bool screenOn = false;
    float memory = 4.0f;  // GB
    int wifiPickerOpened = 0;
    std::string language = "English";
    std::string appId = "com.sprinkles.kitchen";
    std::string dataDir = ".";
    // Set by the headless runner: the headless renderer writes the frame to a PNG file (unset, no
    // capture), and toasts are shown as the game shows its own.
    std::function<bool(const std::string& pngPath)> capture;
    std::function<void(const std::string& text, bool longToast)> onToast;

    void openUrl(const std::string& url) override { openedUrls.push_back(url); }
    void showToast(const std::string& text, bool longToast) override {
        toasts.push_back({text, longToast});
        if (onToast) onToast(text, longToast);
    }
    bool internetReachable() override { return online; }
    std::string systemLanguage() override { return language; }
    float memoryGB() override { return memory; }
    std::string applicationId() override { return appId; }
    void keepScreenOn(bool on) override { screenOn = on; }
    bool captureScreen(const std::string& pngPath) override { return capture && capture(pngPath); }
    // No share sheet, as on a desktop: the picture stays where it was saved, and a toast says so.
    void shareFile(const std::string& path, const std::string&) override {
        shared.push_back(path);
        showToast("Picture saved: " + std::filesystem::path(path).filename().string(), true);
    }
    void openWifiSettings() override { ++wifiPickerOpened; }
    std::string dataDirectory() override { return dataDir; }
};

}  // namespace eng
