// The sprite library: art lookup, the memory and disk caches, and what is drawn for odd input.
#include "render/sprites.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/view.hpp"
#include "render_fixture.hpp"

namespace rtest {
namespace {

using Sprites = RenderFixture;

render::SpriteLibrary library(const std::filesystem::path& art, const std::filesystem::path& cache,
                              std::size_t memory = std::size_t(64) << 20) {
    render::SpriteLibraryOptions o;
    o.artDir = art.string();
    o.cacheDir = cache.string();
    o.memoryBudget = memory;
    return render::SpriteLibrary(o);
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba p = pixel(a, x, y), q = pixel(b, x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
        }
    return true;
}

TEST_F(Sprites, FindsPicturesByBaseNameInSubfolders) {
    auto lib = library(art_, dir_ / "cache");
    EXPECT_TRUE(lib.has("red"));
    EXPECT_TRUE(lib.has("white"));  // art/shapes/white.svg
    EXPECT_FALSE(lib.has("shapes/white"));
    EXPECT_FALSE(lib.has("nothing"));
    EXPECT_EQ(lib.raster("", 10, 10).surface, nullptr);  // no sprite: nothing to draw
    const auto r = lib.raster("red", 40, 30);
    ASSERT_NE(r.surface, nullptr);
    EXPECT_EQ(r.width, 40);
    EXPECT_EQ(r.height, 30);
    EXPECT_TRUE(near(pixel(r.surface, 20, 15), kRed));
    EXPECT_TRUE(near(pixel(r.surface, 0, 0), kRed));  // stretched edge to edge
    EXPECT_TRUE(near(pixel(r.surface, 39, 29), kRed));
}

TEST_F(Sprites, WarmDiskCacheSkipsLibrsvgAndGivesTheSamePixels) {
    const auto cache = dir_ / "cache";
    cairo_surface_t* first = nullptr;
    {
        auto lib = library(art_, cache);
        const auto r = lib.raster("halves", 50, 50);
        EXPECT_EQ(lib.stats().svgRenders, 1);
        EXPECT_EQ(lib.stats().diskHits, 0);
        first = cairo_surface_reference(r.surface);
    }
    auto lib = library(art_, cache);
    const auto r = lib.raster("halves", 50, 50);
    EXPECT_EQ(lib.stats().svgRenders, 0);
    EXPECT_EQ(lib.stats().diskHits, 1);
    EXPECT_TRUE(samePixels(first, r.surface));
    cairo_surface_destroy(first);

    // An edited picture is a new picture: the old raster is not reused.
    writeText(art_ / "halves.svg", squareSvg("#0000ff"));
    auto edited = library(art_, cache);
    const auto e = edited.raster("halves", 50, 50);
    EXPECT_EQ(edited.stats().svgRenders, 1);
    EXPECT_TRUE(near(pixel(e.surface, 5, 25), kBlue));
}

// What a run draws never depends on what earlier runs left on disk: a warm cache serves the
// same rasters, borrowed or exact, as a cold one, with the same pixels, and a picture of an odd
// size keeps that size to the last digit.
TEST_F(Sprites, AWarmCacheDrawsWhatAColdOneDraws) {
    writeText(art_ / "odd.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"33.3333333333\" height=\"71.1234567891\">"
              "<circle cx=\"16\" cy=\"35\" r=\"15.3\" fill=\"#d08040\"/></svg>");
    const auto cache = dir_ / "cache";
    struct Seen {
        int width, height;
        bool exact;
        std::vector<unsigned char> pixels;
        bool operator==(const Seen&) const = default;
    };
    const auto play = [&](std::vector<Seen>& seen) {
        auto lib = library(art_, cache);
        const double aspect = lib.aspect("odd");
        // a sprite shown at one size, then growing for a frame, then staying at the new size
        for (const double side : {60.0, 64.0, 64.0, 90.0, 90.0}) {
            lib.beginFrame();
            for (const char* name : {"odd", "halves"}) {
                const auto r = lib.raster(name, side * (name[0] == 'o' ? aspect : 1), side);
                cairo_surface_flush(r.surface);
                const auto* data = cairo_image_surface_get_data(r.surface);
                seen.push_back({r.width, r.height, r.exact,
                                std::vector<unsigned char>(
                                    data, data + cairo_image_surface_get_stride(r.surface) * r.height)});
            }
        }
        return aspect;
    };
    std::vector<Seen> cold, warm;
    const double coldAspect = play(cold);
    const double warmAspect = play(warm);
    EXPECT_EQ(coldAspect, warmAspect);
    ASSERT_EQ(cold.size(), warm.size());
    for (std::size_t i = 0; i < cold.size(); ++i)
        EXPECT_TRUE(cold[i] == warm[i])
            << "raster " << i << ": " << cold[i].width << "x" << cold[i].height
            << (cold[i].exact ? " exact" : " borrowed") << " cold, " << warm[i].width << "x" << warm[i].height
            << (warm[i].exact ? " exact" : " borrowed") << " warm";
}

// The disk cache stays under its cap while runs keep adding to it; the files that go are the
// ones used least recently, not the ones written first.
TEST_F(Sprites, TheDiskCacheKeepsUnderItsCapDroppingTheLeastRecentlyUsed) {
    namespace fs = std::filesystem;
    const auto cache = dir_ / "cache";
    const auto cacheBytes = [&] {
        std::uintmax_t total = 0;
        for (const auto& f : fs::directory_iterator(cache)) total += f.file_size();
        return total;
    };
    const std::uintmax_t cap = 200'000;  // four or five rasters of about 100 x 100
    std::string kept;
    for (int i = 0; i < 12; ++i) {
        render::SpriteLibraryOptions o;
        o.artDir = art_.string();
        o.cacheDir = cache.string();
        o.diskBudget = cap;
        render::SpriteLibrary lib(o);
        lib.raster("blue", 100, 100);  // drawn in every run: read back after the first
        lib.raster("red", 100 + i, 100 + i);
        lib.raster("white", 100 + i, 100);
        EXPECT_LE(cacheBytes(), cap) << "run " << i;
        // blue is read back in every run after the first: still there, however much came after
        EXPECT_EQ(lib.stats().diskHits, i == 0 ? 0 : 1) << "run " << i;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // file times a step apart
    }
}

TEST_F(Sprites, DamagedCacheFilesAreDrawnAgain) {
    const auto cache = dir_ / "cache";
    { library(art_, cache).raster("red", 20, 20); }
    for (const auto& f : std::filesystem::directory_iterator(cache))
        if (f.path().extension() == ".argb") std::filesystem::resize_file(f.path(), 30);  // truncated
    auto lib = library(art_, cache);
    const auto r = lib.raster("red", 20, 20);
    EXPECT_EQ(lib.stats().diskHits, 0);
    EXPECT_EQ(lib.stats().svgRenders, 1);
    EXPECT_TRUE(near(pixel(r.surface, 10, 10), kRed));
}

// A raster is the same to the last byte whether it was drawn in memory (no disk cache), drawn
// straight into its cache file (a large one), drawn and saved (a small one), during start-up or
// after it, or read back. A large one drawn fresh is its cache file mapped,
// as it would be on a warm start, with no file being made left behind.
TEST_F(Sprites, PicturesAreTheSameWhicheverWayTheyAreMade) {
    namespace fs = std::filesystem;
    // Curves, a gradient and a group drawn with an opacity (drawn through a scratch picture),
    // across the rows where a large picture's bands meet.
    writeText(art_ / "busy.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"70\">"
              "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0.3\" y2=\"1\">"
              "<stop offset=\"0\" stop-color=\"#f0a0c0\"/><stop offset=\"1\" stop-color=\"#6040a0\"/>"
              "</linearGradient></defs>"
              "<ellipse cx=\"50\" cy=\"35\" rx=\"47\" ry=\"33\" fill=\"url(#g)\"/>"
              "<g opacity=\"0.6\"><path d=\"M5 65 C 30 -20, 70 90, 96 4\" stroke=\"#30c0a0\" "
              "stroke-width=\"3.3\" fill=\"none\"/><circle cx=\"31.7\" cy=\"40.2\" r=\"17.9\" "
              "fill=\"#ffe080\"/></g></svg>");
    const auto cache = dir_ / "cache";
    const auto bytesOf = [](const render::SpriteRaster& r) {
        cairo_surface_flush(r.surface);
        const auto* d = cairo_image_surface_get_data(r.surface);
        return std::vector<unsigned char>(d, d + cairo_image_surface_get_stride(r.surface) * r.height);
    };
    const auto mappingsOf = [](const fs::path& dir) {
        std::ifstream maps("/proc/self/maps");
        int n = 0;
        for (std::string line; std::getline(maps, line);) n += line.find(dir.string()) != std::string::npos;
        return n;
    };
    struct Case {
        double w, h;
        bool afterStartUp;
    };
    for (const Case c : {Case{40, 30, false}, Case{300, 211, false}, Case{1001, 717, true},
                         Case{1800, 1000, false}, Case{1800, 1000, true}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) +
                     (c.afterStartUp ? " after start-up" : " during start-up"));
        fs::remove_all(cache);
        render::SpriteLibraryOptions o;
        o.artDir = art_.string();
        o.diskCache = false;
        render::SpriteLibrary inMemory(o);
        const auto want = bytesOf(inMemory.raster("busy", c.w, c.h));

        auto cold = library(art_, cache);
        for (int i = 0; c.afterStartUp && i < 5; ++i) cold.beginFrame();
        const auto drawn = cold.raster("busy", c.w, c.h);
        EXPECT_EQ(cold.stats().svgRenders, 1);
        EXPECT_TRUE(bytesOf(drawn) == want);
        const bool large = c.w * c.h * 4 >= 64 * 1024;
        if (std::ifstream("/proc/self/maps")) {
            EXPECT_EQ(mappingsOf(cache), large ? 1 : 0);
        }
        for (const auto& f : fs::directory_iterator(cache))
            EXPECT_TRUE(f.path().extension() == ".argb" || f.path().extension() == ".meta") << f.path();

        auto warm = library(art_, cache);
        const auto back = warm.raster("busy", c.w, c.h);
        EXPECT_EQ(warm.stats().diskHits, 1);
        EXPECT_TRUE(bytesOf(back) == want);
    }
}

// A cache file that cannot take its place (here a folder is in the way) costs only the cache:
// the picture is drawn right, and nothing half made stays on disk or mapped.
TEST_F(Sprites, AFileThatCannotBeSavedLeavesNothingBehind) {
    namespace fs = std::filesystem;
    const auto first = dir_ / "first", blocked = dir_ / "blocked";
    { library(art_, first).raster("halves", 300, 200); }
    fs::create_directories(blocked);
    for (const auto& f : fs::directory_iterator(first)) fs::create_directories(blocked / f.path().filename());
    auto lib = library(art_, blocked);
    const auto r = lib.raster("halves", 300, 200);
    EXPECT_EQ(lib.stats().svgRenders, 1);
    EXPECT_TRUE(near(pixel(r.surface, 10, 100), kRed));
    EXPECT_TRUE(near(pixel(r.surface, 290, 100), kBlue));
    int entries = 0;
    for (const auto& f : fs::directory_iterator(blocked)) {
        EXPECT_TRUE(f.is_directory()) << f.path();
        ++entries;
    }
    EXPECT_EQ(entries, 2);  // the size and the raster, both still folders
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        EXPECT_EQ(line.find(blocked.string()), std::string::npos) << line;
    auto again = library(art_, first);
    const auto back = again.raster("halves", 300, 200);
    EXPECT_TRUE(samePixels(back.surface, r.surface));
}

TEST_F(Sprites, UnreadableSvgIsAPlaceholder) {
    writeText(art_ / "broken.svg", "this is not an svg");
    auto lib = library(art_, dir_ / "cache");
    std::vector<std::string> said;
    lib.onMissing = [&](const std::string& m) { said.push_back(m); };
    const auto r = lib.raster("broken", 64, 64);
    ASSERT_NE(r.surface, nullptr);
    EXPECT_TRUE(r.placeholder);
    lib.raster("broken", 80, 80);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("broken"), std::string::npos);
}

