// What the renderer puts on screen, read back pixel by pixel.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <tuple>

#include "engine/view.hpp"
#include "render_fixture.hpp"

namespace rtest {
namespace {

using Render = RenderFixture;

TEST_F(Render, ScreenshotIsFullSizeAndShowsTheSprites) {
    sprite("a", "red", {-2, 0, 0});
    sprite("b", "blue", {2, 1, 0});
    const auto png = dir_ / "shot.png";
    ASSERT_TRUE(renderer().writeScreenshot(world_, png.string()));

    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), 1280);
    EXPECT_EQ(cairo_image_surface_get_height(s), 720);
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < 720; y += 8)
        for (int x = 0; x < 1280; x += 8) {
            const Rgba c = pixel(s, x, y);
            colours.insert({c.r, c.g, c.b});
        }
    EXPECT_GE(colours.size(), 3u);  // background, red and blue at least
    EXPECT_TRUE(near(pixel(s, 640 - 144, 360), kRed));
    EXPECT_TRUE(near(pixel(s, 640 + 144, 360 - 72), kBlue));
    EXPECT_TRUE(near(pixel(s, 20, 20), background()));
    cairo_surface_destroy(s);

    EXPECT_FALSE(renderer().writeScreenshot(world_, (dir_ / "no-such-folder" / "x.png").string()));
}

// A screenshot replaces only a regular file at its name, and only once the new picture is whole:
// a link there is not followed, and a write that fails leaves the earlier file as it was.
TEST_F(Render, ScreenshotsTouchNothingButTheirOwnFile) {
    namespace fs = std::filesystem;
    sprite("a", "red", {0, 0, 0});
    const fs::path outside = dir_ / "outside";
    fs::create_directories(outside);
    const fs::path keep = outside / "keep.txt";
    std::ofstream(keep) << "not a picture";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    fs::create_symlink(keep, shots / "linked.png");
    fs::create_symlink(outside / "made.png", shots / "dangling.png");

    EXPECT_FALSE(renderer().writeScreenshot(world_, (shots / "linked.png").string()));
    EXPECT_TRUE(fs::is_symlink(shots / "linked.png"));
    EXPECT_EQ(fs::file_size(keep), 13u);
    EXPECT_FALSE(renderer().writeScreenshot(world_, (shots / "dangling.png").string()));
    EXPECT_FALSE(fs::exists(outside / "made.png"));

    // A write cut short (here by a file size limit) keeps the earlier picture and leaves no
    // half-written file behind.
    const fs::path earlier = shots / "earlier.png";
    ASSERT_TRUE(renderer().writeScreenshot(world_, earlier.string()));
    const auto size = fs::file_size(earlier);
    sprite("b", "blue", {2, 1, 0});
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 1000;
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool wrote = renderer().writeScreenshot(world_, earlier.string());
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(wrote);
    ASSERT_TRUE(fs::exists(earlier));
    EXPECT_EQ(fs::file_size(earlier), size);
    int files = 0;
    for (const auto& e : fs::directory_iterator(shots))
        files += fs::is_regular_file(e.symlink_status()) ? 1 : 0;
    EXPECT_EQ(files, 1);
}

// Which of two overlapping sprites shows where they overlap.
struct StackCase {
    const char* what;
    int redOrder, blueOrder;
    float redZ, blueZ;
    bool redFirst;  // red created first
    Rgba shows;
};

class Stacking : public RenderFixture, public ::testing::WithParamInterface<StackCase> {};

