// The debug picture of a frame, read back with libpng.
#include "platform/debug_screenshot.hpp"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "engine/world.hpp"

namespace fs = std::filesystem;

namespace {

// Writes pictures of small worlds to a temporary PNG file, reads them back and checks single
// pixels. The fixture's camera shows 10 units of height, which is 72 pixels a unit in the default
// 1280 x 720 picture. A test places objects, takes a shot, and looks up pixels either directly or
// from a world position. Sprite colours are compared with the background or with each other, not
// with fixed values, so a test does not depend on the colour a sprite is given.
struct Rgb {
    int r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
    // Lets a failed comparison print the channels as numbers.
    friend std::ostream& operator<<(std::ostream& os, Rgb c) {
        return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

// Pixels in rows from the top, three bytes each, with no padding between rows.
struct Png {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    Rgb at(int x, int y) const {
        // In a picture 1280 wide, pixel (2, 1) starts at byte (1280 + 2) * 3 = 3846. Nothing
        // checks the range, so x and y must lie inside the picture.
        const std::size_t i = (std::size_t(y) * w + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Returns false if the file cannot be opened or decoded; the size in out may already be set by
// then.
bool readPng(const std::string& path, Png& out) {
    png_image img{};
    // libpng's simplified reader refuses an image whose version is not set, and expects the rest
    // to be zero.
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    // Set after the header is read, since that call fills in the file's own format; this asks for
    // a conversion to 8-bit RGB.
    img.format = PNG_FORMAT_RGB;
    out.w = int(img.width);
    out.h = int(img.height);
    out.rgb.resize(PNG_IMAGE_SIZE(img));
    // A row stride of 0 means tightly packed rows, which Png::at relies on.
    const bool ok = png_image_finish_read(&img, nullptr, out.rgb.data(), 0, nullptr) != 0;
    png_image_free(&img);
    return ok;
}

class DebugScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        auto& cam = world.create("Main Camera");
        cam.setTag("MainCamera");
        auto& c = cam.addComponent<eng::Camera>();
        c.orthographicSize = 5;
        c.background = {0.2f, 0.4f, 0.6f, 1};
        cam.setLocalPosition({0, 0, -10});
        // The process id keeps test processes that run at the same time from writing to one file.
        path =
            (fs::temp_directory_path() / ("sprinkles-shot-" + std::to_string(::getpid()) + ".png")).string();
    }
    void TearDown() override {
        // With an error code the removal does not throw, which matters for a test that leaves no
        // file behind.
        std::error_code ec;
        fs::remove(path, ec);
    }
    eng::SpriteRenderer& sprite(const std::string& name, eng::Vec3 at, eng::Vec2 size, int order = 0) {
        auto& o = world.create(name);
        o.setLocalPosition(at);
        auto& s = o.addComponent<eng::SpriteRenderer>(name, order);
        s.size = size;
        return s;
    }
    Png shot() {
        Png png;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(platform::writeDebugScreenshot(world, path));
        EXPECT_TRUE(readPng(path, png));
        return png;
    }
    // Goes through the world's screen size, so it fits only a picture of that same size. For
    // example (-3.8, 0) gives x = 640 - 273.6, cut to pixel 366, and y = 360.
    Rgb atWorld(const Png& png, float x, float y) const {
        const eng::Vec2 s = eng::worldToScreen(world, {x, y, 0});
        return png.at(int(s.x), int(s.y));
    }

    eng::World world;
    std::string path;
    // The camera's 0.2, 0.4 and 0.6 times 255.
    const Rgb background{51, 102, 153};
};

TEST_F(DebugScreenshot, DrawsSpritesInOrderOverTheBackground) {
    // Created top first, so that order comes from sorting order and depth, not creation.
    sprite("sprinkle", {-2, 0, 0}, {2, 2}, 1);
    // Covers x -4..-2 while the sprinkle covers -3..-1. They are sampled where each lies alone, at
    // -3.8 and -1.2, and where they overlap, at -2.5.
    sprite("donut", {-3, 0, 0}, {2, 2}, 0);
    sprite("near", {3, 0, -1}, {2, 2});
    // Covers x 2.5..4.5 and the near one 2..4, so x = 3 lies in both and 4.3 in this one only.
    sprite("far", {3.5f, 0, 5}, {2, 2});
    // Turned, it covers x -0.2..0.2 and y 1.5..4.5. Unturned it would cover (1.2, 3) and miss (0,
    // 4.3), the two points checked below.
    sprite("stick", {0, 3, 0}, {3, 0.4f}).gameObject().setLocalRotationZ(90);
    sprite("shade", {0, -3.5f, 0}, {2, 1}).color = {0, 0, 0, 0.5f};
    sprite("hidden", {6, -3.5f, 0}, {1, 1}).setEnabled(false);

    const Png png = shot();
    ASSERT_EQ(png.w, 1280);
    ASSERT_EQ(png.h, 720);
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < png.h; y += 8)
        for (int x = 0; x < png.w; x += 8) colours.insert({png.at(x, y).r, png.at(x, y).g, png.at(x, y).b});
    EXPECT_GT(colours.size(), 4u);

    EXPECT_EQ(png.at(0, 0), background);
    EXPECT_EQ(atWorld(png, 6, -3.5f), background);  // disabled
    const Rgb donut = atWorld(png, -3.8f, 0), sprinkle = atWorld(png, -1.2f, 0);
    EXPECT_NE(donut, background);
    EXPECT_NE(sprinkle, donut);
    EXPECT_EQ(atWorld(png, -2.5f, 0), sprinkle);           // higher sorting order on top
    EXPECT_EQ(atWorld(png, 3, 0), atWorld(png, 2.2f, 0));  // the near one covers the far one
    EXPECT_NE(atWorld(png, 4.3f, 0), atWorld(png, 2.2f, 0));
    EXPECT_NE(atWorld(png, 0, 4.3f), background);  // turned upright
    EXPECT_EQ(atWorld(png, 1.2f, 3), background);
    const Rgb shade = atWorld(png, 0, -3.5f);  // half-transparent black
    // Half of 51 is 25.5, so one step of rounding either way is allowed.
    EXPECT_NEAR(shade.r, background.r / 2.0, 1);
    EXPECT_NEAR(shade.g, background.g / 2.0, 1);
    EXPECT_NEAR(shade.b, background.b / 2.0, 1);
}

TEST_F(DebugScreenshot, ImagesShowTheirFill) {
    auto& canvas = world.create("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& bar = world.create("Bar", &canvas);
    bar.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f},
                                         eng::Vec2{200, 100});  // x 540..740, y 310..410
    auto& img = bar.addComponent<eng::Image>("bar");
    img.color = {0, 0, 0, 1};
    const Rgb black{0, 0, 0};

    // Origin 0 is left, bottom or, for a dial, top; 1 is the opposite side. Dials fill clockwise:
    // a quarter from the top is the upper right part, holding (700, 330), and a quarter from the
    // bottom the lower left, holding (580, 390).
    struct Case {
        const char* what;
        eng::FillMethod method;
        int origin;
        float amount;
        std::vector<std::pair<int, int>> shown, notShown;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"whole", eng::FillMethod::Horizontal, 0, 1, {{545, 315}, {735, 405}}, {{530, 360}}},
        {"empty", eng::FillMethod::Horizontal, 0, 0, {}, {{545, 360}, {640, 360}, {735, 360}}},
        {"from the left", eng::FillMethod::Horizontal, 0, 0.5f, {{560, 360}}, {{720, 360}}},
        {"from the right", eng::FillMethod::Horizontal, 1, 0.5f, {{720, 360}}, {{560, 360}}},
        {"from the bottom", eng::FillMethod::Vertical, 0, 0.5f, {{640, 400}}, {{640, 320}}},
        {"from the top", eng::FillMethod::Vertical, 1, 0.5f, {{640, 320}}, {{640, 400}}},
        {"radial from the top", eng::FillMethod::Radial360, 0, 0.25f, {{700, 330}}, {{580, 330}, {700, 390}}},
        {"radial from the bottom", eng::FillMethod::Radial360, 1, 0.25f, {{580, 390}}, {{700, 390}, {580, 330}}},
        {"no fill method", eng::FillMethod::None, 0, 0.2f, {{560, 360}, {720, 360}}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one image, so all three fill fields are set each time and nothing
        // carries over.
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.setFillAmount(c.amount);
        const Png png = shot();
        for (auto [x, y] : c.shown) EXPECT_EQ(png.at(x, y), black) << x << "," << y;
        for (auto [x, y] : c.notShown) EXPECT_EQ(png.at(x, y), background) << x << "," << y;
    }
}

TEST_F(DebugScreenshot, TextIsABarInsideItsElement) {
    auto& canvas = world.create("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& label = world.create("Label", &canvas);
    label.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{400, 80});  // x 440..840
    label.addComponent<eng::Text>("0/5", 40.0f);
    const Png png = shot();
    EXPECT_NE(png.at(640, 360), background);
    // The element covers x 440..840 and y 320..400, so this point and the next are inside it but
    // off the bar.
    EXPECT_EQ(png.at(445, 360), background);  // three letters are far narrower than the element
    EXPECT_EQ(png.at(640, 325), background);  // and the bar is thin
}

TEST_F(DebugScreenshot, UnwritablePathOrSizeFails) {
    EXPECT_FALSE(platform::writeDebugScreenshot(world, "/nonexistent-folder/x/shot.png"));
    // The path is the usual good one, so the zero width alone has to make the call fail.
    EXPECT_FALSE(platform::writeDebugScreenshot(world, path, 0, 720));
    EXPECT_EQ(world.screenSize(), (eng::Vec2{1280, 720}));
}

TEST_F(DebugScreenshot, PictureSizeDoesNotChangeTheScreen) {
    world.setScreenSize({800, 600});
    sprite("donut", {0, 0, 0}, {2, 2});
    Png png;
    ASSERT_TRUE(platform::writeDebugScreenshot(world, path, 320, 180));
    ASSERT_TRUE(readPng(path, png));
    EXPECT_EQ(png.w, 320);
    EXPECT_EQ(png.h, 180);
    // Checked by pixel, as atWorld would use the 800 x 600 screen. The donut is at the origin,
    // which the camera centres.
    EXPECT_NE(png.at(160, 90), background);
    EXPECT_EQ(world.screenSize(), (eng::Vec2{800, 600}));
}

}  // namespace