// A size asked for in one frame only (a sprite mid-tween) borrows the nearest raster; a size that
// stays gets its own in the next frame; a sprite growing from nothing makes a few rasters, not
// one per frame.
TEST_F(Sprites, NewSizesBorrowUntilTheyStay) {
    auto lib = library(art_, dir_ / "cache");
    lib.beginFrame();
    EXPECT_TRUE(lib.raster("red", 100, 100).exact);
    for (int i = 1; i <= 10; ++i) {
        lib.beginFrame();
        const auto r = lib.raster("red", 100 + i, 100 + i);
        EXPECT_FALSE(r.exact);
        EXPECT_EQ(r.width, 100);
    }
    EXPECT_EQ(lib.stats().svgRenders, 1);
    lib.beginFrame();
    EXPECT_TRUE(lib.raster("red", 110, 110).exact);  // asked again in a later frame: its own now
    EXPECT_EQ(lib.stats().svgRenders, 2);

    lib.beginFrame();
    lib.raster("blue", 2, 2);
    for (int px = 3; px <= 200; px += 3) {
        lib.beginFrame();
        const auto r = lib.raster("blue", px, px);
        EXPECT_GE(r.width, px * 0.8) << px;  // never a blown-up smudge
        EXPECT_LE(r.width, px * 2.5) << px;
    }
    EXPECT_LT(lib.stats().svgRenders, 2 + 30);
}

