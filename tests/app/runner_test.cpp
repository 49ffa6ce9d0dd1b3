// The play-script runner against a tiny world: reference forms, conditions, time, pointer
// input, blocks, output lines and exit status.
#include "playscript/runner.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/behaviour.hpp"
#include "engine/physics.hpp"
#include "engine/pointer.hpp"
#include "engine/prefs.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "engine/world.hpp"

namespace {

// A record nested in Probe, so that paths of more than one step can be read: order.Cream,
// order.marks[1] and order.marks.length.
struct Order {
    ENG_RECORD(Order)
    ENG_FIELD(std::string, Cream) = "Pink";
    ENG_FIELD(std::vector<int>, marks){3, 4};
};

// A behaviour with one field of every kind the scripts read, and a few operations.
class Probe : public eng::Behaviour {
    ENG_BEHAVIOUR(Probe)
public:
    ENG_FIELD(int, count) = 0;
    ENG_FIELD(float, speed) = 1.5f;
    ENG_FIELD(bool, ready) = true;
    ENG_FIELD(std::string, label) = "hello";
    ENG_FIELD(std::string, targetName);
    ENG_FIELD(eng::ObjRef, target);
    ENG_FIELD(std::vector<eng::ObjRef>, slots);
    ENG_FIELD(Order, order);
    ENG_FIELD(int, updates) = 0;
    ENG_FIELD(eng::Vec3, spot){1, 2, 3};
    int downs = 0, drags = 0, ups = 0;
    eng::Vec3 lastPointer{};
    ENG_STATIC(int, total) = 7;

    void update() override { ++updates; }
    void onPointerDown() override {
        ++downs;
        lastPointer = eng::pointerWorld(world());
    }
    void onPointerDrag() override {
        ++drags;
        lastPointer = eng::pointerWorld(world());
    }
    // Leaves lastPointer alone, so after a release it still holds the place of the last press or
    // drag.
    void onPointerUp() override { ++ups; }
    ENG_OP(Bump)() { ++count; }
    ENG_OP(Add)(int n) { count += n; }
    ENG_OP(Rename)(const std::string& s) { label = s; }
    ENG_OP(SetSpeed)(float s) { speed = s; }
};
ENG_REGISTER_BEHAVIOUR(Probe);

// The game state as the scripts see it: one state object, read as static values.
struct GameManager {
    // The parser turns "state X" into a field of the type GameManager, so this name is fixed by
    // the script language.
    ENG_RECORD(GameManager)
    ENG_FIELD(int, _G_Order_Mode) = 0;
    ENG_FIELD(eng::Vec3, is_old_position){};
    // One object for the whole process, shared by the tests in this file; a test that checks a
    // particular value sets it first.
    static GameManager& Instance() {
        static GameManager state;
        return state;
    }
};
ENG_REGISTER_STATE(GameManager, &GameManager::Instance);

struct Case {
    const char* line;
    int status;  // 0 holds, 1 fails, 2 error
};

class PlayRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics outlive the world of a single test, so they are reset before the new world is
        // filled.
        eng::resetStatics();
        auto& cam = world.create("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<eng::Camera>();
        cam.setPosition({0, 0, -10});

        bowl = &world.create("Bowl");
        bowl->setPosition({1, 2, 0});
        probe = &bowl->addComponent<Probe>();
        bowl->addComponent<eng::SpriteRenderer>("bowl_empty", 3);
        // The box is centred 0.5 to the right of the object, so its centre is (1.5, 2) while the
        // Bowl is at (1, 2). That tells a press on the collider apart from a press on the
        // position.
        bowl->addComponent<eng::BoxCollider>(eng::Vec3{2, 2, 1}, eng::Vec3{0.5f, 0, 0});
        bowl->addComponent<eng::AudioSource>("stir");
        bowl->setTag("Dish");

        spoon = &world.create("Spoon", bowl);
        // Local to the Bowl: (0, 1) under a parent at (1, 2) puts the Spoon at (1, 3) in the
        // world.
        spoon->setLocalPosition({0, 1, 0});
        spoon->setLocalRotationZ(-0.2f);
        spoon->setLocalScale({2, 0.5f, 1});

        // Created after the first Bowl, which makes it Bowl#2. Swapping the two would swap what
        // plain "Bowl" means throughout these tests.
        second = &world.create("Bowl");  // a second object of the same name
        second->setTag("Dish");
        secondProbe = &second->addComponent<Probe>();
        secondProbe->label = "second";

        hidden = &world.create("Hidden");
        hidden->addComponent<eng::SpriteRenderer>("ghost");
        hidden->setActive(false);

        probe->target = hidden->ref();
        // One filled slot and one empty reference; index 2 is past the end. The three must be told
        // apart from a faulty path.
        probe->slots = {spoon->ref(), eng::ObjRef()};
        probe->targetName = "Spoon";

        auto& canvas = world.create("Canvas");
        canvas.addComponent<eng::Canvas>();
        canvas.addComponent<eng::RectTransform>();
        // Text, image and button sit on one object, so Score serves the text, fill, sprite,
        // enabled and click checks alike.
        label = &world.create("Score", &canvas);
        label->addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{200, 80});
        label->setLocalPosition({300, 200, 0});  // off centre, so its rectangle is not its world point
        label->addComponent<eng::Text>("Score: 10");
        auto& img = label->addComponent<eng::Image>("bar");
        img.setFillAmount(0.25f);
        button = &label->addComponent<eng::Button>();
        button->bind([this] { ++clicks; });

