// The camera's view on the screen and UI rectangles laid out on a canvas.
#include "engine/view.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render.hpp"
#include "world_fixture.hpp"

namespace {

class ViewTest : public enginetest::WorldFixture {};

TEST_F(ViewTest, CanvasMatchesScreenHeight) {
    w.setScreenSize({2560, 1080});  // a wide phone: height decides the scale
    auto& canvas = w.create("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& corner = w.create("Coins", &canvas);
    corner.addComponent<eng::RectTransform>(eng::Vec2{1, 1}, eng::Vec2{100, 50});
    // The offset runs from the anchor in the top right corner, in canvas units with y pointing up,
    // so -60 and -30 put the centre 90 pixels left of the right edge and 45 pixels below the top.
    corner.setLocalPosition({-60, -30, 0});
    eng::Rect r;
    ASSERT_TRUE(eng::uiScreenRect(w, corner, r));
    EXPECT_FLOAT_EQ(r.w, 150);  // 1080 / 720 = 1.5
    EXPECT_FLOAT_EQ(r.x + r.w / 2, 2560 - 90);
    EXPECT_FLOAT_EQ(r.y + r.h / 2, 45);
}

TEST(CameraView, ForcedAspectMapsTouchesInsideTheBars) {
    eng::World w;
    w.setScreenSize({2000, 1000});  // 2:1 screen, camera held at 16:9: bars at both sides
    auto& cam = w.create("Main Camera");
    cam.setTag("MainCamera");
    auto& c = cam.addComponent<eng::Camera>();
    c.orthographicSize = 3.6f;
    c.aspect = 16.0f / 9.0f;
    const auto vp = eng::cameraViewport(w, w.screenSize());
    EXPECT_NEAR(vp.w, 1000 * 16.0f / 9.0f, 0.01);
    // The viewport is about 1777.8 pixels wide and centred, which leaves a bar of about 111.1
    // pixels on either side.
    EXPECT_NEAR(vp.x, (2000 - vp.w) / 2, 0.01);
    // The viewport's edge, not the screen's, must land on the camera's left edge: half height 3.6
    // times 16/9 gives -6.4, and pixel 500 is mid-height, so y is 0.
    const eng::Vec3 leftEdge = eng::screenToWorld(w, {vp.x, 500});
    EXPECT_NEAR(leftEdge.x, -3.6f * 16.0f / 9.0f, 1e-3);
    EXPECT_NEAR(leftEdge.y, 0, 1e-3);
    const eng::Vec2 back = eng::worldToScreen(w, {1.5f, -2.0f, 0});
    const eng::Vec3 again = eng::screenToWorld(w, back);
    EXPECT_NEAR(again.x, 1.5f, 1e-3);
    EXPECT_NEAR(again.y, -2.0f, 1e-3);
}

}  // namespace