// Memory pressure changes what is kept, never what is drawn: a size borrowed from a raster the
// budget pushed out is borrowed all the same (read back from disk), not drawn anew at its own size.
// A new scene starts afresh either way.
TEST_F(Sprites, ASmallBudgetDrawsTheSameRasters) {
    const std::size_t one = 100 * 100 * 4;
    for (const std::size_t budget : {one, std::size_t(64) << 20}) {
        SCOPED_TRACE(budget);
        auto lib = library(art_, dir_ / ("cache" + std::to_string(budget)), budget);
        lib.beginFrame();
        lib.raster("red", 100, 100);
        lib.raster("blue", 100, 100);  // the small budget pushes red out
        lib.beginFrame();
        const auto r = lib.raster("red", 108, 108);  // a size seen in this frame only
        EXPECT_FALSE(r.exact);
        EXPECT_EQ(r.width, 100);
        EXPECT_TRUE(near(pixel(r.surface, 50, 50), kRed));
        EXPECT_EQ(lib.stats().svgRenders, 2) << "borrowed, not drawn at 108 px";
        EXPECT_LE(lib.stats().memoryBytes, budget);

        lib.releaseUnusedSince(lib.usageMark());  // the scene has gone, blue pushed out or not
        lib.beginFrame();
        EXPECT_TRUE(lib.raster("blue", 116, 116).exact) << "nothing left of the old scene to borrow";
    }
}

