// Pointer routing: the pressed object keeps the pointer until release; press buttons in the
// world; the pointer over a surface while a tool is held.
#include "engine/pointer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics.hpp"
#include "engine/registry.hpp"
#include "world_fixture.hpp"

namespace {

using enginetest::Recorder;

// Feeds simulated pointer states into a world and checks who hears about them. Each test creates
// its objects, steps the world once, then makes pointer(held, x, y) calls; the expected lists show
// one update per call, so each call also runs a frame. Results are read from three places: the
// event list that take() hands over and empties, counters raised by button bindings, and the
// answer to a query about a surface and a held tool. A test that compares events calls take() just
// before the part it is about, so that earlier events do not count.
class PointerTest : public enginetest::WorldFixture {};

TEST_F(PointerTest, PressedObjectOwnsThePointerUntilRelease) {
    auto& item = w.create("item");
    item.addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 1});
    item.addComponent<Recorder>();
    w.step();
    // Drops what adding the recorder and the first step logged, so the list below holds only what
    // the pointer calls caused.
    take();
    pointer(true, 0, 0);
    pointer(true, 3, 3);  // far outside the item: it still gets the drag
    pointer(false, 3, 3);
    // Within each frame the pointer event comes first and the update second. A behaviour can
    // therefore rely on its update seeing the press, drag or release of that same frame.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"r.down", "r.update", "r.drag", "r.update", "r.up", "r.update"}));
}

TEST_F(PointerTest, RemovedBehaviourGetsNoRelease) {
    auto& item = w.create("item");
    item.addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 1});
    auto& r = item.addComponent<Recorder>();
    w.step();
    pointer(true, 0, 0);
    take();
    // The press is still held here. The object and its collider stay, so the drag and release
    // below still have an object to go to, but no longer the component that heard the press.
    item.removeComponent(&r);
    EXPECT_EQ(take(), (std::vector<std::string>{"r.disable", "r.destroy"}));
    pointer(true, 0.5f, 0);
    pointer(false, 0.5f, 0);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(item.getComponent<Recorder>(), nullptr);
}

// --- press buttons in the world ------------------------------------------------------------------

TEST_F(PointerTest, PressButtonRunsItsBindingsForPressAndRelease) {
    // One row per situation: arrange runs before the first step, disableWhileHeld acts between
    // press and release, and the last two numbers are how often each binding must run.
    struct Case {
        const char* name;
        void (*arrange)(eng::PressButton&, eng::World&);
        float releaseX;  // where the finger lifts
        bool disableWhileHeld;
        int presses, releases;
    };
    const Case cases[] = {
        {"pressed and released on it", [](eng::PressButton&, eng::World&) {}, 0, false, 1, 1},
        {"released off it", [](eng::PressButton&, eng::World&) {}, 4, false, 1, 1},
        {"not interactable", [](eng::PressButton& b, eng::World&) { b.interactable = false; }, 0, false, 0,
         0},
        {"switched off", [](eng::PressButton& b, eng::World&) { b.setEnabled(false); }, 0, false, 0, 0},
        {"switched off while held", [](eng::PressButton&, eng::World&) {}, 0, true, 1, 0},
        {"covered by a nearer collider",
         [](eng::PressButton&, eng::World& world) {
             // The lid stands at z -2, in front of the button at z 0, and its 3 by 3 face covers
             // the origin where the press lands. It takes the press, so the button gets neither
             // press nor release.
             auto& lid = world.create("lid");
             lid.addComponent<eng::BoxCollider>(eng::Vec3{3, 3, 1});
             lid.setLocalPosition({0, 0, -2});
         },
         0, false, 0, 0},
    };
    for (const auto& c : cases) {
        auto& mould = w.create("Mold_Drag");
        mould.addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 1});
        auto& press = mould.addComponent<eng::PressButton>();
        int presses = 0, releases = 0;
        press.bindPress([&] { ++presses; }).bindRelease([&] { ++releases; });
        c.arrange(press, w);
        w.step();
        pointer(true, 0, 0);
        // The expected count is 1 or 0, so comparing it with 1 gives the expected held state: true
        // only in the rows where the press counts.
        EXPECT_EQ(press.pressed(), c.presses == 1) << c.name;
        // Switching the button off ends its press without a release: this row expects 1 press, 0
        // releases and pressed() false at the end.
        if (c.disableWhileHeld) press.setEnabled(false);
        pointer(true, c.releaseX, 0);
        pointer(false, c.releaseX, 0);
        EXPECT_EQ(presses, c.presses) << c.name;
        EXPECT_EQ(releases, c.releases) << c.name;
        EXPECT_FALSE(press.pressed()) << c.name;
        // The bindings refer to this round's counters and the next round puts a new button at the
        // same spot, so both the button and any lid have to go. The camera stays for the following
        // rows.
        for (eng::GameObject* o : w.allObjects())
            if (o->name() != "Main Camera") w.destroy(o);
        // destroy() only queues the objects; this step carries it out before the next row.
        w.step();
    }
}

