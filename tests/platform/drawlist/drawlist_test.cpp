// The draw list of small worlds: what is listed, in which order, and where, without drawing.
#include "drawlist/drawlist.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace {

constexpr double kPi = 3.14159265358979323846;

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        cam_ = &world_.create("Main Camera");
        cam_->setTag("MainCamera");
        camera_ = &cam_->addComponent<eng::Camera>();
        camera_->orthographicSize = 5;  // 72 pixels a unit in a 720-pixel frame
        cam_->setLocalPosition({0, 0, -10});
    }
    // The name serves as both the object's name and the sprite's, which lets spriteNames tell the
    // sprites apart.
    eng::SpriteRenderer& sprite(const std::string& name, eng::Vec3 pos, int order = 0,
                                eng::Vec2 size = {1, 1}) {
        auto& o = world_.create(name);
        o.setLocalPosition(pos);
        auto& sr = o.addComponent<eng::SpriteRenderer>(name, order);
        sr.size = size;
        return sr;
    }
    eng::GameObject& canvas(int order = 0) {
        auto& c = world_.create("Canvas" + std::to_string(order));
        c.addComponent<eng::Canvas>().sortingOrder = order;
        c.addComponent<eng::RectTransform>();
        return c;
    }
    // The position counts from the parent's centre with y up, in canvas units: {0, 100} on a
    // canvas lands above the middle of the frame.
    eng::GameObject& element(eng::GameObject& parent, const std::string& name, eng::Vec2 pos,
                             eng::Vec2 size) {
        auto& o = world_.create(name, &parent);
        o.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, size);
        o.setLocalPosition({pos.x, pos.y, 0});
        return o;
    }
    // The result is the fixture's own list, so the next build changes what an earlier reference
    // shows.
    const drawlist::DrawList& build(int w = 1280, int h = 720, const drawlist::Overlays& ov = {}) {
        drawlist::build(list_, world_, w, h, ov, measure_);
        return list_;
    }
    template <class T>
    std::vector<T> all(drawlist::Layer layer) const {
        // Kept in list order, which is draw order. A command of another type gives a null pointer
        // and is skipped before its layer is looked at.
        std::vector<T> out;
        for (const auto& c : list_.commands)
            if (const T* t = std::get_if<T>(&c.item); t && c.layer == layer) out.push_back(*t);
        return out;
    }
    // The first name is drawn first and so lies beneath the later ones.
    std::vector<std::string> spriteNames() const {
        std::vector<std::string> out;
        for (const auto& s : all<drawlist::Sprite>(drawlist::Layer::World)) out.emplace_back(s.name);
        return out;
    }
    // A measuring stand-in: 10 pixels a character on one line, as tall as the font.
    drawlist::MeasureText measure_ = [this](std::string_view text, double px, double wrap, eng::TextAlign) {
        // Records which texts were measured and in what order, for tests to compare.
        measured_.emplace_back(text);
        const double w = 10.0 * static_cast<double>(text.size());
        // The first value is the left offset that centres the line in the wrap width: "Pour it" is
        // 70 wide, so in a width of 100 it starts at 15. Without a wrap width, or with a longer
        // text, it is 0 and the text stays on one line. The alignment asked for is ignored.
        return drawlist::TextExtent{wrap > w ? (wrap - w) / 2 : 0, w, px};
    };
    std::vector<std::string> measured_;
    eng::World world_;
    eng::GameObject* cam_ = nullptr;
    eng::Camera* camera_ = nullptr;
    drawlist::DrawList list_;
};

struct OrderCase {
    const char* what;
    int orderA, orderB;
    float zA, zB;
    bool aFirst;  // a created first
    const char* drawnFirst;
};