// A large raster read back from the disk cache maps its file: the same pixels, and a raster that
// goes takes its mapping along.
TEST_F(Sprites, DroppedRastersLeaveNoMappingsBehind) {
    const auto cache = dir_ / "cache";
    cairo_surface_t* made = nullptr;
    {
        auto lib = library(art_, cache);
        made = cairo_surface_reference(lib.raster("halves", 200, 200).surface);
        lib.raster("blue", 300, 100);
    }
    const auto mappings = [&] {
        std::ifstream maps("/proc/self/maps");
        int n = 0;
        for (std::string line; std::getline(maps, line);) n += line.find(cache.string()) != std::string::npos;
        return n;
    };
    if (!std::ifstream("/proc/self/maps")) GTEST_SKIP() << "no /proc here";
    auto lib = library(art_, cache, 200 * 200 * 4);
    const auto r = lib.raster("halves", 200, 200);
    ASSERT_EQ(lib.stats().diskHits, 1);
    EXPECT_TRUE(samePixels(made, r.surface));
    cairo_surface_destroy(made);
    EXPECT_EQ(mappings(), 1);
    lib.raster("blue", 300, 100);  // pushes halves out
    EXPECT_EQ(mappings(), 1);
    lib.clearMemory();
    EXPECT_EQ(mappings(), 0);
}