        // The first frame runs here, so Probe.updates is already above 0 when a test begins; tests
        // read a start value instead of assuming one.
        world.step();
    }

    // Parses and runs a script and returns its exit status. The result of parse is not looked at
    // because run reports a bad script itself, with status 2 and an ERROR line. Output is cleared
    // for each call, but the world is kept, so effects of several runs in one test add up.
    int run(std::string_view script) {
        out.str("");
        play::PlayScript ps;
        ps.parse(script);
        return ps.run(world, options, out);
    }
    // Splits the output of the latest run. The last entry is the "N passed, M failed" summary.
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }
    std::uint64_t frame() const { return world.clock().frameCount(); }
    // Each line as a one-line `expect` script, with the exit status it must give.
    void expectAll(const std::vector<Case>& cases) {
        for (const auto& c : cases)
            EXPECT_EQ(run(std::string("expect ") + c.line), c.status) << c.line << "\n" << out.str();
    }

    eng::World world;
    play::PlayScript::Options options;
    std::ostringstream out;
    // These point to objects the world owns. After a test destroys one, its pointer and those to
    // its components must not be used again.
    eng::GameObject* bowl = nullptr;
    eng::GameObject* spoon = nullptr;
    eng::GameObject* second = nullptr;
    eng::GameObject* hidden = nullptr;
    eng::GameObject* label = nullptr;
    eng::Button* button = nullptr;
    Probe* probe = nullptr;
    Probe* secondProbe = nullptr;
    int clicks = 0;
};

TEST_F(PlayRun, ReferenceForms) {
    // A reference that finds nothing is an answer for exists, so "exists Nobody false" holds.
    // Reading a text from nobody is an error, and so is a type or field that does not exist, even
    // under exists. A position through slots[0] reaches the Spoon at (1, 3).
    const std::vector<Case> cases = {
        {"field Bowl::Probe.label hello", 0},
        {"field Bowl#2::Probe.label second", 0},
        {"exists Bowl#3 false", 0},
        {"exists Bowl/Spoon true", 0},
        {"exists Bowl/Fork false", 0},
        {"scale Bowl/Spoon 2 0.5", 0},
        {"exists Spoon/Bowl false", 0},   // a path starts at a root
        {"exists Probe.target true", 0},  // the field holds an inactive object
        {"active Probe.target false", 0},
        {"exists Probe.slots[0] true", 0},
        {"exists Probe.slots[1] false", 0},  // an empty reference
        {"exists Probe.slots[2] false", 0},  // past the end: nothing there
        {"position Probe.slots[0] 1 3", 0},
        {"field @Probe#2::Probe.label second", 0},
        {"exists @Probe#3 false", 0},
        {"position named(Probe.targetName) 1 3", 0},
        {"position named(Bowl::Probe.targetName) 1 3", 0},
        {"exists named(Bowl#2::Probe.targetName) false", 0},  // names ""
        {"exists Hidden true", 0},
        {"active Hidden false", 0},
        {"sprite Hidden ghost", 0},  // an inactive object is read as it is
        {"sprite Probe.target ghost", 0},
        {"exists Nobody false", 0},
        {"text Nobody \"x\"", 2},
        {"exists Probe.slots true", 2},  // a list needs an index
        {"exists Probe.label true", 2},  // not an object
        {"exists Mystery.field true", 2},
        {"exists Probe.nofield true", 2},
        {"exists @Mystery true", 2},
    };
    expectAll(cases);
}

TEST_F(PlayRun, FieldStateAndPrefConditions) {
    GameManager::Instance()._G_Order_Mode = 1;
    GameManager::Instance().is_old_position = {1.5f, -2, 0};
    world.prefs().setInt("TotalCoin", 7);
    world.prefs().setFloat("SkillBarValue", 0.3f);
    world.prefs().setString("Name", "Ada Lovelace");
    // Numbers may differ by 1e-4: 1.50005 is off by 0.00005 and holds, 1.5002 is off by 0.0002 and
    // fails. A vector is given as three values, and here an underscore is no wildcard: "1.5 _ 0"
    // fails although x and z agree.
    const std::vector<Case> cases = {
        {"field Probe.count 0", 0},
        {"field Probe.count 1", 1},
        {"field Probe.speed 1.50005", 0},  // numbers within 1e-4
        {"field Probe.speed 1.5002", 1},
        {"field Probe.ready true", 0},
        {"field Probe.label \"hello\"", 0},
        {"field Probe.order.Cream Pink", 0},
        {"field Probe.order.marks[1] 4", 0},
        {"field Probe.order.marks.length 2", 0},
        {"field Probe.slots.length 2", 0},
        {"field Probe.total 7", 0},  // a static
        {"field Probe.order 1", 2},  // a record is no value
        {"field Probe.order.Nope 1", 2},
        {"state _G_Order_Mode 1", 0},
        {"state is_old_position 1.5 -2 0", 0},
        {"state is_old_position 1.5 _ 9", 1},
        {"state is_old_position 1.5 _ 0", 1},  // `_` skips coordinates only
        {"state nothing 1", 2},
        {"pref TotalCoin 7", 0},
        {"pref \"TotalCoin\" 7.00001", 0},
        {"pref TotalCoin 8", 1},
        {"pref SkillBarValue 0.3", 0},
        {"pref Name \"Ada Lovelace\"", 0},
        {"pref Missing 0", 0},  // a missing key reads its default
        {"pref Missing 1", 1},
        {"haspref Missing false", 0},
        {"haspref TotalCoin true", 0},
    };
    expectAll(cases);

    // a static reads the same with no live behaviour of the type
    world.destroyImmediate(bowl);
    // Both Bowls have to go, or a live Probe would remain for Probe.count to read.
    world.destroyImmediate(second);
    // The static still has a value without any Probe, while the instance field has nobody to read
    // it from and is an error, not a failed check.
    EXPECT_EQ(run("expect field Probe.total 7"), 0) << out.str();
    EXPECT_EQ(run("expect field Probe.count 0"), 2) << out.str();
}

