// Sprite rasters: librsvg draws an SVG at the pixel size it is shown at, so that drawing it is a
// plain 1:1 copy; the result lives in memory (least recently used out first) and on disk as raw
// premultiplied pixels, which load far faster than parsing and drawing the SVG again. Disk
// entries are keyed by a hash of the SVG bytes (and the librsvg version), so editing a picture
// simply makes new entries.
#include "render/sprites.hpp"

#include <fcntl.h>
#include <librsvg/rsvg.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "shapes.hpp"

namespace fs = std::filesystem;

namespace render {

namespace {

constexpr int kMaxRasterSide = 4096;
constexpr double kPlaceholderSide = 64;

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex64(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

const char* envOrNull(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = std::move(ss).str();
    return !in.bad();
}

// Writes through a temporary name, so a reader never sees half a file.
bool writeFileAtomically(const fs::path& path, const void* header, std::size_t headerSize, const void* data,
                         std::size_t size) {
    fs::path tmp = path;
    tmp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        if (headerSize) out.write(static_cast<const char*>(header), static_cast<std::streamsize>(headerSize));
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

struct RasterHeader {
    char magic[4] = {'S', 'P', 'R', '1'};
    std::uint32_t width = 0, height = 0, stride = 0;
};

// HSV to RGB, for the placeholder's colour.
void hsv(double hue, double s, double v, double& r, double& g, double& b) {
    const double c = v * s, hp = std::fmod(hue / 60.0, 6.0), x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
    double r1 = 0, g1 = 0, b1 = 0;
    if (hp < 1)
        r1 = c, g1 = x;
    else if (hp < 2)
        r1 = x, g1 = c;
    else if (hp < 3)
        g1 = c, b1 = x;
    else if (hp < 4)
        g1 = x, b1 = c;
    else if (hp < 5)
        r1 = x, b1 = c;
    else
        r1 = c, b1 = x;
    const double m = v - c;
    r = r1 + m, g = g1 + m, b = b1 + m;
}

using shapes::roundedRect;

// A raster this large gets pages of its own rather than a block of the heap.
constexpr std::size_t kOwnPagesFrom = std::size_t(64) << 10;
// Pictures larger than this are drawn in bands of about this many bytes (see renderSvg).
constexpr std::size_t kBandBytes = std::size_t(4) << 20;
// The first frames, start-up, when drawing fast matters more than memory (see beginFrame).
constexpr std::uint64_t kStartUpFrames = 3;

// Ties the mapping to the surface: unmapped when cairo lets go of the surface. False, with the
// surface destroyed and the mapping gone, when that cannot be arranged.
bool ownPages(cairo_surface_t* s, void* pages, std::size_t bytes) {
    struct Mapping {
        void* pages;
        std::size_t bytes;
    };
    static const cairo_user_data_key_t kMapping{};
    auto* mapping = new Mapping{pages, bytes};
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_set_user_data(s, &kMapping, mapping, [](void* m) {
            const auto* own = static_cast<Mapping*>(m);
            ::munmap(own->pages, own->bytes);
            delete own;
        }) == CAIRO_STATUS_SUCCESS)
        return true;
    cairo_surface_destroy(s);
    ::munmap(pages, bytes);
    delete mapping;
    return false;
}

// An ARGB32 surface for a raster. A large one lives in its own anonymous mapping, handed back to
// the system the moment the raster goes: heap blocks of many sizes coming and going (a scene's
// rasters, then the next scene's) leave holes that keep the process at its high-water mark. The
// fresh pages are zero, as cairo's own surfaces start.
cairo_surface_t* newRasterSurface(int w, int h) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(h);
    if (stride <= 0 || bytes < kOwnPagesFrom) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    void* pixels = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pixels == MAP_FAILED) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels),
                                                             CAIRO_FORMAT_ARGB32, w, h, stride);
    return ownPages(s, pixels, bytes) ? s : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
}

// A soft tile with a small friendly face, in a pastel colour of the name's own.
void drawPlaceholder(cairo_t* cr, const std::string& name, int w, int h) {
    double r, g, b;
    hsv(static_cast<double>(fnv1a(name) % 360), 0.42, 0.96, r, g, b);
    const double m = std::min(w, h);
    const double inset = m * 0.05;
    roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, m * 0.24);
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(grad, 0, std::min(1.0, r + 0.08), std::min(1.0, g + 0.08),
                                     std::min(1.0, b + 0.08));
    cairo_pattern_add_color_stop_rgb(grad, 1, r * 0.9, g * 0.9, b * 0.9);
    cairo_set_source(cr, grad);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(grad);
    cairo_set_source_rgba(cr, r * 0.55, g * 0.55, b * 0.55, 0.8);
    cairo_set_line_width(cr, std::max(1.0, m * 0.04));
    cairo_stroke(cr);
    // The face.
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_set_source_rgba(cr, 0.32, 0.2, 0.3, 0.9);
    cairo_arc(cr, cx - m * 0.15, cy - m * 0.06, m * 0.055, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, cx + m * 0.15, cy - m * 0.06, m * 0.055, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(1.0, m * 0.045));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, cx, cy + m * 0.02, m * 0.14, M_PI * 0.2, M_PI * 0.8);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 0.55, 0.6, 0.45);  // cheeks
    cairo_arc(cr, cx - m * 0.25, cy + m * 0.07, m * 0.05, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, cx + m * 0.25, cy + m * 0.07, m * 0.05, 0, 2 * M_PI);
    cairo_fill(cr);
}

}  // namespace