TEST_F(Sprites, TintMultipliesColours) {
    auto lib = library(art_, dir_ / "cache");
    const auto t = lib.tinted("white", 20, 20, 1.0f, 0.5f, 0.25f);
    EXPECT_TRUE(near(pixel(t.surface, 10, 10), Rgba{255, 128, 64, 255}, 2));
    const auto plain = lib.tinted("white", 20, 20, 1, 1, 1);
    EXPECT_TRUE(near(pixel(plain.surface, 10, 10), kWhite, 0));
}

// A tiny memory budget evicts rasters all the time; every frame must still be drawn right.
TEST_F(Sprites, DrawingStaysRightUnderConstantEviction) {
    render::RendererOptions o;
    o.sprites.artDir = art_.string();
    o.sprites.cacheDir = (dir_ / "cache").string();
    o.sprites.memoryBudget = 1;
    renderer_ = std::make_unique<render::Renderer>(o);
    for (int i = 0; i < 12; ++i) {
        auto& m = world_.create("mask");
        m.setLocalPosition({-5.5f + i, -3, 0});
        m.addComponent<eng::SpriteMask>(i % 2 ? "white" : "red", eng::Vec2{0.9f, 0.9f});
    }
    sprite("masked", "blue", {0, -3, 0}, 1, {14, 1}).getComponent<eng::SpriteRenderer>()->maskInteraction =
        eng::MaskInteraction::VisibleInsideMask;
    sprite("a", "red", {-3, 1, 0}).setLocalRotationZ(30);
    sprite("b", "blue", {3, 1, 0}).getComponent<eng::SpriteRenderer>()->color = {1, 1, 0.5f, 1};
    for (int f = 0; f < 3; ++f) {
        draw();
        EXPECT_TRUE(near(atWorld(-3, 1), kRed));
        EXPECT_TRUE(near(atWorld(3, 1), Rgba{0, 0, 128, 255}));
        EXPECT_TRUE(near(atWorld(-0.5f, -3), kBlue));
        EXPECT_TRUE(near(atWorld(0, -3), background()));
    }
    EXPECT_GT(renderer().sprites().stats().evictions, 0);
}

// A turned sprite is sampled in its first frame and copied from a turned picture afterwards;
// both must look the same.
TEST_F(Sprites, TurnedSpritesLookTheSameOnceBaked) {
    auto& o = sprite("turned", "halves", {0, 0, 0}, 0, {3, 3});
    o.setLocalRotationZ(45);
    std::vector<Rgba> frames[3];
    const std::pair<float, float> probes[] = {
        {-0.6f, -0.6f}, {0.6f, 0.6f}, {1.3f, 1.3f}, {1.0f, 0.0f}, {-1.0f, 0.0f}};
    for (auto& f : frames) {
        draw();
        for (auto [x, y] : probes) f.push_back(atWorld(x, y));
    }
    for (std::size_t i = 0; i < std::size(probes); ++i) {
        EXPECT_TRUE(near(frames[0][i], frames[2][i], 12))
            << i << ": " << frames[0][i] << " vs " << frames[2][i];
    }
    EXPECT_TRUE(near(frames[2][0], kRed));
    EXPECT_TRUE(near(frames[2][1], kBlue));
    EXPECT_TRUE(near(frames[2][2], background()));  // inside the unturned square, outside the turned one
    o.setLocalRotationZ(225);                       // turned on: the new angle shows at once
    draw();
    EXPECT_TRUE(near(atWorld(-0.6f, -0.6f), kBlue));
}

