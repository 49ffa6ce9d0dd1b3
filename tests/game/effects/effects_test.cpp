// The effect behaviours, each on a small object of its own: the tweens they run (target,
// duration, easing and loop, as seen moving), the pictures taking turns, the rolling number, the
// turntable, the bubbles and sharing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "effects/bubble_effect.hpp"
#include "effects/effect_hooks.hpp"
#include "effects/picture_effects.hpp"
#include "effects/rotation_manager.hpp"
#include "effects/share_screen.hpp"
#include "effects/tween_effects.hpp"
#include "engine/ease.hpp"
#include "engine/physics.hpp"
#include "engine/pointer.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/services.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "engine/world.hpp"

namespace game {
namespace {

// The tests count one `step()` as a sixtieth of a second; all waits given in seconds rest on this.
constexpr int kFps = 60;

// Rounds instead of cutting off, so a product that lands just below a whole number does not lose a
// frame. 0.25 s gives 15 frames.
int framesFor(double seconds) { return static_cast<int>(std::lround(seconds * kFps)); }

class EffectsTest : public ::testing::Test {
protected:
    eng::World w;
    // Statics outlive a world, so they are reset before anything of the new test exists. The
    // camera is needed by `pointer()`, which turns world positions into screen positions through
    // it; a size of 3.6 shows y from -3.6 to 3.6.
    void SetUp() override {
        eng::resetStatics();
        auto& cam = w.create("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<eng::Camera>().orthographicSize = 3.6f;
        cam.setLocalPosition({0, 0, -10});
    }
    void run(double seconds) { w.steps(framesFor(seconds)); }
    // Takes world coordinates on the plane z = 0 and only sets the input. A frame has to be run
    // afterwards for anything to react.
    void pointer(bool down, float x, float y) {
        w.input().setPointer(down, eng::worldToScreen(w, {x, y, 0}));
    }
};

// --- tweens ------------------------------------------------------------------------------------------

enum class Loop { Once, Restart, PingPong };

// One row of the tween table: `attach` puts the effect on a bare object and `read` picks the one
// number the effect moves, from `from` to `to` in `duration` seconds for each pass.
struct TweenCase {
    const char* name;
    std::function<void(eng::GameObject&)> attach;
    std::function<float(const eng::GameObject&)> read;
    float from, to, duration;
    eng::Ease ease;
    Loop loop;
};

float scaleX(const eng::GameObject& o) { return o.localScale().x; }
float turn(const eng::GameObject& o) { return o.localRotationZ(); }

TEST_F(EffectsTest, EachTweenMemberRunsItsTargetDurationEasingAndLoop) {
    const std::vector<TweenCase> cases = {
        {"ScaleBtnEffect_New",
         [](eng::GameObject& o) { o.addComponent<ScaleBtnEffect_New>().Scale_X = 1.2f; }, scaleX, 1, 1.2f,
         0.5f, eng::Ease::OutElastic, Loop::PingPong},
        {"hearteffect", [](eng::GameObject& o) { o.addComponent<hearteffect>(); }, scaleX, 1, 0.8f, 0.5f,
         eng::Ease::OutElastic, Loop::PingPong},
        {"SoapBubbleEffect",
         [](eng::GameObject& o) {
             // Set before the effect is added, because this effect grows from the scale it finds
             // on the object.
             o.setLocalScale({0.2f, 0.2f, 1});
             o.addComponent<SoapBubbleEffect>();
         },
         scaleX, 0.2f, 1, 1, eng::Ease::OutBounce, Loop::Once},
        {"TweenScaleHelper", [](eng::GameObject& o) { o.addComponent<TweenScaleHelper>(); }, scaleX, 1, 0.7f,
         1, eng::Ease::Linear, Loop::Once},
        {"CranEffect", [](eng::GameObject& o) { o.addComponent<CranEffect>(); }, turn, -3, 3, 1,
         eng::Ease::Linear, Loop::PingPong},
        // 1080 degrees at 45 a second; 15005 at 20 a second.
        {"LoopRotate", [](eng::GameObject& o) { o.addComponent<LoopRotate>(); }, turn, 0, -1080, 24,
         eng::Ease::Linear, Loop::Restart},
        {"Rotation", [](eng::GameObject& o) { o.addComponent<Rotation>(); }, turn, 5, -15000, 750.25f,
         eng::Ease::Linear, Loop::Once},
    };
    for (const TweenCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World world;
        eng::GameObject& o = world.create(c.name);
        c.attach(o);
        // The value a tween should have after `t` seconds. For a ping-pong of 0.5 s at t = 0.65
        // one pass is complete and the second is 0.3 done, so the curve is read at 1 - 0.3 = 0.7:
        // the way back runs the same curve in reverse. A tween that runs once stays at `to` after
        // its first pass.
        const auto expected = [&](double t) {
            const double pass = std::fmod(t, c.duration) / c.duration;
            const int passes = static_cast<int>(t / c.duration);
            if (c.loop == Loop::Once && passes >= 1) return c.to;
            const double u = c.loop == Loop::PingPong && passes % 2 == 1 ? 1 - pass : pass;
            return c.from + (c.to - c.from) * eng::evaluate(c.ease, static_cast<float>(u));
        };
        // Two thousandths of the distance plus a small fixed part, so that a turn of thousands of
        // degrees and a scale change of 0.2 can share one check.
        const float tol = std::abs(c.to - c.from) * 0.002f + 1e-3f;
        // A third of the way into the first pass, then as far into the second, and the end of two.
        const int third = framesFor(c.duration * 0.3);
        // Three samples for each effect: inside the first pass the easing shows, at its end the
        // duration, and inside the second pass the kind of loop. For 0.5 s these are frames 9, 30
        // and 39.
        world.steps(third);
        EXPECT_NEAR(c.read(o), expected(third / 60.0), tol);
        world.steps(framesFor(c.duration) - third);
        // A loop that restarts is back at its start as the pass ends (a full number of turns).
        EXPECT_NEAR(c.read(o), c.loop == Loop::Restart ? c.from : c.to, tol) << "end of the first pass";
        world.steps(third);
        EXPECT_NEAR(c.read(o), expected((framesFor(c.duration) + third) / 60.0), tol)
            << "into the second pass";
    }
}

TEST_F(EffectsTest, ScaleFromGrowsToItsOwnScaleEveryTimeItShows) {
    eng::GameObject& popup = w.create("Popup");
    popup.setLocalScale({1.5f, 1.5f, 1});
    // Hidden before the helper is added, so that the first showing in the loop is also the first
    // time the effect runs.
    popup.setActive(false);
    auto& helper = popup.addComponent<TweenScaleHelper>();
    helper.toTransform = ScaleDirection::ScaleFrom;
    helper.time = 0.5f;
    helper.delay = 0.25f;
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        popup.setActive(true);
        // 10 frames are 0.17 s, less than the delay of 0.25 s.
        w.steps(10);  // within the delay: held at the small size
        EXPECT_FLOAT_EQ(popup.localScale().x, TweenScaleHelper::kScale);
        // Together with the 10 frames this makes 46 frames, one more than the 45 that delay and
        // growth take (0.25 + 0.5 s).
        run(0.6);
        EXPECT_NEAR(popup.localScale().x, 1.5f, 1e-4)
            << "a second showing must not tween to the 0 it was hidden at";
        popup.setActive(false);
        // Hiding sets the scale to 0, so the helper has to remember the 1.5 from before. If it
        // read the scale afresh at the second showing, it would grow from small to nothing.
        EXPECT_EQ(popup.localScale().x, 0);
        EXPECT_EQ(popup.localScale().z, 0);
    }
}

// --- moving with a message ---------------------------------------------------------------------------

class MessageProbe : public eng::Behaviour {
    ENG_BEHAVIOUR(MessageProbe)
public:
    int arrived = 0;
    // The operation that `MoveTo` finds through the string "Arrived". The count shows not only
    // that the message came but that it came once.
    ENG_OP(Arrived)() { ++arrived; }
};
ENG_REGISTER_BEHAVIOUR(MessageProbe);

TEST_F(EffectsTest, MoveToSendsItsCompletionMessageByNameAndAnUnknownOneOnlyLogs) {
    auto& mover = w.create("Mover").addComponent<MoveTo>();
    eng::GameObject& item = w.create("Item");
    item.setPosition({0, 0, 2});
    auto& probe = w.create("Listener").addComponent<MessageProbe>();
    w.step();
    // Delay and movement together take 0.25 + 0.5 = 0.75 s. The check at 0.5 s falls into the
    // movement, the one at 0.8 s after its end. Only x and y are given; the item has to keep its z
    // of 2.
    mover.Moveto(&item, 3, -1, 0.5f, 0.25f, eng::Ease::Linear, "Arrived", &probe.gameObject());
    run(0.5);
    EXPECT_EQ(probe.arrived, 0) << "still on its way after the delay";
    run(0.3);
    EXPECT_EQ(probe.arrived, 1);
    EXPECT_NEAR(item.position().x, 3, 1e-4);
    EXPECT_NEAR(item.position().y, -1, 1e-4);
    EXPECT_NEAR(item.position().z, 2, 1e-4);

    // The move itself still runs with an unknown operation name. The listener must not be called,
    // and the log names both the operation and the object it was meant for.
    mover.Moveto(&item, 0, 0, 0.1f, 0, eng::Ease::Linear, "NoSuchOperation", &probe.gameObject());
    run(0.2);
    EXPECT_EQ(probe.arrived, 1);
    EXPECT_TRUE(w.log().contains("MoveTo: no operation \"NoSuchOperation\" on Listener"));
}

// --- pictures ----------------------------------------------------------------------------------------

TEST_F(EffectsTest, BlinkWaitsAreDrawnFromTheGameRandomAndStopLeavesItOpaqueWhite) {
    w.random().reseed(7);
    // A second generator with the same seed gives the same numbers as the world's own, as long as
    // both are asked in the same order. One more draw by the effect, or by anything else in this
    // world, would shift the values and fail the test.
    eng::Random same(7);
    eng::GameObject& star = w.create("Twinkle");
    auto& sprite = star.addComponent<eng::SpriteRenderer>("sparkle");
    // A tint that is not white, so the white at the end can only come from `StopBlinking`.
    sprite.color = {1, 0.5f, 0.5f, 1};
    auto& blink = star.addComponent<BlinkEffect>();
    w.step();
    const float hidden = same.range(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(blink.time, hidden);
    EXPECT_EQ(sprite.color.a, 0);
    int frames = 0;
    // The wait is at most 1 s, so the limit of two seconds only serves to end the loop if the star
    // never comes back.
    while (sprite.color.a == 0 && frames < 2 * kFps) {
        w.step();
        ++frames;
    }
    // The wait need not end on a whole frame, so the count may be off by one.
    EXPECT_NEAR(frames, hidden * kFps, 1.01) << "hidden for the first wait";
    EXPECT_EQ(sprite.color.a, 1);
    EXPECT_FLOAT_EQ(blink.time, same.range(0.0f, 1.0f));

    blink.StopBlinking();
    // Longer than two full waits, so a blink that was still going would have changed the picture
    // again in the meantime.
    run(3);
    EXPECT_EQ(sprite.color.r, 1);
    EXPECT_EQ(sprite.color.g, 1);
    EXPECT_EQ(sprite.color.b, 1);
    EXPECT_EQ(sprite.color.a, 1);
}

TEST_F(EffectsTest, TreeEffectsTakeTurnsEverySecond) {
    auto picture = [&](const char* name) {
        eng::GameObject& o = w.create(name);
        o.addComponent<eng::SpriteRenderer>(name);
        return &o;
    };
    auto alpha = [](eng::GameObject* o) { return o->getComponent<eng::SpriteRenderer>()->color.a; };
    auto& two = w.create("Tree").addComponent<TreeEffect>();
    eng::GameObject* a = picture("A");
    eng::GameObject* b = picture("B");
    two.Go1 = a;
    two.Go2 = b;
    auto& three = w.create("Tree3").addComponent<TreeEffectForThree>();
    eng::GameObject* p1 = picture("P1");
    eng::GameObject* p2 = picture("P2");
    eng::GameObject* p3 = picture("P3");
    eng::GameObject* extra = picture("Extra");
    three.Go1 = p1;
    three.Go2 = p2;
    three.Go3 = p3;
    // The fourth object is switched on and off as a whole, while the other three take turns
    // through their alpha. That is why the checks below read `activeSelf()` for it.
    three.Go4 = extra;

    struct Expect {
        double at;
        float a, b;        // TreeEffect
        float p1, p2, p3;  // TreeEffectForThree
        bool extraShown;
    };
    // Sampled halfway between the changes, so a frame more or less does not matter. The pair
    // repeats every 2 s and the three every 3 s; the extra object shows only together with the
    // third picture.
    const Expect states[] = {
        {0.5, 1, 0, 1, 0, 0, false}, {1.5, 0, 1, 0, 1, 0, false}, {2.5, 1, 0, 0, 0, 1, true},
        {3.5, 0, 1, 1, 0, 0, false}, {4.5, 1, 0, 0, 1, 0, false},
    };
    double now = 0;
    for (const Expect& e : states) {
        SCOPED_TRACE(e.at);
        // The times in the table count from the start, so only the difference to the previous row
        // is run.
        run(e.at - now);
        now = e.at;
        EXPECT_EQ(alpha(a), e.a);
        EXPECT_EQ(alpha(b), e.b);
        EXPECT_EQ(alpha(p1), e.p1);
        EXPECT_EQ(alpha(p2), e.p2);
        EXPECT_EQ(alpha(p3), e.p3);
        EXPECT_EQ(extra->activeSelf(), e.extraShown);
    }
}

TEST_F(EffectsTest, TextEnableRollsUpThenShowsItsEndValue) {
    struct Case {
        int startVal, endVal;
        float iWait;
        // The empty entries stand for the gap in which the text is cleared, 0.3 s long, between
        // the rolling and the end value.
        std::vector<std::pair<double, std::string>> texts;  // seconds after showing, text
    };
    const Case cases[] = {
        // 10 grows 5 a second: 12.5 shows 12 at 0.5 s; cleared at 1 s, 7 from 1.3 s.
        {10, 7, 1, {{0.0, "10"}, {0.5, "12"}, {0.95, "14"}, {1.1, ""}, {1.25, ""}, {1.45, "7"}, {3.0, "7"}}},
        // Nothing to roll from 0: the start value stays until the wait ends.
        {0, 3, 0.5f, {{0.0, "0"}, {0.4, "0"}, {0.6, ""}, {0.9, "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startVal);
        eng::World world;
        eng::GameObject& o = world.create("Number");
        // Inactive before the behaviour is added, so that each showing in the loop starts the roll
        // through the same `setActive(true)`.
        o.setActive(false);
        auto& text = o.addComponent<eng::Text>("");
        auto& roll = o.addComponent<TextEnable>();
        roll.startVal = c.startVal;
        roll.endVal = c.endVal;
        roll.i_wait = c.iWait;
        for (int showing = 0; showing < 2; ++showing) {  // a second showing starts over
            o.setActive(true);
            double now = 0;
            for (const auto& [at, shown] : c.texts) {
                SCOPED_TRACE(at);
                // For the entry at 0.0 no frame is run at all: showing the object must put up the
                // start value at once. At 0.95 s the number is 10 + 4.75 = 14.75, and the text
                // cuts it to 14.
                world.steps(framesFor(at - now));
                now = at;
                EXPECT_EQ(text.text, shown);
            }
            o.setActive(false);
        }
    }
}

// --- the turntable -----------------------------------------------------------------------------------

class TurntableTest : public EffectsTest {
protected:
    eng::GameObject* table = nullptr;
    RotationManager* spinner = nullptr;
    float angle = 0;  // of the finger round the table, degrees

    // The table stays at the origin, the centre of the circle the finger draws. Three laps and 10
    // degrees a frame are the limits the tests below work against.
    void SetUp() override {
        EffectsTest::SetUp();
        table = &w.create("Table");
        spinner = &w.create("Spinner").addComponent<RotationManager>();
        spinner->object_to_be_rotated = table;
        spinner->_IsRotate = true;
        spinner->glPlIntLapsBeforeStopping = 3;
        spinner->glPlFltDeltaLimit = 10;
        w.step();
    }
    // Puts the finger on a circle of radius 2 and runs one frame. With `down` false it is lifted
    // at the same spot, so letting go adds no movement of its own.
    void fingerAt(bool down) {
        const float r = angle * 3.14159265f / 180;
        pointer(down, 2 * std::cos(r), 2 * std::sin(r));
        w.step();
    }
    // The finger turns `degrees` round the table (negative: clockwise) in steps of `step`.
    void drag(float degrees, float step = 5) {
        // The finger first comes down where it last was, so the touch itself turns nothing and
        // each later step is measured from a known place. A step of 5 degrees stays below the
        // limit of 10 a frame. A rest smaller than one step is dropped by the cast.
        fingerAt(true);
        const int n = static_cast<int>(std::abs(degrees) / step);
        for (int i = 0; i < n; ++i) {
            angle += degrees > 0 ? step : -step;
            fingerAt(true);
        }
        spinner->glPrFltDeltaRotation = 0;  // no coasting between the drags of a test
        fingerAt(false);
    }
};

TEST_F(TurntableTest, FollowsTheFingerAndCoastsWhenLetGo) {
    drag(90);
    EXPECT_NEAR(table->localRotationZ(), 90, 0.01) << "counter-clockwise with the finger";
    // The quarter counter adds up turns without their sign and starts over at 90, so after a full
    // quarter it is back near 0.
    EXPECT_NEAR(spinner->glPrFltQuarterRotation, 0, 0.01);
    drag(-45);
    EXPECT_NEAR(table->localRotationZ(), 45, 0.01);
    EXPECT_NEAR(spinner->glPrFltQuarterRotation, 45, 0.01) << "135 degrees turned in all, modulo 90";

    // Let go mid-turn: it turns on by the last delta, slowing by its reduce factor.
    fingerAt(true);
    angle -= 8;
    fingerAt(true);
    const float before = table->localRotationZ();
    pointer(false, 2 * std::cos(angle * 0.0174533f), 2 * std::sin(angle * 0.0174533f));
    w.step();
    // Letting go keeps the direction of the drag, which was clockwise here, so the angle goes on
    // falling and the difference is positive.
    const float firstCoast = before - table->localRotationZ();
    // The first frame without the finger already turns by the reduced amount: 8 degrees times 1
    // less a sixtieth of the reduce factor.
    EXPECT_NEAR(firstCoast, 8 * (1 - spinner->glPlFltDeltaReduce / 60), 0.01);
    run(10);
    EXPECT_NEAR(spinner->glPrFltDeltaRotation, 0, 1e-3);
}

TEST_F(TurntableTest, ATurnIsClampedAndAFingerOnTheButtonsStripTurnsNothing) {
    fingerAt(true);
    angle += 40;  // one frame
    fingerAt(true);
    fingerAt(false);
    // The 40 degrees are cut to the limit of 10, and the frame of the release reduces them once.
    // Counter-clockwise movement is held as a negative delta, hence the minus.
    EXPECT_NEAR(spinner->glPrFltDeltaRotation, -10 * (1 - spinner->glPlFltDeltaReduce / 60), 0.01);
    spinner->glPrFltDeltaRotation = 0;
    const float before = table->localRotationZ();
    // The finger passes 4 units to the side low on the screen, a movement that would turn the
    // table clearly anywhere else.
    pointer(true, 2, -2.2f);
    w.step();
    pointer(true, -2, -2.5f);
    w.step();
    pointer(false, -2, -2.5f);
    w.step();
    EXPECT_EQ(table->localRotationZ(), before);
}

TEST_F(TurntableTest, StopsAfterItsLapsRestsTwentyTwoSecondsThenTurnsWithoutLimit) {
    // 1075 degrees clockwise, 5 short of three laps, so the table must still be free to turn.
    drag(-360 * 3 + 5);
    EXPECT_TRUE(spinner->glPlBoolCanRotate);
    drag(-20);  // a lap is counted from a frame's turn in the next frame
    EXPECT_FALSE(spinner->glPlBoolCanRotate) << "three clockwise laps";
    const float stopped = table->localRotationZ();
    // While it rests, a drag must leave the angle exactly as it was.
    drag(-90);
    EXPECT_EQ(table->localRotationZ(), stopped);
    // The blocked drag before this took 20 frames, a third of a second, so the rest has lasted a
    // little over 21.8 s here. The 0.6 s that follow take it past 22.
    run(21.5);
    EXPECT_FALSE(spinner->glPlBoolCanRotate);
    run(0.6);
    EXPECT_TRUE(spinner->glPlBoolCanRotate);
    EXPECT_FALSE(spinner->boolCountRotations);
    // Five laps are more than the three allowed before. After the rest laps are no longer counted,
    // so nothing stops the table.
    drag(-360 * 5);
    EXPECT_TRUE(spinner->glPlBoolCanRotate);
    EXPECT_NEAR(table->localRotationZ(), stopped - 360 * 5, 0.1);
}

TEST_F(TurntableTest, CounterClockwiseTurnsCountNoLaps) {
    drag(360 * 4);
    EXPECT_TRUE(spinner->glPlBoolCanRotate);
    // Four full turns leave the counter at 3, the number of laps given in `SetUp`.
    EXPECT_EQ(spinner->glPrIntCurrentLaps, 3);
}

TEST_F(TurntableTest, ZoomsByATenthWithinHalfAndTwice) {
    struct Step {
        int presses;  // + in, - out
        float scale;
    };
    // The rows build on each other: 1.1, then held at 2, then 2 - 0.3 = 1.7, held at 0.5, and 0.5
    // + 0.2 = 0.7. The tenth is added and not multiplied, and z keeps its 1.
    const Step steps[] = {{1, 1.1f}, {20, 2}, {-3, 1.7f}, {-30, 0.5f}, {2, 0.7f}};
    for (const Step& s : steps) {
        for (int i = 0; i < std::abs(s.presses); ++i)
            s.presses > 0 ? spinner->zoom_in() : spinner->zoom_out();
        EXPECT_NEAR(table->localScale().x, s.scale, 1e-4);
        EXPECT_NEAR(table->localScale().y, s.scale, 1e-4);
        EXPECT_EQ(table->localScale().z, 1);
    }
}

// --- bubbles -----------------------------------------------------------------------------------------

struct BubbleScene {
    eng::World& w;
    BubbleEffect* spawner = nullptr;
    eng::GameObject* simple = nullptr;
    eng::GameObject* coin = nullptr;
    static constexpr float kTemplateY = -4.5f, kTopY = 4.5f;

    // Builds two templates, one plain and one with a coin child, and a spawner with `points` spawn
    // points. Without `templates` the spawner gets an empty list and makes no bubbles, which
    // leaves the test free to copy a template by hand.
    BubbleScene(eng::World& world, int points, bool templates) : w(world) {
        auto bubble = [&](const char* name, bool paysCoin) {
            eng::GameObject& b = w.create(name);
            // The z of 3 differs on purpose from the 0 that the spawned bubbles are expected at,
            // so a copied z would be noticed.
            b.setPosition({0, kTemplateY, 3});
            b.addComponent<eng::SpriteRenderer>("bubble");
            b.addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 0.2f});
            b.addComponent<BubbleBtn>();
            auto& press = b.addComponent<eng::PressButton>();
            if (paysCoin) {
                w.create("Coin", &b).addComponent<eng::SpriteRenderer>("coin");
                // The press is bound to the template itself. A copy has to have it pointed at its
                // own object, which is what the test with the tapped copy checks.
                press.bindPress<&BubbleBtn::OnClickCoinBubble>(&b);
            } else {
                press.bindPress<&BubbleBtn::OnClickSimpleBubble>(&b);
            }
            // Templates stay hidden, so a test that copies one by hand has to activate the copy.
            b.setActive(false);
            return &b;
        };
        simple = bubble("Simple", false);
        coin = bubble("Coin", true);
        spawner = &w.create("BubbleEffect").addComponent<BubbleEffect>();
        for (int i = 0; i < points; ++i) {
            eng::GameObject& p = w.create("Point_" + std::to_string(i));
            // Six points lie at x = -5, -3, -1, 1, 3 and 5.
            p.setPosition({-5.0f + 2.0f * static_cast<float>(i), kTopY, 0});
            spawner->_SpawnPoint.push_back(&p);
        }
        if (templates) spawner->_Bubble_Pref = {simple, coin};
    }
    eng::GameObject& root() const { return spawner->gameObject(); }
};

// Every bubble made, as it first shows: its position, scale and the frame it showed in.
struct Made {
    int frame;
    eng::Vec3 at;
    float scale;
    std::string name;
};
// Looks at the spawner's children after each frame and records a bubble only in the frame its id
// first turns up. Position and scale are therefore those of its start.
std::vector<Made> watchBubbles(eng::World& w, const eng::GameObject& root, double seconds) {
    std::vector<Made> made;
    std::set<std::uint32_t> seen;
    for (int f = 1; f <= framesFor(seconds); ++f) {
        w.step();
        for (const eng::ObjRef& ref : root.children())
            if (const eng::GameObject* b = ref.get(); b && seen.insert(b->id().index).second)
                made.push_back({f, b->position(), b->localScale().x, b->name()});
    }
    return made;
}

TEST_F(EffectsTest, BubbleWavesWithAFixedSeed) {
    w.random().reseed(11);
    BubbleScene scene(w, 6, true);
    // 40 s are far more than the last wave and the lives of its bubbles need, so the check for an
    // empty spawner below is made after all of them are gone.
    const std::vector<Made> made = watchBubbles(w, scene.root(), 40);
    ASSERT_FALSE(made.empty());
    // Waves start at 0.2 s and every 3 s after, the last at 12.2 s; a wave's bubbles follow one
    // another by 0.01 to 1 s, at most 5 of them (spawn points less the unused first).
    const int waveStarts[] = {framesFor(0.2), framesFor(3.2), framesFor(6.2), framesFor(9.2),
                              framesFor(12.2)};
    int wave = -1;
    std::vector<int> perWave(5, 0);
    for (const Made& m : made) {
        SCOPED_TRACE(m.frame);
        while (wave + 1 < 5 && m.frame >= waveStarts[wave + 1]) ++wave;
        ASSERT_GE(wave, 0) << "no bubble before the first wave";
        ++perWave[static_cast<std::size_t>(wave)];
        // Five bubbles have four gaps of at most 1 s, which gives 240 frames; the 4 extra allow
        // for rounding.
        EXPECT_LE(m.frame - waveStarts[wave], framesFor(4.0) + 4) << "within the wave's gaps";
        // A bubble rises at most 9 units in 10 s, or 0.015 in a frame, so its first sighting is
        // still close to the start.
        EXPECT_NEAR(m.at.y, BubbleScene::kTemplateY, 0.05) << "the template's height";
        EXPECT_EQ(m.at.z, 0);
        EXPECT_GE(m.scale, 0.8f);
        EXPECT_LE(m.scale, 1.3f);
        // Turns the x back into the number of its spawn point: x = -1 gives (-1 + 5) / 2 = 2.
        // Point 0 would give 0.
        const float slot = (m.at.x + 5.0f) / 2.0f;  // which spawn point's x
        EXPECT_NEAR(slot, std::round(slot), 0.05);
        EXPECT_GE(std::round(slot), 1) << "spawn point 0 is never used";
        EXPECT_TRUE(m.name == "Simple(Clone)" || m.name == "Coin(Clone)") << m.name;
    }
    for (int n : perWave) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 5);
    }
    EXPECT_EQ(scene.root().childCount(), 0u) << "all gone 8 s after they started";

    // The same seed, the same bubbles; another seed, others.
    auto again = [](std::uint64_t seed) {
        // A fresh world for each run, seeded before the scene is built, so that no draw comes
        // before the seed.
        eng::World other;
        other.random().reseed(seed);
        BubbleScene s(other, 6, true);
        return watchBubbles(other, s.root(), 16);
    };
    const std::vector<Made> first = again(11), second = again(11), third = again(12);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared without tolerance: equal draws lead to exactly equal floats.
        EXPECT_EQ(first[i].frame, second[i].frame);
        EXPECT_EQ(first[i].at.x, second[i].at.x);
        EXPECT_EQ(first[i].scale, second[i].scale);
    }
    // A different number of bubbles already counts as a difference. The loop reads `third[i]` only
    // if both lists are equally long, so it cannot run past the end.
    bool differs = first.size() != third.size();
    for (std::size_t i = 0; !differs && i < first.size(); ++i) differs = first[i].scale != third[i].scale;
    EXPECT_TRUE(differs);
}

TEST_F(EffectsTest, BubblesRiseToTheirSpawnPointsHeightInTenToTwelveSeconds) {
    BubbleScene scene(w, 6, true);
    // The first wave starts at 0.2 s, so at least one bubble is there shortly after.
    run(0.25);
    ASSERT_GE(scene.root().childCount(), 1u);
    eng::GameObject* b = scene.root().child(0);
    const float y0 = b->position().y;
    run(5);
    const float risen = b->position().y - y0;
    const float whole = BubbleScene::kTopY - BubbleScene::kTemplateY;
    // The way is 9 units long. After 5 s a bubble that takes 12 s has risen 3.75 and one that
    // takes 10 s has risen 4.5; the 0.05 allows for rounding to frames.
    EXPECT_GE(risen, whole * 5 / 12 - 0.05f);
    EXPECT_LE(risen, whole * 5 / 10 + 0.05f);
}

TEST_F(EffectsTest, TooFewSpawnPointsOrNoTemplateMakeNoWaveAndOneLogLine) {
    struct Case {
        int points;
        bool templates;
    };
    // A single point is as good as none, because point 0 is never used. The third row has points
    // enough but no template to copy.
    for (const Case c : {Case{1, true}, Case{0, true}, Case{6, false}}) {
        SCOPED_TRACE(c.points);
        eng::World world;
        BubbleScene scene(world, c.points, c.templates);
        // 16 s cover the starts of all five waves, so the single log line also shows that the
        // complaint is not repeated for each wave.
        const std::vector<Made> made = watchBubbles(world, scene.root(), 16);
        EXPECT_TRUE(made.empty());
        int lines = 0;
        for (const std::string& l : world.log().lines())
            lines += l.find("BubbleEffect:") != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
}

// Counts the coins bubbles pay, in place of the wallet.
struct CoinCounter {
    // Static, so that the hook below can reach it without capturing anything. The constructor has
    // to set it back to 0, since it keeps its value from one test to the next.
    static inline int paid = 0;
    // Initialised before the body of the constructor runs, so it still gets the hook that was in
    // place before the counter took over.
    decltype(EffectHooks::coinStar) saved = EffectHooks::coinStar;
    CoinCounter() {
        paid = 0;
        EffectHooks::coinStar = [](eng::World&, eng::Vec3) {
            ++paid;
            return true;
        };
    }
    // The hook is shared by all tests in the program, so it has to be put back; a later test
    // expects to find the wallet's own.
    ~CoinCounter() { EffectHooks::coinStar = saved; }
};

TEST_F(EffectsTest, APopActsOncePaysBeforeGoingAndOutlivesTheEightSeconds) {
    CoinCounter coins;
    BubbleScene scene(w, 6, false);
    // A coin bubble popped 7.5 s in, twice: one coin, and it goes 1 s after the pop, not at 8 s.
    eng::GameObject& bubble = w.instantiate(*scene.coin);
    bubble.setActive(true);
    auto* btn = bubble.getComponent<BubbleBtn>();
    w.step();
    run(7.5);
    btn->OnClickCoinBubble();
    btn->OnClickCoinBubble();
    EXPECT_EQ(bubble.getComponent<eng::SpriteRenderer>()->sprite, "bubble_pop");
    EXPECT_FALSE(bubble.findChild("Coin")->getComponent<eng::SpriteRenderer>()->enabled());
    run(0.6);
    // A handle instead of the plain reference, because the object is destroyed further down and
    // `get()` then gives null.
    const eng::ObjRef ref = bubble.ref();
    // 7.5 + 0.6 = 8.1 s, past the end of a bubble left alone. The bubble goes 1 s after its pop,
    // at 8.5 s, and the next check comes at 8.6 s.
    EXPECT_TRUE(ref.get()) << "the 8 s are cancelled by the pop";
    EXPECT_EQ(CoinCounter::paid, 1);
    // A press while the bubble is already bursting must not pay either.
    btn->OnClickCoinBubble();
    run(0.5);
    EXPECT_FALSE(ref.get());
    EXPECT_EQ(CoinCounter::paid, 1);

    // One left alone goes at 8 s and pays nothing; a plain one popped pays nothing.
    eng::GameObject& alone = w.instantiate(*scene.coin);
    alone.setActive(true);
    const eng::ObjRef aloneRef = alone.ref();
    run(7.9);
    EXPECT_TRUE(aloneRef.get());
    run(0.2);
    EXPECT_FALSE(aloneRef.get());
    eng::GameObject& plain = w.instantiate(*scene.simple);
    plain.setActive(true);
    w.step();
    plain.getComponent<BubbleBtn>()->OnClickSimpleBubble();
    run(1.2);
    EXPECT_EQ(CoinCounter::paid, 1);
}

TEST_F(EffectsTest, ATappedCopyPopsItselfNotItsTemplate) {
    CoinCounter coins;
    // With two points only point 1 can be used, so a wave has one bubble and child 0 is surely the
    // one wanted.
    BubbleScene scene(w, 2, true);
    scene.spawner->_Bubble_Pref = {scene.coin};
    run(0.25);
    ASSERT_EQ(scene.root().childCount(), 1u);
    eng::GameObject* copy = scene.root().child(0);
    // In this time a bubble rises 2.25 to 2.7 units from -4.5, which brings it above the lower
    // edge of the view at -3.6, where the pointer can reach it.
    run(3);  // up into view
    const eng::Vec3 at = copy->position();
    pointer(true, at.x, at.y);
    w.step();
    pointer(false, at.x, at.y);
    w.step();
    EXPECT_TRUE(copy->getComponent<BubbleBtn>()->popped());
    // The template was the target when the press was bound, so it would be the one to pop if the
    // copy had kept that target.
    EXPECT_FALSE(scene.coin->getComponent<BubbleBtn>()->popped());
    run(0.1);
    EXPECT_EQ(CoinCounter::paid, 1);
}

TEST_F(EffectsTest, ACoinBubbleWithoutAWalletPopsWithoutACoin) {
    // No `CoinCounter` is used here: the real hook runs in a world without a wallet and has to
    // cope with that. The bubble must still go after its 1 s.
    ASSERT_TRUE(EffectHooks::coinStar) << "the wallet fills the hook in";
    BubbleScene scene(w, 6, false);
    eng::GameObject& bubble = w.instantiate(*scene.coin);
    bubble.setActive(true);
    const eng::ObjRef ref = bubble.ref();
    w.step();
    bubble.getComponent<BubbleBtn>()->OnClickCoinBubble();
    run(1.2);
    EXPECT_FALSE(ref.get());
}

// --- sharing -----------------------------------------------------------------------------------------

class ShareTest : public EffectsTest {
protected:
    std::filesystem::path dir;
    eng::HeadlessServices* device = nullptr;
    int captures = 0;
    bool captureWorks = true;
    bool replacedBeforeCapture = true;

    void SetUp() override {
        EffectsTest::SetUp();
        // The seed and the test name in the path keep tests that run side by side out of each
        // other's folders. Anything left there by an earlier run is deleted first.
        dir = std::filesystem::temp_directory_path() /
              ("sprinkles_share_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        auto d = std::make_unique<eng::HeadlessServices>();
        d->dataDir = dir.string();
        // Takes the place of the real screen capture. It notes whether a file of that name was
        // still there, can be told to fail, and otherwise writes a small file so that the sharing
        // code finds something.
        d->capture = [this](const std::string& path) {
            ++captures;
            if (std::filesystem::exists(path)) replacedBeforeCapture = false;
            if (!captureWorks) return false;
            std::ofstream(path) << "png";
            return true;
        };
        // The plain pointer is taken before the ownership moves to the world. It may be used only
        // as long as `w` keeps this device.
        device = d.get();
        w.setDevice(std::move(d));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(ShareTest, NamesThePictureFromTheDateAndTime) {
    struct Case {
        std::tm t;
        const char* name;
    };
    auto tm = [](int y, int mo, int d, int h, int mi, int s) {
        std::tm t{};
        // `std::tm` counts years from 1900 and months from 0, so 2024 is stored as 124 and month 1
        // as 0. The expected names show that both are turned back and that single digits get a
        // leading zero.
        t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d, t.tm_hour = h, t.tm_min = mi, t.tm_sec = s;
        return t;
    };
    const Case cases[] = {{tm(2024, 1, 2, 3, 4, 5), "20240102_030405.png"},
                          {tm(1999, 12, 31, 23, 59, 59), "19991231_235959.png"}};
    for (const Case& c : cases) EXPECT_EQ(ShareScreenScript::fileNameFor(c.t), c.name);
}

TEST_F(ShareTest, OneShareAtATimeOfAPictureInTheSharedFolder) {
    auto& share = w.create("Share_Btn").addComponent<ShareScreenScript>();
    w.step();
    share.ShareScreenShot();
    // The second call comes in the same frame and has to be dropped before it takes a picture,
    // which `captures` shows.
    share.ShareScreenShot();  // the double tap
    ASSERT_EQ(device->shared.size(), 1u);
    EXPECT_EQ(captures, 1);
    const std::filesystem::path shared = device->shared[0];
    EXPECT_EQ(shared.parent_path(), dir / "shared");
    EXPECT_TRUE(std::filesystem::exists(shared));
    ASSERT_EQ(device->toasts.size(), 1u);
    EXPECT_EQ(device->toasts[0].text, "Picture saved: " + shared.filename().string());
    EXPECT_TRUE(device->toasts[0].longToast);
    // A press is held off for about a second after the first: at 0.5 s it is still ignored, at 1.1
    // s it shares again.
    run(0.5);
    share.ShareScreenShot();
    EXPECT_EQ(device->shared.size(), 1u) << "still the same press";
    run(0.6);
    share.ShareScreenShot();
    EXPECT_EQ(device->shared.size(), 2u);
    // Names go down to the second only, so two shares within one second use the same file name.
    EXPECT_TRUE(replacedBeforeCapture) << "a picture of the same name goes before the new one is taken";
}

// The capture is tried once. After its failure neither the share nor the message about a saved
// picture may follow, as there is no file.
TEST_F(ShareTest, AFailedCaptureLogsAndSharesNothing) {
    captureWorks = false;
    auto& share = w.create("Share_Btn").addComponent<ShareScreenScript>();
    w.step();
    share.ShareScreenShot();
    EXPECT_EQ(captures, 1);
    EXPECT_TRUE(device->shared.empty());
    EXPECT_TRUE(device->toasts.empty());
    EXPECT_TRUE(w.log().contains("Share: the picture of the screen could not be taken; nothing shared"));
}

TEST_F(EffectsTest, TheShareCoinBarShowsForThreeSecondsAfterTheLastPress) {
    eng::GameObject& bar = w.create("Coin_Bar");
    // The bar is hidden by a scale of 0 and not by being inactive, so the checks read its scale.
    bar.setLocalScale({0, 0, 0});
    auto& pop = w.create("Share_Btn").addComponent<Share_Btn_Coin_bar_Canvas>();
    pop.Coin_Bar = &bar;
    pop.scale = 0.8f;
    w.step();
    pop.Coin_Bar_scale();
    EXPECT_FLOAT_EQ(bar.localScale().x, 0.8f);
    run(2);
    // The second press comes 2 s after the first. At 4 s the first one's time is long over, so the
    // bar is still there only if that earlier hiding was cancelled; it goes 3 s after the second
    // press.
    pop.Coin_Bar_scale();
    run(2);
    EXPECT_FLOAT_EQ(bar.localScale().x, 0.8f) << "a press restarts the 3 s";
    run(1.1);
    EXPECT_EQ(bar.localScale().x, 0);
}

}  // namespace
}  // namespace game