std::string findArtDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    fs::path dir = exe.parent_path();
    for (int up = 0; up <= 4 && !dir.empty(); ++up) {
        const fs::path candidate = dir / "art" / "sprites";
        if (fs::is_directory(candidate, ec)) return candidate.string();
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return {};
}

// A sprite name that is a PNG file's full path: a picture the game keeps in its data folder.
bool isPictureFile(const std::string& name) {
    return name.size() > 5 && name.front() == '/' && name.compare(name.size() - 4, 4, ".png") == 0;
}

struct PngReader {
    const std::string* bytes;
    std::size_t at = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// Decodes PNG bytes whole (null when they do not decode).
cairo_surface_t* decodePngBytes(const std::string& bytes) {
    PngReader reader{&bytes};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &reader);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

std::string defaultCacheDir() {
    if (const char* d = envOrNull("SPRINKLES_SPRITE_CACHE")) return d;
    if (const char* x = envOrNull("XDG_CACHE_HOME")) return (fs::path(x) / "sprinkles" / "sprites").string();
    if (const char* home = envOrNull("HOME"))
        return (fs::path(home) / ".cache" / "sprinkles" / "sprites").string();
    return {};
}

struct SpriteLibrary::Impl {
    struct Picture {
        bool read = false;     // file read and hashed
        bool missing = false;  // no SVG, or one librsvg cannot read or draw
        std::string path;
        std::string bytes;
        std::uint64_t hash = 0;
        double iw = kPlaceholderSide, ih = kPlaceholderSide;
        bool sized = false;
        RsvgHandle* handle = nullptr;
        bool parseFailed = false;
        bool png = false;                       // a PNG picture file named by its full path
        cairo_surface_t* pngSurface = nullptr;  // its decoded pixels
        fs::file_time_type fileTime{};          // the file as it was read
        std::uintmax_t fileSize = 0;
        bool patterned = false;  // fills with a <pattern>: drawn whole (its tiles follow the band)
        // Sizes of its untinted rasters made or read back since its scene began, held or pushed
        // out by the budget: what a frame looks like never depends on how full memory was.
        std::vector<std::pair<int, int>> sizes;
    };
    enum class Kind { Plain, Tinted, Derived };
    struct Cached {
        SpriteRaster raster;
        std::string name;
        Kind kind = Kind::Plain;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
        bool drawnPlain = false;  // a plain raster asked for as itself, not only as a tint's source
        std::string source;       // a tinted copy's plain raster
        DerivedPicture derived;
    };

    Options opts;
    std::string artDir, cacheDir;
    bool diskOk = false;
    std::uintmax_t diskBytes = 0;  // what the disk cache holds, as last counted plus written since
    std::unordered_map<std::string, std::string> paths;  // sprite name -> SVG file
    std::unordered_map<std::string, Picture> pictures;
    std::unordered_map<std::string, Cached> rasters;      // key: name, pixel size and tint
    std::unordered_map<std::string, std::uint64_t> seen;  // sizes asked for once, and in which frame
    std::unordered_map<std::string, bool> reported;       // missing names already reported
    std::uint64_t useClock = 0, frame = 0;
    std::uint64_t tmpCount = 0;  // names of files being made
    Stats stats;
    SpriteLibrary* owner = nullptr;

    ~Impl() {
        for (auto& [k, c] : rasters) cairo_surface_destroy(c.raster.surface);
        for (auto& [k, p] : pictures) {
            if (p.handle) g_object_unref(p.handle);
            if (p.pngSurface) cairo_surface_destroy(p.pngSurface);
        }
    }

    void scan() {
        std::error_code ec;
        if (artDir.empty() || !fs::is_directory(artDir, ec)) return;
        std::vector<fs::path> files;
        for (auto it =
                 fs::recursive_directory_iterator(artDir, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec) && it->path().extension() == ".svg") files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());  // the same file wins a duplicate name on every run
        for (const auto& f : files) paths.emplace(f.stem().string(), f.string());
    }