class SpriteOrder : public DrawListTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SpriteOrder, BySortingOrderThenDepthThenCreation) {
    const OrderCase& c = GetParam();
    // Both sprites stand at the same x and y, so only sorting order, depth and creation can
    // decide.
    if (c.aFirst) {
        sprite("a", {0, 0, c.zA}, c.orderA);
        sprite("b", {0, 0, c.zB}, c.orderB);
    } else {
        sprite("b", {0, 0, c.zB}, c.orderB);
        sprite("a", {0, 0, c.zA}, c.orderA);
    }
    build();
    // Must stop here on an empty list, as front may not be called on one.
    ASSERT_EQ(spriteNames().size(), 2u);
    EXPECT_EQ(spriteNames().front(), c.drawnFirst) << c.what;
}

// The camera is at z = -10, so a larger z is farther away and is drawn earlier. In the second case
// a is nearer than b but still comes first, because its sorting order is lower. In the last case
// everything ties and b, created first, wins.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteOrder,
                         ::testing::Values(OrderCase{"lower sorting order first", 5, 2, 0, 0, true, "b"},
                                           OrderCase{"sorting order beats depth", 1, 2, -5, 5, true, "a"},
                                           OrderCase{"same order: farther first", 0, 0, 1, 3, true, "b"},
                                           OrderCase{"same order and depth: creation order", 0, 0, 0, 0,
                                                     false, "b"}));

TEST_F(DrawListTest, SpriteBoxIsInFramePixels) {
    // Seen from here the sprite at (2, 1) is one unit right and two up, which gives the pixel
    // (712, 216).
    cam_->setLocalPosition({1, -1, -10});  // the view's centre at (1, -1)
    auto& sr = sprite("s", {2, 1, 0}, 0, {2, 1});
    sr.color = {1, 0.5f, 0.25f, 0.75f};
    sr.flipX = true;
    // The width becomes 2 * 1.5 * 72 = 216, made negative by the flip, and the height 1 * -2 * 72
    // = -144. The list keeps mirroring as the sign of the size.
    sr.gameObject().setLocalScale({1.5f, -2, 1});
    sr.gameObject().setLocalRotationZ(30);
    build();
    const auto sprites = all<drawlist::Sprite>(drawlist::Layer::World);
    ASSERT_EQ(sprites.size(), 1u);
    const drawlist::Sprite& s = sprites[0];
    EXPECT_NEAR(s.cx, 640 + 72 * 1, 1e-6);  // one unit right of the centre
    EXPECT_NEAR(s.cy, 360 - 72 * 2, 1e-6);  // two units up, y down
    EXPECT_NEAR(s.w, -2 * 1.5 * 72, 1e-6);  // mirrored by the flip
    EXPECT_NEAR(s.h, 1 * -2 * 72, 1e-6);    // and upside down by the scale
    // Stays in the degrees set on the object; it is not negated for y pointing down.
    EXPECT_FLOAT_EQ(s.rotation, 30);
    EXPECT_FLOAT_EQ(static_cast<float>(s.color.g), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(s.color.a), 0.75f);
    // The id is the address of the renderer component.
    EXPECT_EQ(s.id, &sr);
}

TEST_F(DrawListTest, HiddenThingsAreNotListed) {
    sprite("shown", {0, 0, 0});
    sprite("clear", {0, 0, 0}).color.a = 0;
    sprite("disabled", {0, 0, 0}).setEnabled(false);
    sprite("inactive", {0, 0, 0}).gameObject().setActive(false);
    // At 72 pixels a unit this is 0.0072 pixels wide.
    sprite("tiny", {0, 0, 0}, 0, {0.0001f, 1});
    // A sprite with no name has no picture to draw and is left out; an image with no name is
    // listed, as a later test shows.
    sprite("", {0, 0, 0});
    auto& far = sprite("far", {100, 0, 0});  // off the view: listed, for the backend to skip
    build();
    EXPECT_EQ(spriteNames(), (std::vector<std::string>{"shown", "far"}));
    EXPECT_TRUE(drawlist::onView(all<drawlist::Sprite>(drawlist::Layer::World)[0], list_.view));
    EXPECT_FALSE(drawlist::onView(all<drawlist::Sprite>(drawlist::Layer::World)[1], list_.view));
    // A thin sprite just past the right edge (x = 8.89) reaches in only when turned across it.
    far.gameObject().setLocalPosition({9.5f, 0, 0});
    // At x = 9.5 it covers 9.45..9.55, all past the edge at 640 / 72 = 8.89. Turned by 90 degrees
    // its length of 3 lies along x and covers 8..11, so it reaches in.
    far.size = {0.1f, 3};
    build();
    EXPECT_FALSE(drawlist::onView(all<drawlist::Sprite>(drawlist::Layer::World)[1], list_.view));
    far.gameObject().setLocalRotationZ(90);
    build();
    EXPECT_TRUE(drawlist::onView(all<drawlist::Sprite>(drawlist::Layer::World)[1], list_.view));
}

