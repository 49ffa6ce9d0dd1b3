/*
 * Turns text and saved preferences into checked settings, and draws the toasts. Remote values are
 * built in layers: the struct's defaults, then the shipped text, then either the file in the data
 * folder or the cached preferences. fetchRemoteSettings writes the cache that cachedRemoteSettings
 * reads, so a later call, even in the next run, sees the last fetch. A layer replaces a value only
 * when its own passes the checks, so a bad line leaves the value beneath it standing.
 */
#include "ads/ad_settings.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/prefs.hpp"
#include "engine/services.hpp"
#include "engine/ui.hpp"

namespace game::ads {

namespace {

constexpr const char* kCacheInternetPopup = "AdsRemote.ShowInternetPopup";
constexpr const char* kCacheMediation2GB = "AdsRemote.ShowMediationOn2GB";
constexpr const char* kCacheDelay = "AdsRemote.NextInterstitialDelay";
constexpr int kMaxDelay = 600;

// The carriage return matters because getline splits at the line feed alone: a file with CRLF
// endings would otherwise yield "true\r", which parseBool rejects.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Matching is exact and case-sensitive, so "True" or "yes" gives no value and the caller keeps
// what it had.
std::optional<bool> parseBool(std::string_view v) {
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    return std::nullopt;
}

std::optional<int> parseDelay(std::string_view v) {
    int n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars stops at the first character that is not part of the number, so the end test
    // rejects "10s". Empty text gives an error code, and "601" fails the range, while 0 and 600
    // both pass.
    if (ec != std::errc() || end != v.data() + v.size() || n < 0 || n > kMaxDelay) return std::nullopt;
    return n;
}

// A cached yes/no: 0 or 1, anything else reads the default.
bool cachedBool(eng::World& w, const char* key, bool fallback) {
    if (!w.prefs().hasKey(key)) return fallback;
    const int v = w.prefs().getInt(key, -1);
    return v == 0 || v == 1 ? v == 1 : fallback;
}

}  // namespace

Readiness readiness(eng::World& w, std::string_view key) {
    const std::string v = w.prefs().getString(key);
    if (v == "empty") return Readiness::Empty;
    if (v == "failing") return Readiness::Failing;
    if (v == "slow") return Readiness::Slow;
    return Readiness::Ready;
}

bool internetReachable(eng::World& w) {
    // A saved value overrides the device in both directions, and any number but 0 counts as
    // online.
    if (w.prefs().hasKey(kInternetKey)) return w.prefs().getInt(kInternetKey) != 0;
    return w.device().internetReachable();
}

RemoteSettings parseRemoteSettings(std::string_view text, const RemoteSettings& base) {
    RemoteSettings s = base;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        const std::string_view l = trim(line);
        const auto eq = l.find('=');
        if (l.empty() || l.front() == '#' || eq == std::string_view::npos) continue;
        // Both views point into `line`, so they are valid only until the next getline.
        const std::string_view name = trim(l.substr(0, eq)), value = trim(l.substr(eq + 1));
        if (name == "ShowInternetPopup") {
            if (auto b = parseBool(value)) s.ShowInternetPopup = *b;
        } else if (name == "ShowMediationOn2GB") {
            if (auto b = parseBool(value)) s.ShowMediationOn2GB = *b;
        } else if (name == "NextInterstitialDelay") {
            // Lines apply in order and a rejected value changes nothing: a delay of 20 followed by
            // one of 900 leaves 20.
            if (auto d = parseDelay(value)) s.NextInterstitialDelay = *d;
        } else if (name == "showAds") {
            if (auto b = parseBool(value)) s.showAds = *b;
        }
    }
    return s;
}

RemoteSettings shippedRemoteSettings() { return parseRemoteSettings(shippedRemoteSettingsText()); }