    // Keeps the disk cache under its size cap (window resizes and animations make new sizes):
    // over the cap, the files used least recently go first, down to three quarters of it. A file
    // read back is marked as used (loadFromDisk), so the rasters a game keeps drawing stay. Only
    // the cache's own files are ever removed: rasters and sizes, never anything else found there.
    void pruneDisk() {
        std::error_code ec;
        std::vector<std::pair<fs::file_time_type, fs::path>> files;
        std::uintmax_t total = 0;
        for (auto it = fs::directory_iterator(cacheDir, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            const fs::path& f = it->path();
            if (!fs::is_regular_file(it->symlink_status(ec)) ||
                (f.extension() != ".argb" && f.extension() != ".meta"))
                continue;
            const auto size = it->file_size(ec);
            if (ec) continue;
            total += size;
            files.emplace_back(it->last_write_time(ec), f);
        }
        diskBytes = total;
        if (total <= opts.diskBudget) return;
        std::sort(files.begin(), files.end());
        for (const auto& [t, f] : files) {
            if (diskBytes <= opts.diskBudget * 3 / 4) break;
            const auto size = fs::file_size(f, ec);
            if (!ec && fs::remove(f, ec)) diskBytes -= std::min(diskBytes, size);
        }
    }

    // Counts a file just written to the cache, and prunes it once the cap is passed.
    void wroteToDisk(std::uintmax_t bytes) {
        diskBytes += bytes;
        if (diskBytes > opts.diskBudget) pruneDisk();
    }

    void report(const std::string& name, const std::string& why) {
        if (reported[name]) return;
        reported[name] = true;
        if (owner && owner->onMissing)
            owner->onMissing("Sprite \"" + name + "\" " + why + "; drawing a placeholder tile");
    }

    fs::path metaPath(const Picture& p) const { return fs::path(cacheDir) / (hex64(p.hash) + ".meta"); }
    fs::path rasterPath(const Picture& p, int w, int h) const {
        return fs::path(cacheDir) /
               (hex64(p.hash) + "-" + std::to_string(w) + "x" + std::to_string(h) + ".argb");
    }

    bool parse(Picture& p) {
        if (p.handle || p.pngSurface) return true;
        if (p.parseFailed) return false;
        if (p.bytes.empty() && !readFile(p.path, p.bytes)) {  // let go of at a scene change
            p.parseFailed = true;
            return false;
        }
        if (p.png) {
            p.pngSurface = decodePngBytes(p.bytes);
            if (!p.pngSurface) p.parseFailed = true;
            return p.pngSurface != nullptr;
        }
        GError* err = nullptr;
        p.handle =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(p.bytes.data()), p.bytes.size(), &err);
        if (!p.handle) {
            if (err) g_error_free(err);
            p.parseFailed = true;
            return false;
        }
        return true;
    }

    Picture& picture(const std::string& name) {
        Picture& p = pictures[name];
        if (p.read) return p;
        p.read = true;
        if (isPictureFile(name)) {
            p.png = true;
            p.path = name;
            std::error_code ec;
            p.fileTime = fs::last_write_time(name, ec);
            p.fileSize = ec ? 0 : fs::file_size(name, ec);
            if (!readFile(name, p.bytes)) {
                p.missing = true;
                report(name, "could not be read");
                return p;
            }
            p.hash = fnv1a(p.bytes, fnv1a("sprinkles-png/"));
            return p;
        }
        auto it = paths.find(name);
        if (it == paths.end() || !readFile(it->second, p.bytes)) {
            p.missing = true;
            report(name,
                   it == paths.end() ? "has no SVG in " + artDir : "could not be read from " + it->second);
            return p;
        }
        p.path = it->second;
        // Another librsvg or cairo, or another way of drawing (bands), may give other pixels:
        // their entries are apart.
        const std::string salt = "sprinkles-raster-4/rsvg-" + std::to_string(LIBRSVG_MAJOR_VERSION) + "." +
                                 std::to_string(LIBRSVG_MINOR_VERSION) + "." +
                                 std::to_string(LIBRSVG_MICRO_VERSION) + "/cairo-" + cairo_version_string() +
                                 "/";
        p.hash = fnv1a(p.bytes, fnv1a(salt));
        p.patterned = p.bytes.find("<pattern") != std::string::npos;
        return p;
    }

    // The picture's own size: from the disk cache when warm, else from the SVG itself.
    bool sized(Picture& p) {
        if (p.sized || p.missing) return !p.missing;
        if (p.png) {
            if (!parse(p)) {
                p.missing = true;
                report(p.path, "is not a PNG picture");
                return false;
            }
            p.iw = cairo_image_surface_get_width(p.pngSurface);
            p.ih = cairo_image_surface_get_height(p.pngSurface);
            p.sized = true;
            return true;
        }
        if (diskOk) {
            std::ifstream meta(metaPath(p));
            double w = 0, h = 0;
            if (meta >> w >> h && w > 0 && h > 0) {
                p.iw = w, p.ih = h, p.sized = true;
                return true;
            }
        }
        if (!parse(p)) {
            p.missing = true;
            return false;
        }
        gdouble w = 0, h = 0;
        if (rsvg_handle_get_intrinsic_size_in_pixels(p.handle, &w, &h) && w > 0 && h > 0) {
            p.iw = w, p.ih = h;
        } else {
            gboolean hasW, hasH, hasVb;
            RsvgLength lw, lh;
            RsvgRectangle vb;
            rsvg_handle_get_intrinsic_dimensions(p.handle, &hasW, &lw, &hasH, &lh, &hasVb, &vb);
            if (hasVb && vb.width > 0 && vb.height > 0)
                p.iw = vb.width, p.ih = vb.height;
            else
                p.iw = p.ih = 100;
        }
        p.sized = true;
        if (diskOk) {
            char buf[64];
            // every digit: a size read back must draw exactly what the SVG's own size draws
            const int n = std::snprintf(buf, sizeof buf, "%.17g %.17g\n", p.iw, p.ih);
            if (writeFileAtomically(metaPath(p), nullptr, 0, buf, static_cast<std::size_t>(n)))
                wroteToDisk(static_cast<std::uintmax_t>(n));
        }
        return true;
    }