TEST_F(DrawListTest, BackgroundAndLetterbox) {
    camera_->background = {0.2f, 0.4f, 0.6f, 1};
    build(1440, 720);
    auto shapes = all<drawlist::Shape>(drawlist::Layer::Screen);
    ASSERT_EQ(shapes.size(), 1u);  // no bars: the background fills the frame
    EXPECT_EQ(shapes[0].w, 1440);
    EXPECT_FLOAT_EQ(static_cast<float>(shapes[0].fill.b), 0.6f);

    // A 16:9 camera on a 2:1 screen: the world is drawn beside its view, so no bars.
    camera_->aspect = 16.0f / 9.0f;
    // The same frame as before, but now with a camera aspect set; the result has to stay the same.
    build(1440, 720);
    shapes = all<drawlist::Shape>(drawlist::Layer::Screen);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].w, 1440);
    // Past 2.2:1 the bars come: black over the whole frame, then the filled 2.2:1 in the
    // background colour.
    build(1800, 720);
    shapes = all<drawlist::Shape>(drawlist::Layer::Screen);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].w, 1800);
    EXPECT_EQ(shapes[0].fill.r + shapes[0].fill.g + shapes[0].fill.b, 0);
    // 2.2 * 720 = 1584 pixels are filled, which leaves a bar of 108 on each side.
    EXPECT_NEAR(shapes[1].x, (1800 - 2.2 * 720) / 2, 0.5);
    EXPECT_NEAR(shapes[1].w, 2.2 * 720, 0.5);
    EXPECT_FLOAT_EQ(static_cast<float>(shapes[1].fill.g), 0.4f);
    EXPECT_TRUE(list_.view.letterboxed());
    // The background comes before anything of the world.
    sprite("s", {0, 0, 0});
    build(1800, 720);
    // Command 0 is the black frame and 1 the background, so 2 is the first that can belong to the
    // world.
    EXPECT_TRUE(std::holds_alternative<drawlist::Shape>(list_.commands[1].item));
    EXPECT_EQ(list_.commands[2].layer, drawlist::Layer::World);
}