// Logs into the same list as the recorder, so the order of bindings and pointer events can be
// compared.
struct Cutter : eng::Behaviour {
    ENG_BEHAVIOUR(Cutter)
    ENG_OP(On_Down)() { enginetest::gEvents.push_back("On_Down"); }
    ENG_OP(On_Up)() { enginetest::gEvents.push_back("On_Up"); }
};
ENG_REGISTER_BEHAVIOUR(Cutter);

TEST_F(PointerTest, PressButtonFollowsTheObjectsBehavioursAndCallsItsOperations) {
    auto& controller = w.create("Controller");
    controller.addComponent<Cutter>();
    auto& mould = w.create("Mold_Drag");
    mould.addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 1});
    mould.addComponent<Recorder>();
    mould.addComponent<eng::PressButton>()
        .bindPress<&Cutter::On_Down>(&controller)
        .bindRelease(&controller, "Cutter", "On_Up")  // by name, as for a type the scene does not know
        .bindRelease(&controller, "Cutter", "Missing");
    w.step();
    take();
    pointer(true, 0, 0);
    pointer(false, 0, 0);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"r.down", "On_Down", "r.update", "r.up", "On_Up", "r.update"}));
    // One miss from two release bindings: On_Up ran, and the binding that found no operation was
    // counted and logged without stopping it.
    EXPECT_EQ(w.missedBindings(), 1u);
    EXPECT_EQ(w.lastMissedBinding(),
              "Press button \"Mold_Drag\" release: nothing to call for Cutter.Missing");
    EXPECT_TRUE(w.log().contains("Cutter.Missing"));
    const auto* press = mould.getComponent<eng::PressButton>();
    // A binding made from a member function is also stored as type and operation names, just like
    // one made from strings.
    ASSERT_EQ(press->onPress.size(), 1u);
    EXPECT_EQ(press->onPress[0].type, "Cutter");
    EXPECT_EQ(press->onPress[0].operation, "On_Down");
}

// --- painting with a held tool -------------------------------------------------------------------

TEST_F(PointerTest, PointerOverASurfaceCountsOnlyWhileTheToolIsHeld) {
    auto& cream = w.create("Cream_Layer");
    // The box is 2 wide and centred, so it reaches from -1 to 1: a pointer at 0.9 is on it, one at
    // 1.5 is off it.
    auto& surface = cream.addComponent<eng::PolygonCollider2D>(eng::PolygonCollider2D::box({2, 2}));
    auto& tool = w.create("Main_Scapper");
    tool.addComponent<eng::BoxCollider>(eng::Vec3{0.5f, 0.5f, 1});
    tool.setLocalPosition({0, 0, -1});  // in front of the cream: a press takes the tool
    auto& spoon = w.create("Spoon");
    spoon.addComponent<eng::BoxCollider>(eng::Vec3{0.5f, 0.5f, 1});
    spoon.setLocalPosition({3, 0, 0});
    w.step();
    auto over = [&] { return eng::pointerOverWhilePressed(surface, tool); };

    pointer(true, 0, 0);
    EXPECT_TRUE(over()) << "tool pressed over the cream";
    pointer(true, 0.9f, 0.9f);
    EXPECT_TRUE(over()) << "dragged, still over the cream";
    pointer(true, 1.5f, 0);
    EXPECT_FALSE(over()) << "off the cream";
    pointer(false, 1.5f, 0);
    pointer(false, 0, 0);
    EXPECT_FALSE(over()) << "nothing held";
    // Pressed on the spoon at x 3, then dragged onto the cream. The pointer is over the surface,
    // but the spoon owns the press, so the query is false for the tool and true for the spoon.
    pointer(true, 3, 0);
    pointer(true, 0, 0);
    EXPECT_FALSE(over()) << "another object held";
    EXPECT_TRUE(eng::pointerOverWhilePressed(surface, spoon));
    // Lets go of the spoon and picks up the tool again, so that only the disabled surface can make
    // the last query false.
    pointer(false, 0, 0);
    pointer(true, 0, 0);
    surface.setEnabled(false);
    EXPECT_FALSE(over()) << "a switched-off surface takes no paint";
}

}  // namespace