    // A large raster's file is mapped as the surface's pixels: nothing is copied, pages come in
    // from the file system's cache as they are first drawn (rows a frame never shows are never
    // read), and go back to that cache, not to this process, when the raster is dropped. Files are
    // only ever replaced by renaming a new file over them, so a mapping never sees one change.
    cairo_surface_t* loadFromDisk(const Picture& p, int w, int h) {
        if (!diskOk || p.missing) return nullptr;
        const int fd = ::open(rasterPath(p, w, h).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return nullptr;
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};
        RasterHeader hd;
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
        const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(h);
        struct stat st {};
        if (::pread(fd, &hd, sizeof hd, 0) != static_cast<ssize_t>(sizeof hd) ||
            std::memcmp(hd.magic, "SPR1", 4) != 0 || hd.width != static_cast<std::uint32_t>(w) ||
            hd.height != static_cast<std::uint32_t>(h) || hd.stride != static_cast<std::uint32_t>(stride) ||
            ::fstat(fd, &st) != 0 || static_cast<std::uintmax_t>(st.st_size) < sizeof hd + bytes)
            return nullptr;       // not a raster of this size, or truncated: draw it again
        ::futimens(fd, nullptr);  // used now: the last to go when the cache is pruned
        evictFor({}, bytes);
        const std::size_t mapped = sizeof hd + bytes;
        // Private and writable: the pixels are only ever read, but a write would stay ours. A small
        // raster is read instead: a mapping of its own would round it up to whole pages.
        void* file = bytes < kOwnPagesFrom
                         ? MAP_FAILED
                         : ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
        if (file != MAP_FAILED) {
            cairo_surface_t* s = cairo_image_surface_create_for_data(
                static_cast<unsigned char*>(file) + sizeof hd, CAIRO_FORMAT_ARGB32, w, h, stride);
            return ownPages(s, file, mapped) ? s : nullptr;
        }
        // Small, or a file system that cannot map files: the pixels are read.
        cairo_surface_t* s = newRasterSurface(w, h);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_stride(s) != stride) {
            cairo_surface_destroy(s);
            return nullptr;
        }
        cairo_surface_flush(s);
        unsigned char* pixels = cairo_image_surface_get_data(s);
        std::size_t got = 0;
        while (got < bytes) {
            const ssize_t n = ::pread(fd, pixels + got, bytes - got, static_cast<off_t>(sizeof hd + got));
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got != bytes) {
            cairo_surface_destroy(s);
            return nullptr;
        }
        cairo_surface_mark_dirty(s);
        return s;
    }

    void saveToDisk(const Picture& p, cairo_surface_t* s, int w, int h) {
        if (!diskOk) return;
        cairo_surface_flush(s);
        RasterHeader hd;
        hd.width = static_cast<std::uint32_t>(w);
        hd.height = static_cast<std::uint32_t>(h);
        hd.stride = static_cast<std::uint32_t>(cairo_image_surface_get_stride(s));
        const std::size_t bytes = static_cast<std::size_t>(hd.stride) * static_cast<std::size_t>(h);
        if (writeFileAtomically(rasterPath(p, w, h), &hd, sizeof hd, cairo_image_surface_get_data(s), bytes))
            wroteToDisk(sizeof hd + bytes);
    }

    // A large raster about to be drawn straight into its cache file: a new file under a name of
    // its own, its blocks reserved (a full disk fails here, never while drawing), shared-mapped as
    // the surface's pixels. Its pixels are then the file system's pages, not this process's, and
    // nothing is copied or written out on the way.
    struct FileRaster {
        cairo_surface_t* surface = nullptr;
        fs::path tmp;
    };
    FileRaster startFileRaster(const Picture& p, int w, int h) {
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
        const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(h);
        if (!diskOk || stride <= 0 || bytes < kOwnPagesFrom) return {};
        FileRaster f;
        f.tmp = rasterPath(p, w, h);
        f.tmp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++tmpCount);
        const int fd = ::open(f.tmp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return {};
        RasterHeader hd;
        hd.width = static_cast<std::uint32_t>(w);
        hd.height = static_cast<std::uint32_t>(h);
        hd.stride = static_cast<std::uint32_t>(stride);
        const std::size_t size = sizeof hd + bytes;
        void* file = MAP_FAILED;
        if (::posix_fallocate(fd, 0, static_cast<off_t>(size)) == 0 &&
            ::pwrite(fd, &hd, sizeof hd, 0) == static_cast<ssize_t>(sizeof hd))
            file = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        ::close(fd);
        if (file == MAP_FAILED) {
            ::unlink(f.tmp.c_str());
            return {};
        }
        cairo_surface_t* s = cairo_image_surface_create_for_data(
            static_cast<unsigned char*>(file) + sizeof hd, CAIRO_FORMAT_ARGB32, w, h, stride);
        if (!ownPages(s, file, size)) {
            ::unlink(f.tmp.c_str());
            return {};
        }
        f.surface = s;
        return f;
    }

    // The drawn file takes its place in the cache, and the raster kept is that file mapped as a
    // warm start maps it (privately: nothing drawn later can reach the cache). Whatever goes
    // wrong on the way, the picture is kept as drawn and no part of a file stays behind.
    cairo_surface_t* finishFileRaster(const Picture& p, FileRaster& f, int w, int h) {
        cairo_surface_flush(f.surface);
        const fs::path path = rasterPath(p, w, h);
        if (::rename(f.tmp.c_str(), path.c_str()) == 0) {
            wroteToDisk(sizeof(RasterHeader) +
                        static_cast<std::uintmax_t>(cairo_image_surface_get_stride(f.surface)) *
                            static_cast<std::uintmax_t>(h));
            if (cairo_surface_t* s = loadFromDisk(p, w, h)) {
                cairo_surface_destroy(f.surface);
                return s;
            }
        } else {
            ::unlink(f.tmp.c_str());
        }
        // Kept in memory of its own: the shared mapping must not stay the raster.
        cairo_surface_t* s = newRasterSurface(w, h);
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            cairo_surface_flush(s);
            const int stride = cairo_image_surface_get_stride(s);
            std::memcpy(cairo_image_surface_get_data(s), cairo_image_surface_get_data(f.surface),
                        static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
            cairo_surface_mark_dirty(s);
        }
        cairo_surface_destroy(f.surface);
        return s;
    }

    // The whole picture stretched onto w x h pixels, and saved to the disk cache.
    cairo_surface_t* renderSvg(Picture& p, int w, int h) {
        if (!sized(p) || !parse(p)) return nullptr;
        if (p.png) {
            cairo_surface_t* s = newRaster(w, h);
            cairo_t* cr = cairo_create(s);
            cairo_scale(cr, w / p.iw, h / p.ih);
            cairo_set_source_surface(cr, p.pngSurface, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_destroy(cr);
            return s;
        }
        evictFor({}, static_cast<std::size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w)) *
                         static_cast<std::size_t>(h));
        FileRaster file = startFileRaster(p, w, h);
        cairo_surface_t* s = file.surface ? file.surface : newRasterSurface(w, h);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return nullptr;
        }
        // A large picture is drawn a band of rows at a time, in every run and with or without a
        // disk cache (so its pixels never depend on which): librsvg's own scratch pictures (of
        // groups drawn with an opacity) are then the size of a band, not of the whole. Against
        // drawing it whole, bands move a few antialiased edge pixels by a level or two, except
        // under a pattern fill, whose tiles would start again at each band: such a picture is
        // drawn whole. Rows drawn into a cache file go to the file system as soon as they are done.
        cairo_surface_flush(s);
        unsigned char* pixels = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        const int band =
            !p.patterned && static_cast<std::size_t>(stride) * static_cast<std::size_t>(h) > kBandBytes
                ? std::max(16, static_cast<int>(kBandBytes / static_cast<std::size_t>(stride)))
                : h;
        const long page = ::sysconf(_SC_PAGESIZE);
        std::size_t handedBack = 0;  // bytes of the file's mapping handed back so far
        bool ok = true;
        for (int y0 = 0; ok && y0 < h; y0 += band) {
            const int rows = std::min(band, h - y0);
            cairo_surface_t* b = band == h ? cairo_surface_reference(s)
                                           : cairo_image_surface_create_for_data(
                                                 pixels + static_cast<std::ptrdiff_t>(y0) * stride,
                                                 CAIRO_FORMAT_ARGB32, w, rows, stride);
            cairo_t* cr = cairo_create(b);
            cairo_translate(cr, 0, -y0);
            cairo_scale(cr, w / p.iw, h / p.ih);
            RsvgRectangle viewport{0, 0, p.iw, p.ih};
            GError* err = nullptr;
            ok = rsvg_handle_render_document(p.handle, cr, &viewport, &err);
            cairo_destroy(cr);
            if (err) g_error_free(err);
            cairo_surface_flush(b);
            cairo_surface_destroy(b);
            if (file.surface && page > 0) {
                // The finished rows' pages stay in the file (a shared mapping), not in this process.
                unsigned char* base = pixels - sizeof(RasterHeader);
                const std::size_t done = (sizeof(RasterHeader) + static_cast<std::size_t>(y0 + rows) *
                                                                     static_cast<std::size_t>(stride)) /
                                         static_cast<std::size_t>(page) * static_cast<std::size_t>(page);
                if (done > handedBack) ::madvise(base + handedBack, done - handedBack, MADV_DONTNEED);
                handedBack = std::max(handedBack, done);
            }
        }
        cairo_surface_mark_dirty(s);
        if (!ok) {
            cairo_surface_destroy(s);
            if (file.surface) ::unlink(file.tmp.c_str());
            return nullptr;
        }
        ++stats.svgRenders;
        if (file.surface) return finishFileRaster(p, file, w, h);
        saveToDisk(p, s, w, h);
        return s;
    }

    cairo_surface_t* makePlaceholder(const std::string& name, int w, int h) {
        cairo_surface_t* s = newRaster(w, h);
        cairo_t* cr = cairo_create(s);
        drawPlaceholder(cr, name, w, h);
        cairo_destroy(cr);
        ++stats.placeholders;
        return s;
    }

    static std::string keyOf(const std::string& name, int w, int h, const char* tint = "") {
        return name + '\x1f' + std::to_string(w) + 'x' + std::to_string(h) + tint;
    }

    Cached& insert(const std::string& key, const std::string& name, cairo_surface_t* s, bool placeholder,
                   Kind kind) {
        Cached c;
        c.raster = {s, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), placeholder,
                    true};
        c.name = name;
        c.kind = kind;
        c.bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(s)) *
                  static_cast<std::size_t>(c.raster.height);
        c.lastUse = ++useClock;
        if (auto old = rasters.find(key); old != rasters.end()) drop(old);
        stats.memoryBytes += c.bytes;
        evictFor(key);
        if (kind == Kind::Plain) {
            auto& sizes = pictures[name].sizes;
            if (std::find(sizes.begin(), sizes.end(), std::pair{c.raster.width, c.raster.height}) ==
                sizes.end())
                sizes.emplace_back(c.raster.width, c.raster.height);
        }
        return rasters[key] = std::move(c);
    }
    SpriteRaster insertPlain(const std::string& key, const std::string& name, cairo_surface_t* s,
                             bool placeholder) {
        return insert(key, name, s, placeholder, Kind::Plain).raster;
    }

    // `forget`: the size is no longer one to borrow (the scene has gone, or a tinted copy took its
    // place); a raster only pushed out by the budget stays one, read back when it is wanted.
    void drop(std::unordered_map<std::string, Cached>::iterator it, bool forget = true) {
        Cached& c = it->second;
        if (c.kind == Kind::Plain && forget)
            std::erase(pictures[c.name].sizes, std::pair{c.raster.width, c.raster.height});
        stats.memoryBytes -= c.bytes;
        cairo_surface_destroy(c.raster.surface);
        rasters.erase(it);
    }

    // Drops the least recently used pictures down to three quarters of the budget, when the
    // pictures held and `incoming` more bytes would be over it.
    void evictFor(const std::string& keep, std::size_t incoming = 0) {
        if (stats.memoryBytes + incoming <= opts.memoryBudget) return;
        std::vector<std::pair<std::uint64_t, std::string>> order;
        order.reserve(rasters.size());
        for (const auto& [k, c] : rasters)
            if (k != keep) order.emplace_back(c.lastUse, k);
        std::sort(order.begin(), order.end());
        for (const auto& [use, k] : order) {
            if (stats.memoryBytes + incoming <= opts.memoryBudget * 3 / 4) break;
            drop(rasters.find(k), false);
            ++stats.evictions;
        }
    }

    // A surface for a new raster of the library, room made for it first: the pictures it pushes
    // out are freed before it is allocated, not after, so they never add up to more than the budget.
    cairo_surface_t* newRaster(int w, int h) {
        evictFor({}, static_cast<std::size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w)) *
                         static_cast<std::size_t>(h));
        return newRasterSurface(w, h);
    }

    // Also lets go of every parsed SVG and its file's bytes: they are read again when a raster
    // of a new size is wanted, which the disk cache makes rare.
    void releaseUnusedSince(std::uint64_t mark) {
        for (auto it = rasters.begin(); it != rasters.end();) {
            auto next = std::next(it);
            if (it->second.lastUse <= mark) drop(it);
            it = next;
        }
        for (auto& [name, p] : pictures) {
            if (p.handle) g_object_unref(p.handle);
            p.handle = nullptr;
            if (p.pngSurface) cairo_surface_destroy(p.pngSurface);
            p.pngSurface = nullptr;
            if (!p.path.empty()) std::string().swap(p.bytes);
            // Sizes the budget pushed out earlier are the gone scene's too.
            const std::string& pictureName = name;
            std::erase_if(p.sizes, [&](const auto& sz) {
                return !rasters.count(keyOf(pictureName, sz.first, sz.second));
            });
        }
    }

    // A raster of w x h made now: read back from the disk cache when it is there (the very pixels
    // the SVG draws at that size), else drawn and saved. This is the only place the disk cache
    // serves, so which raster a frame uses never depends on what earlier runs left on disk.
    SpriteRaster made(const std::string& key, const std::string& name, Picture& p, int w, int h) {
        if (p.png) {  // pictures the game downloaded: drawn from the file, never cached on disk
            if (cairo_surface_t* s = renderSvg(p, w, h)) return insertPlain(key, name, s, false);
            return insertPlain(key, name, makePlaceholder(name, w, h), true);
        }
        if (cairo_surface_t* s = loadFromDisk(p, w, h)) {
            ++stats.diskHits;
            return insertPlain(key, name, s, false);
        }
        if (!p.missing) {
            if (cairo_surface_t* s = renderSvg(p, w, h)) {
                return insertPlain(key, name, s, false);
            }
            p.missing = true;
            report(name, "is not an SVG librsvg can draw (" + p.path + ")");
        }
        return insertPlain(key, name, makePlaceholder(name, w, h), true);
    }

    // Which raster serves a need of w x h pixels (the disk cache only ever stands in for drawing
    // a raster, see made()):
    //  - the exact size when it is in memory;
    //  - the first size asked of a picture, and a size asked again in a later frame: made now;
    //  - a size asked for the first time (a sprite mid-tween): the nearest raster made in this
    //    scene (read back if the budget pushed it out), scaled, as long as it is close enough to
    //    look right; otherwise one made at a size step above the need, so a growing sprite makes a
    //    few rasters, not one per frame.
    static void pixelSize(double needW, double needH, int& w, int& h) {
        w = static_cast<int>(std::lround(std::clamp(needW, 1.0, 1e6)));
        h = static_cast<int>(std::lround(std::clamp(needH, 1.0, 1e6)));
        if (std::max(w, h) > kMaxRasterSide) {
            const double f = static_cast<double>(kMaxRasterSide) / std::max(w, h);
            w = std::max(1, static_cast<int>(w * f)), h = std::max(1, static_cast<int>(h * f));
        }
    }

    // A picture file replaced since it was read (a newer download over it): forgotten, with its
    // rasters, so that it is read again. Only from raster(), where rasters may go.
    void refreshPictureFile(const std::string& name) {
        const auto it = pictures.find(name);
        if (it == pictures.end() || !it->second.png) return;
        Picture& p = it->second;
        std::error_code ec;
        const fs::file_time_type stamp = fs::last_write_time(name, ec);
        const std::uintmax_t size = ec ? 0 : fs::file_size(name, ec);
        if (ec ? p.missing : (!p.missing && stamp == p.fileTime && size == p.fileSize)) return;
        for (auto r = rasters.begin(); r != rasters.end();) {
            const auto next = std::next(r);
            if (r->second.name == name) drop(r, false);
            r = next;
        }
        if (p.pngSurface) cairo_surface_destroy(p.pngSurface);
        pictures.erase(it);
        reported.erase(name);
    }

    // `plain`: the caller draws the raster as it is (not only as the source of a tinted copy).
    SpriteRaster raster(const std::string& name, double needW, double needH, bool plain = true) {
        if (name.empty()) return {};
        if (isPictureFile(name)) refreshPictureFile(name);
        Picture& p = picture(name);
        int w, h;
        pixelSize(needW, needH, w, h);
        const std::string key = keyOf(name, w, h);
        if (auto it = rasters.find(key); it != rasters.end()) {
            it->second.lastUse = ++useClock;
            it->second.drawnPlain |= plain;
            ++stats.memoryHits;
            return it->second.raster;
        }
        auto seenIt = seen.find(key);
        if (p.sizes.empty() || (seenIt != seen.end() && seenIt->second < frame)) {
            if (seenIt != seen.end()) seen.erase(seenIt);
            SpriteRaster r = made(key, name, p, w, h);
            rasters[key].drawnPlain = plain;
            return r;
        }
        if (seenIt == seen.end()) {
            if (seen.size() > 4096) seen.clear();
            seen.emplace(key, frame);
        }
        // The nearest raster made so far, by how far its size is from the need.
        const std::pair<int, int>* best = nullptr;
        double bestCost = 1e300;
        for (const auto& sz : p.sizes) {
            const double cost = std::fabs(std::log(sz.first / static_cast<double>(w))) +
                                std::fabs(std::log(sz.second / static_cast<double>(h)));
            if (cost < bestCost) bestCost = cost, best = &sz;
        }
        const double rx = best->first / static_cast<double>(w), ry = best->second / static_cast<double>(h);
        if (rx >= 0.8 && ry >= 0.8 && rx <= 2.5 && ry <= 2.5) {
            const int bw = best->first, bh = best->second;
            const std::string bkey = keyOf(name, bw, bh);
            auto it = rasters.find(bkey);
            if (it == rasters.end()) {  // pushed out by the budget: back from disk, or drawn again
                made(bkey, name, p, bw, bh);
                it = rasters.find(bkey);
            } else {
                ++stats.memoryHits;
            }
            it->second.lastUse = ++useClock;
            it->second.drawnPlain |= plain;
            SpriteRaster r = it->second.raster;
            r.exact = false;
            return r;
        }
        // A step of a quarter octave above the need.
        const double m = std::max(w, h);
        const double stepped = std::min<double>(kMaxRasterSide, std::exp2(std::ceil(std::log2(m) * 4) / 4));
        const int sw = std::max(1, static_cast<int>(std::lround(w * stepped / m)));
        const int sh = std::max(1, static_cast<int>(std::lround(h * stepped / m)));
        const std::string skey = keyOf(name, sw, sh);
        SpriteRaster r;
        if (auto it = rasters.find(skey); it != rasters.end())
            r = it->second.raster;
        else
            r = made(skey, name, p, sw, sh);
        rasters[skey].drawnPlain |= plain;
        r.exact = sw == w && sh == h;
        return r;
    }

    SpriteRaster tinted(const std::string& name, double needW, double needH, float r, float g, float b) {
        const auto q = [](float v) {
            return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        const unsigned qr = q(r), qg = q(g), qb = q(b);
        if (qr == 255 && qg == 255 && qb == 255) return raster(name, needW, needH);
        if (name.empty()) return {};
        char tint[16];
        std::snprintf(tint, sizeof tint, "#%02x%02x%02x", qr, qg, qb);
        // A tinted copy at exactly the size asked for serves without its plain raster.
        int w, h;
        pixelSize(needW, needH, w, h);
        if (auto it = rasters.find(keyOf(name, w, h, tint)); it != rasters.end()) {
            it->second.lastUse = ++useClock;
            releaseSourceOf(it->second);
            return it->second.raster;
        }
        const SpriteRaster base = raster(name, needW, needH, false);
        if (!base.surface) return base;
        const std::string key = keyOf(name, base.width, base.height, tint);
        if (auto it = rasters.find(key); it != rasters.end()) {
            it->second.lastUse = ++useClock;
            SpriteRaster t = it->second.raster;
            t.exact = base.exact;
            return t;
        }
        // No room made first: that could push out `base` itself. What goes, goes once it is added.
        cairo_surface_t* s = newRasterSurface(base.width, base.height);
        cairo_surface_flush(base.surface);
        cairo_surface_flush(s);
        const int ss = cairo_image_surface_get_stride(base.surface), ds = cairo_image_surface_get_stride(s);
        const unsigned char* src = cairo_image_surface_get_data(base.surface);
        unsigned char* dst = cairo_image_surface_get_data(s);
        // Premultiplied pixels stay valid when only the colour channels shrink.
        for (int y = 0; y < base.height; ++y) {
            const auto* sp =
                reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(y) * ss);
            auto* dp = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * ds);
            for (int x = 0; x < base.width; ++x) {
                const std::uint32_t v = sp[x];
                const std::uint32_t a = v >> 24, pr = (v >> 16) & 255, pg = (v >> 8) & 255, pb = v & 255;
                dp[x] = (a << 24) | (((pr * qr + 127) / 255) << 16) | (((pg * qg + 127) / 255) << 8) |
                        ((pb * qb + 127) / 255);
            }
        }
        cairo_surface_mark_dirty(s);
        const std::string sourceKey = keyOf(name, base.width, base.height);
        Cached& c = insert(key, name, s, base.placeholder, Kind::Tinted);
        c.source = sourceKey;
        SpriteRaster t = c.raster;
        t.exact = base.exact;
        return t;
    }

    // A tinted copy asked for again: its plain raster goes when nothing draws that one plain (a
    // sprite whose colour was set once). A colour that keeps changing never asks twice for a copy.
    void releaseSourceOf(const Cached& tintedCopy) {
        if (tintedCopy.source.empty()) return;
        auto src = rasters.find(tintedCopy.source);
        if (src != rasters.end() && !src->second.drawnPlain) drop(src);
    }

    const DerivedPicture* derived(const std::string& key) {
        auto it = rasters.find(key);
        if (it == rasters.end() || it->second.kind != Kind::Derived) return nullptr;
        it->second.lastUse = ++useClock;
        return &it->second.derived;
    }

    const DerivedPicture* keepDerived(const std::string& key, cairo_surface_t* s, double ox, double oy) {
        Cached& c = insert(key, std::string(), s, false, Kind::Derived);
        c.derived = {s, ox, oy};
        return &c.derived;
    }
};

