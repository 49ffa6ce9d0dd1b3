// The caption line under a voice-over, drawn over a real kitchen scene on every screen shape: it
// stays inside the scene kit's safe area, above the bottom banner's band and no wider than it, so
// it covers neither the banner nor the buttons in the bottom corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/captions.hpp"
#include "engine/audio.hpp"
#include "engine/ui.hpp"
#include "fixture.hpp"  // tests/support: the game world
#include "render/renderer.hpp"
#include "scenes/kit.hpp"
#include "state/menus.hpp"

namespace game {
namespace {

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

TEST(CaptionPlace, StaysAboveTheBannerAndWithinItsWidthOnEveryScreenShape) {
    for (const char* caption : {"First, pour in the milk!",
                                "A much longer line that the game might say one day, long enough to wrap "
                                "onto a second line at the very least"}) {
        for (const int width : {960, 1280, 1560}) {
            constexpr int kHeight = 720;
            SCOPED_TRACE(std::to_string(width) + "x720: " + caption);
            testing::GameWorld g;
            g.world.setScreenSize({static_cast<float>(width), static_cast<float>(kHeight)});
            g.enter("2_Donut_Making");
            g.seconds(0.5f);
            render::Renderer& r = render::sharedRenderer();
            std::vector<std::uint32_t> plain(static_cast<std::size_t>(width) * kHeight);
            std::vector<std::uint32_t> shown(plain.size());
            r.draw(g.world, plain.data(), width, kHeight, width * 4);  // the caches filled
            r.draw(g.world, plain.data(), width, kHeight, width * 4);
            render::Overlays ov;
            ov.caption = caption;
            r.draw(g.world, shown.data(), width, kHeight, width * 4, ov);

            Box b;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < width; ++x)
                    if (plain[static_cast<std::size_t>(y) * width + x] !=
                        shown[static_cast<std::size_t>(y) * width + x]) {
                        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
                    }
            ASSERT_FALSE(b.empty()) << "no caption drawn";
            // The kit's banner band, in pixels from the top.
            const scenes::kit::SafeArea safe =
                scenes::kit::safeArea({static_cast<float>(width), static_cast<float>(kHeight)});
            const float unit = kHeight / 720.0f;
            const float bandTop = kHeight - (safe.banner.y + safe.banner.h) * unit;
            const float bandLeft = safe.banner.x * unit, bandRight = (safe.banner.x + safe.banner.w) * unit;
            EXPECT_LT(b.bottom, bandTop) << "the caption reaches into the banner's band";
            EXPECT_GE(b.left, bandLeft) << "the caption reaches the bottom-left corner";
            EXPECT_LE(b.right, bandRight) << "the caption reaches the bottom-right corner";
            EXPECT_GT(b.top, kHeight / 2) << "the caption stays near the bottom";

            const std::filesystem::path shots = SPRINKLES_DONUT_SHOTS;
            std::filesystem::create_directories(shots);
            r.writeScreenshot(g.world,
                              (shots / ("caption_" + std::to_string(width) + "_" +
                                        std::to_string(std::string(caption).size()) + ".png"))
                                  .string(),
                              width, kHeight, ov);
        }
    }
}

// Muted with the main menu's sound control, the game still says what to do in words: the mixing
// scene's first prompt shows its caption while no sound is heard.
TEST(CaptionPlace, ShowsWhileTheSoundIsMuted) {
    testing::GameWorld g;
    g.enter("0_0_Main_Scene");
    // The sound button's press (the buttons wait behind the first run's privacy card here).
    Main* menu = g.world.findBehaviour<Main>();
    ASSERT_TRUE(menu);
    menu->Sound_On_Btn();
    g.world.step();
    ASSERT_EQ(g.world.audio().listenerVolume, 0) << "the sound button did not mute";

    platform::Captions captions;
    captions.add("vo_add_milk", "First, pour in the milk!");
    // As the window does: the events of every frame to the captions, whatever the volume.
    g.world.scenes().loadNow("2_Donut_Making");
    bool shown = false;
    for (int f = 0; f < 30 && !shown; ++f) {
        captions.heard(g.world.audio().takeEvents(), g.world.audio());
        g.world.step();
        captions.heard(g.world.audio().takeEvents(), g.world.audio());
        captions.advance(1.0f / 60);
        shown = captions.current() == "First, pour in the milk!";
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(g.world.audio().listenerVolume, 0);
}

}  // namespace
}  // namespace game