TEST_F(PlayRun, ObjectConditions) {
    bowl->getComponent<eng::AudioSource>()->play();
    // Default tolerances at work: a position may be off by 0.01, so 1.005 holds for 1 and 1.02
    // needs the wider 0.05. Angles are compared around the circle: 359.8 and 0 are 0.2 apart,
    // inside 0.5, while 1 is 1.2 away and fails.
    const std::vector<Case> cases = {
        {"text Score \"Score: 10\"", 0},
        {"text Score \"Score: 1\"", 1},
        {"matches Score \"Score: \\d+\"", 0},
        {"matches Score \"\\d+\"", 1},  // the whole text must match
        {"position Bowl 1 2", 0},
        {"position Bowl 1.005 2", 0},
        {"position Bowl 1.02 2", 1},
        {"position Bowl 1.02 2 0.05", 0},
        {"position Bowl _ 2", 0},
        {"localpos Bowl/Spoon 0 1", 0},
        {"position Bowl/Spoon 1 3", 0},
        {"rotation Bowl/Spoon 359.8", 0},  // -0.2 reads 359.8
        {"rotation Bowl/Spoon 0", 0},      // and is next to 0
        {"rotation Bowl/Spoon 1 0.5", 1},
        {"sprite Bowl bowl_empty", 0},
        {"sprite Score bar", 0},  // a UI image's sprite
        {"shown Bowl true", 0},
        {"sorting Bowl 3", 0},
        {"sorting Bowl 4", 1},
        {"fill Score 0.25", 0},
        {"fill Score 0.3 0.1", 0},
        {"fill Score 0.3", 1},
        {"enabled Bowl collider true", 0},
        {"enabled Bowl animator false", 0},  // absent
        {"enabled Score button true", 0},
        {"enabled Bowl Probe true", 0},
        {"enabled Bowl Nonsense true", 2},
        {"has Bowl Probe true", 0},
        {"has Bowl/Spoon Probe false", 0},
        {"playing Bowl true", 0},
        {"playing Spoon true", 2},  // no audio source there
        {"count Dish 2", 0},
        {"children Bowl 1", 0},
        {"children Canvas 1", 0},
        {"not children Bowl 1", 1},
        {"not not children Bowl 1", 0},
        {"not text Nobody \"x\"", 2},  // an error is no answer to negate
    };
    expectAll(cases);

    // The object itself stays active; a switched-off renderer is enough to make it not shown.
    bowl->getComponent<eng::SpriteRenderer>()->setEnabled(false);
    second->setActive(false);
    EXPECT_EQ(run("expect shown Bowl false"), 0) << out.str();
    EXPECT_EQ(run("expect count Dish 1"), 0) << out.str();  // inactive objects are not counted
}

TEST_F(PlayRun, SceneAndLogConditions) {
    world.scenes().add("Kitchen", [](eng::World& w) { w.create("Oven"); });
    world.scenes().add("Garden", [](eng::World& w) { w.create("Tree"); });
    world.log().write("coins added: 5");
    EXPECT_EQ(run("expect log \"added: 5\""), 0) << out.str();
    EXPECT_EQ(run("expect log \"added: 6\""), 1);
    // A scene command has taken effect by the next line: Oven is there at once, and it is gone
    // again once Garden is loaded.
    EXPECT_EQ(run("scene Kitchen\nexpect scene Kitchen\nexpect exists Oven true\nscene Garden\n"
                  "expect exists Oven false\nexpect scene Garden"),
              0)
        << out.str();
    // A scene that was not added is an error in the script, not a failed check, hence 2.
    EXPECT_EQ(run("scene Cellar"), 2);
    EXPECT_NE(out.str().find("ERROR line 1: scene Cellar:"), std::string::npos) << out.str();
}

TEST_F(PlayRun, TimeAdvancesOnlyWhereTheScriptSaysSo) {
    struct TimeCase {
        const char* script;
        std::uint64_t frames;
    };
    // A press, a release, a click and a key each cost one frame. A move lasts 0.25 s or 15 frames
    // unless told otherwise, so press and move make 16. The drag adds up to 1 + 30 + 1 = 32.
    // Checks, calls and tilt cost none.
    const TimeCase cases[] = {
        {"wait 0.5", 30},
        {"wait 2.7", 162},
        {"wait 3", 180},
        {"frames 7", 7},
        {"expect field Probe.count 0\ncall Probe.Bump\ntilt 0.5", 0},
        {"press Bowl", 1},
        {"press Bowl\nrelease", 2},
        {"tap Bowl", 2},
        {"press Bowl\nmove 3 3", 16},
        {"press Bowl\nmove 3 3 1", 61},
        {"drag Bowl 3 3 0.5", 32},
        {"click Score", 1},
        {"key back", 1},
    };
    for (const auto& c : cases) {
        const auto before = frame();
        EXPECT_EQ(run(c.script), 0) << c.script << "\n" << out.str();
        EXPECT_EQ(frame() - before, c.frames) << c.script;
        // Its status is ignored, since in several cases nothing is held any more, and its frames
        // do not count because the start frame is read again for the next case.
        run("release");  // leave the pointer up for the next case
    }
}

TEST_F(PlayRun, UntilWaitsFrameByFrameAndTimesOut) {
    const auto start = probe->updates;
    auto before = frame();
    // The owner is named to pin the condition to the first Bowl, whose counter start was taken
    // from. One update a frame means the value is reached after exactly 10 frames.
    EXPECT_EQ(run("until field Bowl::Probe.updates " + std::to_string(start + 10)), 0) << out.str();
    EXPECT_EQ(frame() - before, 10u);
    // An until that comes true counts as a passed check, like an expect.
    EXPECT_EQ(lines().back(), "1 passed, 0 failed");

    before = frame();
    // 0.1 s is 6 frames. A timeout ends the script, so "after" is not printed and only the first
    // echo, the FAIL line and the summary remain.
    EXPECT_EQ(run("echo before\nuntil field Probe.count 5 0.1\necho after"), 1);
    EXPECT_EQ(frame() - before, 6u);  // 0.1 s, then it gives up
    const auto l = lines();
    ASSERT_EQ(l.size(), 3u) << out.str();
    EXPECT_EQ(l[0], "before");
    EXPECT_EQ(l[1], "FAIL line 2: until field Probe.count 5 0.1: found 0 (after 0.1 s)");
    EXPECT_EQ(l[2], "0 passed, 1 failed");

    // an object that never came fails like any condition that never held
    EXPECT_EQ(run("until text Nobody \"x\" 0.05"), 1);
    ASSERT_EQ(lines().size(), 2u) << out.str();
    EXPECT_EQ(lines()[0].rfind("FAIL line 1: until text Nobody \"x\" 0.05: ", 0), 0u) << out.str();
    EXPECT_EQ(lines()[1], "0 passed, 1 failed");
    // one that can never work is an error at once
    before = frame();
    // No amount of waiting can bring an unknown type into being, so the 5 s are not spent.
    EXPECT_EQ(run("until field Mystery.x 1 5"), 2);
    EXPECT_EQ(frame(), before);
}

