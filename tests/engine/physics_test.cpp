// Colliders, contact events and the pointer ray.
#include "engine/physics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/world.hpp"

namespace {

using eng::Vec2;
using eng::Vec3;

// Shared by every recorder in a test, in the order the calls arrive. It sits outside the fixture
// because the behaviours know nothing of the fixture.
std::vector<std::string> gLog;

// Turns each physics callback into a line "self what other". One contact between two recorders
// therefore gives two lines, one from each side, and the verb tells which callback was used.
struct ContactRecorder : eng::Behaviour {
    ENG_BEHAVIOUR(ContactRecorder)
    void note(const char* what, const eng::GameObject& other) {
        gLog.push_back(gameObject().name() + " " + what + " " + other.name());
    }
    void onTriggerEnter(eng::GameObject& o) override { note("enter", o); }
    void onTriggerExit(eng::GameObject& o) override { note("exit", o); }
    void onTriggerEnter2D(eng::GameObject& o) override { note("enter2D", o); }
    void onTriggerExit2D(eng::GameObject& o) override { note("exit2D", o); }
    void onCollisionEnter2D(eng::GameObject& o) override { note("hit2D", o); }
    void onCollisionExit2D(eng::GameObject& o) override { note("unhit2D", o); }
};
ENG_REGISTER_BEHAVIOUR(ContactRecorder);

using Strings = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
protected:
    // The log outlives each test, so lines from the one before have to go first.
    void SetUp() override { gLog.clear(); }
    // Returns the log and leaves it empty, so each expectation covers only what happened since the
    // previous take().
    Strings take() { return std::exchange(gLog, {}); }

    // Builds a box that also records its contacts. Objects are created in call order, which
    // matters to the tests that check the order of events.
    eng::GameObject& box(const char* name, Vec3 pos, Vec3 size = {1, 1, 1}, float degrees = 0) {
        auto& o = w.create(name);
        o.setLocalPosition(pos);
        o.setLocalRotationZ(degrees);
        o.addComponent<eng::BoxCollider>(size);
        o.addComponent<ContactRecorder>();
        return o;
    }
    eng::GameObject& poly(const char* name, Vec3 pos, std::vector<Vec2> points, bool trigger = true) {
        auto& o = w.create(name);
        o.setLocalPosition(pos);
        // The flag is set before the first step, so the first contact already begins with the
        // right kind of call.
        o.addComponent<eng::PolygonCollider2D>(std::move(points)).isTrigger = trigger;
        o.addComponent<ContactRecorder>();
        return o;
    }
    bool touching(const eng::GameObject& a, const eng::GameObject& b) {
        // Asking for the base class Collider finds a box or a polygon alike. Contacts are worked
        // out during a step, so step the world after a move and before asking.
        return w.physics().inContact(a.getComponent<eng::Collider>(), b.getComponent<eng::Collider>());
    }

    eng::World w;
};