TEST_F(DrawListTest, MasksAreListedWithTheSpritesThatUseThem) {
    auto& m = world_.create("mask");
    m.setLocalPosition({1, 0, 0});
    // The scale of 2 makes the 1 x 0.5 mask 2 x 1 units, or 144 x 72 pixels.
    m.setLocalScale({2, 2, 1});
    m.addComponent<eng::SpriteMask>("hole", eng::Vec2{1, 0.5f});
    sprite("plain", {0, 0, 0});
    // Its sorting order of 1 puts it second, which the indices below count on.
    sprite("inside", {0, 0, 0}, 1).maskInteraction = eng::MaskInteraction::VisibleInsideMask;
    build();
    // Masks are kept in a list of their own, apart from the commands; a sprite only carries how it
    // reacts to them.
    ASSERT_EQ(list_.masks.size(), 1u);
    EXPECT_EQ(list_.masks[0].name, "hole");
    EXPECT_NEAR(list_.masks[0].cx, 640 + 72, 1e-6);
    EXPECT_NEAR(list_.masks[0].w, 144, 1e-6);
    EXPECT_NEAR(list_.masks[0].h, 72, 1e-6);
    const auto sprites = all<drawlist::Sprite>(drawlist::Layer::World);
    EXPECT_EQ(sprites[0].mask, eng::MaskInteraction::None);
    EXPECT_EQ(sprites[1].mask, eng::MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(list_.stats.masks, 1);
}

// One fill setting and the clip it must give. Angles are in radians in the frame, where y points
// down: -pi/2 is straight up and a positive sweep turns clockwise.
struct FillCase {
    const char* what;
    eng::FillMethod method;
    int origin;
    float amount;
    drawlist::FillClip::Kind kind;
    double x, y, w, h;    // Rect: the clip (frame pixels) of a 400 x 200 image at (440, 260)
    double start, sweep;  // Pie
};

class Fill : public DrawListTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, ClipsToTheFilledPart) {
    const FillCase& c = GetParam();
    // Centred in 1280 x 720, so its corner is at 640 - 200 = 440 and 360 - 100 = 260.
    auto& img = element(canvas(), "bar", {0, 0}, {400, 200}).addComponent<eng::Image>("bar");
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.setFillAmount(c.amount);
    build();
    const auto images = all<drawlist::Image>(drawlist::Layer::Screen);
    // An empty image has no command at all, so the case ends before its clip kind is compared.
    if (c.amount <= 0) {
        EXPECT_TRUE(images.empty()) << c.what;
        return;
    }
    ASSERT_EQ(images.size(), 1u) << c.what;
    const drawlist::FillClip& f = images[0].fill;
    EXPECT_EQ(f.kind, c.kind) << c.what;
    // The image keeps its whole box whatever the fill; only the clip is smaller.
    EXPECT_EQ(images[0].x, 440);
    EXPECT_EQ(images[0].y, 260);
    if (c.kind == drawlist::FillClip::Kind::Rect) {
        EXPECT_NEAR(f.x, c.x, 1e-3) << c.what;
        EXPECT_NEAR(f.y, c.y, 1e-3) << c.what;
        EXPECT_NEAR(f.w, c.w, 1e-3) << c.what;
        EXPECT_NEAR(f.h, c.h, 1e-3) << c.what;
    } else if (c.kind == drawlist::FillClip::Kind::Pie) {
        EXPECT_NEAR(f.cx, 640, 1e-3);
        EXPECT_NEAR(f.cy, 360, 1e-3);
        // The corners are about 223.6 pixels from the centre; a shorter radius would round them
        // off.
        EXPECT_GE(f.radius, std::hypot(200.0, 100.0));  // reaches the corners
        EXPECT_NEAR(f.startAngle, c.start, 1e-9) << c.what;
        EXPECT_NEAR(f.sweep, c.sweep, 1e-6) << c.what;
    }
}

// A quarter of the 400 width is 100, so from the right the clip starts at 440 + 300 = 740. Half of
// the 200 height from the bottom starts at y 360, as y points down. A dial's sweep is its amount
// times 2 pi: a quarter is pi/2 and a half is pi. A dial filled to 1 gets no clip, though its
// method is still radial.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fill,
    ::testing::Values(FillCase{"not filled", eng::FillMethod::None, 0, 1, drawlist::FillClip::Kind::None, 0,
                               0, 0, 0, 0, 0},
                      FillCase{"bar from the left", eng::FillMethod::Horizontal, 0, 0.25f,
                               drawlist::FillClip::Kind::Rect, 440, 260, 100, 200, 0, 0},
                      FillCase{"bar from the right", eng::FillMethod::Horizontal, 1, 0.25f,
                               drawlist::FillClip::Kind::Rect, 740, 260, 100, 200, 0, 0},
                      FillCase{"column from the bottom", eng::FillMethod::Vertical, 0, 0.5f,
                               drawlist::FillClip::Kind::Rect, 440, 360, 400, 100, 0, 0},
                      FillCase{"column from the top", eng::FillMethod::Vertical, 1, 0.5f,
                               drawlist::FillClip::Kind::Rect, 440, 260, 400, 100, 0, 0},
                      FillCase{"dial from the top", eng::FillMethod::Radial360, 0, 0.25f,
                               drawlist::FillClip::Kind::Pie, 0, 0, 0, 0, -kPi / 2, kPi / 2},
                      FillCase{"dial from the bottom", eng::FillMethod::Radial360, 1, 0.5f,
                               drawlist::FillClip::Kind::Pie, 0, 0, 0, 0, kPi / 2, kPi},
                      FillCase{"full dial needs no clip", eng::FillMethod::Radial360, 0, 1,
                               drawlist::FillClip::Kind::None, 0, 0, 0, 0, 0, 0},
                      FillCase{"empty is not listed", eng::FillMethod::Horizontal, 0, 0,
                               drawlist::FillClip::Kind::None, 0, 0, 0, 0, 0, 0}));