TEST_F(PlayRun, RepeatBlocksNestAndCountEveryCheck) {
    // Bump runs 2 x 3 = 6 times and Add 10 twice, which gives 26. The checks are the 6 inside the
    // loops and the one at the end, 7 in all.
    EXPECT_EQ(run("repeat 2\n  repeat 3\n    call Probe.Bump\n    expect field Probe.ready true\n  end\n"
                  "  call Probe.Add 10\nend\nexpect field Probe.count 26"),
              0)
        << out.str();
    EXPECT_EQ(lines().back(), "7 passed, 0 failed");
    // The body would fail if it ran once; with a count of 0 it is skipped and the script holds.
    EXPECT_EQ(run("repeat 0\n  expect field Probe.count 999\nend"), 0);
}

TEST_F(PlayRun, CallsReachTheNamedBehaviour) {
    // Naming Bowl#2 sends Add to the second Probe. Without an object the call goes to the first
    // one, so the two counters end at 4 and 1.
    EXPECT_EQ(run("call Bowl#2 Probe.Add 4\ncall Probe.Rename \"new name\"\ncall Probe.Bump"), 0)
        << out.str();
    EXPECT_EQ(secondProbe->count, 4);
    EXPECT_EQ(probe->count, 1);
    EXPECT_EQ(probe->label, "new name");
    // In turn: an argument left out, one too many, an unknown operation, an unknown type, an
    // object that carries no Probe, and a word where a number is needed. All are errors, not
    // failed checks.
    const std::vector<std::string> bad = {"call Probe.Add",  "call Probe.Bump 3",     "call Probe.Nope",
                                          "call Mystery.Go", "call Spoon Probe.Bump", "call Probe.Add many"};
    for (const auto& s : bad) EXPECT_EQ(run(s), 2) << s << "\n" << out.str();
}

TEST_F(PlayRun, PointerGoesToTheColliderCentreAndFollowsTheMove) {
    EXPECT_EQ(run("press Bowl"), 0) << out.str();
    EXPECT_EQ(probe->downs, 1);
    EXPECT_NEAR(probe->lastPointer.x, 1.5f, 0.02f);  // the box is offset by 0.5 along x
    EXPECT_NEAR(probe->lastPointer.y, 2.0f, 0.02f);

    // The offset is added to the point a press would use, the collider's centre: 1.5 + 2 = 3.5 and
    // 2 - 1 = 1. Half a second is 30 frames, so at least 30 drags must arrive.
    EXPECT_EQ(run("move Bowl+(2,-1) 0.5"), 0) << out.str();
    EXPECT_GE(probe->drags, 30);
    EXPECT_NEAR(probe->lastPointer.x, 3.5f, 0.02f);
    EXPECT_NEAR(probe->lastPointer.y, 1.0f, 0.02f);
    EXPECT_EQ(run("release"), 0);
    EXPECT_EQ(probe->ups, 1);

    // a polygon is pressed at the centroid of its outline
    auto& tri = world.create("Tri");
    tri.setPosition({-3, -3, 0});
    // The centroid of these corners is (1, 1), which from the object's place at (-3, -3) comes to
    // (-2, -2). Neither the object's position nor the middle of its bounds, (-1.5, -1.5), would
    // pass.
    tri.addComponent<eng::PolygonCollider2D>(std::vector<eng::Vec2>{{0, 0}, {3, 0}, {0, 3}});
    auto& triProbe = tri.addComponent<Probe>();
    world.step();
    EXPECT_EQ(run("tap Tri"), 0) << out.str();
    EXPECT_EQ(triProbe.downs, 1);
    EXPECT_NEAR(triProbe.lastPointer.x, -2.0f, 0.02f);
    EXPECT_NEAR(triProbe.lastPointer.y, -2.0f, 0.02f);

    // a UI element is pressed at the centre of its rectangle
    EXPECT_EQ(run("tap Score"), 0) << out.str();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(run("tap Score+(5,0)"), 0) << out.str();  // well to the right of it
    // The tap itself succeeds with status 0 although it hits nothing of Score: tap only plays the
    // input, and what it reached is left to later checks.
    EXPECT_EQ(clicks, 1);

    // Starts on the centre of the Bowl's box and ends outside it. The Probe that took the press
    // keeps getting the drags and the release after the pointer has left its collider.
    EXPECT_EQ(run("drag 1.5 2 -2 -1"), 0) << out.str();
    EXPECT_EQ(probe->downs, 2);
    EXPECT_EQ(probe->ups, 2);
    EXPECT_NEAR(probe->lastPointer.x, -2.0f, 0.02f);
    EXPECT_NEAR(probe->lastPointer.y, -1.0f, 0.02f);
}

TEST_F(PlayRun, InputRefusesWhatAPlayerCouldNotTouch) {
    EXPECT_EQ(run("click Score"), 0) << out.str();
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    // Input a player could not give is a failure with status 1: it stops the script and counts as
    // failed. Status 2 is kept for scripts that name something that is not there, such as an
    // unknown object or a button on the Bowl.
    EXPECT_EQ(run("click Score\necho not reached"), 1);
    EXPECT_EQ(clicks, 1);
    auto l = lines();
    ASSERT_EQ(l.size(), 2u) << out.str();
    EXPECT_EQ(l[0].rfind("FAIL line 1: click Score: ", 0), 0u) << l[0];
    EXPECT_EQ(l[1], "0 passed, 1 failed");
    button->interactable = true;

    EXPECT_EQ(run("tap Hidden"), 1) << out.str();  // inactive: refused, not unknown
    EXPECT_NE(out.str().find("inactive"), std::string::npos);
    // The same refusal when the inactive object is reached through a field instead of by its name.
    EXPECT_EQ(run("press Probe.target"), 1) << out.str();
    EXPECT_EQ(run("tap Nobody"), 2);
    EXPECT_EQ(run("move Bowl"), 1) << out.str();  // nothing is held
    EXPECT_EQ(run("click Bowl"), 2);              // no button there
}