TEST_P(Stacking, DecidesWhichSpriteShows) {
    const StackCase& c = GetParam();
    if (c.redFirst) {
        sprite("red", "red", {0, 0, c.redZ}, c.redOrder);
        sprite("blue", "blue", {0.5f, 0, c.blueZ}, c.blueOrder);
    } else {
        sprite("blue", "blue", {0.5f, 0, c.blueZ}, c.blueOrder);
        sprite("red", "red", {0, 0, c.redZ}, c.redOrder);
    }
    draw();
    EXPECT_TRUE(near(atWorld(0.25f, 0), c.shows)) << c.what << ": " << atWorld(0.25f, 0);
    EXPECT_TRUE(near(atWorld(-0.9f, 0), kRed)) << c.what;  // each still shows where it is alone
    EXPECT_TRUE(near(atWorld(1.4f, 0), kBlue)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Stacking,
    ::testing::Values(StackCase{"higher sorting order on top", 5, 0, 0, 0, true, kRed},
                      StackCase{"higher sorting order on top, made first", 0, 5, 0, 0, true, kBlue},
                      StackCase{"order beats depth", 2, 1, 9, -9, true, kRed},
                      StackCase{"same order: nearer (smaller z) on top", 0, 0, 3, 1, true, kBlue},
                      StackCase{"same order: nearer on top, negative z", 0, 0, -2, 1, true, kRed},
                      StackCase{"same order and z: made later on top", 0, 0, 0, 0, true, kBlue},
                      StackCase{"same order and z: made later on top (2)", 0, 0, 0, 0, false, kRed}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

TEST_F(Render, HiddenThingsAreNotDrawn) {
    auto& inactive = sprite("off", "red", {-3, 0, 0});
    inactive.setActive(false);
    auto& parent = world_.create("parent");
    parent.setActive(false);
    sprite("child", "red", {0, 0, 0}).setParent(&parent);
    sprite("disabled", "red", {3, 0, 0}).getComponent<eng::SpriteRenderer>()->setEnabled(false);
    sprite("clear", "red", {0, 3, 0}).getComponent<eng::SpriteRenderer>()->color.a = 0;
    draw();
    for (auto [x, y] : {std::pair{-3.f, 0.f}, {0.f, 0.f}, {3.f, 0.f}, {0.f, 3.f}})
        EXPECT_TRUE(near(atWorld(x, y), background())) << x << "," << y;
}

TEST_F(Render, TransformTintAndAlpha) {
    // Scaled by its parent, turned, flipped: the picture follows the object's world transform.
    auto& parent = world_.create("parent");
    parent.setLocalScale({2, 1, 1});
    parent.setLocalPosition({-4, 0, 0});
    sprite("wide", "halves", {0, 0, 0}, 0, {1, 1}).setParent(&parent, false);  // 2 x 1 units at x = -4
    sprite("flipped", "halves", {0, 2.5f, 0}).getComponent<eng::SpriteRenderer>()->flipX = true;
    auto& turned = sprite("turned", "halves", {0, -2.5f, 0});
    turned.setLocalRotationZ(90);  // left half (red) now at the bottom
    auto& tinted = sprite("tinted", "white", {4, 2.5f, 0});
    tinted.getComponent<eng::SpriteRenderer>()->color = {1, 0.5f, 0, 1};
    auto& faded = sprite("faded", "blue", {4, -2.5f, 0});
    faded.getComponent<eng::SpriteRenderer>()->color.a = 0.5f;
    draw();

    EXPECT_TRUE(near(atWorld(-4.8f, 0), kRed));
    EXPECT_TRUE(near(atWorld(-3.2f, 0), kBlue));
    EXPECT_TRUE(near(atWorld(-4, 0.7f), background()));  // only one unit tall
    EXPECT_TRUE(near(atWorld(-5.3f, 0), background()));  // two units wide, no more
    EXPECT_TRUE(near(atWorld(-0.5f, 2.5f), kBlue));
    EXPECT_TRUE(near(atWorld(0.5f, 2.5f), kRed));
    EXPECT_TRUE(near(atWorld(0, -3.0f), kRed));
    EXPECT_TRUE(near(atWorld(0, -2.0f), kBlue));
    EXPECT_TRUE(near(atWorld(4, 2.5f), Rgba{255, 128, 0, 255}));
    const Rgba bg = background();
    EXPECT_TRUE(near(atWorld(4, -2.5f), Rgba{bg.r / 2, bg.g / 2, (bg.b + 255) / 2, 255}))
        << atWorld(4, -2.5f);
}

TEST_F(Render, CameraPositionAndSizeMoveTheView) {
    sprite("s", "red", {3, 0, 0}, 0, {1, 1});
    cam_->setLocalPosition({3, 0, -10});
    camera_->orthographicSize = 2.5f;  // 144 px a unit
    draw();
    EXPECT_TRUE(near(at(640, 360), kRed));
    EXPECT_TRUE(near(at(640 + 60, 360), kRed));
    EXPECT_TRUE(near(at(640 + 80, 360), background()));
}

TEST_F(Render, MaskedSpritesShowOnlyInsideOrOutsideTheMasks) {
    // Two mask copies side by side make one union, as the cream spreading paints them.
    for (float x : {-1.0f, 1.0f}) {
        auto& m = world_.create("mask");
        m.setLocalPosition({x, 0, 0});
        m.addComponent<eng::SpriteMask>("white", eng::Vec2{2, 2});
    }
    auto& inside = sprite("cream", "red", {0, 0, 0}, 1, {6, 1});
    inside.getComponent<eng::SpriteRenderer>()->maskInteraction = eng::MaskInteraction::VisibleInsideMask;
    auto& outside = sprite("shadow", "blue", {0, 2, 0}, 1, {6, 3});
    outside.getComponent<eng::SpriteRenderer>()->maskInteraction = eng::MaskInteraction::VisibleOutsideMask;
    draw();
    EXPECT_TRUE(near(atWorld(-1.5f, 0), kRed));
    EXPECT_TRUE(near(atWorld(1.5f, 0), kRed));
    EXPECT_TRUE(near(atWorld(-2.6f, 0), background()));  // the sprite goes on, the masks do not
    EXPECT_TRUE(near(atWorld(2.6f, 0), background()));
    EXPECT_TRUE(near(atWorld(0, 0.8f), background()));  // blue hidden inside the masks
    EXPECT_TRUE(near(atWorld(-2.6f, 0.8f), kBlue));     // and shown outside them
    EXPECT_TRUE(near(atWorld(0, 1.5f), kBlue));

    // A mask that moves or goes away is seen in the next frame.
    world_.find("mask")->setActive(false);
    draw();
    EXPECT_TRUE(near(atWorld(-1.5f, 0), background()));
    EXPECT_TRUE(near(atWorld(1.5f, 0), kRed));
    EXPECT_TRUE(near(atWorld(-1.0f, 0.8f), kBlue));

    // Copies added one after another, frame by frame, as cream is spread.
    for (float x : {2.4f, -2.4f}) {
        auto& m = world_.create("cream mask");
        m.setLocalPosition({x, 0, 0});
        m.addComponent<eng::SpriteMask>("white", eng::Vec2{2, 2});
        draw();
    }
    EXPECT_TRUE(near(atWorld(2.6f, 0), kRed));
    EXPECT_TRUE(near(atWorld(-2.6f, 0), kRed));
    EXPECT_TRUE(near(atWorld(1.5f, 0), kRed));
    EXPECT_TRUE(near(atWorld(-2.6f, 0.8f), background()));
}

// A mask with a range of sorting orders cuts only the sprites in it (the bite cuts the donut's
// pictures but not its dough); a mask without one cuts every sprite, up to the highest orders.
TEST_F(Render, AMaskWithARangeReachesOnlyTheOrdersInIt) {
    auto& bite = world_.create("bite");
    bite.setLocalPosition({-1.5f, 0, 0});
    auto& ranged = bite.addComponent<eng::SpriteMask>("white", eng::Vec2{1, 1});
    ranged.isCustomRangeActive = true;
    ranged.backSortingOrder = 1;  // reaches 2 to 10
    ranged.frontSortingOrder = 10;
    auto& core = world_.create("core");
    core.setLocalPosition({1.5f, 0, 0});
    core.addComponent<eng::SpriteMask>("white", eng::Vec2{1, 1});
    const auto cut = [](eng::GameObject& o) {
        o.getComponent<eng::SpriteRenderer>()->maskInteraction = eng::MaskInteraction::VisibleOutsideMask;
        return &o;
    };
    cut(sprite("dough", "blue", {0, 1, 0}, 1, {5, 1}));
    cut(sprite("donut", "red", {0, 0, 0}, 5, {5, 1}));
    cut(sprite("topping", "red", {0, -1, 0}, 10, {5, 1}));
    cut(sprite("ticket", "blue", {0, -2, 0}, std::numeric_limits<int>::max() - 10, {5, 1}));
    for (auto* m : {&bite, &core}) m->getComponent<eng::SpriteMask>()->size = {1, 5};  // over all four rows
    draw();
    // The ranged mask: the donut and the topping are cut, the dough and the ticket are not.
    EXPECT_TRUE(near(atWorld(-1.5f, 1), kBlue));
    EXPECT_TRUE(near(atWorld(-1.5f, 0), background()));
    EXPECT_TRUE(near(atWorld(-1.5f, -1), background()));
    EXPECT_TRUE(near(atWorld(-1.5f, -2), kBlue));
    // The mask without a range cuts all four.
    for (float y : {1.0f, 0.0f, -1.0f, -2.0f}) EXPECT_TRUE(near(atWorld(1.5f, y), background())) << y;
    EXPECT_TRUE(near(atWorld(0, 0), kRed));
}

TEST_F(Render, MaskFollowsTheMaskPicturesAlpha) {
    writeText(art_ / "left_half.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
              "<rect width=\"32\" height=\"64\" fill=\"#000\"/></svg>");
    renderer_.reset();  // rescan the art folder
    auto& m = world_.create("mask");
    m.addComponent<eng::SpriteMask>("left_half", eng::Vec2{4, 4});
    sprite("s", "red", {0, 0, 0}, 0, {4, 4}).getComponent<eng::SpriteRenderer>()->maskInteraction =
        eng::MaskInteraction::VisibleInsideMask;
    draw();
    EXPECT_TRUE(near(atWorld(-1, 0), kRed));
    EXPECT_TRUE(near(atWorld(1, 0), background()));
}

TEST_F(Render, MissingPictureIsAFriendlyTileAndLoggedOnce) {
    sprite("a", "no_such_picture", {-2, 0, 0});
    sprite("b", "no_such_picture", {2, 0, 0});
    draw();
    draw();
    int lines = 0;
    for (const auto& l : world_.log().lines())
        if (l.find("no_such_picture") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    // A tile, not a gap: the middle is coloured, the corners round off to the background.
    EXPECT_FALSE(near(atWorld(-2, 0.5f), background(), 20));
    EXPECT_TRUE(near(atWorld(-2.97f, 0.97f), background(), 20));
    // Its face: the eyes are dark.
    const eng::Vec2 eye = eng::worldToScreen(world_, {-2 - 0.3f, 0.12f, 0});
    const Rgba e = at(static_cast<int>(eye.x), static_cast<int>(eye.y));
    EXPECT_LT(e.r + e.g + e.b, 300) << e;
}

TEST_F(Render, WithoutACameraTheDefaultViewIsDrawn) {
    world_.destroyImmediate(cam_);
    sprite("s", "red", {0, 0, 0});
    draw();
    EXPECT_TRUE(near(at(640, 360), kRed));
    EXPECT_TRUE(near(at(5, 5), Rgba{static_cast<int>(std::lround(eng::Camera{}.background.r * 255)),
                                    static_cast<int>(std::lround(eng::Camera{}.background.g * 255)),
                                    static_cast<int>(std::lround(eng::Camera{}.background.b * 255)), 255}));
}

TEST_F(Render, ScreenSizeIsTheFramesWhileDrawingAndPutBackAfter) {
    world_.setScreenSize({800, 600});
    draw(640, 480);
    EXPECT_EQ(world_.screenSize(), (eng::Vec2{800, 600}));
}

// A camera forced to 16:9 on a 2:1 screen gets black side bars around a centred view.
// A camera held at 16:9 on a wider screen: the world goes on beside its view at the same scale up
// to 2.2 : 1, and only a wider screen gets bars, which cut what straddles them.
TEST_F(Render, ForcedAspectFillsUpToTwoPointTwoThenLetterboxes) {
    camera_->aspect = 1.7777778f;
    sprite("s", "red", {0, 0, 0}, 0, {1, 1});
    sprite("far", "blue", {7.5f, 0, 0}, 0, {1, 1});      // near the 16:9 view's right edge (x = 8.89)
    sprite("beside", "blue", {-9.5f, 0, 0}, 0, {1, 1});  // past its left edge, on a 2:1 screen
    draw(1440, 720);
    render::WorldView v = render::worldViewOf(world_, 1440, 720);
    EXPECT_NEAR(v.w, 1440, 0.5);
    EXPECT_NEAR(v.x, 0, 0.5);
    EXPECT_NEAR(v.pixelsPerUnit, 72, 1e-6);
    EXPECT_TRUE(near(at(100, 40), background()));
    EXPECT_TRUE(near(at(720, 360), kRed));
    EXPECT_TRUE(near(at(720 + 72 * 7.5, 360), kBlue));
    EXPECT_TRUE(near(at(720 - 72 * 9.5, 360), kBlue));

    // 2.5 : 1: the world fills 2.2 : 1 (1584 px) and bars take the rest.
    sprite("edge", "blue", {-11.0f, 0, 0}, 0, {1, 1});  // straddles the left bar (x = 108 px)
    draw(1800, 720);
    v = render::worldViewOf(world_, 1800, 720);
    EXPECT_NEAR(v.w, 1584, 0.5);
    EXPECT_NEAR(v.x, 108, 0.5);
    EXPECT_TRUE(near(at(40, 360), Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(near(at(1760, 360), Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(near(at(900, 360), kRed));
    EXPECT_TRUE(near(at(115, 360), kBlue));
    EXPECT_TRUE(near(at(100, 360), Rgba{0, 0, 0, 255}));
}

}  // namespace
}  // namespace rtest

namespace rtest {
namespace {

// The world drawn in bands on several threads looks the same as drawn in one piece with cairo.
TEST_F(RenderFixture, BandsOnThreadsMatchOneThread) {
    camera_->aspect = 1.5f;  // side bars, and a view edge that cuts sprites
    for (int i = 0; i < 3; ++i) {
        auto& m = world_.create("mask");
        m.setLocalPosition({-2.0f + 2 * i, -2, 0});
        m.addComponent<eng::SpriteMask>("white", eng::Vec2{1.5f, 1.5f});
    }
    int n = 0;
    for (float x = -7.5f; x <= 7.5f; x += 1.5f)
        for (float y = -4.0f; y <= 4.0f; y += 2.0f, ++n) {
            auto& o = sprite("s",
                             n % 3 == 0   ? "halves"
                             : n % 3 == 1 ? "red"
                                          : "blue",
                             {x, y, 0.1f * (n % 4)}, n % 5, {1.3f, 1.1f});
            auto& sr = *o.getComponent<eng::SpriteRenderer>();
            if (n % 4 == 1) o.setLocalRotationZ(17.0f * n);
            if (n % 6 == 2) sr.color.a = 0.5f;
            if (n % 7 == 3) sr.flipX = true;
            if (n % 5 == 4) sr.color = {0.5f, 1, 1, sr.color.a};
            if (n % 8 == 5) sr.maskInteraction = eng::MaskInteraction::VisibleInsideMask;
            if (n % 9 == 6) sr.maskInteraction = eng::MaskInteraction::VisibleOutsideMask;
        }
    // Across the masks: faded through them, opaque through them, and outside them.
    auto& faded = sprite("faded cream", "halves", {-1, -2, 0}, 9, {5, 1});
    faded.getComponent<eng::SpriteRenderer>()->maskInteraction = eng::MaskInteraction::VisibleInsideMask;
    faded.getComponent<eng::SpriteRenderer>()->color.a = 0.6f;
    sprite("cream", "red", {1, -2.5f, 0}, 9, {5, 1}).getComponent<eng::SpriteRenderer>()->maskInteraction =
        eng::MaskInteraction::VisibleInsideMask;
    sprite("shadow", "blue", {0, -1.5f, 0}, 9, {7, 0.6f})
        .getComponent<eng::SpriteRenderer>()
        ->maskInteraction = eng::MaskInteraction::VisibleOutsideMask;
    auto drawWith = [&](int threads) {
        render::RendererOptions o;
        o.sprites.artDir = art_.string();
        o.sprites.cacheDir = (dir_ / "cache").string();
        o.threads = threads;
        render::Renderer r(o);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 720);
        for (int f = 0; f < 3; ++f) {  // first frames sample, later ones copy baked pictures
            cairo_t* cr = cairo_create(s);
            r.draw(world_, cr, 1280, 720);
            cairo_destroy(cr);
            world_.find("s")->setLocalRotationZ(5.0f * f);  // one keeps turning
        }
        return s;
    };
    cairo_surface_t* one = drawWith(1);
    cairo_surface_t* four = drawWith(4);
    int differ = 0, worst = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const Rgba a = pixel(one, x, y), b = pixel(four, x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, d);
            differ += d > 3;
        }
    EXPECT_LT(differ, 50) << "worst channel difference " << worst;  // a few edge pixels at most
    cairo_surface_destroy(one);
    cairo_surface_destroy(four);
}

}  // namespace
}  // namespace rtest

namespace rtest {
namespace {

// Turned sprites are sampled bilinearly by the renderer's own loop, several pixels a step: the
// same pixels, within the rounding of the weights, as cairo draws them (which it does when the
// frame is not a plain image: here one with a device offset).
TEST_F(Render, TurnedSpritesAreSampledAsCairoSamplesThem) {
    writeText(art_ / "ramp.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
              "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#ff2000\"/>"
              "<stop offset=\"1\" stop-color=\"#0030ff\" stop-opacity=\"0.3\"/></linearGradient></defs>"
              "<circle cx=\"32\" cy=\"32\" r=\"30\" fill=\"url(#g)\"/><rect x=\"20\" y=\"4\" width=\"9\" "
              "height=\"40\" fill=\"#20e020\"/></svg>");
    const float angles[] = {7, 33.3f, 100, 211, 299.5f};
    for (int i = 0; i < 5; ++i) {
        auto& s =
            sprite("ramp" + std::to_string(i), "ramp", {-6.0f + 3 * i, (i % 2) * 1.5f, 0}, i, {2.3f, 2.9f});
        s.setLocalRotationZ(angles[i]);
        if (i == 3) s.getComponent<eng::SpriteRenderer>()->color.a = 0.6f;
    }
    constexpr int kW = 1280, kH = 720;
    cairo_surface_t* own = draw(kW, kH);  // the first frame of a turn: sampled, not a turned copy
    cairo_surface_t* viaCairo = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW + 1, kH);
    cairo_surface_set_device_offset(viaCairo, 1, 0);
    cairo_t* cr = cairo_create(viaCairo);
    render::RendererOptions o;
    o.sprites.artDir = art_.string();
    o.sprites.cacheDir = (dir_ / "cache").string();
    render::Renderer(o).draw(world_, cr, kW, kH);
    cairo_destroy(cr);
    cairo_surface_flush(own);
    cairo_surface_flush(viaCairo);
    int worst = 0, differing = 0;
    for (int y = 0; y < kH; ++y) {
        const auto* a = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(own) +
                                                               y * cairo_image_surface_get_stride(own));
        const auto* b = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(viaCairo) +
                                                               y * cairo_image_surface_get_stride(viaCairo)) +
                        1;
        for (int x = 0; x < kW; ++x)
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = std::abs(static_cast<int>((a[x] >> shift) & 255) -
                                       static_cast<int>((b[x] >> shift) & 255));
                worst = std::max(worst, d);
                differing += d > 0;
            }
    }
    cairo_surface_destroy(viaCairo);
    EXPECT_LE(worst, 3) << differing << " channels differ";
    EXPECT_TRUE(near(atWorld(-6, 0), Rgba{200, 100, 100, 255}, 120)) << "the sprite is there";
}

}  // namespace
}  // namespace rtest