TEST_F(DrawListTest, WorldThenUiByCanvasOrderThenOverlays) {
    sprite("s", {0, 0, 0});
    auto& ps = world_.create("sparks").addComponent<eng::ParticleSystem>();
    ps.burstCount = 3;
    ps.play();
    world_.step();
    // This image has no canvas above it, so it is listed with the world and after the sprite.
    auto& worldImage = world_.create("logo");
    worldImage.addComponent<eng::Image>("logo");
    // Created before the canvas of order 1, so the expected order can only come from the sorting
    // order.
    auto& top = canvas(5);
    element(top, "top", {0, 0}, {100, 100}).addComponent<eng::Image>("top");
    auto& low = canvas(1);
    auto& panel = element(low, "panel", {0, 0}, {300, 200});
    // With no sprite name it is still listed, as a plain panel behind its label.
    panel.addComponent<eng::Image>("");
    element(panel, "label", {0, 0}, {300, 50}).addComponent<eng::Text>("Hello", 40);
    drawlist::Overlays ov;
    ov.caption = "Now pour";
    build(1280, 720, ov);

    std::vector<std::string> seq;
    // Flattens the list to one word per command, marked w: for the world and s: for the screen.
    // Shapes, such as the background, are passed over, and a run of particles counts as one word.
    for (const auto& c : list_.commands) {
        const std::string layer = c.layer == drawlist::Layer::World ? "w:" : "s:";
        if (const auto* s = std::get_if<drawlist::Sprite>(&c.item))
            seq.push_back(layer + std::string(s->name));
        if (const auto* i = std::get_if<drawlist::Image>(&c.item))
            seq.push_back(layer + (i->sprite.empty() ? std::string("panel") : std::string(i->sprite)));
        if (const auto* t = std::get_if<drawlist::Text>(&c.item)) seq.push_back(layer + std::string(t->text));
        if (std::holds_alternative<drawlist::Particle>(c.item) && (seq.empty() || seq.back() != "w:particle"))
            seq.push_back(layer + "particle");
    }
    EXPECT_EQ(seq, (std::vector<std::string>{"w:s", "w:logo", "w:particle", "s:panel", "s:Hello", "s:top",
                                             "s:Now pour"}));
    EXPECT_EQ(list_.stats.particles, 3);
    // The panel, its label and the image on the upper canvas.
    EXPECT_EQ(list_.stats.uiElements, 3);  // the world's image is not a UI element
}