TEST_F(PlayRun, OutputAndExitStatus) {
    EXPECT_EQ(
        run("echo hello   \"big world\"\nexpect exists Bowl true\nexpect field Probe.count 3\necho never"),
        1);
    auto l = lines();
    ASSERT_EQ(l.size(), 3u) << out.str();
    EXPECT_EQ(l[0], "hello   \"big world\"");
    EXPECT_EQ(l[1], "FAIL line 3: expect field Probe.count 3: found 0");
    EXPECT_EQ(l[2], "1 passed, 1 failed");

    // a parse error anywhere stops the script before its first line runs
    const auto before = frame();
    // Neither the echo nor the wait takes effect, although both come before the bad line: no
    // output from them, no frame spent and no check counted.
    EXPECT_EQ(run("echo first\nwait 1\nexpect exists Bowl perhaps"), 2);
    EXPECT_EQ(frame(), before);
    l = lines();
    ASSERT_EQ(l.size(), 2u) << out.str();
    EXPECT_EQ(l[0].rfind("ERROR line 3: expect exists Bowl perhaps: ", 0), 0u) << l[0];
    EXPECT_EQ(l[1], "0 passed, 0 failed");

    // An error while running also stops the script, and like a parse error it is counted neither
    // as passed nor as failed.
    EXPECT_EQ(run("expect text Nobody \"x\"\necho never"), 2);
    l = lines();
    ASSERT_EQ(l.size(), 2u) << out.str();
    EXPECT_EQ(l[0].rfind("ERROR line 1: expect text Nobody \"x\": ", 0), 0u) << l[0];

    // A script with nothing to do is valid and still prints its summary.
    EXPECT_EQ(run("# only a comment\n\n"), 0);
    EXPECT_EQ(lines(), std::vector<std::string>{"0 passed, 0 failed"});
}

TEST_F(PlayRun, QuotedNamesKeepTheirSpacesQuotesAndSlashes) {
    world.create("Unlock Level With 100");
    world.create("Say \"hi\"");
    auto& slash = world.create("A/B");
    slash.setPosition({5, 5, 0});
    world.step();
    // The backslashes are for C++ first: the script itself reads "Say \"hi\"". Unquoted, A/B is a
    // path to a child B under a root A, so it does not find the object whose name contains the
    // slash.
    EXPECT_EQ(run("expect exists \"Unlock Level With 100\" true\nexpect exists \"Say \\\"hi\\\"\" true\n"
                  "expect position \"A/B\" 5 5\nexpect exists A/B false"),
              0)
        << out.str();
}

TEST_F(PlayRun, PrefsSeedAndTilt) {
    EXPECT_EQ(run("set pref Coins int 12\nset pref Bar float 0.5\nset pref Who string \"Ada L\"\n"
                  "expect pref Coins 12\nexpect pref Bar 0.5\nexpect pref Who \"Ada L\"\ntilt -0.25"),
              0)
        << out.str();
    // The values are read from the world as well, so set and expect cannot agree with each other
    // on something that was never saved.
    EXPECT_EQ(world.prefs().getInt("Coins"), 12);
    EXPECT_FLOAT_EQ(world.prefs().getFloat("Bar"), 0.5f);
    EXPECT_EQ(world.prefs().getString("Who"), "Ada L");
    EXPECT_FLOAT_EQ(world.input().acceleration().x, -0.25f);

    run("seed 42");
    // Taken before the world is reseeded by hand; the same first number both times shows that the
    // script's seed started the same sequence.
    const auto a = world.random().next();
    world.random().reseed(42);
    EXPECT_EQ(world.random().next(), a);
}

TEST_F(PlayRun, ScreenshotsGoToTheFolderGiven) {
    EXPECT_EQ(run("screenshot shot.png"), 2);  // no renderer attached
    std::string written;
    options.screenshotDir = testing::TempDir() + "shots";
    options.screenshot = [&](eng::World&, const std::string& folder, const std::string& name, std::string&) {
        written = folder + "|" + name;
        return true;
    };
    EXPECT_EQ(run("screenshot a/shot.png"), 0) << out.str();
    EXPECT_EQ(written, options.screenshotDir + "|a/shot.png");
    options.screenshot = [](eng::World&, const std::string&, const std::string&, std::string& why) {
        why = "disk full";
        return false;
    };
    EXPECT_EQ(run("screenshot b.png"), 2);
    EXPECT_NE(out.str().find("disk full"), std::string::npos);
}

// One rule for NAME#k everywhere: the k-th object of that name in creation order, active or
// not. Conditions read an inactive object as it is; input refuses it.
TEST_F(PlayRun, NamesCountInactiveObjectsEverywhere) {
    auto& first = world.create("Cup");
    first.setPosition({-4, -4, 0});
    first.addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 1});
    auto& firstProbe = first.addComponent<Probe>();
    // Switched off before its first frame, yet it keeps its place as Cup#1; the active one remains
    // Cup#2.
    first.setActive(false);
    auto& next = world.create("Cup");
    next.setPosition({4, 4, 0});
    next.addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 1});
    auto& nextProbe = next.addComponent<Probe>();
    world.step();
    const std::vector<Case> cases = {
        {"position Cup -4 -4", 0},
        {"position Cup#2 4 4", 0},
        {"exists Cup#2 true", 0},
        {"exists Cup#3 false", 0},
        {"field Cup#2::Probe.updates 1", 0},
        {"sprite Hidden ghost", 0},
        {"shown Hidden false", 0},
        {"shown Hidden true", 1},
    };
    expectAll(cases);
    EXPECT_EQ(run("tap Cup"), 1) << out.str();  // the first Cup is inactive
    EXPECT_NE(out.str().find("inactive"), std::string::npos) << out.str();
    // The tap must not slide on to the next Cup that could take it.
    EXPECT_EQ(nextProbe.downs, 0);
    EXPECT_EQ(run("tap Cup#2"), 0) << out.str();
    EXPECT_EQ(nextProbe.downs, 1);
    // A call to an inactive object is refused with 1, as input is, and the operation must not have
    // run.
    EXPECT_EQ(run("call Cup Probe.Bump"), 1) << out.str();
    EXPECT_EQ(lines().back(), "0 passed, 1 failed");
    EXPECT_EQ(firstProbe.count, 0);
}

