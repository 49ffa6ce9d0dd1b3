// The advertising layer's own saved settings and its remote settings.
//
// Keys under "HouseAds." steer the simulated back end (play scripts set them with `set pref`):
//   "HouseAds.Direct", "HouseAds.Mediation"  string "ready" | "empty" | "failing" | "slow"
//                                             (missing or unknown: "ready"), read when used
//   "HouseAds.DirectVideo", "HouseAds.MediationVideo"  the same for reward videos alone
//                                             (missing: the network's own setting)
//   "HouseAds.Internet"                       int 1 online / 0 offline; missing: the device says
// Keys under "AdsRemote." cache the remote settings fetched at start-up.
//
// The remote settings come in two answers, one `Name = value` per line: the game's own, shipped in
// the build (game/ads/remote_ad_settings.txt), and the one fetched at start-up, the file
// "ad_settings.txt" in the data folder. The fetched answer overrides the shipped one value by value;
// a value that neither gives, or gives malformed or out of range, keeps its default.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/world.hpp"

namespace game::ads {

inline constexpr const char* kDirectKey = "HouseAds.Direct";
inline constexpr const char* kMediationKey = "HouseAds.Mediation";
inline constexpr const char* kDirectVideoKey = "HouseAds.DirectVideo";
inline constexpr const char* kMediationVideoKey = "HouseAds.MediationVideo";
inline constexpr const char* kInternetKey = "HouseAds.Internet";
inline constexpr const char* kSettingsFile = "ad_settings.txt";

enum class Readiness { Ready, Empty, Failing, Slow };
// The readiness saved under `key` (Ready when missing or unknown).
Readiness readiness(eng::World& w, std::string_view key);

// The device's connection, unless "HouseAds.Internet" says otherwise.
bool internetReachable(eng::World& w);

// The cross-promotion switch, kept in the saved settings as the int "showAds" (1 on).
inline constexpr const char* kShowAdsKey = "showAds";

struct RemoteSettings {
    bool ShowInternetPopup = true;
    bool ShowMediationOn2GB = false;
    int NextInterstitialDelay = 10;  // seconds, 0..600
    std::optional<bool> showAds;     // only when the settings say it
};

// Parses an answer's text over `base`: every value missing, malformed or out of range keeps
// base's.
RemoteSettings parseRemoteSettings(std::string_view text, const RemoteSettings& base = {});
// The answer shipped in the build, as text (generated from game/ads/remote_ad_settings.txt).
std::string_view shippedRemoteSettingsText();
// The shipped answer over the defaults.
RemoteSettings shippedRemoteSettings();
// Reads the fetched answer from the data folder over the shipped one (the shipped one alone when
// there is no file) and caches the result in the saved settings.
RemoteSettings fetchRemoteSettings(eng::World& w);
// The cached settings; the shipped answer for whatever was never cached or is out of range (so a
// first start offline plays by the game's own answer).
RemoteSettings cachedRemoteSettings(eng::World& w);

// The remote setting "showAds", read from the saved settings whenever asked: absent (or anything
// but 0 and 1) is off.
bool remoteShowAds(eng::World& w);

// A toast: drawn over the game for 2 s (short) or 3.5 s (long) and written to the debug log.
void showToast(eng::World& w, const std::string& text, bool longToast);

}  // namespace game::ads