SpriteLibrary::SpriteLibrary(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
    impl_->opts = options;
    impl_->artDir = options.artDir;
    if (impl_->artDir.empty())
        if (const char* d = envOrNull("SPRINKLES_ART_DIR")) impl_->artDir = d;
    if (impl_->artDir.empty()) impl_->artDir = findArtDir();
#ifdef SPRINKLES_SOURCE_ART_DIR
    if (impl_->artDir.empty()) impl_->artDir = SPRINKLES_SOURCE_ART_DIR;
#endif
    if (options.diskCache) {
        impl_->cacheDir = options.cacheDir.empty() ? defaultCacheDir() : options.cacheDir;
        std::error_code ec;
        if (!impl_->cacheDir.empty()) {
            fs::create_directories(impl_->cacheDir, ec);
            impl_->diskOk =
                fs::is_directory(impl_->cacheDir, ec) && ::access(impl_->cacheDir.c_str(), W_OK) == 0;
        }
        if (!impl_->diskOk)
            impl_->cacheDir.clear();  // memory only: still correct, just slower to start
        else
            impl_->pruneDisk();
    }
    impl_->scan();
}

SpriteLibrary::~SpriteLibrary() = default;

const std::string& SpriteLibrary::artDir() const { return impl_->artDir; }
const std::string& SpriteLibrary::cacheDir() const { return impl_->cacheDir; }
bool SpriteLibrary::has(std::string_view name) const { return impl_->paths.count(std::string(name)) != 0; }