// Rasters and the pictures made from them (turned copies, texts) share one budget; going over
// it drops the least recently used, whichever kind they are.
TEST_F(Sprites, PicturesShareOneBudgetLeastRecentlyUsedFirst) {
    render::SpriteLibraryOptions o;
    o.artDir = art_.string();
    o.diskCache = false;
    const std::size_t one = 100 * 100 * 4;
    o.memoryBudget = one * 3 + one / 4;
    render::SpriteLibrary lib(o);
    lib.raster("red", 100, 100);
    lib.keepDerived("turned", cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100), 50, 50);
    lib.raster("blue", 100, 100);
    lib.raster("red", 100, 100);  // used again: now the most recent
    lib.raster("white", 100, 100);
    EXPECT_LE(lib.stats().memoryBytes, o.memoryBudget);
    EXPECT_EQ(lib.derived("turned"), nullptr) << "the oldest use goes first, even a derived picture";
    const int renders = lib.stats().svgRenders;
    lib.raster("red", 100, 100);
    EXPECT_EQ(lib.stats().svgRenders, renders) << "the raster used lately stayed";
    lib.raster("blue", 100, 100);
    EXPECT_EQ(lib.stats().svgRenders, renders + 1) << "the older one had gone";

    lib.setMemoryBudget(one);
    EXPECT_LE(lib.stats().memoryBytes, one) << "a smaller budget applies at once";
}

// A sprite whose colour is set once needs only its tinted copy; a plain raster that is also
// drawn as itself stays.
TEST_F(Sprites, TintedCopiesReplaceTheirPlainRasterUnlessItIsDrawnPlain) {
    const std::size_t one = 20 * 20 * 4;
    for (const bool drawnPlain : {false, true}) {
        SCOPED_TRACE(drawnPlain ? "also drawn plain" : "only tinted");
        auto lib = library(art_, dir_ / "cache");
        if (drawnPlain) lib.raster("white", 20, 20);
        for (int frame = 0; frame < 3; ++frame) {
            lib.beginFrame();
            const auto t = lib.tinted("white", 20, 20, 1.0f, 0.5f, 0.25f);
            ASSERT_NE(t.surface, nullptr);
            EXPECT_TRUE(near(pixel(t.surface, 10, 10), Rgba{255, 128, 64, 255}, 2));
        }
        EXPECT_EQ(lib.stats().memoryBytes, drawnPlain ? 2 * one : one);
        const auto plain = lib.raster("white", 20, 20);  // made again when wanted after all
        EXPECT_TRUE(near(pixel(plain.surface, 10, 10), kWhite, 0));
    }
}

// What a scene drew is let go of once the next scene's first frame is drawn.
TEST_F(Sprites, ASceneThatHasGoneLeavesNoPicturesBehind) {
    const auto scene = [](const char* picture) {
        return [picture](eng::World& w) {
            auto& cam = w.create("Main Camera");
            cam.setTag("MainCamera");
            cam.addComponent<eng::Camera>().orthographicSize = 5;
            cam.setLocalPosition({0, 0, -10});
            w.create("thing").addComponent<eng::SpriteRenderer>(picture).size = {2, 2};
        };
    };
    world_.scenes().add("first", scene("red"));
    world_.scenes().add("second", scene("blue"));
    ASSERT_TRUE(world_.scenes().loadNow("first"));
    camera_ = eng::mainCamera(world_);
    draw();
    const std::size_t firstScene = renderer().sprites().stats().memoryBytes;
    ASSERT_GT(firstScene, 0u);
    ASSERT_TRUE(world_.scenes().loadNow("second"));
    camera_ = eng::mainCamera(world_);
    draw();
    EXPECT_TRUE(near(atWorld(0, 0), kBlue));
    EXPECT_EQ(renderer().sprites().stats().memoryBytes, firstScene) << "only the blue square is held";
}

