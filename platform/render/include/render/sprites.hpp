// The sprite library: every sprite is an SVG file art/sprites/<name>.svg (subfolders allowed; the
// file's base name is the sprite name). Sprites are rasterised on demand at the pixel size the
// frame shows them at and kept in memory; each raster is also written to a disk cache keyed by
// the SVG's content and the raster size, so a warm start skips librsvg (a large raster read back
// maps its cache file: no copy, and only the rows a frame draws come into memory). A raster read
// back holds the very pixels a fresh draw gives, and is read only where one would be drawn, so
// what a frame shows never depends on what earlier runs left in the cache. A large raster drawn
// fresh is drawn straight into a new cache file, mapped, so its pixels are the file's pages from
// the start, as a warm start's would be. The cache has a size
// cap; past it, the files used least recently go. A size seen for only one frame (a sprite in the
// middle of a scale tween) is served by the nearest raster already made.
// Everything held in memory (rasters, their tinted copies, and pictures the renderer makes from
// them) shares one budget, least recently used out first; a tinted copy replaces its plain raster
// when that one is never drawn plain.
//
// A name that is the full path of a PNG file ("/.../SelfCrossPromo_0.png") is drawn from that
// picture, decoded by cairo; such pictures (downloaded by the game) never go to the disk cache.
//
// A name with no SVG gets a soft rounded tile in a colour of its own with a small face, so a
// missing picture is obvious but never an empty gap; it is reported once through onMissing.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace render {

// A raster of a sprite: a premultiplied ARGB32 image surface owned by the library. It stays valid
// until the library evicts it, which happens only inside raster() calls, never during a draw.
struct SpriteRaster {
    cairo_surface_t* surface = nullptr;
    int width = 0, height = 0;
    bool placeholder = false;  // drawn for a missing SVG
    bool exact = true;         // exactly the size asked for (else it is to be scaled)
};

// Memory budgets by backend: a screenshot run draws one frame now and then, a window many. The
// headless one holds what a busy screenshot draws (a scene's background and the layers of a
// decorated donut); rasters beyond it come back from the disk cache at little cost.
constexpr std::size_t kHeadlessMemoryBudget = std::size_t(16) << 20;
constexpr std::size_t kWindowedMemoryBudget = std::size_t(64) << 20;

// A picture made from sprites (a turned copy, a drawn text), with where its anchor point lies.
struct DerivedPicture {
    cairo_surface_t* surface = nullptr;
    double ox = 0, oy = 0;
};

struct SpriteLibraryOptions {
    std::string artDir;  // empty: $SPRINKLES_ART_DIR, else art/sprites found from the executable
    std::string
        cacheDir;  // empty: $SPRINKLES_SPRITE_CACHE, else $XDG_CACHE_HOME (or ~/.cache)/sprinkles/sprites
    bool diskCache = true;
    std::size_t memoryBudget = kHeadlessMemoryBudget;  // bytes of pictures kept in memory
    // The disk cache's size cap: passed (at start, or by what a run writes), the files used least
    // recently go first.
    std::uintmax_t diskBudget = std::uintmax_t(128) << 20;
};

class SpriteLibrary {
public:
    using Options = SpriteLibraryOptions;
    struct Stats {
        int svgRenders = 0;  // rasters made by librsvg
        int diskHits = 0;    // rasters read back from the disk cache
        int memoryHits = 0;
        int placeholders = 0;  // placeholder rasters made
        int evictions = 0;
        std::size_t memoryBytes = 0;
    };

    SpriteLibrary() : SpriteLibrary(Options{}) {}
    explicit SpriteLibrary(Options options);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    const std::string& artDir() const;
    const std::string& cacheDir() const;    // empty when there is no disk cache
    bool has(std::string_view name) const;  // an SVG exists for the name
    // Width / height of the sprite's own picture (1 for a missing one).
    double aspect(const std::string& name);

    // The picture stretched over needW x needH pixels (rounded), or while that size is new, the
    // nearest raster made in this scene. Never null for a non-empty name; null for an empty one.
    SpriteRaster raster(const std::string& name, double needW, double needH);
    // The same raster with its colours multiplied by (r, g, b); cached per colour.
    SpriteRaster tinted(const std::string& name, double needW, double needH, float r, float g, float b);

    // Called once per missing sprite name, the first time it is asked for.
    std::function<void(const std::string& message)> onMissing;

    // Pictures the renderer makes from rasters, kept under the same budget. A kept picture stays
    // valid until a later keepDerived, raster or tinted call evicts it.
    const DerivedPicture* derived(const std::string& key);
    // Takes over the surface's reference.
    const DerivedPicture* keepDerived(const std::string& key, cairo_surface_t* surface, double ox, double oy);

    // Marks a new frame: a size asked for again in a later frame is worth a raster of its own.
    void beginFrame();
    const Stats& stats() const;
    void setMemoryBudget(std::size_t bytes);
    std::size_t memoryBudget() const;
    void clearMemory();  // drops every picture held in memory (the disk cache stays)
    // A point in the order of use, and dropping what has not been used since one (the pictures
    // of a scene that has gone).
    std::uint64_t usageMark() const;
    void releaseUnusedSince(std::uint64_t mark);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The art folder found from the executable: <exe dir>/art/sprites, then each parent up to four
// levels; empty when none exists.
std::string findArtDir();
std::string defaultCacheDir();

// True when the bytes decode whole as a PNG picture; gives its size.
bool decodesAsPng(const std::string& bytes, int& width, int& height);

}  // namespace render
