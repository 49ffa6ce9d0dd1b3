/*
 * Keeps the downloaded descriptor and icons as files in one folder below the game's data folder,
 * and decides which bytes count as a PNG. Both kinds of write go through writeAtomically, and
 * changes to the folder are announced through the cacheChanged hook. Pictures are checked in two
 * stages: pngStructure walks the chunks without unpacking, then pngSize has the data decoded, by
 * the hook's decoder if one is set or else by decodePngData, which calls pngStructure in turn.
 */
#include "promo/promo_cache.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "promo/descriptor.hpp"
#include "promo/png_check.hpp"

namespace game::promo {

namespace fs = std::filesystem;

namespace {

// writeIcon, iconPath and removeIconsFrom must agree on this name pattern, or icons would be
// written that are not found or cleared again.
constexpr const char* kIconPrefix = "SelfCrossPromo_";

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::uint32_t crc32(const unsigned char* data, std::size_t n) {
    // Built once, on the first call. An entry holds the effect of eight single-bit steps with the
    // CRC-32 polynomial in its bit-reversed form, so the loop below can take a whole byte at a
    // time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

}  // namespace

static void changed() {
    // Tested first because calling an empty std::function throws.
    if (hooks().cacheChanged) hooks().cacheChanged();
}

Hooks& hooks() {
    static Hooks h;
    return h;
}

std::optional<PngSize> pngStructure(const std::string& bytes) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    if (n < 8 || !std::equal(kSignature, kSignature + 8, p)) return std::nullopt;
    std::size_t at = 8;
    PngSize size;
    bool header = false, data = false;
    while (at + 12 <= n) {
        const std::uint32_t len = be32(p + at);
        // Compared by subtraction, which the loop condition keeps from going below zero; adding a
        // huge `len` to `at` could wrap where size_t has 32 bits.
        if (len > n - at - 12) return std::nullopt;
        const unsigned char* type = p + at + 4;
        // The checksum covers the type and the data but not the length field, hence len + 4 bytes
        // from the type.
        if (crc32(type, len + 4) != be32(type + 4 + len)) return std::nullopt;
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (!header) {
            if (name != "IHDR" || len != 13) return std::nullopt;
            // Cut to 2^30 so that a value such as 0xffffffff stays positive as an int and still
            // fails the callers' size limits, instead of turning negative.
            size.width = static_cast<int>(std::min<std::uint32_t>(be32(type + 4), 1u << 30));
            size.height = static_cast<int>(std::min<std::uint32_t>(be32(type + 8), 1u << 30));
            if (size.width <= 0 || size.height <= 0) return std::nullopt;
            header = true;
        } else if (name == "IDAT") {
            data = true;
        } else if (name == "IEND") {
            // The walk succeeds just here, so a file that ends before its IEND chunk, or has no
            // image data, is refused.
            return data ? std::optional<PngSize>(size) : std::nullopt;
        }
        at += 12 + len;
    }
    return std::nullopt;
}

std::optional<PngSize> pngSize(const std::string& bytes) {
    const std::optional<PngSize> header = pngStructure(bytes);
    if (!header) return header;
    if (header->width > kIconMaxSide || header->height > kIconMaxSide) return std::nullopt;  // not unpacked
    if (!hooks().pngDecoder) return decodePngData(bytes, kIconMaxSide);
    return hooks().pngDecoder(bytes);
}

PromoCache::PromoCache(std::string dataDir) {
    // With an empty dataDir, joining the paths would give a relative folder in the working
    // directory, so folder_ is left empty.
    if (!dataDir.empty()) folder_ = (fs::path(dataDir) / kCacheFolder).string();
}

std::string PromoCache::descriptorPath() const { return (fs::path(folder_) / kDescriptorFile).string(); }

std::string PromoCache::iconPath(int index) const {
    return (fs::path(folder_) / (kIconPrefix + std::to_string(index) + ".png")).string();
}

bool PromoCache::hasDescriptor() const {
    std::error_code ec;
    return usable() && fs::is_regular_file(descriptorPath(), ec);
}

std::optional<std::string> PromoCache::readDescriptor() const {
    if (!hasDescriptor()) return std::nullopt;
    std::ifstream in(descriptorPath(), std::ios::binary);
    if (!in) return std::nullopt;
    // One byte past the cap is enough for the parser to refuse a file grown too large.
    std::string text(kDescriptorMaxBytes + 1, '\0');
    // A file below the cap ends the read early and sets the stream's fail bit; that is the normal
    // case, so gcount() tells how much arrived.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

bool PromoCache::writeAtomically(const std::string& name, const std::string& bytes, std::string& why) const {
    if (!usable()) {
        why = "the game has no data folder";
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const fs::path target = fs::path(folder_) / name;
    // Written under another name in the same folder, so the rename stays within one file system
    // and replaces the old file in one step. A write that fails halfway leaves the old file as it
    // was.
    const fs::path temporary = fs::path(folder_) / (name + ".part");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test, since a full disk may show only when the buffer is written out.
        // The block then closes the stream, as Windows does not rename a file open this way.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temporary, ec);
            why = "could not write " + temporary.string();
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        why = "could not replace " + target.string();
        return false;
    }
    changed();
    return true;
}

bool PromoCache::writeDescriptor(const std::string& text, std::string& why) const {
    return writeAtomically(kDescriptorFile, text, why);
}

void PromoCache::setAsideDescriptor() const {
    std::error_code ec;
    fs::rename(descriptorPath(), fs::path(folder_) / kSetAsideFile, ec);
    // If the file cannot be moved, deleting it is tried instead, so that it is not read again. The
    // change is announced whatever the outcome.
    if (ec) fs::remove(descriptorPath(), ec);
    changed();
}

bool PromoCache::hasIcon(int index) const {
    std::error_code ec;
    return usable() && fs::is_regular_file(iconPath(index), ec);
}

bool PromoCache::writeIcon(int index, const std::string& bytes, std::string& why) const {
    if (bytes.size() > kIconMaxBytes) {
        why = "icon " + std::to_string(index) + " is larger than 512 KiB";
        return false;
    }
    // The header's size is read before anything is decoded, so a huge picture is never unpacked.
    const std::optional<PngSize> size = pngStructure(bytes);
    // A well-formed picture that is too large passes this test without pngSize being asked: 2000 x
    // 50 goes on to the next check, which names its size instead of calling it no PNG.
    if (!size || (size->width <= kIconMaxSide && size->height <= kIconMaxSide && !pngSize(bytes))) {
        why = "icon " + std::to_string(index) + " is not a PNG picture";
        return false;
    }
    if (size->width > kIconMaxSide || size->height > kIconMaxSide) {
        why = "icon " + std::to_string(index) + " is larger than 1024 x 1024 (" +
              std::to_string(size->width) + " x " + std::to_string(size->height) + ")";
        return false;
    }
    return writeAtomically(std::string(kIconPrefix) + std::to_string(index) + ".png", bytes, why);
}

void PromoCache::removeIconsFrom(int first) const {
    std::error_code ec;
    if (!usable() || !fs::is_directory(folder_, ec)) return;
    const std::string prefix = kIconPrefix;
    // Collected first and deleted afterwards, because it is unspecified whether a directory
    // iterator notices entries removed while it runs.
    std::vector<fs::path> surplus;
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".png") != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        int index = -1;
        const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The whole middle part must be a number that fits an int, so "SelfCrossPromo_3b.png" is
        // left alone. With `first` at 3, icon 2 stays and icon 3 goes.
        if (err != std::errc() || end != digits.data() + digits.size()) continue;
        if (index >= first) surplus.push_back(it->path());
    }
    for (const fs::path& icon : surplus) fs::remove(icon, ec);
    if (!surplus.empty()) changed();
}

}  // namespace game::promo