// A sprite turning every frame is sampled from its upright raster, so turning costs no memory;
// one that holds an angle for a few frames gets a turned copy.
TEST_F(Sprites, TurningSpritesKeepNoCopiesUntilTheyHoldAnAngle) {
    auto& o = sprite("turning", "halves", {0, 0, 0}, 0, {3, 3});
    o.setLocalRotationZ(10);
    draw();
    const std::size_t upright = renderer().sprites().stats().memoryBytes;
    for (int f = 0; f < 200; ++f) {
        o.setLocalRotationZ(10.0f + 7.0f * static_cast<float>(f % 40));  // angles come round again
        draw();
    }
    EXPECT_EQ(renderer().sprites().stats().memoryBytes, upright);
    EXPECT_TRUE(near(atWorld(-0.6f, -0.6f), kBlue)) << "drawn turned by 283 degrees";
    draw();
    draw();
    EXPECT_GT(renderer().sprites().stats().memoryBytes, upright) << "held for three frames: baked";
    EXPECT_TRUE(near(atWorld(-0.6f, -0.6f), kBlue));
}

// A turning sprite is sampled straight from its upright raster by the renderer's own code; it
// must match cairo drawing the same raster the same way, also faded and through a mask.
TEST_F(Sprites, TurningSpritesMatchCairosBilinearDrawing) {
    struct Case {
        const char* what;
        float alpha;
        bool masked;
    };
    for (const Case c : {Case{"plain", 1, false}, Case{"faded", 0.6f, false}, Case{"masked", 1, true},
                         Case{"masked and faded", 0.5f, true}}) {
        SCOPED_TRACE(c.what);
        for (eng::GameObject* o : world_.allObjects())
            if (o != cam_) o->setActive(false);
        auto& o = sprite("turning", "halves", {0.3f, 0.2f, 0}, 0, {4, 3});  // 288 x 216 pixels
        o.setLocalRotationZ(33);
        auto& sr = *o.getComponent<eng::SpriteRenderer>();
        sr.color.a = c.alpha;
        if (c.masked) {  // covers pixels [622, 802) x [270, 450)
            auto& m = world_.create("mask");
            m.setLocalPosition({1, 0, 0});
            m.addComponent<eng::SpriteMask>("white", eng::Vec2{2.5f, 2.5f});
            sr.maskInteraction = eng::MaskInteraction::VisibleInsideMask;
        }
        renderer_.reset();
        draw();  // the first frame at this angle: sampled

        auto lib = library(art_, dir_ / "cache");
        const render::SpriteRaster r = lib.raster("halves", 288, 216);
        cairo_surface_t* want = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 720);
        cairo_t* cr = cairo_create(want);
        cairo_set_source_rgb(cr, camera_->background.r, camera_->background.g, camera_->background.b);
        cairo_paint(cr);
        if (c.masked) {
            cairo_rectangle(cr, 622, 270, 180, 180);
            cairo_clip(cr);
        }
        cairo_matrix_t m;  // raster pixels to frame pixels: turned anticlockwise on screen
        cairo_matrix_init_translate(&m, 640 + 0.3 * 72, 360 - 0.2 * 72);
        cairo_matrix_rotate(&m, -33 * M_PI / 180);
        cairo_matrix_translate(&m, -144, -108);
        cairo_matrix_invert(&m);
        cairo_pattern_t* pat = cairo_pattern_create_for_surface(r.surface);
        cairo_pattern_set_matrix(pat, &m);
        cairo_pattern_set_filter(pat, CAIRO_FILTER_BILINEAR);
        cairo_set_source(cr, pat);
        cairo_paint_with_alpha(cr, c.alpha);
        cairo_pattern_destroy(pat);
        cairo_destroy(cr);

        int differ = 0, inked = 0, worst = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                const Rgba a = at(x, y), b = pixel(want, x, y);
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                worst = std::max(worst, d);
                differ += d > 4;
                inked += !near(b, background(), 8);
            }
        cairo_surface_destroy(want);
        EXPECT_GT(inked, c.masked ? 15000 : 40000);
        EXPECT_LT(differ, 20) << "worst channel difference " << worst << " over " << inked << " inked pixels";
    }
}

