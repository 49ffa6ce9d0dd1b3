// The shared press-drag-release pattern, its sorting orders, clamps and the dg members.
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_manager_own.hpp"
#include "engine/tween.hpp"
#include "interaction/drag_clamped.hpp"
#include "interaction/drag_dg.hpp"
#include "interaction/drag_members.hpp"
#include "interaction/drag_swipes.hpp"
#include "recipes/donut/donut_mask_detect.hpp"
#include "recipes/donut/donut_members.hpp"
#include "recipes/glazed_donut/glazed_members.hpp"
#include "recipes/milkshake/shake_members.hpp"
#include "scene_fixture.hpp"
#include "state/game_manager.hpp"

namespace game::testing {
namespace {

// Compares world positions axis by axis. It is meant for positions computed from the pointer,
// which carry rounding; where a member puts back a stored position, the tests use exact equality
// instead.
void expectAt(const eng::GameObject& o, eng::Vec3 p, float tol = 1e-4f) {
    EXPECT_NEAR(o.position().x, p.x, tol);
    EXPECT_NEAR(o.position().y, p.y, tol);
    EXPECT_NEAR(o.position().z, p.z, tol);
}

using DragTest = SceneTest;

// The offset taken at the press is the item's position minus the pointer's, so the item does not
// jump to the finger. It is grabbed 0.2 right of and 0.1 below its centre, hence a move to (3.2,
// -1.1) puts it at (3, -1). The release ignores the offset and restores the stored press position.
TEST_F(DragTest, ReturningItemFollowsTheFingerAndJumpsBackOnRelease) {
    auto& milk = item("milk_pack", {1, 1, 0.5f});
    auto& drag = milk.addComponent<Drag>();
    std::vector<std::string> events;
    drag.ActionDownEvent.addUnownedListener([&] { events.push_back("down"); });
    drag.ActionMoveEvent.addUnownedListener([&] { events.push_back("move"); });
    drag.ActionUpEvent.addUnownedListener([&] { events.push_back("up"); });

    press(1.2f, 0.9f);
    const eng::Vec3 w0 = pointerWorld(1.2f, 0.9f);
    EXPECT_NEAR(drag.offset.x, 1 - w0.x, 1e-5f);
    EXPECT_NEAR(drag.offset.y, 1 - w0.y, 1e-5f);
    EXPECT_NEAR(drag.offset.z, 0.5f, 1e-5f);
    EXPECT_EQ(GameManager::Instance().is_old_position, (eng::Vec3{1, 1, 0.5f}));

    move(3.2f, -1.1f);
    expectAt(milk, {3, -1, 0.5f});  // keeps its own depth
    move(-2.8f, 2.9f);
    expectAt(milk, {-3, 3, 0.5f}, 1e-3f);

    release(-2.8f, 2.9f);
    EXPECT_EQ(milk.position(), (eng::Vec3{1, 1, 0.5f}));
    // Each move() raises one move event, and the release adds no extra one before "up".
    EXPECT_EQ(events, (std::vector<std::string>{"down", "move", "move", "up"}));
}

TEST_F(DragTest, PressAndReleaseWithoutMovingLeavesTheItemWhereItWas) {
    // With exact set, the final position must equal the start bit for bit. Otherwise it is pointer
    // plus offset, for example 0.4 + (0.37 - 0.4), which may differ from 0.37 in the last digits.
    struct Case {
        const char* member;
        bool exact;  // returning members go back to the stored position itself
    };
    const Case cases[] = {{"Drag", true},
                          {"Drag_Donut_Shape_4", true},
                          {"Generate_Item_Drag_Donut_Making_7", false},
                          {"Drag_Generic", false},
                          {"Apple_Cover_Swipe", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const eng::Vec3 start{0.37f, -0.61f, 0.25f};
        auto& o = item(c.member, start);
        const std::string member = c.member;
        // The component type is a template argument, so each name in the table needs its own
        // branch. A row without one would leave the item with no member, and it would stay in
        // place without testing anything.
        if (member == "Drag") o.addComponent<Drag>();
        if (member == "Drag_Donut_Shape_4") o.addComponent<Drag_Donut_Shape_4>();
        if (member == "Generate_Item_Drag_Donut_Making_7")
            o.addComponent<Generate_Item_Drag_Donut_Making_7>();
        if (member == "Drag_Generic") {
            auto& g = o.addComponent<Drag_Generic>();
            // The bounds are wide enough that the clamp never acts; a clamped coordinate would
            // also set the depth of 0.25 to zero.
            g.max_x = 5, g.min_x = -5, g.max_y = 5, g.min_y = -5;
        }
        if (member == "Apple_Cover_Swipe") o.addComponent<Apple_Cover_Swipe>();
        press(0.4f, -0.5f);
        move(0.4f, -0.5f);
        release(0.4f, -0.5f);
        if (c.exact) {
            EXPECT_EQ(o.position(), start);
        } else {
            expectAt(o, start, 1e-5f);
        }
        // Every case uses the same start point, so the previous item has to be gone before the
        // next press.
        clearScene();
    }
}

// The press has already raised the order to 50 and begun the drag when the member goes. After that
// neither the move nor the release at (3, 3) may touch the item, so it keeps both the drop
// position and the held order.
TEST_F(DragTest, RemovedMemberGetsNoReleaseAndTheItemStaysWhereTheDropPutIt) {
    auto& sugar = item("Sugar_coll", {0, 0, 0}, 5, "drag_item");
    sugar.addComponent<Drag_Item_Donut_Making_2>();
    press(0, 0);
    EXPECT_EQ(order(sugar), 50);
    move(2, 1);
    // A drop target takes the item mid-drag and places it.
    sugar.removeComponent<Drag_Item_Donut_Making_2>();
    sugar.setLocalPosition({4, -2, 0});
    move(3, 3);
    release(3, 3);
    EXPECT_EQ(sugar.position(), (eng::Vec3{4, -2, 0}));
    EXPECT_EQ(order(sugar), 50) << "no resting order without a release";
}

// All items share the single is_old_position, and each press here overwrites it. That works
// because one drag ends before the next begins: a is back at x = -3 before b stores x = 3.
TEST_F(DragTest, WrongDropReturnsToThePressPositionOfTheLatestPress) {
    auto& a = item("a", {-3, 0, 0});
    a.addComponent<Drag>();
    auto& b = item("b", {3, 0, 0});
    b.addComponent<Drag>();
    press(-3, 0);
    move(0, 2);
    release(0, 2);
    press(3, 0);
    move(0, -2);
    EXPECT_EQ(GameManager::Instance().is_old_position, (eng::Vec3{3, 0, 0}));
    release(0, -2);
    EXPECT_EQ(a.position(), (eng::Vec3{-3, 0, 0}));
    EXPECT_EQ(b.position(), (eng::Vec3{3, 0, 0}));
}

// Sorting orders: held order at ActionDownEvent (set before it), resting order after ActionUpEvent.
TEST_F(DragTest, SortingRulesApplyOneAfterTheOther) {
    struct Case {
        const char* member;
        const char* name;
        const char* tag;
        int held, resting;
        bool spoonLayers;  // "flour_in_Spoon" and "front_layer_Spoon" follow the spoon
    };
    // Items start at order 5, so a 5, 5 row means the member leaves the order alone. In the first
    // row both the drag_item tag and the spoon's name could apply, and the name wins with 23 and
    // 19 over the tag's 50 and 12. Drag_Item_Shake has no such rule for the spoon, so there the
    // tag's numbers hold.
    const Case cases[] = {
        {"Drag_Item_Donut_Making_2", "Flour_Spoon_Coll", "drag_item", 23, 19, true},
        {"Drag_Item_Donut_Making_2", "milk_pack", "drag_item", 50, 12, false},
        {"Drag_Item_Donut_Making_2", "Egg_1", "egg", 29, 24, false},
        {"Drag_Item_Glaze_Donut_Making_1", "Flour_Spoon_Coll", "drag_item", 23, 19, true},
        {"Drag_Item_Glaze_Donut_Making_1", "Egg_1", "egg", 5, 5, false},
        {"Drag_Item_Shake", "Flour_Spoon_Coll", "drag_item", 50, 12, false},
        {"Drag_Item_Shake", "Ice_1", "Untagged", 5, 5, false},
        {"Drag", "milk_pack", "drag_item", 5, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.name);
        auto& o = item(c.name, {0, 0, 0}, 5, c.tag);
        // The two layers are placed well away from the press at the origin, so the press takes the
        // item under test. Their orders 1 and 2 differ from every value the spoon rule sets.
        auto& flour = item("flour_in_Spoon", {8, 4, 0}, 1);
        auto& front = item("front_layer_Spoon", {8, -4, 0}, 2);
        const std::string member = c.member;
        // The pointer is used right after the branches, so every member in the table must have a
        // branch that sets it.
        DragItem* d = nullptr;
        if (member == "Drag_Item_Donut_Making_2") d = &o.addComponent<Drag_Item_Donut_Making_2>();
        if (member == "Drag_Item_Glaze_Donut_Making_1") d = &o.addComponent<Drag_Item_Glaze_Donut_Making_1>();
        if (member == "Drag_Item_Shake") d = &o.addComponent<Drag_Item_Shake>();
        if (member == "Drag") d = &o.addComponent<Drag>();
        // No case expects -1, so a listener that never ran shows up as a failure.
        int atDown = -1, atUp = -1;
        d->ActionDownEvent.addUnownedListener([&] { atDown = order(o); });
        d->ActionUpEvent.addUnownedListener([&] { atUp = order(o); });

        press(0, 0);
        EXPECT_EQ(order(o), c.held);
        EXPECT_EQ(atDown, c.held);
        // While held, the spoon is at 23 with the flour at 24 and the front layer at 33. At rest
        // they are 19, 20 and 21, so the same stacking is kept at both times.
        EXPECT_EQ(order(flour), c.spoonLayers ? 24 : 1);
        EXPECT_EQ(order(front), c.spoonLayers ? 33 : 2);
        move(1, 1);
        release(1, 1);
        EXPECT_EQ(atUp, c.held) << "the resting order comes after ActionUpEvent";
        EXPECT_EQ(order(o), c.resting);
        EXPECT_EQ(order(flour), c.spoonLayers ? 20 : 1);
        EXPECT_EQ(order(front), c.spoonLayers ? 21 : 2);
        clearScene();
    }
}

TEST_F(DragTest, ClampPinsTheCrossingCoordinateAndZeroesDepth) {
    // The press is at the item's centre, so the pointer's x and y are the position before
    // clamping. For a move to (1, 3), y exceeds 1 and becomes 1, x stays 1, and the depth drops
    // from 0.75 to 0. At (4, 4) both coordinates are pinned.
    struct Case {
        float toX, toY;
        eng::Vec3 expected;
    };
    // Rectangle x in [-2, 2], y in [-1, 1]; the pointer grabs the item at its centre.
    const Case cases[] = {
        {1.5f, 0.5f, {1.5f, 0.5f, 0.75f}},  // inside: depth kept
        {1.0f, 3.0f, {1.0f, 1.0f, 0}},      // above
        {-1.0f, -4.0f, {-1.0f, -1.0f, 0}},  // below
        {3.5f, 0.2f, {2.0f, 0.2f, 0}},      // right
        {-6.0f, 0.4f, {-2.0f, 0.4f, 0}},    // left
        {4.0f, 4.0f, {2.0f, 1.0f, 0}},      // corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.toX << ", " << c.toY);
        auto& pin = item("tool", {0, 0, 0.75f});
        auto& g = pin.addComponent<Drag_Generic>();
        g.max_x = 2, g.min_x = -2, g.max_y = 1, g.min_y = -1;
        press(0, 0);
        move(c.toX, c.toY);
        expectAt(pin, c.expected, 1e-3f);
        release(c.toX, c.toY);
        expectAt(pin, c.expected, 1e-3f);  // stays where it was let go, clamped again
        EXPECT_EQ(GameManager::Instance().is_old_position, (eng::Vec3{0, 0, 0.75f})) << "stores the press";
        clearScene();
    }
}

// The member takes its height from is_old_position and not from the finger or from its own start
// at 0.25. The stored x = 9 and z = 3 must have no effect. A move to (3, -2) therefore gives x = 1
// from the clamp and y = -0.5 from the store.
TEST_F(DragTest, SidewaysDoughKeepsTheLastStoredPressHeight) {
    GameManager::Instance().is_old_position = {9, -0.5f, 3};  // left by the mould's press
    auto& dough = item("Active_Dough_1_For_shape", {0, 0.25f, 0.5f});
    auto& d = dough.addComponent<Drag_Generic_Glaze_Donut_3_For_first_Sahpe>();
    // The y bounds are never reached, so the -0.5 seen below can come only from the stored height.
    // The depth becomes 0 even while x is inside its bounds, where Drag_Generic would keep it.
    d.max_x = 1, d.min_x = -1, d.max_y = 5, d.min_y = -5;
    press(0, 0.25f);
    EXPECT_EQ(GameManager::Instance().is_old_position, (eng::Vec3{9, -0.5f, 3}))
        << "does not store its own press";
    move(0.5f, 2);
    expectAt(dough, {0.5f, -0.5f, 0}, 1e-3f);
    move(3, -2);
    expectAt(dough, {1, -0.5f, 0}, 1e-3f);
    release(3, -2);
    expectAt(dough, {1, -0.5f, 0}, 1e-3f);
}

TEST_F(DragTest, ScraperFlagIsSetOnlyWhileHeld) {
    auto& scraper = item("tool_scrapper_cream", {0, 0, 0});
    auto& d = scraper.addComponent<Drag_Donut_6>();
    // Starts as true so that the expected false can only come from the listener having run.
    bool atDown = true;
    d.ActionDownEvent.addUnownedListener([&] { atDown = Donut_MaskDetect::check_is_Scrapper; });
    press(0, 0);
    EXPECT_FALSE(atDown) << "set after the event";
    EXPECT_TRUE(Donut_MaskDetect::check_is_Scrapper);
    move(1, 0);
    release(1, 0);
    EXPECT_FALSE(Donut_MaskDetect::check_is_Scrapper);
    EXPECT_EQ(scraper.position(), (eng::Vec3{0, 0, 0}));
}

// This member neither stores its press position nor returns to one, so it ends where the finger
// let go. The (7, 7, 7) planted before the press would be overwritten if the press were stored,
// and would show in the peel's position if the release went back to it.
TEST_F(DragTest, SwipeMemberFollowsEveryDragFrameAndStays) {
    auto& peel = item("peel", {1, 1, 0.5f});
    auto& s = peel.addComponent<Banana_Cover_Swipee>();
    int moves = 0;
    s.ActionMoveEvent.addUnownedListener([&] { ++moves; });
    GameManager::Instance().is_old_position = {7, 7, 7};
    press(1, 1);
    move(2, 0);
    move(3, -1);
    release(3, -1);
    expectAt(peel, {3, -1, 0.5f}, 1e-3f);
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(GameManager::Instance().is_old_position, (eng::Vec3{7, 7, 7}));
}

// The listener samples the voice during ActionDownEvent, and the test looks again once the press
// is over. A celebrating member is silent at the first look and playing at the second, which fixes
// the order of event and sound.
TEST_F(DragTest, MembersThatCelebrateOnPressDoSoAfterTheirEvent) {
    struct Case {
        const char* member;
        bool celebrates;
    };
    const Case cases[] = {{"Drag_Glaze_Donut_4", true},
                          {"Drag_Generic_Glaze_Donut_3_For_first_Sahpe", true},
                          {"Drag_Generic_Glaze_Donut_3_For_Shape_Making", true},
                          {"Drag", false},
                          {"Drag_Generic", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        auto& manager = w.create("SoundManager");
        auto& voice = manager.addComponent<eng::AudioSource>();
        // With a single entry in the list, whichever way a sound is picked it has to be "hooray".
        manager.addComponent<SoundManager_Own>().celebrationSounds = {"hooray"};
        auto& o = item(c.member, {0, 0, 0});
        const std::string member = c.member;
        DragItem* d = nullptr;
        if (member == "Drag_Glaze_Donut_4") d = &o.addComponent<Drag_Glaze_Donut_4>();
        if (member == "Drag_Generic_Glaze_Donut_3_For_first_Sahpe")
            d = &o.addComponent<Drag_Generic_Glaze_Donut_3_For_first_Sahpe>();
        if (member == "Drag_Generic_Glaze_Donut_3_For_Shape_Making")
            d = &o.addComponent<Drag_Generic_Glaze_Donut_3_For_Shape_Making>();
        if (member == "Drag") d = &o.addComponent<Drag>();
        if (member == "Drag_Generic") d = &o.addComponent<Drag_Generic>();
        // Begins as true, so a listener that was never called fails the check instead of passing
        // it.
        bool playingAtDown = true;
        d->ActionDownEvent.addUnownedListener([&] { playingAtDown = voice.isPlaying(); });
        press(0, 0);
        EXPECT_FALSE(playingAtDown);
        EXPECT_EQ(voice.isPlaying(), c.celebrates);
        EXPECT_EQ(voice.clip, c.celebrates ? "hooray" : "");
        release(0, 0);
        clearScene();
    }
}

// --- dg, dg2 ---------------------------------------------------------------------------------------------

TEST_F(DragTest, Dg2FreezesOutsideItsRegionAndReturnsToItsStart) {
    // The depth 0.5 and order 7 are chosen to differ from the held values, -1 and 50, so the
    // release has to restore both.
    auto& candy = item("candy", {1, -2, 0.5f}, 7);
    candy.addComponent<dg2>();
    press(1, -2);
    EXPECT_EQ(order(candy), 50);
    move(2, -1.5f);
    expectAt(candy, {2, -1.5f, -1}, 1e-3f);
    // The move that leaves the region is still carried out; the freeze begins with the next one.
    // Coming back to (3, -3), which is inside again, does not end it within the same drag.
    move(-1, -1);  // leaves the region (x < 0)
    expectAt(candy, {-1, -1, -1}, 1e-3f);
    move(3, -3);  // back over the region: frozen where it left it
    expectAt(candy, {-1, -1, -1}, 1e-3f);
    // The cursor is hidden by hand here, so the final check shows that the release itself makes it
    // visible.
    w.input().cursorVisible = false;
    release(3, -3);
    EXPECT_EQ(candy.localPosition(), (eng::Vec3{1, -2, 0.5f}));
    EXPECT_EQ(order(candy), 7);
    EXPECT_TRUE(w.input().cursorVisible);
}

// Here x stays positive and only the height crosses the limit. The item still reaches y = 0 and
// then ignores the move to (2, -3), although that point lies inside the region.
TEST_F(DragTest, Dg2FreezesAboveItsRegion) {
    auto& candy = item("candy", {1, -2, 0}, 7);
    candy.addComponent<dg2>();
    press(1, -2);
    move(1, 0);  // y > -0.7
    move(2, -3);
    expectAt(candy, {1, 0, -1}, 1e-3f);
}

TEST_F(DragTest, DgFollowsEverywhereAndPausesItsTweensWhileHeld) {
    auto& candy = item("candy", {1, -2, 0.5f}, 7);
    candy.addComponent<dg>();
    // The scale tween lasts a second and gets one frame before the press, so it is under way when
    // the item is taken. Its value must then stand still for ten frames and rise again after the
    // release, which shows it was paused and not cancelled.
    w.tweens().scale(candy.ref(), {3, 3, 3}, 1.0f);
    w.step();
    const float before = candy.localScale().x;
    press(1, -2);
    move(-3, 3);
    expectAt(candy, {-3, 3, -1}, 1e-3f);
    w.steps(10);
    EXPECT_FLOAT_EQ(candy.localScale().x, before) << "the item's tweens wait while it is held";
    release(-3, 3);
    EXPECT_EQ(candy.localPosition(), (eng::Vec3{1, -2, 0.5f}));
    w.steps(5);
    EXPECT_GT(candy.localScale().x, before) << "and go on after the release";
}

}  // namespace
}  // namespace game::testing
