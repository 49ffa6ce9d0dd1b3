// The donut's toppings kept as one picture (eng::CachedGroup on the donut root) look exactly as
// drawn one by one: every frame of a decoration, the finish that moves the donut and the bites
// that cut it, drawn by a renderer that keeps pictures and by one that does not, differ by at
// most one colour level.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/services.hpp"
#include "engine/world.hpp"
#include "playscript/runner.hpp"
#include "render/renderer.hpp"
#include "scenes/catalogue.hpp"
#include "state/game_manager.hpp"

namespace game {
namespace {

constexpr int kW = 640, kH = 360;

struct Frame {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(s);
    ~Frame() {
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    std::uint32_t at(int x, int y) const {
        cairo_surface_flush(s);
        const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
};

class CachedToppings : public ::testing::Test {
protected:
    CachedToppings() : kept(options(true)), plain(options(false)) {
        eng::resetStatics();
        world.setDevice(std::make_unique<eng::HeadlessServices>());
        registerScenes(world);
        world.scenes().loadNow(world.scenes().nameAt(0));
        world.step();
        GameManager::Instance()._G_Simple_Mode = true;  // a Free game
    }
    static render::RendererOptions options(bool keep) {
        render::RendererOptions o;
        o.threads = 1;
        o.cachedGroups = keep;
        return o;
    }

    void play(const std::string& text) {
        play::PlayScript script;
        ASSERT_TRUE(script.parse(text)) << text;
        std::ostringstream out;
        ASSERT_EQ(script.run(world, {}, out), play::kExitPassed) << out.str();
    }

    // Draws the frame with both renderers; the largest difference of a colour channel.
    int drawBoth() {
        kept.draw(world, a.cr, kW, kH);
        plain.draw(world, b.cr, kW, kH);
        keptPictures += kept.lastFrame().keptPictures;
        int worst = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint32_t p = a.at(x, y), q = b.at(x, y);
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 255) -
                                                     static_cast<int>((q >> shift) & 255)));
            }
        return worst;
    }
    // `frames` frames, each drawn both ways.
    void compareFrames(int frames, const char* what) {
        for (int i = 0; i < frames; ++i) {
            world.step();
            ASSERT_LE(drawBoth(), 1) << what << ", frame " << i;
        }
    }

    eng::World world;
    render::Renderer kept, plain;
    Frame a, b;
    int keptPictures = 0;
};

TEST_F(CachedToppings, DecorationFinishAndBitesLookTheSameAsDrawnOneByOne) {
    play(
        "scene 7_Donut_Making\nwait 1.2\nclick Grid_3_Btn_1\nwait 1.6\nclick Grid_Btn_7\nwait 1.1\n"
        "click Grid_7_Btn_2\nclick Next_Btn_After_Face_Item\nwait 1.6\nclick Sprinkle_Btn\nwait 1.1\n"
        "click Grid_1_Btn_1\ntap 7_Donut_Making\nclick Grid_1_Btn_4\ntap 7_Donut_Making\n"
        "click Candy_Btn\nwait 1.1\nclick Grid_2_Btn_7\n");
    compareFrames(4, "decorating");
    // Candies placed between frames drawn: each new one is drawn alone until it stands still.
    for (const char* at : {"(1.3,1.1)", "(-1.4,0.9)", "(0.2,-1.6)", "(-0.6,-1.2)", "(0.9,-0.4)"}) {
        play(std::string("press Donut_Main+") + at + "\n");
        compareFrames(2, "a candy held");
        play("release\n");
        compareFrames(4, "a candy placed");
    }
    EXPECT_GT(keptPictures, 0) << "the toppings were never shown from a kept picture";
    // The finish moves the donut; then the bites cut it through masks.
    play("wait 2\ntap Next_Btn_click_Donut\n");
    compareFrames(100, "the finish");
    play("tap Donut_Main+(1.6,1.2)\n");
    compareFrames(6, "the first bite");
    play("tap Donut_Main+(-0.9,-1.6)\nwait 0.5\n");
    compareFrames(4, "two bites");
}

}  // namespace
}  // namespace game