TEST_F(DrawListTest, TextsCarryTheirBoxAndALegibleOutline) {
    auto& c = canvas();
    auto& dark = element(c, "dark", {0, 100}, {400, 80}).addComponent<eng::Text>("Dark", 30);
    // Set to something recognisable, so the check below shows that the element's own alignment is
    // carried over.
    dark.align = eng::TextAlign::Left;
    element(c, "light", {0, -100}, {400, 80}).addComponent<eng::Text>("Light", 30).color = {1, 1, 0.9f, 1};
    build(2560, 1440);  // twice the canvas' reference size: twice the font
    const auto texts = all<drawlist::Text>(drawlist::Layer::Screen);
    ASSERT_EQ(texts.size(), 2u);
    const drawlist::Text& d = texts[0];
    EXPECT_EQ(d.align, eng::TextAlign::Left);
    EXPECT_NEAR(d.fontPx, 60, 1e-4);
    EXPECT_NEAR(d.w, 800, 1e-3);
    EXPECT_NEAR(d.h, 160, 1e-3);
    EXPECT_NEAR(d.x, 1280 - 400, 1e-3);
    // From the middle at 720, up by 100 units at 2 pixels each, then by half of the 160 pixel
    // height: 440.
    EXPECT_NEAR(d.y, 720 - 200 - 80, 1e-3);  // y down: the upper of the two
    EXPECT_GT(d.outlineWidth, 0);
    EXPECT_TRUE(d.steady);
    EXPECT_EQ(d.outlineColor.r, 1);           // a dark text gets a light outline
    EXPECT_LT(texts[1].outlineColor.r, 0.5);  // a light one a dark outline
    EXPECT_TRUE(measured_.empty());           // UI texts are measured by the backend as it wraps them
}

