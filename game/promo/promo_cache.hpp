// The panel's cache in the data folder: "<data folder>/promo/" holds the descriptor as it was
// downloaded ("SelfCrossPromo.json") and one icon per list position ("SelfCrossPromo_" + i +
// ".png"). Every name is made from the position alone, never from the descriptor, and nothing is
// written outside the folder. Each write goes to a temporary file beside its target and is renamed
// over it, so a file is always the old one or the new one whole.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace game::promo {

inline constexpr const char* kCacheFolder = "promo";
inline constexpr const char* kDescriptorFile = "SelfCrossPromo.json";
inline constexpr const char* kSetAsideFile = "SelfCrossPromo.unreadable.json";

// Whether picture bytes are a PNG, and its size: the bytes' structure is checked (signature,
// every chunk's CRC, a header first, image data and an end), then a picture of at most
// 1024 x 1024 is decoded whole: by the platform's PNG decoder where it sets one (`pngDecoder`;
// the desktop's is cairo), else by inflating its data and checking it against the header
// (promo/png_check.hpp), as the browser build does.
struct PngSize {
    int width = 0, height = 0;
};
struct Hooks {
    std::function<std::optional<PngSize>(const std::string& bytes)> pngDecoder;
    // Called after the cache folder changed (a file written, renamed or deleted): the browser
    // saves the folder in the page's storage.
    std::function<void()> cacheChanged;
};
Hooks& hooks();
std::optional<PngSize> pngSize(const std::string& bytes);
// The structural check alone.
std::optional<PngSize> pngStructure(const std::string& bytes);

class PromoCache {
public:
    explicit PromoCache(std::string dataDir);

    bool usable() const { return !folder_.empty(); }
    const std::string& folder() const { return folder_; }
    std::string descriptorPath() const;
    std::string iconPath(int index) const;

    bool hasDescriptor() const;
    std::optional<std::string> readDescriptor() const;
    bool writeDescriptor(const std::string& text, std::string& why) const;
    // Moves an unreadable descriptor out of the way, so the game goes on as with none.
    void setAsideDescriptor() const;

    bool hasIcon(int index) const;
    // Replaces icon `index` only with a PNG that decodes, at most 1024 x 1024.
    bool writeIcon(int index, const std::string& bytes, std::string& why) const;
    // Deletes every cached icon at position `first` or past it.
    void removeIconsFrom(int first) const;

private:
    bool writeAtomically(const std::string& name, const std::string& bytes, std::string& why) const;
    std::string folder_;
};

}  // namespace game::promo