RemoteSettings fetchRemoteSettings(eng::World& w) {
    RemoteSettings s = shippedRemoteSettings();
    const std::string dir = w.device().dataDirectory();
    if (!dir.empty()) {
        std::ifstream in(std::filesystem::path(dir) / kSettingsFile, std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            s = parseRemoteSettings(text.str(), s);
        }
    }
    // The cache is written even when no file was read, so the shipped values then replace those of
    // an earlier fetch.
    w.prefs().setInt(kCacheInternetPopup, s.ShowInternetPopup ? 1 : 0);
    w.prefs().setInt(kCacheMediation2GB, s.ShowMediationOn2GB ? 1 : 0);
    w.prefs().setInt(kCacheDelay, s.NextInterstitialDelay);
    // Written only when an answer names it; otherwise the choice already saved stays.
    if (s.showAds) w.prefs().setInt(kShowAdsKey, *s.showAds ? 1 : 0);
    return s;
}

// showAds in this result comes from the shipped text alone; the saved switch is read by
// remoteShowAds.
RemoteSettings cachedRemoteSettings(eng::World& w) {
    RemoteSettings s = shippedRemoteSettings();
    s.ShowInternetPopup = cachedBool(w, kCacheInternetPopup, s.ShowInternetPopup);
    s.ShowMediationOn2GB = cachedBool(w, kCacheMediation2GB, s.ShowMediationOn2GB);
    if (w.prefs().hasKey(kCacheDelay)) {
        const int d = w.prefs().getInt(kCacheDelay, -1);
        if (d >= 0 && d <= kMaxDelay) s.NextInterstitialDelay = d;
    }
    return s;
}

bool remoteShowAds(eng::World& w) { return cachedBool(w, kShowAdsKey, false); }

// --- toasts ----------------------------------------------------------------------------------------

namespace {

// Hides its toast when its time is up (real time: a paused game still clears its toasts).
class ToastTimer : public eng::Behaviour {
    ENG_BEHAVIOUR(ToastTimer)
public:
    // Seconds left. It has to be set before the first update, since the initial 0 would remove the
    // toast at once.
    ENG_FIELD(float, remaining) = 0;
    void update() override {
        remaining -= world().clock().unscaledDeltaTime();
        if (remaining <= 0) world().destroy(&gameObject());
    }
};
ENG_REGISTER_BEHAVIOUR(ToastTimer);

}  // namespace

void showToast(eng::World& w, const std::string& text, bool longToast) {
    w.log().write("Toast: " + text);
    // One toast at a time, as on a phone: a new one replaces the one up.
    if (eng::GameObject* old = w.findIncludingInactive("Toast")) {
        // Renamed first, so that a later search for "Toast" cannot match the outgoing object,
        // whenever its destruction takes effect.
        old->setName("Toast (replaced)");
        w.destroy(old);
    }
    eng::GameObject& canvas = w.create("Toast");
    canvas.addComponent<eng::Canvas>().sortingOrder = 6000;
    w.keepAcrossLoads(canvas);
    eng::GameObject& pill = w.create("ToastPill", &canvas);
    // The width grows by 22 for each byte of text: the 30 characters of "Sorry, No Internet
    // Connection!" give 40 + 660 = 700. Characters that take several bytes in UTF-8 widen the pill
    // further.
    pill.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.0f}, eng::Vec2{40.0f + 22.0f * text.size(), 76});
    pill.setLocalPosition({0, 150, 0});
    auto& bg = pill.addComponent<eng::Image>();
    bg.color = {0.29f, 0.15f, 0.27f, 0.92f};
    bg.raycastTarget = false;
    eng::GameObject& label = w.create("ToastText", &pill);
    label.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{40.0f + 22.0f * text.size(), 60});
    auto& t = label.addComponent<eng::Text>(text, 34);
    t.color = {1, 1, 1, 1};
    canvas.addComponent<ToastTimer>().remaining = longToast ? 3.5f : 2.0f;
}

}  // namespace game::ads