TEST_F(PlayRun, UnderscoreIsOnlyACoordinateSkip) {
    GameManager::Instance().is_old_position = {1.5f, -2, 0};
    probe->label = "_";
    // Outside coordinates the underscore is compared as an ordinary value, so it does not match a
    // number, and that is a failed check, not an error.
    const std::vector<Case> cases = {
        {"field Probe.count _", 1},
        {"state _G_Order_Mode _", 1},
        {"field Probe.label _", 0},  // a text that is an underscore
        {"position Bowl _ 2", 0},
    };
    expectAll(cases);
}

// A full-screen panel over the button takes a tap at its centre, so a click must not get through.
TEST_F(PlayRun, ClickOnlyReachesAButtonATapWouldReach) {
    auto& overlay = world.create("Overlay");
    // Drawn above the first canvas, whose order is left at its default, so the panel is met before
    // the button.
    overlay.addComponent<eng::Canvas>().sortingOrder = 5;
    overlay.addComponent<eng::RectTransform>();
    auto& panel = world.create("Dim Panel", &overlay);
    panel.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{4000, 4000});
    panel.addComponent<eng::Image>("dim");
    world.step();
    // click checks what a tap at the button's centre would reach before it presses. Here that is
    // the panel, so the button stays untouched and the message names what is in the way.
    EXPECT_EQ(run("click Score"), 1) << out.str();
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(out.str().find("Dim Panel"), std::string::npos) << out.str();
    EXPECT_EQ(run("tap Score"), 0) << out.str();  // the same as a tap, which the panel takes
    EXPECT_EQ(clicks, 0);

    panel.getComponent<eng::Image>()->raycastTarget = false;  // a picture that lets taps through
    EXPECT_EQ(run("click Score"), 0) << out.str();
    EXPECT_EQ(clicks, 1);
}

// A control wired to an operation that is not there did nothing it was meant to: the input line
// that ran it fails, and the script stops there.
TEST_F(PlayRun, AnInputWhoseBindingFindsNothingToCallFails) {
    eng::GameObject& canvas = *label->parent();
    auto& broken = world.create("Broken_Btn", &canvas);
    broken.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{200, 80});
    broken.setLocalPosition({-300, -200, 0});
    broken.addComponent<eng::Image>("btn");
    broken.addComponent<eng::Button>().bind<&Probe::Bump>(bowl).bind(bowl, "Probe", "Bumpp");
    auto& lid = world.create("Lid");
    lid.setPosition({-4, -2, 0});
    lid.addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 1});
    lid.addComponent<eng::PressButton>().bindPress<&Probe::Bump>(bowl).bindRelease(bowl, "Probe", "Shut");
    world.step();

    const struct {
        const char* script;
        const char* failLine;  // "" when it passes
    } cases[] = {
        {"tap Broken_Btn\necho not reached",
         "FAIL line 1: tap Broken_Btn: Button \"Broken_Btn\": nothing to call for Probe.Bumpp"},
        {"click Broken_Btn",
         "FAIL line 1: click Broken_Btn: Button \"Broken_Btn\": nothing to call for Probe.Bumpp"},
        {"press Lid", ""},  // its press binding is sound
        {"release", "FAIL line 1: release: Press button \"Lid\" release: nothing to call for Probe.Shut"},
        {"drag Lid 0 0",
         "FAIL line 1: drag Lid 0 0: Press button \"Lid\" release: nothing to call for Probe.Shut"},
        {"tap Score\ntap Score", ""},
    };
    for (const auto& c : cases) {
        const bool fails = *c.failLine != 0;
        EXPECT_EQ(run(c.script), fails ? 1 : 0) << c.script << "\n" << out.str();
        const auto l = lines();
        if (fails)
            EXPECT_EQ(l, (std::vector<std::string>{c.failLine, "0 passed, 1 failed"})) << c.script;
        else
            EXPECT_EQ(l, std::vector<std::string>{"0 passed, 0 failed"}) << c.script;
    }
    EXPECT_EQ(probe->count, 4) << "the sound bindings ran: two taps, one click, two presses of the lid";
    EXPECT_EQ(clicks, 2);
}

// "The first behaviour of a type" is the one made first, whichever object carries it: one added
// later to the oldest object comes last.
TEST_F(PlayRun, BehavioursCountInTheOrderTheyWereMade) {
    eng::GameObject* oldest = world.allObjects().front();
    ASSERT_EQ(oldest->name(), "Main Camera");
    auto& late = oldest->addComponent<Probe>();
    late.label = "late";
    expectAll({
        {"field Probe.label hello", 0},
        {"position @Probe 1 2", 0},
        {"field @Probe#2::Probe.label second", 0},
        {"field @Probe#3::Probe.label late", 0},
        {"position @Probe#3 0 0", 0},
        {"exists @Probe#4 false", 0},
        {"position Probe.target 0 0", 0},  // the first Probe's target: Hidden, at the origin
    });
    EXPECT_EQ(run("call Probe.Bump"), 0) << out.str();
    EXPECT_EQ(probe->count, 1);
    EXPECT_EQ(late.count, 0);
}

// A vector field is X Y Z in a condition whether it is static or not, on the first behaviour or
// on a named one.
TEST_F(PlayRun, VectorFieldsCompareAsXYZ) {
    expectAll({
        {"field Probe.spot 1 2 3", 0},
        {"field Bowl::Probe.spot 1 2 3", 0},
        {"field Probe.spot 1 2 4", 1},
        {"not field Probe.spot 1 2 4", 0},
        {"state is_old_position 0 0 0", 0},
        {"field Probe.spot 1 2", 2},  // one word short
    });
    EXPECT_EQ(run("until field Probe.spot 1 2 3 1"), 0) << out.str();
}