TEST_F(DrawListTest, DisabledButtonIsDimmedWithItsChildren) {
    auto& c = canvas();
    auto& b = element(c, "button", {0, 0}, {200, 100});
    // Starts at full white, so the values below are the dimming factors themselves: 0.72 on the
    // colour and 0.55 on the alpha.
    b.addComponent<eng::Image>("btn").color = {1, 1, 1, 1};
    b.addComponent<eng::Button>().interactable = false;
    // The label has no button of its own; it is dimmed because its parent's is disabled.
    element(b, "label", {0, 0}, {200, 100}).addComponent<eng::Text>("Go", 30);
    build();
    const auto images = all<drawlist::Image>(drawlist::Layer::Screen);
    const auto texts = all<drawlist::Text>(drawlist::Layer::Screen);
    ASSERT_EQ(images.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(images[0].color.r, 0.72, 1e-6);
    EXPECT_NEAR(images[0].color.a, 0.55, 1e-6);
    EXPECT_NEAR(texts[0].color.a, 0.55, 1e-6);
}

TEST_F(DrawListTest, OverlaysAreLaidOutFromTheMeasuredTexts) {
    drawlist::Overlays ov;
    ov.caption = "Pour it";                            // 70 x 30 pixels by the stand-in
    ov.toasts.push_back({"Older", 1.0f, 3.5f});        // drawn above the newer one
    ov.toasts.push_back({"Newer toast", 1.0f, 3.5f});  // 110 x 26
    // Its age of 5 is past the 3.5 it is shown for, so it is neither measured nor drawn.
    ov.toasts.push_back({"Gone", 5.0f, 3.5f});         // faded out: not listed
    ov.tilt = 0.5f;
    build(1280, 720, ov);
    // The caption comes first because the toasts stack up from it, and the newest toast comes
    // before the older one because it sits lowest.
    EXPECT_EQ(measured_, (std::vector<std::string>{"Pour it", "Newer toast", "Older"}));
    const auto shapes = all<drawlist::Shape>(drawlist::Layer::Screen);
    const auto texts = all<drawlist::Text>(drawlist::Layer::Screen);
    ASSERT_EQ(texts.size(), 3u);
    // background, caption pill, two toast pills, then the phone (disc, body, screen, button)
    ASSERT_EQ(shapes.size(), 8u);
    // The shapes in order are 0 background, 1 caption band, 2 newer toast, 3 older toast, then 4
    // to 7 for the phone, whose body is 5.
    const drawlist::Shape& band = shapes[1];
    EXPECT_NEAR(band.h, 30 + 20, 1e-9);
    EXPECT_NEAR(band.w, 70 + 2 * 24, 1e-9);
    EXPECT_NEAR(band.x, (1280 - band.w) / 2, 1e-9);
    // The band's bottom is at 612 and, being 50 high, its top is at 562. The text starts 10 pixels
    // of padding lower, at 572.
    EXPECT_NEAR(band.y + band.h, 720 - 100 - 8, 1e-9);  // just above the banner's band
    EXPECT_NEAR(texts[0].y, 720 - 108 - 50 + 10, 1e-4);
    const drawlist::Shape& newer = shapes[2];
    EXPECT_EQ(newer.kind, drawlist::Shape::Kind::RoundedRect);
    EXPECT_NEAR(newer.w, 110 + 2 * 26, 1e-9);
    EXPECT_NEAR(newer.x, (1280 - newer.w) / 2, 1e-9);
    // That is 546, a gap of 16 above the caption's top at 562.
    EXPECT_NEAR(newer.y + newer.h, 720 - 108 - 50 - 16, 1e-9);  // just above the caption
    EXPECT_LT(shapes[3].y + shapes[3].h, newer.y);              // the older one higher up
    EXPECT_EQ(texts[1].text, "Newer toast");
    EXPECT_FALSE(texts[1].steady);
    // The centred text lands inside the pill's padding.
    EXPECT_NEAR(texts[1].x + (texts[1].w - 110) / 2, newer.x + 26, 1e-3);
    // The phone leans by asin(tilt).
    const drawlist::Shape& body = shapes[5];
    // The angle is read back from the first column of the transform; a tilt of 0.5 gives 30
    // degrees.
    EXPECT_NEAR(std::atan2(body.transform.yx, body.transform.xx), std::asin(0.5), 1e-9);
    EXPECT_GT(body.strokeWidth, 0);
}

// The caption line and its band stand clear of the bottom banner (728 x 96 canvas units, 4 up) on
// every screen shape, so that neither hides the other's words.
TEST_F(DrawListTest, TheCaptionStaysClearOfTheBottomBannerOnEveryScreenShape) {
    // A 16:9 screen, a narrower 4:3 one and a wider one of about 2.17:1.
    for (const auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1560, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The list and the measured texts belong to the fixture, so each shape starts with both
        // empty.
        list_ = {};
        measured_.clear();
        drawlist::Overlays ov;
        ov.caption = "Roll the dough";
        build(w, h, ov);
        const double u = h / 720.0;
        // The banner's 96 units and the 4 beneath it, at h / 720 pixels a unit. On 1024 x 768 a
        // unit is about 1.067 pixels, so the banner's top is at about 661.3.
        const double bannerTop = h - 100 * u;
        const auto shapes = all<drawlist::Shape>(drawlist::Layer::Screen);
        const auto texts = all<drawlist::Text>(drawlist::Layer::Screen);
        ASSERT_GE(shapes.size(), 2u);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_LE(shapes[1].y + shapes[1].h, bannerTop + 1e-6);
        EXPECT_LE(texts[0].y + texts[0].h, bannerTop + 1e-6);
        // Clear of the banner is not enough: the band must not be pushed off the top either.
        EXPECT_GE(shapes[1].y, 0);
    }
}

TEST_F(DrawListTest, ScreenSizeIsTheFramesWhileBuildingAndPutBackAfter) {
    // Differs from the frame built below, so a size left behind by the build would show.
    world_.setScreenSize({800, 600});
    element(canvas(), "wide", {0, 0}, {1280, 100}).addComponent<eng::Image>("wide");
    build(640, 360);
    EXPECT_EQ(world_.screenSize(), (eng::Vec2{800, 600}));
    const auto images = all<drawlist::Image>(drawlist::Layer::Screen);
    ASSERT_EQ(images.size(), 1u);
    // The 1280 units of the reference width at half size, as the frame is half of 1280 x 720.
    EXPECT_NEAR(images[0].w, 640, 1e-3);  // laid out on the 640 x 360 frame
}

}  // namespace