// Corners run counter-clockwise from the lower left when x0 < x1 and y0 < y1.
std::vector<Vec2> square(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A U open at the top: arms x in [0,1] and [2,3], base y in [0,1], notch x in (1,2), y in (1,3).
const std::vector<Vec2> kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// --- geometry ---------------------------------------------------------------------------------

struct BoxCase {
    const char* what;
    Vec3 posA;
    float rotA;
    Vec3 sizeA;
    // Only box a varies in size and scale; b is always an unscaled unit box.
    Vec3 scaleA;
    Vec3 posB;
    float rotB;
    bool touch;
};

TEST_F(PhysicsTest, BoxPairsOverlapByFootprintAndDepth) {
    const Vec3 one{1, 1, 1};
    // Touching edges count as contact, and so does zero depth, but zero width or height leaves no
    // area to meet. At 45 degrees a unit box reaches 0.707 along the axes: b's left edge at 1.15 -
    // 0.5 = 0.65 is met, while its corner (0.5, 0.5) is missed because 0.5 + 0.5 exceeds 0.707,
    // although the bounds overlap. A scale of -2 counts by its size: a reaches x = 1, past b's
    // edge at 0.9.
    const BoxCase cases[] = {
        {"overlapping", {0, 0, 0}, 0, one, one, {0.5f, 0.5f, 0}, 0, true},
        {"apart on x", {0, 0, 0}, 0, one, one, {1.5f, 0, 0}, 0, false},
        {"apart on y only", {0, 0, 0}, 0, one, one, {0.2f, 1.2f, 0}, 0, false},
        {"edges touching", {0, 0, 0}, 0, one, one, {1, 0, 0}, 0, true},
        {"quarter turn of a long box", {0, 0, 0}, 90, {3, 0.2f, 1}, one, {0, 1.4f, 0}, 0, true},
        {"turned corner reaches", {0, 0, 0}, 45, one, one, {1.15f, 0, 0}, 0, true},
        {"turned corner misses inside bounds", {0, 0, 0}, 45, one, one, {1, 1, 0}, 0, false},
        {"both turned, side by side", {0, 0, 0}, 45, one, one, {1.4f, 0, 0}, 45, true},
        {"both turned, bounds overlap only", {0, 0, 0}, 45, one, one, {1, 1, 0}, 45, false},
        {"depth apart", {0, 0, 0}, 0, one, one, {0, 0, 2}, 0, false},
        {"depth ranges touching", {0, 0, 0}, 0, one, one, {0, 0, 1}, 0, true},
        {"flat box within depth range", {0, 0, 0.3f}, 0, {1, 1, 0}, one, {0, 0, 0}, 0, true},
        {"flat box beyond depth range", {0, 0, 0.6f}, 0, {1, 1, 0}, one, {0, 0, 0}, 0, false},
        {"zero width", {0, 0, 0}, 0, {0, 1, 1}, one, {0, 0, 0}, 0, false},
        {"zero height", {0, 0, 0}, 0, {1, 0, 1}, one, {0, 0, 0}, 0, false},
        {"all zero", {0, 0, 0}, 0, {0, 0, 0}, one, {0, 0, 0}, 0, false},
        {"scale stretches", {0, 0, 0}, 0, one, {3, 1, 1}, {1.8f, 0, 0}, 0, true},
        {"negative scale", {0, 0, 0}, 0, one, {-2, 1, 1}, {1.4f, 0, 0}, 0, true},
        {"zero scale", {0, 0, 0}, 0, one, {0, 1, 1}, {0, 0, 0}, 0, false},
        {"scale stretches depth", {0, 0, 0}, 0, one, {1, 1, 4}, {0, 0, 1.9f}, 0, true},
    };
    for (const BoxCase& c : cases) {
        // A world of its own for each case keeps the contact count at exactly 0 or 1.
        eng::World world;
        auto& a = world.create("a");
        a.setLocalPosition(c.posA);
        a.setLocalRotationZ(c.rotA);
        a.setLocalScale(c.scaleA);
        auto& ca = a.addComponent<eng::BoxCollider>(c.sizeA);
        auto& b = world.create("b");
        b.setLocalPosition(c.posB);
        b.setLocalRotationZ(c.rotB);
        auto& cb = b.addComponent<eng::BoxCollider>(Vec3{1, 1, 1});
        world.step();
        EXPECT_EQ(world.physics().inContact(&ca, &cb), c.touch) << c.what;
        EXPECT_EQ(world.physics().contactCount(), c.touch ? 1u : 0u) << c.what;
    }
}

TEST_F(PhysicsTest, BoxCentreFollowsParentTurnAndScale) {
    auto& parent = w.create("parent");
    parent.setLocalPosition({5, 0, 0});
    parent.setLocalRotationZ(90);
    parent.setLocalScale({2, 2, 2});
    auto& child = w.create("child", &parent);
    // The second argument is the box's centre in the child's space. The parent's scale makes (1,
    // 0) into (2, 0), its quarter turn makes that (0, 2), and its position adds (5, 0).
    child.addComponent<eng::BoxCollider>(Vec3{0.2f, 0.2f, 0.2f}, Vec3{1, 0, 0});  // world centre (5, 2)
    auto& at = box("at", {5, 2, 0}, {0.5f, 0.5f, 1});
    // Sits where the centre would land if the offset were scaled and moved but not turned.
    auto& unturned = box("unturned", {7, 0, 0}, {0.5f, 0.5f, 1});
    w.step();
    EXPECT_TRUE(touching(child, at));
    EXPECT_FALSE(touching(child, unturned));

    std::vector<Vec2> outline;
    float zNear = 0, zFar = 0;
    child.getComponent<eng::BoxCollider>()->worldShape(outline, zNear, zFar);
    ASSERT_EQ(outline.size(), 4u);
    // The size 0.2 doubles to 0.4, so each corner lies 0.2 from the centre on both axes. Taking
    // absolute values leaves the order of the corners open.
    for (Vec2 p : outline) {
        EXPECT_NEAR(std::fabs(p.x - 5), 0.2f, 1e-5f);
        EXPECT_NEAR(std::fabs(p.y - 2), 0.2f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(zNear, -0.2f);
    EXPECT_FLOAT_EQ(zFar, 0.2f);
}

// The U tells a true outline test from one on bounds or on the convex hull: a square in the notch
// lies inside both and still must not overlap. With one outline wholly inside the other no edges
// cross, so containment has to be noticed as well.
TEST(Outlines, OverlapHoldsForConcaveOutlines) {
    struct Case {
        const char* what;
        std::vector<Vec2> other;
        bool overlap;
    } cases[] = {
        {"square in the notch", square(1.2f, 1.5f, 1.8f, 2.5f), false},
        {"square across an arm", square(1.5f, 1.5f, 2.5f, 2), true},
        {"square inside the base", square(0.2f, 0.2f, 0.8f, 0.8f), true},
        {"square holding the whole outline", square(-1, -1, 4, 4), true},
        {"corners touching", square(3, 3, 4, 4), true},
        {"far away", square(5, 5, 6, 6), false},
        {"two points only", {{0, 0}, {3, 3}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::outlinesOverlap(kU, c.other), c.overlap) << c.what;
        // The answer may not depend on which outline comes first, notably where one holds the
        // other.
        EXPECT_EQ(eng::outlinesOverlap(c.other, kU), c.overlap) << c.what << " (swapped)";
    }
}

TEST(Outlines, ContainsUsesTheEvenOddRule) {
    EXPECT_FALSE(eng::outlineContains(kU, {1.5f, 2}));  // in the notch
    EXPECT_TRUE(eng::outlineContains(kU, {0.5f, 2}));   // in an arm
    EXPECT_TRUE(eng::outlineContains(kU, {1.5f, 0.5f}));
    EXPECT_FALSE(eng::outlineContains(kU, {4, 1}));
    // Two points enclose nothing, so even a point on the line between them is outside.
    EXPECT_FALSE(eng::outlineContains({{0, 0}, {1, 1}}, {0.5f, 0.5f}));

    // A five-pointed star drawn in one stroke covers its centre twice: outside by even-odd.
    std::vector<Vec2> star;
    for (int k = 0; k < 5; ++k) {
        // Steps of 144 degrees skip every other corner of a regular pentagon, which makes the
        // edges cross into a star.
        const float a = (90.0f + 144.0f * static_cast<float>(k)) * eng::kDegToRad;
        star.push_back({std::cos(a), std::sin(a)});
    }
    EXPECT_FALSE(eng::outlineContains(star, {0, 0}));
    EXPECT_TRUE(eng::outlineContains(star, {0, 0.8f}));  // inside the top point
}

// The piece lies at z = 5 and the U at z = 0, yet they meet once their outlines overlap. The
// collinear points of `flat` run across the U's base but have no area, so they meet nothing.
TEST_F(PhysicsTest, PolygonsMeetByOutlineWhateverTheirDepth) {
    auto& u = poly("u", {0, 0, 0}, kU);
    auto& piece = poly("piece", {1.5f, 2, 5}, square(-0.3f, -0.3f, 0.3f, 0.3f));  // in the notch, far behind
    auto& flat = poly("flat", {0.5f, 0.5f, 0}, {{0, 0}, {1, 1}, {2, 2}});         // no area
    w.step();
    EXPECT_FALSE(touching(u, piece));
    EXPECT_FALSE(touching(u, flat));
    EXPECT_TRUE(take().empty());

    // The piece now covers x 2.2 to 2.8, well within the right arm at 2 to 3.
    piece.setLocalPosition({2.5f, 2, 5});  // onto the right arm
    w.step();
    EXPECT_TRUE(touching(u, piece));
    EXPECT_EQ(take(), (Strings{"u enter2D piece", "piece enter2D u"}));

    piece.setLocalPosition({1.5f, 2, 5});  // back into the notch
    w.step();
    EXPECT_EQ(take(), (Strings{"u exit2D piece", "piece exit2D u"}));
    // Filling the notch keeps the bounds and the number of points but changes the outline.
    u.getComponent<eng::PolygonCollider2D>()->points = {{0, 0}, {1, 0}, {2, 0}, {3, 0},
                                                        {3, 3}, {2, 3}, {1, 3}, {0, 3}};
    // The points were assigned directly, with no call to announce it, so the step has to notice
    // the new outline by itself. Comparing only bounds or point counts would miss the change.
    w.step();
    EXPECT_EQ(take(), (Strings{"u enter2D piece", "piece enter2D u"}));
}

// --- events -----------------------------------------------------------------------------------

TEST_F(PhysicsTest, BeginAndEndAreReportedOnceEachWithThePartner) {
    box("a", {0, 0, 0});
    auto& b = box("b", {0.5f, 0, 0});
    w.step();
    EXPECT_EQ(take(), (Strings{"a enter b", "b enter a"}));
    w.steps(3);
    EXPECT_TRUE(take().empty()) << "no repeat while the overlap lasts";
    // Unit boxes stay in contact while both offsets are at most 1, as 0.8 and 0.3 are.
    b.setLocalPosition({0.8f, 0.3f, 0});
    w.step();
    EXPECT_TRUE(take().empty()) << "moving within the overlap is not a new contact";
    b.setLocalPosition({3, 0, 0});
    w.step();
    EXPECT_EQ(take(), (Strings{"a exit b", "b exit a"}));
    w.step();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(w.physics().contactCount(), 0u);
}

// Event order has to be stable whatever the layout: first all ends, then all begins, each sorted
// by the creation order of the pair, with the earlier object of a pair called first.
TEST_F(PhysicsTest, EndsComeBeforeBeginsAndEachFollowCreationOrder) {
    // Placed right to left so that the sweep order differs from the creation order.
    auto& a = box("a", {0.6f, 0, 0});
    box("b", {0.3f, 0, 0});
    box("c", {0, 0, 0});
    w.step();
    EXPECT_EQ(take(),
              (Strings{"a enter b", "b enter a", "a enter c", "c enter a", "b enter c", "c enter b"}));

    auto& d = box("d", {10, 0, 0});
    // One move ends two contacts and begins another in the same step, which shows the ends coming
    // first.
    a.setLocalPosition({10.5f, 0, 0});
    w.step();
    EXPECT_EQ(take(), (Strings{"a exit b", "b exit a", "a exit c", "c exit a", "a enter d", "d enter a"}));
    EXPECT_TRUE(touching(a, d));
}

TEST_F(PhysicsTest, DeactivatingOrDisablingEndsTheContact) {
    box("a", {0, 0, 0});
    auto& b = box("b", {0.5f, 0, 0});
    w.step();
    take();

    // Deactivating switches off the whole object, its recorder included, so only the partner is
    // told. Disabling just the collider further down leaves the recorder listening, and both sides
    // hear the end.
    b.setActive(false);
    w.step();
    EXPECT_EQ(take(), (Strings{"a exit b"})) << "the inactive side hears nothing";
    b.setActive(true);
    w.step();
    EXPECT_EQ(take(), (Strings{"a enter b", "b enter a"}));

    b.getComponent<eng::BoxCollider>()->setEnabled(false);
    w.step();
    EXPECT_EQ(take(), (Strings{"a exit b", "b exit a"}));
    w.step();
    EXPECT_TRUE(take().empty());
    b.getComponent<eng::BoxCollider>()->setEnabled(true);
    w.step();
    EXPECT_EQ(take(), (Strings{"a enter b", "b enter a"}));

    // A box without area touches nothing, so the contact ends as it does for a disabled collider,
    // with both sides told.
    b.getComponent<eng::BoxCollider>()->size = {0, 0, 0};  // shrunk to nothing
    w.step();
    EXPECT_EQ(take(), (Strings{"a exit b", "b exit a"}));
}

// Disabled colliders leave the per-frame list once their contacts have ended and come back when
// enabled; meanwhile they meet nothing, are hit by no ray, and may be removed or destroyed.
TEST_F(PhysicsTest, DisabledCollidersWaitAsideUntilEnabled) {
    auto& a = box("a", {0, 0, 0});
    auto& b = box("b", {0.5f, 0, 0});
    auto& c = box("c", {-0.6f, 0, 0});
    auto* bc = b.getComponent<eng::BoxCollider>();
    auto* cc = c.getComponent<eng::BoxCollider>();
    w.step();
    take();

    bc->setEnabled(false);
    w.step();
    EXPECT_EQ(take(), (Strings{"a exit b", "b exit a"}));
    w.steps(3);
    EXPECT_TRUE(take().empty());
    // Of the three boxes only b, spanning x 0 to 1, covers this point, so the ray would find it if
    // it were still listed.
    EXPECT_EQ(w.physics().raycast({0.9f, 0}), nullptr) << "b is off, and a ends at 0.5";

    // State is compared from step to step, so a change undone before the next step leaves the
    // contact with a as it was.
    cc->setEnabled(false);  // off and on again within a frame: nothing ends
    cc->setEnabled(true);
    w.step();
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(touching(a, c));

    bc->setEnabled(true);
    w.step();
    EXPECT_EQ(take(), (Strings{"a enter b", "b enter a"}));
    EXPECT_EQ(w.physics().raycast({0.9f, 0}), bc);

    bc->setEnabled(false);
    cc->setEnabled(false);
    // The first step ends the contacts; the second runs with both colliders already set aside.
    w.steps(2);
    take();
    b.removeComponent<eng::BoxCollider>();  // while waiting aside
    w.destroy(&c);
    w.steps(2);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(w.physics().contactCount(), 0u);
    // The new box overlaps the places where a and b were put, so a removed collider still being
    // tracked would show up as an extra contact.
    box("d", {0.4f, 0, 0});
    w.step();
    EXPECT_EQ(take(), (Strings{"a enter d", "d enter a"}));
}

// Disabling the recorder leaves its object's collider working: the contact exists and the other
// side still hears of it.
TEST_F(PhysicsTest, DisabledBehavioursHearNothing) {
    box("a", {0, 0, 0}).getComponent<ContactRecorder>()->setEnabled(false);
    box("b", {0.5f, 0, 0});
    w.step();
    EXPECT_EQ(take(), (Strings{"b enter a"}));
}

TEST_F(PhysicsTest, RemovedColliderOrDestroyedObjectLeavesSilently) {
    auto& a = box("a", {0, 0, 0});
    auto& b = box("b", {0.5f, 0, 0});
    box("c", {-0.5f, 0, 0});
    w.step();
    take();
    // The third contact is between b and c, whose edges just meet at x = 0.
    ASSERT_EQ(w.physics().contactCount(), 3u);

    // Removal takes effect at once, without waiting for a step, and leaves only the contact of a
    // and c. Neither side is told, unlike when a collider is disabled.
    b.removeComponent<eng::BoxCollider>();
    EXPECT_EQ(w.physics().contactCount(), 1u) << "its contacts go at once";
    w.step();
    EXPECT_TRUE(take().empty());

    // An object on its way out meets nothing new either.
    w.destroy(&a);
    box("e", {0, 0.8f, 0});  // over a and c
    w.step();                // a goes at the end of this frame
    // a is still in the world during this step but already marked for destruction, so e meets only
    // c. The old contact of a and c then goes without an exit.
    EXPECT_EQ(take(), (Strings{"c enter e", "e enter c"}));
    w.step();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(w.physics().contactCount(), 1u);
}

// Two solid polygons report a collision; one trigger among them makes it a trigger call. Boxes
// always get the plain trigger calls, even with both flags off, and boxes and polygons never meet
// each other.
TEST_F(PhysicsTest, KindsOfCallFollowColliderKindAndTriggerFlags) {
    const auto sq = square(-0.5f, -0.5f, 0.5f, 0.5f);
    poly("solid1", {0, 0, 0}, sq, false);
    auto& solid2 = poly("solid2", {0.5f, 0, 0}, sq, false);
    poly("solid3", {10, 0, 0}, sq, false);
    poly("trigger", {10.5f, 0, 0}, sq, true);
    box("box", {20, 0, 0}).getComponent<eng::BoxCollider>()->isTrigger = false;
    box("box2", {20.5f, 0, 0}).getComponent<eng::BoxCollider>()->isTrigger = false;
    poly("poly", {20.2f, 0, 0}, sq, true);  // on top of both boxes: never meets them
    w.step();
    EXPECT_EQ(take(), (Strings{"solid1 hit2D solid2", "solid2 hit2D solid1", "solid3 enter2D trigger",
                               "trigger enter2D solid3", "box enter box2", "box2 enter box"}));
    EXPECT_EQ(w.physics().contactCount(), 3u);

    // A contact ends with the kind of call it began with.
    solid2.getComponent<eng::Collider>()->isTrigger = true;
    w.step();
    EXPECT_TRUE(take().empty());
    solid2.setLocalPosition({5, 0, 0});
    w.step();
    EXPECT_EQ(take(), (Strings{"solid1 unhit2D solid2", "solid2 unhit2D solid1"}));
}

TEST_F(PhysicsTest, CopiesGetTheirOwnContacts) {
    auto& a = box("a", {0, 0, 0});
    w.step();
    // The copy appears in the same place as the original, so the two overlap at the next step.
    auto& copy = w.instantiate(a);
    w.step();
    EXPECT_EQ(take(), (Strings{"a enter a(Clone)", "a(Clone) enter a"}));
    // Removing the copy's collider has to clear the copy's contact and leave the original's
    // component alone.
    copy.removeComponent<eng::BoxCollider>();
    EXPECT_EQ(w.physics().contactCount(), 0u);
    EXPECT_NE(a.getComponent<eng::BoxCollider>(), nullptr);
}

// --- callbacks that change the world ------------------------------------------------------------

struct Bin : eng::Behaviour {
    ENG_BEHAVIOUR(Bin)
    void onTriggerEnter(eng::GameObject& o) override { world().destroy(&o); }
};
ENG_REGISTER_BEHAVIOUR(Bin);

// Makes every kind of change a callback can make to the set of colliders, its own included, while
// the step's events are being handed out. The lookups by name let it run again without repeating a
// change.
struct Breaker : eng::Behaviour {
    ENG_BEHAVIOUR(Breaker)
    void onTriggerEnter(eng::GameObject& o) override {
        gLog.push_back("breaker meets " + o.name());
        if (auto* c = world().find("c")) c->removeComponent<eng::BoxCollider>();
        // Unlike destroy(), this removes the object at once, so a begin still waiting for d must
        // not be delivered to it.
        if (auto* d = world().find("d")) world().destroyImmediate(d);
        if (!world().find("late")) {
            auto& late = world().create("late");
            late.addComponent<eng::BoxCollider>();
            late.addComponent<ContactRecorder>();
        }
        // Turning off its own collider does not take back the begin in progress: b still hears of
        // a, and the end follows in the next step.
        gameObject().getComponent<eng::BoxCollider>()->setEnabled(false);
    }
};
ENG_REGISTER_BEHAVIOUR(Breaker);

TEST_F(PhysicsTest, BinDestroysWhatFallsInAndHearsNoEnd) {
    auto& bin = box("bin", {0, 0, 0}, {2, 2, 1});
    bin.addComponent<Bin>();
    // Both stickers lie in the bin and not on each other, since s1 starts at x = 0 and s2 stops at
    // -0.1. That leaves exactly two contacts.
    box("s1", {0.5f, 0, 0});
    box("s2", {-0.6f, 0, 0});  // clear of s1
    w.step();
    EXPECT_EQ(w.find("s1"), nullptr);
    EXPECT_EQ(w.find("s2"), nullptr);
    // The stickers still heard the begin computed before they were destroyed.
    EXPECT_EQ(take(), (Strings{"bin enter s1", "s1 enter bin", "bin enter s2", "s2 enter bin"}));
    w.steps(2);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(w.physics().contactCount(), 0u);
}

TEST_F(PhysicsTest, CallbacksMayRemoveDestroyAndAddColliders) {
    // Built without box() so that it has no recorder; its only line in the log is the one the
    // Breaker writes.
    auto& a = w.create("a");
    a.addComponent<eng::BoxCollider>();
    a.addComponent<Breaker>();
    // Each of b, c and d touches a only.
    const Vec3 small{0.5f, 0.5f, 1};
    box("b", {0.6f, 0, 0}, small);
    box("c", {-0.6f, 0, 0}, small);
    box("d", {0, 0.6f, 0}, small);
    w.step();
    // The first begin removes c's collider, destroys d and adds "late": the begins pending for c
    // and d are dropped; b still hears its own.
    EXPECT_EQ(take(), (Strings{"breaker meets b", "b enter a"}));
    EXPECT_EQ(w.find("d"), nullptr);
    ASSERT_NE(w.find("late"), nullptr);

    w.step();
    // a's collider is off now; "late" sits on b.
    EXPECT_EQ(take(), (Strings{"b exit a", "b enter late", "late enter b"}));
    EXPECT_EQ(w.physics().contactCount(), 1u);
}

// --- pointer ray ------------------------------------------------------------------------------

// Pieces sliding along columns share their x ranges, then along rows their y ranges: whichever
// way the sweep runs, every step's contacts are exactly the overlapping pairs, and every contact
// was announced to both sides.
TEST_F(PhysicsTest, ContactsStayExactWhileTheLayoutChangesDirection) {
    // Checks the sweep against a plain test of every pair, over 300 steps of moving pieces.
    std::vector<eng::GameObject*> pieces;
    for (int i = 0; i < 120; ++i) {
        const std::string name = "piece" + std::to_string(i);
        pieces.push_back(&poly(name.c_str(), {0, 0, 0}, square(-0.25f, -0.15f, 0.25f, 0.15f)));
    }
    const auto place = [&](int step) {
        for (int i = 0; i < 120; ++i) {
            const int lane = i % 3, slot = i / 3;  // lanes far apart, pieces close
            const float across = 6.0f * static_cast<float>(lane);
            // Each piece drifts at one of five speeds, so neighbours keep overtaking each other.
            // For i = 4 at step 10, lane 1 and slot 1 give 6 across and 0.25 + 0.01 * 40 = 0.65
            // along.
            float along = 0.25f * static_cast<float>(slot) + 0.01f * static_cast<float>(step * (i % 5));
            // Wraps the drift at 10, the length of 40 slots of 0.25, so the pieces stay crowded
            // and some jump from one end to the other.
            along = std::fmod(along, 10.0f);
            pieces[static_cast<std::size_t>(i)]->setLocalPosition(step < 150 ? Vec3{across, along, 0}
                                                                             : Vec3{along, across, 0});
        }
    };
    std::vector<Vec2> a, b;
    float zn = 0, zf = 0;
    for (int step = 0; step < 300; ++step) {
        place(step);
        w.step();
        std::size_t overlapping = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // The two buffers are reused for all pairs. The depths are fetched but not compared,
            // since polygons meet whatever their z.
            pieces[i]->getComponent<eng::Collider>()->worldShape(a, zn, zf);
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                pieces[j]->getComponent<eng::Collider>()->worldShape(b, zn, zf);
                const bool expected = eng::outlinesOverlap(a, b);
                overlapping += expected;
                ASSERT_EQ(touching(*pieces[i], *pieces[j]), expected)
                    << "step " << step << ": " << i << ", " << j;
            }
        }
        // The pair checks would not reveal a contact counted twice or left behind; the total does.
        ASSERT_EQ(w.physics().contactCount(), overlapping) << "step " << step;
    }
    // The log has not been taken since the start, so it holds the events of all 300 steps. Each
    // open contact should leave two enters without an exit, one from each side.
    long open = 0;
    for (const std::string& line : take())
        open += line.find(" enter2D ") != std::string::npos  ? 1
                : line.find(" exit2D ") != std::string::npos ? -1
                                                             : 0;
    EXPECT_EQ(open, 2 * static_cast<long>(w.physics().contactCount()));
}

TEST_F(PhysicsTest, RaycastPicksTheNearestFrontFace) {
    // The ray runs towards larger z, so the smallest front z wins. Sorting by centres would pick
    // this box at 0 over the deep one at 2, whose front is at 2 - 3 = -1.
    auto& thin = box("thin", {0, 0, 0}, {2, 2, 0.1f});  // front face at -0.05
    auto& deep = box("deep", {0, 0, 2}, {2, 2, 6});     // centre behind, front face at -1
    // No step is taken anywhere in this test: the ray has to see colliders as they are now,
    // including those just added, disabled or resized.
    EXPECT_EQ(w.physics().raycast({0.5f, 0.5f}), deep.getComponent<eng::Collider>());
    EXPECT_EQ(w.physics().raycast({5, 5}), nullptr);

    deep.getComponent<eng::BoxCollider>()->setEnabled(false);
    EXPECT_EQ(w.physics().raycast({0.5f, 0.5f}), thin.getComponent<eng::Collider>());
    thin.setActive(false);
    EXPECT_EQ(w.physics().raycast({0.5f, 0.5f}), nullptr);

    thin.setActive(true);
    auto& twin = box("twin", {0, 0, 0}, {2, 2, 0.1f});  // same front face: the earlier one wins
    EXPECT_EQ(w.physics().raycast({0.5f, 0.5f}), thin.getComponent<eng::Collider>());
    // Without width the box cannot be hit, so the ray falls through to its twin.
    thin.getComponent<eng::BoxCollider>()->size = {0, 2, 0.1f};
    EXPECT_EQ(w.physics().raycast({0.5f, 0.5f}), twin.getComponent<eng::Collider>());

    // At -0.06 the sheet lies just in front of the twin's face at -0.05.
    auto& sheet = poly("sheet", {0, 0, -0.06f}, square(-1, -1, 1, 1));
    EXPECT_EQ(w.physics().raycast({0.5f, 0.5f}), sheet.getComponent<eng::Collider>())
        << "a polygon is hit at its z";
}

TEST_F(PhysicsTest, RaycastFollowsTheTurnedFootprint) {
    auto& diamond = box("diamond", {0, 0, 0}, {1, 1, 1}, 45);  // corners 0.707 out along the axes
    EXPECT_EQ(w.physics().raycast({0.6f, 0}), diamond.getComponent<eng::Collider>());
    // The turned box covers the points where |x| + |y| is at most 0.707. Here the sum is 0.9,
    // though each coordinate alone is within the bounds.
    EXPECT_EQ(w.physics().raycast({0.45f, 0.45f}), nullptr) << "inside the bounds, outside the box";
    // Moved by 10, so the two rays below land at (0.5, 2) and (1.5, 2) in the U's own space: left
    // arm and notch.
    auto& u = poly("u", {10, 0, 0}, kU);
    EXPECT_EQ(w.physics().raycast({10.5f, 2}), u.getComponent<eng::Collider>());
    EXPECT_EQ(w.physics().raycast({11.5f, 2}), nullptr) << "in the notch";
}

}  // namespace