double SpriteLibrary::aspect(const std::string& name) {
    if (name.empty()) return 1;
    auto& p = impl_->picture(name);
    return impl_->sized(p) ? p.iw / p.ih : 1.0;
}

void SpriteLibrary::beginFrame() {
    if (++impl_->frame == kStartUpFrames) {
        // Start-up is over: from now on blocks of a megabyte and more (librsvg's scratch
        // pictures, at most a band, see renderSvg) get pages of their own, handed back when they
        // go, rather than growing the heap. During start-up the C library's own rule (reuse what
        // was freed) draws faster.
        static std::once_flag fixed;
        std::call_once(fixed, [] { mallopt(M_MMAP_THRESHOLD, 1 << 20); });
    }
}

const DerivedPicture* SpriteLibrary::derived(const std::string& key) { return impl_->derived(key); }

const DerivedPicture* SpriteLibrary::keepDerived(const std::string& key, cairo_surface_t* surface, double ox,
                                                 double oy) {
    return impl_->keepDerived(key, surface, ox, oy);
}

void SpriteLibrary::setMemoryBudget(std::size_t bytes) {
    impl_->opts.memoryBudget = bytes;
    impl_->evictFor({});
}

std::size_t SpriteLibrary::memoryBudget() const { return impl_->opts.memoryBudget; }

std::uint64_t SpriteLibrary::usageMark() const { return impl_->useClock; }

void SpriteLibrary::releaseUnusedSince(std::uint64_t mark) { impl_->releaseUnusedSince(mark); }

SpriteRaster SpriteLibrary::raster(const std::string& name, double needW, double needH) {
    return impl_->raster(name, needW, needH);
}

SpriteRaster SpriteLibrary::tinted(const std::string& name, double needW, double needH, float r, float g,
                                   float b) {
    return impl_->tinted(name, needW, needH, r, g, b);
}

const SpriteLibrary::Stats& SpriteLibrary::stats() const { return impl_->stats; }

void SpriteLibrary::clearMemory() {
    for (auto& [k, c] : impl_->rasters) cairo_surface_destroy(c.raster.surface);
    impl_->rasters.clear();
    for (auto& [k, p] : impl_->pictures) p.sizes.clear();
    impl_->stats.memoryBytes = 0;
}

bool decodesAsPng(const std::string& bytes, int& width, int& height) {
    cairo_surface_t* s = decodePngBytes(bytes);
    if (!s) return false;
    width = cairo_image_surface_get_width(s);
    height = cairo_image_surface_get_height(s);
    cairo_surface_destroy(s);
    return true;
}

}  // namespace render