TEST_F(PlayRun, EchoPrintsTheRestOfTheLineAsWritten) {
    EXPECT_EQ(run("echo hello   \"big world\" (x, y)\necho it's \"open (\necho"), 0) << out.str();
    EXPECT_EQ(lines(), (std::vector<std::string>{"hello   \"big world\" (x, y)", "it's \"open (", "",
                                                 "0 passed, 0 failed"}));
    // spaces before and after the text are the text's own; one blank after the word separates it
    EXPECT_EQ(run("  echo   two before and two after  \necho \techo\t\r\necho  "), 0) << out.str();
    EXPECT_EQ(lines(), (std::vector<std::string>{"  two before and two after  ", "\techo\t", " ",
                                                 "0 passed, 0 failed"}));
}

TEST_F(PlayRun, OperationArgumentsAreCheckedAgainstTheirType) {
    // The largest int is 2147483647, so 3000000000 is refused. 18446744073709551615 is 2^64 - 1,
    // the last seed a 64-bit number can hold, and one more is an error.
    const std::vector<Case> cases = {
        {"call Probe.Add 1.5", 2},         // a fraction to an int operation
        {"call Probe.Add 3000000000", 2},  // past the int range
        {"call Probe.Add \"4\"", 2},       // a text is not a number
        {"call Probe.Add 1e3", 0},         // a whole number written with an exponent
        {"call Probe.SetSpeed 1e300", 2},  // past the float range
        {"call Probe.SetSpeed 0.25", 0},  {"call Probe.Rename plain", 2},    // a text argument is quoted
        {"call Probe.Rename \"x y\"", 0}, {"seed 18446744073709551615", 0},  // the same range as --seed
        {"seed 18446744073709551616", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.line), c.status) << c.line << "\n" << out.str();
    // 1e3 is the one Add that was accepted; a total of exactly 1000 shows that the refused calls
    // changed nothing.
    EXPECT_EQ(probe->count, 1000);
    EXPECT_FLOAT_EQ(probe->speed, 0.25f);
}

// Scripts come from testers and from players' bug reports: a hostile one gets an ERROR, never a
// crash, a hang or a write outside its folder.
TEST_F(PlayRun, HostileScriptsAreRefusedBeforeTheyRun) {
    // Each long script below is well formed, with its blocks closed and its brackets balanced, so
    // that size or depth is the one thing it can be refused for.
    std::string deep;
    for (int i = 0; i < 40000; ++i) deep += "repeat 1\n";
    deep += "frames 1\n";
    for (int i = 0; i < 40000; ++i) deep += "end\n";
    std::string nots = "expect ";
    for (int i = 0; i < 40000; ++i) nots += "not ";
    nots += "exists Bowl true";
    const std::string groups =
        "expect matches Score \"" + std::string(20000, '(') + "a" + std::string(20000, ')') + "\"";
    // No groups at all: here only the length of the pattern counts.
    const std::string longPattern = "expect matches Score \"" + std::string(5000, 'a') + "\"";
    std::string owners = "expect field Bowl";
    for (int i = 0; i < 40000; ++i) owners += "::Probe.target";
    owners += "::Probe.count 0";
    std::string named = "expect exists ";
    for (int i = 0; i < 40000; ++i) named += "named(";
    named += "Probe.label" + std::string(40000, ')') + " true";
    std::string many;
    // No nesting and no game time, just a great number of commands.
    for (int i = 0; i < 100001; ++i) many += "frames 0\n";
    // The short entries use 1e300, which a double can hold but a float cannot; its limit is about
    // 3.4e38.
    const std::vector<std::string> scripts = {
        deep,
        nots,
        owners,
        named,
        many,
        groups,
        longPattern,
        "tilt 1e300",
        "press 1e300 0",
        "move Bowl+(1e300,0)",
        "expect rotation Bowl 1e300",
    };
    const auto before = frame();
    for (const auto& s : scripts) {
        // Failure messages are cut short, as some of these scripts run to hundreds of kilobytes.
        EXPECT_EQ(run(s), 2) << s.substr(0, 60) << "\n" << out.str().substr(0, 400);
        EXPECT_EQ(out.str().rfind("ERROR line ", 0), 0u) << out.str().substr(0, 400);
    }
    // Not one frame may have passed over all the scripts together: they are turned down while
    // being parsed.
    EXPECT_EQ(frame(), before);

    // a pattern that a backtracking matcher takes for ever on a short text fails at once
    std::string backtracking = "expect matches Score \"";
    // The pattern is allowed, but the text "Score: 10" has no x, so the honest answer is "no
    // match" with status 1. A back-reference, by contrast, is refused as an error.
    for (int i = 0; i < 30; ++i) backtracking += "(.*)*";
    EXPECT_EQ(run(backtracking + "x\""), 1) << out.str();
    EXPECT_EQ(run("expect matches Score \"(S)core: \\1\""), 2) << out.str();  // no back-references
}

// Each count is capped, but a repeat around a repeat is not: the run itself is.
TEST_F(PlayRun, ARunStopsWhenItsGameTimeOrItsLinesRunOut) {
    options.maxSeconds = 1;
    struct TimeCase {
        const char* script;
        const char* errorLine;
    };
    const TimeCase cases[] = {
        {"repeat 1000000000\n  frames 1\nend", "ERROR line 2: frames 1: "},
        {"wait 100000", "ERROR line 1: wait 100000: "},
        {"until field Probe.count 5 100000", "ERROR line 1: until field Probe.count 5 100000: "},
        {"press Bowl\nrepeat 1000000000\n  move 3 3 1\nend", "ERROR line 3: move 3 3 1: "},
    };
    for (const auto& c : cases) {
        const auto before = frame();
        EXPECT_EQ(run(c.script), 2) << c.script << "\n" << out.str();
        EXPECT_EQ(frame() - before, 60u) << c.script;
        ASSERT_FALSE(lines().empty());
        EXPECT_EQ(lines().front().rfind(c.errorLine, 0), 0u) << out.str();
        EXPECT_NE(lines().front().find("--max-seconds"), std::string::npos) << out.str();
        run("release");
    }
    options.maxSeconds = 3600;
    options.maxLines = 1000;  // lines that take no time at all; every pass of a repeat is one too
    EXPECT_EQ(run("repeat 1000000000\n  repeat 1000000000\n    expect exists Bowl true\n  end\nend"), 2);
    EXPECT_EQ(lines().back(), "498 passed, 0 failed");
    // an empty body, or one of comments, takes neither time nor lines of its own
    for (const char* endless : {"repeat 1000000000\n  repeat 1000000000\n  end\nend",
                                "repeat 1000000000\n  repeat 1000000000\n    # nothing\n\n  end\nend"}) {
        EXPECT_EQ(run(endless), 2) << endless;
        ASSERT_FALSE(lines().empty());
        EXPECT_EQ(
            lines().front().rfind("ERROR line 2: repeat 1000000000: the run has gone past 1000 lines", 0), 0u)
            << out.str();
    }
}

