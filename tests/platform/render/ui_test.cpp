// The UI layer and the window's overlays, read back pixel by pixel.
#include <gtest/gtest.h>

#include "engine/view.hpp"
#include "render_fixture.hpp"

namespace rtest {
namespace {

// The base supplies the world, draw() and at(), and this class adds a canvas to hang elements on.
// gtest builds a new fixture object for each test, so canvas_ is made again every time. Tests add
// elements, call draw(), then read that frame with at().
class Ui : public RenderFixture {
protected:
    void SetUp() override {
        // An override replaces the base SetUp, so it has to be called here, before world_ is used.
        RenderFixture::SetUp();
        canvas_ = &world_.create("Canvas");
        canvas_->addComponent<eng::Canvas>();
        canvas_->addComponent<eng::RectTransform>();
    }
    // Positions are local to the parent, and a null parent means the shared canvas. A child placed
    // at (0, 0) therefore sits on its parent's centre, which the hierarchy test relies on.
    eng::GameObject& element(const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                             eng::GameObject* parent = nullptr) {
        auto& o = world_.create(name, parent ? parent : canvas_);
        o.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, size);
        o.setLocalPosition({pos.x, pos.y, 0});
        return o;
    }
    eng::Image& image(const std::string& name, const std::string& sprite, eng::Vec2 pos, eng::Vec2 size,
                      eng::GameObject* parent = nullptr) {
        return element(name, pos, size, parent).addComponent<eng::Image>(sprite);
    }
    // The name must belong to an existing object, since the lookup result is dereferenced at once.
    eng::Rect rectOf(const std::string& name) {
        eng::Rect r;
        EXPECT_TRUE(eng::uiScreenRect(world_, *world_.find(name), r));
        return r;
    }
    // Share of the rectangle's pixels close to a colour.
    double share(const eng::Rect& r, const Rgba& c) {
        int hit = 0, all = 0;
        // The outermost pixels are skipped so blended edges don't lower the share. A 400x200
        // rectangle at (440, 260) is read over columns 441 to 838 and rows 261 to 458.
        for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.y + r.h) - 1; ++y)
            for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.x + r.w) - 1; ++x, ++all)
                hit += near(at(x, y), c, 10);
        // A rectangle too small to have an interior gives 0 instead of dividing by zero.
        return all ? static_cast<double>(hit) / all : 0;
    }
    eng::GameObject* canvas_ = nullptr;
};

struct FillCase {
    const char* what;
    eng::FillMethod method;
    int origin;
    float amount;
    double share;                // of the image covered
    // A negative redU or bgU switches that probe off, for cases where no such point exists: an
    // empty bar has no red, a whole image has no background.
    float redU, redV, bgU, bgV;  // a point that must be red and one that must not (0..1, y down)
};

class Fill : public Ui, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, CoversTheFilledPartOnly) {
    const FillCase& c = GetParam();
    auto& img = image("bar", "red", {0, 0}, {400, 200});
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.setFillAmount(c.amount);
    draw();
    const eng::Rect r = rectOf("bar");
    EXPECT_NEAR(share(r, kRed), c.share, 0.02) << c.what;
    // Turns fractions of the rectangle into a pixel. On the 200 high bar v = 0.9 is 180 rows down,
    // inside a bottom quarter that starts at row 150, while v = 0.6 is row 120 and stays unfilled.
    auto probe = [&](float u, float v) {
        return at(static_cast<int>(r.x + u * r.w), static_cast<int>(r.y + v * r.h));
    };
    if (c.redU >= 0) {
        EXPECT_TRUE(near(probe(c.redU, c.redV), kRed)) << c.what;
    }
    if (c.bgU >= 0) {
        EXPECT_TRUE(near(probe(c.bgU, c.bgV), background())) << c.what;
    }
}

