// The cross-promotion descriptor: a versioned JSON document listing other games of the publisher,
// each with a title, an icon address and its store identifier. Everything in it comes from the
// network, so every value is checked before the game keeps, logs or shows any of it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::promo {

inline constexpr std::size_t kDescriptorMaxBytes = 64 * 1024;
inline constexpr std::size_t kIconMaxBytes = 512 * 1024;
inline constexpr int kIconMaxSide = 1024;
inline constexpr std::size_t kMaxApps = 20;
inline constexpr int kMaxDepth = 4;  // containers inside containers, the document itself counted
inline constexpr std::size_t kMaxTitle = 100;
inline constexpr std::size_t kMaxUrl = 2048;
inline constexpr std::size_t kMaxId = 150;
inline constexpr const char* kListKey = "AppsList-Android";

struct AppItem {
    std::string AppTitle;
    std::string IconUrl;
    std::string Id;
};

struct CrossPromoDescriptor {
    int Version = 0;
    int AppsCount = 0;  // entries in the downloaded list, kept or not
    std::vector<AppItem> Items;
};

struct ParsedDescriptor {
    std::optional<CrossPromoDescriptor> descriptor;
    std::string error;                 // why there is none: one line for the log
    std::vector<std::string> dropped;  // one line per entry left out for a bad value
};

// Reads a descriptor's text; entries naming `ownId` are left out (the game never shows itself).
ParsedDescriptor parseDescriptor(std::string_view text, std::string_view ownId);

// An icon address: http:// or https://, a host, no spaces or control characters, 2,048 at most.
bool validIconUrl(std::string_view url);
// A store identifier: dot-separated parts of letters, digits and underscores, 150 at most.
bool validStoreId(std::string_view id);

// Downloaded text as it may go to the log: control characters escaped, cut at 200 characters.
std::string logExcerpt(std::string_view text);

}  // namespace game::promo