TEST_F(Sprites, ChangedTextsShowTheirNewWords) {
    auto& canvas = world_.create("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& label = world_.create("label", &canvas);
    label.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{600, 120});
    auto& t = label.addComponent<eng::Text>("1", 90);
    auto ink = [&] {
        draw();
        int n = 0;
        for (int y = 300; y < 420; ++y)
            for (int x = 340; x < 940; ++x) n += !near(at(x, y), background(), 12);
        return n;
    };
    const int one = ink();
    t.text = "1000000";
    const int many = ink();
    EXPECT_GT(many, one * 4);
    t.color = {1, 0, 0, 1};
    draw();
    bool red = false;
    for (int x = 340; x < 940 && !red; ++x) red = near(at(x, 360), kRed, 20);
    EXPECT_TRUE(red);
}

}  // namespace
}  // namespace rtest

namespace rtest {
namespace {

// The game's own art folder is found from the test program's place in the build tree, and its
// pictures are real drawings, not placeholders.
TEST(GameArt, IsFoundAndDrawsInAScreenshot) {
    char tmpl[] = "/tmp/render-art-XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    setenv("SPRINKLES_SPRITE_CACHE", (dir / "cache").c_str(), 1);  // keep the user's cache out of it
    unsetenv("SPRINKLES_ART_DIR");
    render::SpriteLibrary& lib = render::sharedRenderer().sprites();
    EXPECT_FALSE(lib.artDir().empty());
    for (const char* name : {"button", "coin", "sparkle"}) {
        ASSERT_TRUE(lib.has(name)) << name << " in " << lib.artDir();
        const auto r = lib.raster(name, 120, 120);
        EXPECT_FALSE(r.placeholder) << name;
    }
    eng::World w;
    auto& cam = w.create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<eng::Camera>();
    w.create("coin").addComponent<eng::SpriteRenderer>("coin").size = {3, 3};
    const auto png = dir / "coin.png";
    ASSERT_TRUE(render::writeScreenshot(w, png.string()));
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(s), 1280);
    EXPECT_EQ(cairo_image_surface_get_height(s), 720);
    const Rgba middle = pixel(s, 640, 360 - 20);
    EXPECT_GT(middle.r, 200);  // gold
    EXPECT_LT(middle.b, 160);
    cairo_surface_destroy(s);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// A downloaded picture named by its full path: drawn from the PNG, and read again once a newer
// download has been renamed over it; a file that does not decode is a placeholder.
TEST_F(Sprites, PictureFilesAreDrawnAndReadAgainWhenReplaced) {
    auto lib = library(art_, dir_ / "cache");
    const auto writePng = [&](const std::filesystem::path& to, double r, double g, double b) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_paint(cr);
        cairo_destroy(cr);
        const auto part = to.string() + ".part";
        cairo_surface_write_to_png(s, part.c_str());
        cairo_surface_destroy(s);
        std::filesystem::rename(part, to);
    };
    const auto icon = std::filesystem::absolute(dir_ / "SelfCrossPromo_0.png");
    writePng(icon, 1, 0, 0);
    auto r = lib.raster(icon.string(), 32, 32);
    ASSERT_NE(r.surface, nullptr);
    EXPECT_FALSE(r.placeholder);
    EXPECT_TRUE(near(pixel(r.surface, 16, 16), kRed));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a later file time
    writePng(icon, 0, 0, 1);
    r = lib.raster(icon.string(), 32, 32);
    ASSERT_NE(r.surface, nullptr);
    EXPECT_TRUE(near(pixel(r.surface, 16, 16), kBlue));

    const auto broken = std::filesystem::absolute(dir_ / "broken.png");
    std::ofstream(broken) << "not a picture";
    EXPECT_TRUE(lib.raster(broken.string(), 32, 32).placeholder);
    // Nothing of either went to the disk cache.
    int cached = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_ / "cache"))
        cached += e.is_regular_file();
    EXPECT_EQ(cached, 0);
}

}  // namespace
}  // namespace rtest