// Radial fills turn clockwise from their origin. A quarter from the top covers the top right
// quadrant, three quarters leave only the top left one, and a half from the bottom sweeps over the
// left side. With no fill method the amount of 0.3 is ignored and the share stays 1. Test names
// use the index because gtest doesn't accept the spaces in the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fill,
    ::testing::Values(
        FillCase{"horizontal half from the left", eng::FillMethod::Horizontal, 0, 0.5f, 0.5, 0.25f, 0.5f,
                 0.75f, 0.5f},
        FillCase{"horizontal half from the right", eng::FillMethod::Horizontal, 1, 0.5f, 0.5, 0.75f, 0.5f,
                 0.25f, 0.5f},
        FillCase{"vertical quarter from the bottom", eng::FillMethod::Vertical, 0, 0.25f, 0.25, 0.5f, 0.9f,
                 0.5f, 0.6f},
        FillCase{"vertical half from the top", eng::FillMethod::Vertical, 1, 0.5f, 0.5, 0.5f, 0.2f, 0.5f,
                 0.8f},
        FillCase{"radial quarter clockwise from the top", eng::FillMethod::Radial360, 0, 0.25f, 0.25, 0.75f,
                 0.25f, 0.25f, 0.25f},
        FillCase{"radial three quarters", eng::FillMethod::Radial360, 0, 0.75f, 0.75, 0.25f, 0.75f, 0.25f,
                 0.25f},
        FillCase{"radial half from the bottom", eng::FillMethod::Radial360, 1, 0.5f, 0.5, 0.25f, 0.5f, 0.75f,
                 0.5f},
        FillCase{"empty bar draws nothing", eng::FillMethod::Horizontal, 0, 0.0f, 0.0, -1, 0, 0.1f, 0.5f},
        FillCase{"no fill method: whole image", eng::FillMethod::None, 0, 0.3f, 1.0, 0.9f, 0.5f, -1, 0}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

TEST_F(Ui, ImagesWithoutASpriteArePlainRoundedPanels) {
    image("panel", "", {0, 0}, {300, 200}).color = {0, 0, 1, 1};
    draw();
    const eng::Rect r = rectOf("panel");
    EXPECT_TRUE(near(at(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h / 2)), kBlue));
    EXPECT_TRUE(
        near(at(static_cast<int>(r.x + 2), static_cast<int>(r.y + 2)), background()));  // rounded corner
    // The cut corners keep the share below 1, and the bound lets them take at most 15 percent of
    // the panel.
    EXPECT_GT(share(r, kBlue), 0.85);
}

TEST_F(Ui, UiDrawsOverTheWorldCanvasesByOrderThenHierarchy) {
    sprite("world", "blue", {0, 0, 0}, 100, {4, 4});  // a high sorting order does not lift it over UI
    image("first", "red", {-300, 0}, {200, 200});
    image("second", "blue", {-250, 0}, {200, 200});  // later sibling on top
    auto& parent = image("parent", "blue", {300, 0}, {200, 200});
    image("child", "red", {0, 0}, {100, 100}, &parent.gameObject());  // child over its parent
    auto& top = world_.create("Top canvas");  // made later but drawn first: lower order
    top.addComponent<eng::Canvas>().sortingOrder = -1;
    top.addComponent<eng::RectTransform>();
    image("under", "blue", {0, 0}, {100, 100}, &top);
    image("over", "red", {0, 0}, {60, 60});
    draw();
    // "over" spans columns 610 to 670 and "under" 590 to 690, so x = 640 lies in both, 680 only in
    // "under" and 740 in neither.
    EXPECT_TRUE(near(at(640, 360), kRed));         // the "over" image: canvas order beats creation
    EXPECT_TRUE(near(at(640 + 40, 360), kBlue));   // the lower canvas's image around it
    EXPECT_TRUE(near(at(640 + 100, 360), kBlue));  // and the world sprite beyond that
    // "first" spans 240 to 440 and "second" 290 to 490. Column 330 is in the overlap, where the
    // later sibling wins, and 260 belongs to "first" alone.
    EXPECT_TRUE(near(at(640 - 300 - 10, 360), kBlue));
    EXPECT_TRUE(near(at(640 - 300 - 80, 360), kRed));
    // The child covers 890 to 990 of the parent's 840 to 1040, so 940 shows the child and 1020 the
    // parent.
    EXPECT_TRUE(near(at(640 + 300, 360), kRed));
    EXPECT_TRUE(near(at(640 + 300 + 80, 360), kBlue));
}

TEST_F(Ui, TextsAreDrawnWithAnOutlineAndScaleWithTheCanvas) {
    auto& label = element("label", {0, 0}, {600, 160});
    auto& t = label.addComponent<eng::Text>("Sprinkles!", 80);
    t.color = {0.1f, 0.1f, 0.6f, 1};
    // Draws one frame at the given size and returns its count of dark text pixels, checking on the
    // way that the outline is there and that nothing spills out of the box.
    auto inkAt = [&](int w, int h) {
        draw(w, h);
        eng::Rect r;
        // The rectangle must be worked out for the same size as the frame, or the box and the
        // pixels would be on different scales.
        world_.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
        eng::uiScreenRect(world_, label, r);
        int dark = 0, light = 0, outside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba c = at(x, y);
                const bool ink = !near(c, background(), 12);
                if (!ink) continue;
                // Two pixels of slack allow for soft glyph edges.
                if (x < r.x - 2 || x > r.x + r.w + 2 || y < r.y - 2 || y > r.y + r.h + 2) ++outside;
                // The text colour adds up to about 204 (26 + 26 + 153), so 250 takes in the
                // letters but not the light outline.
                if (c.r + c.g + c.b < 250) ++dark;
                if (c.r > 235 && c.g > 235 && c.b > 235) ++light;
            }
        EXPECT_GT(light, 0) << "outline";
        EXPECT_EQ(outside, 0) << "ink outside the text's box";
        return dark;
    };
    const int small = inkAt(640, 360);
    const int large = inkAt(1280, 720);
    EXPECT_GT(small, 100);
    // Doubling both sides gives four times the area. The wide tolerance is there because blended
    // edge pixels don't grow at that rate.
    EXPECT_NEAR(static_cast<double>(large) / small, 4.0, 1.0);  // twice the canvas scale, four times the ink
}

