// The donut steps' rules that a scene's data cannot break: the egg button, the tilt thresholds
// and the rolling pin's notion of movement.
#include <string>

#include "engine/animator.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "recipes/donut/donut_making_2_main.hpp"
#include "recipes/donut/donut_making_3.hpp"
#include "recipes/donut/donut_members.hpp"
#include "scene_fixture.hpp"
#include "state/game_manager.hpp"

namespace game::testing {
namespace {

using DonutTest = SceneTest;

// Each case switches on exactly one of three modes and gives Main a single step to tidy objects
// left at the wrong scale, place or state.
TEST_F(DonutTest, MixingSceneStartTidiesWhatEachModeCarriedOver) {
    struct Case {
        int simple, order, book;
    };
    for (const Case& c : {Case{1, 0, 0}, Case{0, 1, 0}, Case{0, 0, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.simple << c.order << c.book);
        GameManager& gm = GameManager::Instance();
        gm._G_Simple_Mode = c.simple, gm._G_Order_Mode = c.order, gm._G_Book_Mode = c.book;
        auto& ticket = w.create("Donut_Controller");
        ticket.setLocalScale({0.4f, 0.4f, 1});
        auto& donut = w.create("7_Donut_Making");
        donut.setActive(false);  // found even when switched off
        auto& items = w.create("Pop_Up_all_Items");
        auto& ad = w.create("AD");
        ad.addComponent<eng::SpriteRenderer>("ad").setEnabled(false);
        auto& hint = w.create("hint_Btn");
        hint.setLocalScale({0, 0, 0});
        auto& bar = w.create("Filling_Bar_Book");
        // The refs are taken before the step because Main may destroy these objects; a ref then
        // reads null, where a plain C++ reference would dangle.
        const eng::ObjRef ticketRef = ticket.ref(), donutRef = donut.ref();
        auto& main = w.create("Main").addComponent<Donut_Making_2_Main>();
        w.step();
        EXPECT_EQ(Donut_Making_2_Main::_inst, &main);
        // Only Simple mode removes the ticket and the donut. Order and Book keep both, although
        // the donut is inactive.
        EXPECT_EQ(ticketRef.get() == nullptr, c.simple == 1);
        EXPECT_EQ(donutRef.get() == nullptr, c.simple == 1);
        if (c.order) {
            EXPECT_EQ(main.Donut_controller.get(), &ticket);
            EXPECT_EQ(ticket.localScale(), (eng::Vec3{1, 1, 1}));
            EXPECT_EQ(ticket.localPosition(), (eng::Vec3{-5.33f, 0.82f, 0}));
            EXPECT_EQ(items.localScale(), (eng::Vec3{0.312f, 0.312f, 1}));
            EXPECT_EQ(items.localPosition(), (eng::Vec3{2.11f, 2.01f, 0}));
        }
        EXPECT_EQ(ad.getComponent<eng::SpriteRenderer>()->enabled(), c.order == 1);
        EXPECT_EQ(hint.localScale(), (c.book ? eng::Vec3{1, 1, 1} : eng::Vec3{0, 0, 0}));
        // Book shrinks the bar to 0.65; in the other two modes it must keep the scale of 1 it was
        // created with.
        EXPECT_EQ(bar.localScale(), (c.book ? eng::Vec3{0.65f, 0.65f, 0} : eng::Vec3{1, 1, 1}));
        clearScene();
        w.step();
        // gm is a reference, so this assigns over the one shared instance and clears the mode
        // flags the case set.
        gm = GameManager{};
    }
}

TEST_F(DonutTest, EggButtonOpensOnlyAnEggThatWasDroppedAndOnlyOnce) {
    auto& main = w.create("Main").addComponent<Donut_Making_2_Main>();
    auto& yolk = w.create("Yolk");
    yolk.setActive(false);
    // One yolk for the bowl but two eggs on the plate: opening the first egg must show its yolk
    // and also make the second egg touchable.
    main.Egg_in_bowl = {yolk.ref()};
    auto& next = item("Egg_2", {2, 0, 0});
    next.getComponent<eng::Collider>()->setEnabled(false);
    main.Egg_in_plate = {item("Egg_1", {1, 0, 0}).ref(), next.ref()};
    w.step();

    main.Egg_Btn();  // nothing dropped yet
    // The long wait gives any delayed opening time to show up, so an unchanged count means the
    // press was really ignored.
    w.steps(120);
    EXPECT_EQ(main.count, 0);
    EXPECT_FALSE(yolk.activeSelf());

    // A drop arms the button for one press. The first press uses it up, so two presses in a row
    // still count one egg.
    main.eggDropped();
    main.Egg_Btn();
    main.Egg_Btn();  // the second press finds no egg waiting
    w.steps(120);
    EXPECT_EQ(main.count, 1);
    EXPECT_TRUE(yolk.activeSelf());
    EXPECT_TRUE(next.getComponent<eng::Collider>()->enabled());
    // The second egg is touchable by now but was not dropped, so this press must change nothing
    // either.
    main.Egg_Btn();
    w.steps(120);
    EXPECT_EQ(main.count, 1);
}

TEST_F(DonutTest, EachItemPoursAtItsOwnTiltAndOnlyWhenTippedLeft) {
    struct Case {
        const char* item;
        float accelerationX;
        // Frames times 2 degrees gives the tilt: milk stays shut at 14 x 2 = 28 and pours at 30,
        // baking soda stays shut at 8 and pours at 10. Sugar is checked only at 30 and flour only
        // at 16, so their exact thresholds are not pinned down.
        int frames;
        bool pours;
    };
    // 0.2 g to the left turns an item 2 degrees a frame.
    const Case cases[] = {{"milk_pack", -0.2f, 14, false},       {"milk_pack", -0.2f, 15, true},
                          {"Baking_Soda_coll", -0.2f, 4, false}, {"Baking_Soda_coll", -0.2f, 5, true},
                          {"Sugar_coll", -0.2f, 15, true},       {"Flour_Box_Coll", -0.2f, 8, true},
                          {"milk_pack", 0.8f, 120, false},       {"milk_pack", -0.19f, 120, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.accelerationX) + " x" +
                     std::to_string(c.frames));
        auto& main = w.create("Main").addComponent<Donut_Making_2_Main>();
        auto& it = item(c.item, {0, 0, 0});
        main.till_check = true;
        it.addComponent<Till_Script_Donut_Making>();
        // Waking happens with no tilt set, so the item turns for exactly c.frames steps; one extra
        // frame would push milk from 28 to 30 degrees.
        w.step();  // the scene wakes
        w.input().setAcceleration({c.accelerationX, 0, 0});
        w.steps(c.frames);
        // Pouring switches the item's collider off, which is how the test sees that the threshold
        // was reached.
        EXPECT_EQ(it.getComponent<eng::Collider>()->enabled(), !c.pours);
        // Picks the rightward 0.8 and the too weak -0.19, which must not turn the item at all.
        // Milk at 14 frames is left out, as it has already turned 28 degrees without pouring.
        if (!c.pours && c.accelerationX > -0.2f) {
            EXPECT_EQ(it.localRotationZ(), 0);
        }
        // The tilt is set on the world's input, not on the item, so it is put back to level before
        // the next case wakes its scene.
        w.input().setAcceleration({0, 0, 0});
        clearScene();
        w.step();
    }
}

TEST_F(DonutTest, MixerTakesOnlyTheBowl) {
    // The lower-case "bowl" shows that the name is matched with its case.
    for (const char* visitor : {"Egg_1", "bowl", "Bowl"}) {
        SCOPED_TRACE(visitor);
        auto& group = w.create("All_Blender");
        auto& mixer = item("blender_machine", {0, 0, 0});
        mixer.setParent(&group);
        auto& blender = mixer.addComponent<Blender_Coll_Donut_Making_2>();
        blender.All_Blender = group.ref();
        // The mixer wakes alone, so the visitor's arrival is what starts the mixing.
        w.step();
        auto& other = item(visitor, {0.2f, 0, 0});
        w.steps(3);
        const bool mixing = std::string(visitor) == "Bowl";
        // Mixing switches off both colliders and halves the bowl; any other visitor leaves all of
        // this untouched.
        EXPECT_EQ(mixer.getComponent<eng::Collider>()->enabled(), !mixing);
        EXPECT_EQ(other.getComponent<eng::Collider>()->enabled(), !mixing);
        EXPECT_EQ(other.localScale().x, mixing ? 0.5f : 1.0f);
        // The group's size is checked only after these further steps, when its growth to 1.25 must
        // be complete.
        w.steps(70);
        EXPECT_EQ(group.localScale().x, mixing ? 1.25f : 1.0f);
        clearScene();
        w.step();
    }
}

TEST_F(DonutTest, RollingRunsOnlyInFramesInWhichThePinMoved) {
    auto& dough = w.create("Dough_1");
    dough.addComponent<eng::SpriteRenderer>("dough_ball");
    auto& rolling = dough.addComponent<eng::Animator>();
    rolling.addClip({.name = "Rolling", .length = 10});
    // The animator and the wave both start disabled, so finding them enabled later proves that the
    // drag did it.
    rolling.setEnabled(false);
    dough.addComponent<Wave_Effect>().setEnabled(false);
    auto& change = w.create("Dough_Change");
    change.addComponent<eng::SpriteRenderer>("dough_rolled_1");
    auto& pin = item("Rolling_Pin", {0, 0, 0});
    auto& drag = pin.addComponent<Drag_Generic_Rolling_Pin_Donut>();
    drag.min_x = -2, drag.max_x = 2, drag.min_y = -1, drag.max_y = 1;
    drag.Dough_1 = dough.ref();
    drag.Dough_Change = change.ref();
    w.step();

    press(0, 0);
    move(0.5f, 0);
    EXPECT_TRUE(rolling.enabled());
    EXPECT_TRUE(dough.getComponent<Wave_Effect>()->enabled());
    // The ball has taken over the sprite of Dough_Change with the first movement.
    EXPECT_EQ(dough.getComponent<eng::SpriteRenderer>()->sprite, "dough_rolled_1");
    move(0.5f, 0);  // held still
    EXPECT_FALSE(rolling.enabled());
    // Holding still must pause the clip where it is, not rewind it, so the next movement carries
    // on from the same point.
    const float frozenAt = rolling.time();
    w.steps(10);
    EXPECT_FLOAT_EQ(rolling.time(), frozenAt);
    // The finger goes to 3 but max_x holds the pin at 2; it still travels from 0.5 to 2 in this
    // frame.
    move(3, 0);  // reaches the edge at x 2: still a movement
    EXPECT_TRUE(rolling.enabled());
    // Movement is judged by the pin's position after the limits, not by the finger, which did move
    // from 3 to 4.
    move(4, 0);  // pushed on against the edge: the pin stays, so nothing runs
    EXPECT_FLOAT_EQ(pin.position().x, 2);
    EXPECT_FALSE(rolling.enabled());
    // x stays held at 2 while y goes from 0 to 0.5, inside max_y, so a change on one axis is
    // enough.
    move(4, 0.5f);  // along the edge: moving again
    EXPECT_TRUE(rolling.enabled());
    // Letting go stops the clip and the wave at once, even though the frame before was a moving
    // one.
    release(4, 0.5f);
    EXPECT_FALSE(rolling.enabled());
    EXPECT_FALSE(dough.getComponent<Wave_Effect>()->enabled());
}

}  // namespace
}  // namespace game::testing
