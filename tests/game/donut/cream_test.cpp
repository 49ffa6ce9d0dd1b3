// The cream scene on its own layout: choosing, re-doing and painting the cream.
#include "recipes/donut/cream.hpp"

#include <gtest/gtest.h>

#include "audio/sound_manager_own.hpp"
#include "engine/physics.hpp"
#include "engine/ui.hpp"
#include "kitchen_fixture.hpp"
#include "recipes/donut/donut_mask_detect.hpp"

namespace game {
namespace {

// Drives the cream scene through its buttons and a simulated finger, and checks what the player
// would see together with the state that is kept. A test chooses a cream first, because that
// brings in the scraper and turns on the matching layer; holding the scraper over the ring then
// adds paint steps to that layer. The helpers look objects up by name on each call, so positions
// are current. Waits between steps let the slides finish before a position is used.
class Cream : public testing::DonutScene {
protected:
    void SetUp() override {
        DonutScene::SetUp();
        enter("6_Donut_Making");
        seconds(1.6f);  // the grid is in
    }
    void choose(int n) {
        // Clicks the component directly, so no pointer press is left behind to disturb the
        // scraper; the single step lets the scene react.
        at("Cream_Btn_" + std::to_string(n)).getComponent<eng::Button>()->click();
        w.step();
    }
    Donut_MaskDetect& layer(int n) { return on<Donut_MaskDetect>("Cream_Layer_" + std::to_string(n)); }
    eng::SpriteRenderer& layerSprite(int n) {
        return on<eng::SpriteRenderer>("Cream_Layer_" + std::to_string(n));
    }
    eng::Vec3 donut() { return where("Donut"); }
    eng::Vec3 scraper() { return where("tool_scrapper_cream"); }
    int masks() { return static_cast<int>(at("Cream_Masks").childCount()); }
    // Presses the scraper and brings it onto the donut's ring; returns the paint steps made on the way.
    int holdScraperOverDonut(int n) {
        press(scraper());
        // Both ends are fixed before the moves, since the scraper's own position changes while it
        // is held. The path is cut into tenths: f = 5 is halfway, and f = 10 lands exactly on the
        // target.
        const eng::Vec3 from = scraper(), to = donut() + eng::Vec3{1.0f, 0.4f, 0};
        for (int f = 1; f <= 10; ++f) pointer(true, from + (to - from) * (static_cast<float>(f) / 10.0f));
        return layer(n).gerated_count;
    }
};

TEST_F(Cream, FortySevenFramesOfRubbingCompleteTheCreamAndThenPaintingStops) {
    choose(2);
    seconds(1.6f);
    const int before = holdScraperOverDonut(2);
    ASSERT_GT(before, 0) << "the last frames of the way were over the ring";
    // Kept so the end of the test can tell that the button really moved, not merely that it sits
    // at 0.
    const eng::Vec3 nextWaiting = at("Next_Btn").localPosition();
    // The same ring point where the helper leaves the finger, so painting carries on without a
    // jump.
    const eng::Vec3 spot = donut() + eng::Vec3{1.0f, 0.4f, 0};
    // Rubbing back and forth over one spot: frames count, not area.
    for (int steps = before; steps < 46; ++steps)
        pointer(true, spot + eng::Vec3{steps % 2 ? 0.05f : 0, 0, 0});
    // The loop adds one step per frame from the count already reached: with 4 made on the way, 42
    // more frames give 46, one short of completion.
    ASSERT_EQ(layer(2).gerated_count, 46);
    EXPECT_EQ(layerSprite(2).maskInteraction, eng::MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(SoundManager_Own::Instance->sprinkle_new_P->playCount(), 0);
    EXPECT_EQ(masks(), 46);

    // The 47th step is the threshold: the mask is lifted, the layer's collider goes off and the
    // effect plays, all in this frame.
    pointer(true, spot);
    EXPECT_EQ(layer(2).gerated_count, 47);
    EXPECT_EQ(layerSprite(2).maskInteraction, eng::MaskInteraction::None) << "the whole cream shows";
    EXPECT_FALSE(on<eng::PolygonCollider2D>("Cream_Layer_2").enabled());
    EXPECT_EQ(SoundManager_Own::Instance->sprinkle_new_P->playCount(), 2);
    // Thirty more held frames must add neither a step nor a mask object.
    for (int f = 0; f < 30; ++f) pointer(true, spot);
    EXPECT_EQ(layer(2).gerated_count, 47);
    EXPECT_EQ(masks(), 47);
    release(spot);
    EXPECT_EQ(scraper(), (eng::Vec3{4.95f, 0.42f, 0})) << "the scraper goes back to its press position";
    seconds(1.6f);
    EXPECT_NEAR(at("Next_Btn").localPosition().x, 0, 1e-3);
    EXPECT_NE(nextWaiting, at("Next_Btn").localPosition());
    EXPECT_EQ(GameManager::Instance()._G_Donut_Cream_Layer, 2);
}

TEST_F(Cream, RubbingWithoutHoldingTheScraperPaintsNothing) {
    choose(1);
    // The scraper has to have arrived, as the presses below use its current position.
    seconds(1.6f);
    // A finger on the donut itself, rubbing.
    drag(donut() + eng::Vec3{1, 0, 0}, donut() + eng::Vec3{-1, 0.3f, 0}, 30);
    EXPECT_EQ(layer(1).gerated_count, 0);
    // The scraper held and let go, then the finger rubs on.
    press(scraper());
    release(scraper());
    // The held flag is static, shared by all layers, so a release must clear it or the next drag
    // would paint.
    EXPECT_FALSE(Donut_MaskDetect::check_is_Scrapper);
    drag(donut() + eng::Vec3{1, 0, 0}, donut() + eng::Vec3{-1, 0.3f, 0}, 30);
    EXPECT_EQ(layer(1).gerated_count, 0);
    EXPECT_EQ(masks(), 0);
    // The scraper held but off the donut.
    press(scraper());
    // The position is read afresh each frame, keeping the finger 0.01 above the scraper, wherever
    // it is, and away from the ring.
    for (int f = 0; f < 20; ++f) pointer(true, scraper() + eng::Vec3{0, 0.01f, 0});
    EXPECT_TRUE(Donut_MaskDetect::check_is_Scrapper);
    EXPECT_EQ(layer(1).gerated_count, 0);
}

TEST_F(Cream, ChoosingShowsTheTicksAtOnceAndTheToolHintAfterOneAndAHalfSeconds) {
    EXPECT_TRUE(active("Hand_Scroll_Bar"));
    choose(5);
    EXPECT_TRUE(active("Tick_5"));
    EXPECT_FALSE(active("Hand_Scroll_Bar"));
    EXPECT_EQ(on<eng::SpriteRenderer>("tool_scrapper_cream").sprite, "scraper_5");
    EXPECT_TRUE(active("Cream_Layer_5") && active("Cream_In_Bowl_5"));
    seconds(1.4f);
    EXPECT_FALSE(active("Hand_Tool"));
    // Brings the total to about 1.55 s, just past the 1.5 s delay; the check before it, at about
    // 1.4 s, falls just short.
    seconds(0.15f);
    EXPECT_TRUE(active("Hand_Tool"));
}

TEST_F(Cream, ReDoBringsTheGridBackAndAnotherCreamReplacesTheFirst) {
    choose(1);
    seconds(0.2f);
    // Pressed while the first slides are still running: they must not carry things back out.
    press(where("Re_Do_Btn"));
    release(where("Re_Do_Btn"));
    // Long enough for the slides to end and for the first choice's 1.5 s hint to have come due, so
    // a timer left running would show up below.
    seconds(2);
    EXPECT_EQ(at("Cream_Grid").localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(at("tool_scrapper_cream").localPosition(), (eng::Vec3{4.95f, 5.09f, 0}));
    EXPECT_EQ(at("Cream_Bowl").localPosition(), (eng::Vec3{12.94f, -0.33f, 0}));
    EXPECT_FALSE(active("Hand_Tool")) << "the pending tool hint went with the scraper";

    choose(3);
    // All six are checked, so anything left on from cream 1 fails as surely as a missing cream 3.
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(active("Cream_Layer_" + std::to_string(n)), n == 3);
        EXPECT_EQ(active("Cream_In_Bowl_" + std::to_string(n)), n == 3);
        EXPECT_EQ(active("Tick_" + std::to_string(n)), n == 3);
    }
    EXPECT_EQ(on<eng::SpriteRenderer>("tool_scrapper_cream").sprite, "scraper_3");
    EXPECT_EQ(on<Donut_Making_6>("Donut_Making_6").check_Btn_cream, 3);
    // The choice is also held outside the scene, where the decoration step reads it to show the
    // same cream.
    EXPECT_EQ(GameManager::Instance()._G_Donut_Cream_Layer, 3);

    // The first paint step takes the grid and the re-do button away for good.
    seconds(1.6f);
    holdScraperOverDonut(3);
    ASSERT_GT(layer(3).gerated_count, 0);
    release(donut());
    seconds(1.5f);
    EXPECT_NEAR(at("Re_Do_Btn").localPosition().x, 10, 1e-3);
    EXPECT_NEAR(at("Cream_Grid").localPosition().x, -1300, 1e-3);
}

}  // namespace
}  // namespace game