TEST_F(Ui, ButtonsLookPressedWhileHeldAndDimmedWhenOff) {
    auto& img = image("btn", "white", {0, 0}, {200, 100});
    auto& button = img.gameObject().addComponent<eng::Button>();
    draw();
    const eng::Rect r = rectOf("btn");
    const int cx = static_cast<int>(r.x + r.w / 2), cy = static_cast<int>(r.y + r.h / 2);
    // Three pixels inside the left edge is covered at full size but bare once the button shrinks.
    // Middle height keeps the probe away from the corners.
    const int edgeX = static_cast<int>(r.x + 3);
    EXPECT_TRUE(near(at(cx, cy), kWhite));
    EXPECT_TRUE(near(at(edgeX, cy), kWhite));

    world_.input().setPointer(true, {static_cast<float>(cx), static_cast<float>(cy)});
    // The pointer is only input until the world steps; the button's state is checked after that,
    // and the frame is drawn last.
    world_.step();
    ASSERT_TRUE(button.pressed());
    draw();
    const Rgba held = at(cx, cy);
    EXPECT_LT(held.r, 230);  // darker
    EXPECT_GT(held.r, 150);
    EXPECT_TRUE(near(at(edgeX, cy), background()));  // smaller

    // The button is released first, so the next frame shows the disabled look without the held
    // one.
    world_.input().setPointer(false, {static_cast<float>(cx), static_cast<float>(cy)});
    world_.step();
    button.interactable = false;
    draw();
    const Rgba off = at(cx, cy);
    EXPECT_FALSE(near(off, kWhite, 30));
    // The edge matching the centre shows that the dimmed button still has its full width.
    EXPECT_TRUE(near(at(edgeX, cy), off));  // dimmed, not shrunk
}

TEST_F(Ui, OverlaysShowToastsCaptionAndTilt) {
    // One object is reused for all the frames, so each stage clears what the one before it set.
    render::Overlays ov;
    draw(1280, 720, ov);
    const Rgba bottomCentre = at(640, 690);
    const Rgba tiltSpot = at(64, 720 - 96);
    EXPECT_TRUE(near(bottomCentre, background()));
    EXPECT_TRUE(near(tiltSpot, background()));

    ov.caption = "Pour the milk into the bowl";
    draw(1280, 720, ov);
    // The caption's dark pill sits in the middle just above the bottom banner's band (its top 100
    // units up), never over it, and leaves the bottom corners free.
    EXPECT_LT(at(640, 600).g, background().g - 60);
    EXPECT_TRUE(near(at(640, 705), background()));
    // Row 622 is just inside the band that starts at 620, so a pill reaching down into it would
    // fail here.
    EXPECT_TRUE(near(at(640, 720 - 100 + 2), background()));
    EXPECT_TRUE(near(at(20, 600), background()));
    EXPECT_TRUE(near(at(1260, 600), background()));

    ov.caption.clear();
    ov.toasts.push_back({"Saved!", 1.0f, 2.0f});
    draw(1280, 720, ov);
    const Rgba pill = at(640 - 50, 720 - 24 - 10);
    EXPECT_LT(pill.r + pill.g + pill.b, 250) << pill;        // dark pill near the bottom
    EXPECT_TRUE(near(at(40, 720 - 24 - 10), background()));  // a pill, not a band
    ov.toasts[0].age = 1.9f;                                 // fading out
    draw(1280, 720, ov);
    const Rgba fading = at(640 - 50, 720 - 24 - 10);
    // As the toast fades, the pill blends towards the lighter background and its green rises.
    EXPECT_GT(fading.g, pill.g + 40);
    // The entry is still in the list, so it is the drawing that has to leave out an expired toast.
    ov.toasts[0].age = 2.5f;  // gone
    draw(1280, 720, ov);
    EXPECT_TRUE(near(at(640 - 50, 720 - 24 - 10), background()));

    // The phone leans the way the device is tilted: its upper part shifts left for a tilt to the left.
    ov.toasts.clear();
    // Returns the mean column of the near-white pixels in rows 579 to 603, above the indicator's
    // centre at (64, 624), or -1 if there are none.
    auto upperPhoneX = [&](float tilt) {
        ov.tilt = tilt;
        draw(1280, 720, ov);
        double sum = 0;
        int n = 0;
        for (int y = 720 - 96 - 45; y < 720 - 96 - 20; ++y)
            for (int x = 14; x < 114; ++x)
                if (at(x, y).r > 240 && at(x, y).g > 240 && at(x, y).b > 240) sum += x, ++n;
        return n ? sum / n : -1.0;
    };
    const double left = upperPhoneX(-0.4f), right = upperPhoneX(0.4f), upright = upperPhoneX(0.01f);
    // These stop the test when nothing was found, since a left value of -1 would pass the "less
    // than 60" check.
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    EXPECT_LT(left, 60);
    EXPECT_GT(right, 68);
    EXPECT_NEAR(upright, 64, 1.5);
}

}  // namespace
}  // namespace rtest