TEST_F(PlayRun, ErrorLinesQuoteAShortPrintableExcerpt) {
    // 300 letters followed by control characters, which could disturb a terminal if they were
    // printed as they are.
    const std::string line = "expect text Nobody \"" + std::string(300, 'x') + "\x01\x1b[2J\"";
    EXPECT_EQ(run(line), 2);
    const std::string first = lines().front();
    EXPECT_EQ(first.find('\x01'), std::string::npos) << first;
    EXPECT_EQ(first.find('\x1b'), std::string::npos) << first;
    // Together with the next check this fixes the excerpt loosely: at least 150 of the letters are
    // shown, never more than 200 in a row. The limit of 600 then covers the whole line with its
    // reason.
    EXPECT_EQ(first.find(std::string(201, 'x')), std::string::npos) << first;
    EXPECT_NE(first.find(std::string(150, 'x')), std::string::npos) << first;
    EXPECT_LT(first.size(), 600u) << first;
}

TEST_F(PlayRun, ScreenshotNamesStayInsideTheirFolder) {
    int written = 0;
    options.screenshotDir = testing::TempDir() + "shots";
    options.screenshot = [&](eng::World&, const std::string&, const std::string&, std::string&) {
        ++written;
        return true;
    };
    for (const char* bad : {"screenshot /tmp/shot.png", "screenshot ../shot.png",
                            "screenshot a/../../shot.png", "screenshot \"..\""})
        EXPECT_EQ(run(std::string("frames 1\n") + bad), 2) << bad << "\n" << out.str();
    EXPECT_EQ(written, 0);
}

TEST_F(PlayRun, SavedFloatsCompareAtFloatPrecision) {
    // As a float 123456.7 is stored as 123456.703125, about 0.003 off, more than the usual 1e-4.
    // Comparing as floats lets the same text match again, while 123456.8 must still fail.
    EXPECT_EQ(run("set pref Big float 123456.7\nexpect pref Big 123456.7\nexpect pref Big 123456.8"), 1);
    const auto l = lines();
    ASSERT_EQ(l.size(), 2u) << out.str();
    // The value found is printed in its short form, not with the digits the float really holds.
    EXPECT_EQ(l[0], "FAIL line 3: expect pref Big 123456.8: found float 123456.7");
}

// A script file is text: UTF-8 without NUL bytes (a leading byte-order mark is dropped).
TEST(PlayScriptFile, OnlyTextIsReadAsAScript) {
    struct FileCase {
        std::string bytes;
        bool readable;
    };
    // The byte-order mark is a literal of its own because a hex escape would swallow the "e" of
    // echo as one more digit. The NUL case passes its length, 9, since a plain C string would end
    // at the NUL.
    const FileCase cases[] = {
        {"echo caf\xC3\xA9\nwait 1\n", true},
        {"\xEF\xBB\xBF"
         "echo hi\n",
         true},
        {"echo hi\n\xFF\xFE\n", false},  // not UTF-8
        {"echo \xC3\n", false},          // a sequence cut short
        {std::string("echo a\0b\n", 9), false},
    };
    const std::string path = testing::TempDir() + "script.play";
    for (const auto& c : cases) {
        // Binary mode keeps the bytes as given, and the temporary stream is closed at the end of
        // the statement, so the file is complete before it is read.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        std::string text, why;
        EXPECT_EQ(play::readScript(path, text, why), c.readable) << c.bytes << ": " << why;
        if (c.readable) {
            // The text must begin with echo in the marked file too, which shows that the mark was
            // taken off.
            EXPECT_EQ(text.rfind("echo", 0), 0u) << text;
        }
    }
    std::string text, why;
    EXPECT_FALSE(play::readScript(testing::TempDir(), text, why));  // a folder
    EXPECT_NE(why.find("folder"), std::string::npos) << why;
}

// A script is read whole however long it is, up to the cap; one byte more is refused, and so is
// anything but a regular file (a device that never ends, a pipe that no one writes to), at once.
TEST(PlayScriptFile, IsReadWholeUpToTheCap) {
    const std::string path = testing::TempDir() + "long.play";
    for (const std::size_t size : {std::size_t(200'000), play::kMaxScriptBytes, play::kMaxScriptBytes + 1}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\n');
        for (std::size_t i = 0; i < size; ++i)
            if (i % 100 != 99) bytes[i] = static_cast<char>('a' + (i / 100 + i) % 26);  // no two pieces alike
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        std::string text, why;
        const bool read = play::readScript(path, text, why);
        EXPECT_EQ(read, size <= play::kMaxScriptBytes) << why;
        if (read) {
            EXPECT_TRUE(text == bytes) << "read " << text.size() << " bytes of " << size;
        } else {
            EXPECT_NE(why.find("larger than"), std::string::npos) << why;
        }
    }
    const std::string pipe = testing::TempDir() + "pipe.play";
    std::remove(pipe.c_str());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& notAFile : {std::string("/dev/zero"), pipe}) {
        std::string text, why;
        EXPECT_FALSE(play::readScript(notAFile, text, why));
        EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
    }
    std::remove(pipe.c_str());
}

}  // namespace
