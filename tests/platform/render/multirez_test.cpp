// The camera's screen-ratio adapter, and how the renderer shows a camera it forced to 16:9.
#include <gtest/gtest.h>

#include "effects/multi_rez.hpp"
#include "render_fixture.hpp"

namespace rtest {
namespace {

// One screen size and the state expected after a single step. The fields are filled by position in
// the table below, so their order must not change without it.
struct RezCase {
    float w, h;
    bool notstreach;
    float size;        // orthographic size afterwards
    eng::Vec3 camera;  // camera position afterwards
    float aspect;      // camera aspect afterwards (0 = the screen's)
    bool canvasesMatchHeight, blackLayerShown;
};

class MultiRezTable : public ::testing::TestWithParam<RezCase> {};

TEST_P(MultiRezTable, FitsTheCameraToTheScreenRatio) {
    const RezCase& c = GetParam();
    // Each row gets its own world, so nothing the adapter changed for one ratio carries over to
    // the next.
    eng::World w;
    w.setScreenSize({c.w, c.h});
    auto& cam = w.create("Main Camera");
    cam.setTag("MainCamera");
    cam.setLocalPosition({0, 0, -10});
    auto& camera = cam.addComponent<eng::Camera>();
    // No ratio band yields 5, so a row that expects 5.0 shows that the size was left alone.
    camera.orthographicSize = 5;
    auto& ui1 = w.create("Canvas");
    // The canvases start at 0 and 0.5, neither of them 1, so a match on both proves that the
    // adapter changed both.
    ui1.addComponent<eng::Canvas>().matchWidthOrHeight = 0;
    auto& ui2 = w.create("Canvas2");
    ui2.addComponent<eng::Canvas>().matchWidthOrHeight = 0.5f;
    auto& black = w.create("Black");
    black.setActive(false);
    auto& holder = w.create("Camera holder");
    auto& rez = holder.addComponent<game::MultiRez>();
    // The references are set before the step, as the adapter works during it. It is given the
    // canvases and the black layer, but not the camera.
    rez.canvasObj1 = &ui1;
    rez.canvasObj2 = &ui2;
    rez.notstreach = c.notstreach;
    rez.blackLayer = &black;
    w.step();

    EXPECT_FLOAT_EQ(camera.orthographicSize, c.size) << c.w << "x" << c.h;
    EXPECT_EQ(cam.position(), c.camera) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(camera.aspect, c.aspect) << c.w << "x" << c.h;
    const bool matched = ui1.getComponent<eng::Canvas>()->matchWidthOrHeight == 1 &&
                         ui2.getComponent<eng::Canvas>()->matchWidthOrHeight == 1;
    EXPECT_EQ(matched, c.canvasesMatchHeight) << c.w << "x" << c.h;
    EXPECT_EQ(black.activeSelf(), c.blackLayerShown) << c.w << "x" << c.h;
}

// Equal to the starting position set in the test, so it stands for "not moved"; change both
// together.
constexpr eng::Vec3 kHome{0, 0, -10};
INSTANTIATE_TEST_SUITE_P(
    Bands, MultiRezTable,
    ::testing::Values(
        RezCase{1024, 768, false, 4.8f, kHome, 0, false, false},             // 4:3 = 1.33
        RezCase{1000, 800, false, 4.7f, {0.65f, 0, -10}, 0, false, false},   // 1.25
        RezCase{1299, 1000, false, 4.8f, kHome, 0, false, false},            // 1.299 rounds up to 1.30
        RezCase{1294, 1000, false, 4.7f, {0.65f, 0, -10}, 0, false, false},  // 1.29
        RezCase{1400, 1000, false, 4.2f, kHome, 0, false, false},            // 1.40
        RezCase{1500, 1000, false, 4.2f, kHome, 0, false, false},            // 1.50: still the 1.4 band
        RezCase{1510, 1000, false, 4.0f, kHome, 0, false, false},            // 1.51
        RezCase{1280, 800, false, 4.0f, kHome, 0, false, false},             // 1.60
        RezCase{1650, 1000, false, 3.8f, kHome, 0, false, false},            // 1.65
        RezCase{1280, 720, false, 3.6f, kHome, 0, false, false},             // 16:9 = 1.78
        RezCase{1800, 1000, false, 3.5f, kHome, 0, false, false},            // 1.80
        RezCase{1894, 1000, false, 3.5f, kHome, 0, false, false},            // 1.89
        RezCase{1440, 720, false, 3.6f, kHome, 1.7777778f, true, false},     // 2:1, stretched to 16:9
        RezCase{2340, 1080, false, 3.6f, kHome, 1.7777778f, true, false},    // 19.5:9
        RezCase{1440, 720, true, 5.0f, kHome, 0, true, true},                // 2:1 keeping its size
        RezCase{1280, 720, true, 3.6f, kHome, 0, false, false}));            // notstreach only matters >= 1.9

// The argument is the ratio in whole hundredths, so 129 means 1.29. The pairs sit on both sides of
// an edge; the one between 150 and 151 is covered by the 1.50 and 1.51 rows above.
TEST(MultiRez, BandEdges) {
    EXPECT_FLOAT_EQ(game::MultiRez::sizeForRatio(129), 4.7f);
    EXPECT_FLOAT_EQ(game::MultiRez::sizeForRatio(130), 4.8f);
    EXPECT_FLOAT_EQ(game::MultiRez::sizeForRatio(139), 4.8f);
    EXPECT_FLOAT_EQ(game::MultiRez::sizeForRatio(140), 4.2f);
    EXPECT_FLOAT_EQ(game::MultiRez::sizeForRatio(160), 4.0f);
    EXPECT_FLOAT_EQ(game::MultiRez::sizeForRatio(161), 3.8f);
    EXPECT_FLOAT_EQ(game::MultiRez::sizeForRatio(169), 3.8f);
    EXPECT_FLOAT_EQ(game::MultiRez::sizeForRatio(170), 3.6f);
    EXPECT_FLOAT_EQ(game::MultiRez::sizeForRatio(179), 3.6f);
    EXPECT_FLOAT_EQ(game::MultiRez::sizeForRatio(180), 3.5f);
}

TEST(MultiRez, NoScreenOrNoCameraLeavesThingsAlone) {
    eng::World w;
    // A height of zero leaves no ratio to compute, since it would be the divisor.
    w.setScreenSize({1280, 0});
    auto& holder = w.create("Camera holder");
    holder.addComponent<game::MultiRez>();
    w.step();  // no camera and no height: nothing to fit, nothing breaks
    w.setScreenSize({1440, 720});
    auto& other = w.create("Second holder");
    auto& black = w.create("Black");
    black.setActive(false);
    auto& rez = other.addComponent<game::MultiRez>();
    // At 2:1 with notstreach set, the black layer must appear even though this world has no camera
    // and the canvases are not assigned.
    rez.notstreach = true;
    rez.blackLayer = &black;
    w.step();
    EXPECT_TRUE(black.activeSelf());
}

// 2:1 screen: the adapter forces 16:9, and the frame shows the world beside the centred 16:9
// view at the same scale rather than bars.
TEST_F(RenderFixture, ForcedSixteenNineOnAWideScreenIsFilledBesideTheView) {
    world_.setScreenSize({1440, 720});
    world_.create("holder").addComponent<game::MultiRez>();
    world_.step();
    // The pixel positions below are worked out from the forced aspect, so the test stops here if
    // it was not applied.
    ASSERT_FLOAT_EQ(camera_->aspect, game::MultiRez::kForcedAspect);
    sprite("s", "red", {0, 0, 0}, 0, {1, 1});
    // Spans x = -7.0 to -6.8, which is pixels 20 to 40 at 100 px a unit from the centre at 720.
    sprite("beside", "red", {-6.9f, 0, 0}, 0, {0.2f, 1});  // past the 16:9 view's edge (x = -6.4)
    draw(1440, 720);
    // Pixel 10 is x = -7.1, just left of that sprite, so it must show the background colour and
    // not a bar.
    EXPECT_TRUE(near(at(10, 360), background()));  // the frame's edge is 7.2 units out
    EXPECT_TRUE(near(at(1430, 360), background()));
    EXPECT_TRUE(near(at(720, 360), kRed));
    EXPECT_TRUE(near(at(720 + 90, 360), background()));  // 100 px a unit at size 3.6: half a unit is 50 px
    EXPECT_TRUE(near(at(720 + 40, 360), kRed));
    // Pixel 30 is x = -6.9, the middle of the outer sprite. Bars, or a 16:9 view stretched over
    // the frame, would end at x = -6.4 and leave no red here.
    EXPECT_TRUE(near(at(720 - 690, 360), kRed));
}

}  // namespace
}  // namespace rtest
