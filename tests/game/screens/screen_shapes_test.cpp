// Every scene of the build, drawn as a phone of each common shape shows it a moment after it
// starts (the pictures land in the build folder to be looked at).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render.hpp"
#include "engine/services.hpp"
#include "engine/view.hpp"
#include "engine/world.hpp"
#include "render/renderer.hpp"
#include "scenes/catalogue.hpp"

namespace game {
namespace {

struct Shape {
    const char* name;
    int w, h;
};

// The scene `index` of the build, started on a screen of that shape and run for a second.
void startScene(eng::World& w, int index, const Shape& shape) {
    w.setDevice(std::make_unique<eng::HeadlessServices>());
    registerScenes(w);
    w.setScreenSize({static_cast<float>(shape.w), static_cast<float>(shape.h)});
    w.scenes().loadNow(w.scenes().nameAt(index));
    w.steps(60);
}

int sceneCount() {
    eng::World w;
    registerScenes(w);
    return w.scenes().count();
}

// On every common shape, up to a phone as wide as 2.2 : 1, the scene fills the screen: neither
// edge column is a bar, and nothing bare lies under the counter.
TEST(ScreenShapes, EveryScenesBackdropFillsTheScreenUpToTwoPointTwoToOne) {
    const std::filesystem::path dir = SPRINKLES_SCREEN_SHOTS;
    std::filesystem::create_directories(dir);
    const int n = sceneCount();
    ASSERT_GT(n, 10);
    for (const Shape& shape : {Shape{"16x9", 1280, 720}, Shape{"4x3", 1024, 768}, Shape{"19.5x9", 1560, 720},
                               Shape{"2.2x1", 1584, 720}}) {
        for (int i = 0; i < n; ++i) {
            eng::resetStatics();
            eng::World w;
            startScene(w, i, shape);
            const std::string scene = w.scenes().activeName();
            SCOPED_TRACE(scene + " on " + shape.name);
            render::Renderer r;
            std::vector<std::uint32_t> px(static_cast<std::size_t>(shape.w) * shape.h);
            r.draw(w, px.data(), shape.w, shape.h, shape.w * 4);
            // A bar is one colour from top to bottom (black, the camera's colour or any other); each
            // edge column is looked at a few pixels in, inside a picture's own frame line.
            for (const int x : {12, shape.w - 13}) {
                const std::uint32_t top = px[static_cast<std::size_t>(x)];
                int black = 0, likeTop = 0;
                for (int y = 0; y < shape.h; ++y) {
                    const std::uint32_t p = px[static_cast<std::size_t>(y) * shape.w + x];
                    black += p == 0xff000000u;
                    likeTop += p == top;
                }
                EXPECT_EQ(black, 0) << "column " << x;
                EXPECT_LT(likeTop, shape.h * 9 / 10) << "column " << x;
            }
            // Along the bottom the counter runs on: the camera's own colour (what shows where no
            // picture is) is no band under it. Above, a taller screen's wall may be that colour.
            if (const eng::Camera* cam = eng::mainCamera(w)) {
                const auto plain = [cam](std::uint32_t p) {
                    const float c[3] = {cam->background.r, cam->background.g, cam->background.b};
                    for (int k = 0; k < 3; ++k)
                        if (std::abs(static_cast<float>((p >> (16 - 8 * k)) & 255) - c[k] * 255) > 1.5f)
                            return false;
                    return true;
                };
                const std::size_t row = static_cast<std::size_t>(shape.h - 13) * shape.w;
                int bare = 0;
                for (int x = 0; x < shape.w; ++x) bare += plain(px[row + x]);
                EXPECT_LT(bare, shape.w / 2) << "the bottom row";
            }
            const std::string file = std::to_string(i) + "_" + scene + "_" + shape.name + ".png";
            EXPECT_TRUE(r.writeScreenshot(w, (dir / file).string(), shape.w, shape.h)) << file;
        }
    }
}

}  // namespace
}  // namespace game
