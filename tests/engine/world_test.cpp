// Objects, lifecycle, pointer routing, copies and scene loads.
#include "engine/world.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/registry.hpp"

namespace {

std::vector<std::string> gEvents;

struct Recorder : eng::Behaviour {
    ENG_BEHAVIOUR(Recorder)
    std::string id = "r";
    void awake() override { gEvents.push_back(id + ".awake"); }
    void onEnable() override { gEvents.push_back(id + ".enable"); }
    void start() override { gEvents.push_back(id + ".start"); }
    void update() override { gEvents.push_back(id + ".update"); }
    void onDisable() override { gEvents.push_back(id + ".disable"); }
    void onDestroy() override { gEvents.push_back(id + ".destroy"); }
    void onPointerDown() override { gEvents.push_back(id + ".down"); }
    void onPointerDrag() override { gEvents.push_back(id + ".drag"); }
    void onPointerUp() override { gEvents.push_back(id + ".up"); }
};

struct Holder : eng::Behaviour {
    ENG_BEHAVIOUR(Holder)
    eng::ObjRef inside;
    eng::ObjRef outside;
    int clicks = 0;
    void Click() { ++clicks; }
    static void describe(eng::TypeBuilder<Holder>& t) {
        t.field("inside", &Holder::inside)
            .field("outside", &Holder::outside)
            .field("clicks", &Holder::clicks);
        t.op("Click", &Holder::Click);
    }
};
ENG_REGISTER_TYPE(Holder);

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        gEvents.clear();
        auto& cam = w.create("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<eng::Camera>().orthographicSize = 5;
        cam.setLocalPosition({0, 0, -10});
    }
    std::vector<std::string> take() { return std::exchange(gEvents, {}); }
    void pointer(bool down, float x, float y) {
        w.input().setPointer(down, eng::worldToScreen(w, {x, y, 0}));
        w.step();
    }
    eng::World w;
};

TEST_F(WorldTest, LifecycleRunsInOrderAndOnlyWhileActive) {
    auto& o = w.create("thing");
    o.addComponent<Recorder>();
    EXPECT_EQ(take(), (std::vector<std::string>{"r.awake", "r.enable"}));
    w.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"r.start", "r.update"}));
    o.setActive(false);
    w.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"r.disable"}));
    o.setActive(true);
    w.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"r.enable", "r.update"}));
    w.destroy(&o);
    EXPECT_TRUE(take().empty()) << "destruction waits for the end of the frame";
    w.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"r.update", "r.disable", "r.destroy"}));
}

TEST_F(WorldTest, InactiveObjectWakesOnlyWhenFirstActivated) {
    auto& parent = w.create("parent");
    parent.setActive(false);
    auto& child = w.create("child", &parent);
    child.addComponent<Recorder>();
    w.step();
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(w.find("child"), nullptr) << "find skips inactive objects";
    EXPECT_EQ(w.findIncludingInactive("child"), &child);
    parent.setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"r.awake", "r.enable"}));
}

TEST_F(WorldTest, DestroyedObjectLeavesEmptyHandles) {
    auto& o = w.create("gone");
    auto& kid = w.create("kid", &o);
    eng::ObjRef ref(&o), kidRef(&kid);
    w.destroy(ref);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    w.step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kidRef) << "children go with their parent";
    auto& reused = w.create("new");
    EXPECT_FALSE(ref) << "a reused slot does not revive an old handle";
    EXPECT_TRUE(eng::ObjRef(&reused));
}

// --- timed sequences ---------------------------------------------------------------------------

struct Stepper : eng::Behaviour {
    ENG_BEHAVIOUR(Stepper)
    std::vector<std::string> log;
    eng::Task Run() {
        log.push_back("begin");
        co_await eng::wait(0.5f);
        log.push_back("half");
        co_await eng::waitRealtime(1.0f);
        log.push_back("real");
        co_await Sub();
        log.push_back("end");
    }
    eng::Task Sub() {
        co_await eng::nextFrame();
        log.push_back("sub");
    }
};

TEST_F(WorldTest, SequenceWaitsGameThenRealTime) {
    auto& o = w.create("s");
    auto& s = o.addComponent<Stepper>();
    s.startSequence(s.Run());
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
    w.steps(29);
    EXPECT_EQ(s.log.size(), 1u);
    w.step();  // frame 30: 0.5 s of game time
    EXPECT_EQ(s.log.back(), "half");
    w.clock().setTimeScale(0);  // real-time waits ignore the time scale
    w.steps(60);
    EXPECT_EQ(s.log.back(), "real");
    w.steps(1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin", "half", "real", "sub", "end"}));
    EXPECT_EQ(w.scheduler().runningCount(), 0u);
}

TEST_F(WorldTest, SequenceEndsWithItsObject) {
    struct Case {
        const char* name;
        void (*end)(eng::World&, eng::GameObject&, Stepper&);
    };
    const Case cases[] = {
        {"deactivated", [](eng::World&, eng::GameObject& o, Stepper&) { o.setActive(false); }},
        {"parent deactivated",
         [](eng::World&, eng::GameObject& o, Stepper&) { o.parent()->setActive(false); }},
        {"destroyed", [](eng::World& world, eng::GameObject& o, Stepper&) { world.destroy(&o); }},
        {"behaviour removed", [](eng::World&, eng::GameObject& o, Stepper& s) { o.removeComponent(&s); }},
    };
    for (const auto& c : cases) {
        auto& parent = w.create("p");
        auto& o = w.create("s", &parent);
        auto& s = o.addComponent<Stepper>();
        s.startSequence(s.Run());
        const eng::ObjRef ref(&o);
        w.steps(10);
        c.end(w, o, s);
        w.steps(40);
        if (ref && ref->getComponent<Stepper>()) {
            EXPECT_EQ(ref->getComponent<Stepper>()->log.size(), 1u) << c.name;
        }
        EXPECT_EQ(w.scheduler().runningCount(), 0u) << c.name;
        w.destroy(&parent);
        w.step();
    }
}

struct Caller : eng::Behaviour {
    ENG_BEHAVIOUR(Caller)
    int pings = 0;
    void Ping() { ++pings; }
    static void describe(eng::TypeBuilder<Caller>& t) { t.op("Ping", &Caller::Ping); }
};
ENG_REGISTER_TYPE(Caller);

TEST_F(WorldTest, DelayedAndRepeatingCallsByName) {
    auto& c = w.create("c").addComponent<Caller>();
    c.invoke("Ping", 0.25f);
    w.steps(14);
    EXPECT_EQ(c.pings, 0);
    w.step();
    EXPECT_EQ(c.pings, 1);
    c.invokeRepeating("Ping", 0.0f, 0.5f);
    w.steps(61);  // at 0, 0.5 and 1.0 s
    EXPECT_EQ(c.pings, 4);
    EXPECT_TRUE(c.isInvoking("Ping"));
    c.cancelInvoke("Ping");
    w.steps(60);
    EXPECT_EQ(c.pings, 4);
}

// --- pointer -------------------------------------------------------------------------------------

TEST_F(WorldTest, PressedObjectOwnsThePointerUntilRelease) {
    auto& item = w.create("item");
    item.addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 1});
    item.addComponent<Recorder>();
    w.step();
    take();
    pointer(true, 0, 0);
    pointer(true, 3, 3);  // far outside the item: it still gets the drag
    pointer(false, 3, 3);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"r.down", "r.update", "r.drag", "r.update", "r.up", "r.update"}));
}

TEST_F(WorldTest, RemovedBehaviourGetsNoRelease) {
    auto& item = w.create("item");
    item.addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 1});
    auto& r = item.addComponent<Recorder>();
    w.step();
    pointer(true, 0, 0);
    take();
    item.removeComponent(&r);
    EXPECT_EQ(take(), (std::vector<std::string>{"r.disable", "r.destroy"}));
    pointer(true, 0.5f, 0);
    pointer(false, 0.5f, 0);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(item.getComponent<Recorder>(), nullptr);
}

TEST_F(WorldTest, ButtonTapCallsBoundOperationOnlyWhenReleasedOverIt) {
    auto& canvas = w.create("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& btn = w.create("Play", &canvas);
    btn.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{200, 100});
    btn.addComponent<eng::Image>("button_play");
    auto& holder = w.create("holder").addComponent<Holder>();
    btn.addComponent<eng::Button>().bind(&holder.gameObject(), "Holder", "Click");
    eng::Rect r;
    ASSERT_TRUE(eng::uiScreenRect(w, btn, r));
    EXPECT_FLOAT_EQ(r.x, 540);
    EXPECT_FLOAT_EQ(r.y, 310);
    const eng::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    w.input().setPointer(true, centre);
    w.step();
    w.input().setPointer(false, centre);
    w.step();
    EXPECT_EQ(holder.clicks, 1);
    w.input().setPointer(true, centre);
    w.step();
    w.input().setPointer(false, {10, 10});  // slid off before lifting the finger
    w.step();
    EXPECT_EQ(holder.clicks, 1);
    btn.getComponent<eng::Button>()->interactable = false;
    btn.getComponent<eng::Button>()->click();
    EXPECT_EQ(holder.clicks, 1);
}

TEST_F(WorldTest, CanvasMatchesScreenHeight) {
    w.setScreenSize({2560, 1080});  // a wide phone: height decides the scale
    auto& canvas = w.create("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& corner = w.create("Coins", &canvas);
    corner.addComponent<eng::RectTransform>(eng::Vec2{1, 1}, eng::Vec2{100, 50});
    corner.setLocalPosition({-60, -30, 0});
    eng::Rect r;
    ASSERT_TRUE(eng::uiScreenRect(w, corner, r));
    EXPECT_FLOAT_EQ(r.w, 150);  // 1080 / 720 = 1.5
    EXPECT_FLOAT_EQ(r.x + r.w / 2, 2560 - 90);
    EXPECT_FLOAT_EQ(r.y + r.h / 2, 45);
}

// --- copies and scenes -------------------------------------------------------------------------------

TEST_F(WorldTest, CopyIsNamedCloneAndPointsAtItsOwnParts) {
    auto& outside = w.create("outside");
    auto& tmpl = w.create("Bubble");
    auto& part = w.create("Shine", &tmpl);
    auto& h = tmpl.addComponent<Holder>();
    h.inside = &part;
    h.outside = &outside;
    tmpl.setLocalPosition({1, 2, 0});
    auto& copy = w.instantiate(tmpl);
    EXPECT_EQ(copy.name(), "Bubble(Clone)");
    ASSERT_EQ(copy.childCount(), 1u);
    EXPECT_EQ(copy.child(0)->name(), "Shine");
    auto* ch = copy.getComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->inside.get(), copy.child(0));
    EXPECT_EQ(ch->outside.get(), &outside);
    EXPECT_EQ(copy.position(), (eng::Vec3{1, 2, 0}));
}

TEST(Scenes, LoadReplacesSceneButKeepsCarriedObjects) {
    eng::World w;
    w.scenes().add("A", [](eng::World& world) {
        world.create("a-thing");
        auto& carried = world.create("Donut_Controller");
        world.keepAcrossLoads(carried);
    });
    w.scenes().add("B", [](eng::World& world) { world.create("b-thing"); });
    ASSERT_TRUE(w.scenes().loadNow("A"));
    w.step();
    w.scenes().load("B");
    EXPECT_NE(w.find("a-thing"), nullptr) << "loads happen at the end of the frame";
    w.step();
    EXPECT_EQ(w.scenes().activeName(), "B");
    EXPECT_EQ(w.find("a-thing"), nullptr);
    EXPECT_NE(w.find("b-thing"), nullptr);
    EXPECT_NE(w.find("Donut_Controller"), nullptr);
    w.scenes().load("Nowhere");
    w.step();
    EXPECT_EQ(w.scenes().activeName(), "B");
    EXPECT_TRUE(w.log().contains("Scene not found: Nowhere"));
    w.scenes().load(0);
    w.step();
    EXPECT_EQ(w.scenes().activeName(), "A");
}

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    eng::World w;
    w.scenes().add("A", [](eng::World& world) { world.create("a"); });
    w.scenes().add("B", [](eng::World& world) { world.create("b"); });
    w.scenes().loadNow("A");
    auto op = w.scenes().loadAsync("B");
    op->allowSceneActivation = false;
    w.steps(120);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(w.scenes().activeName(), "A");
    op->allowSceneActivation = true;
    w.step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(w.scenes().activeName(), "B");
}

TEST(Inspector, FieldsAndOperationsReadableByName) {
    eng::World w;
    auto& h = w.create("h").addComponent<Holder>();
    h.clicks = 3;
    const eng::TypeInfo* info = eng::TypeRegistry::global().find("Holder");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->field("clicks")->get(&h).number, 3);
    info->op("Click")->call(h, {});
    EXPECT_EQ(info->field("clicks")->get(&h).number, 4);
    EXPECT_EQ(info->field("nope"), nullptr);
}

}  // namespace

namespace {

TEST(RandomSource, SameSeedSameDrawsAndRangesHold) {
    eng::Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.range(0, 5);
        EXPECT_EQ(x, b.range(0, 5));
        differs |= x != c.range(0, 5);
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 5);
        const float f = a.range(0.8f, 1.3f);
        b.range(0.8f, 1.3f);
        c.range(0.8f, 1.3f);
        EXPECT_GE(f, 0.8f);
        EXPECT_LE(f, 1.3f);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.range(3, 3), 3) << "an empty range gives its start";
}

struct ClipListener : eng::Behaviour {
    ENG_BEHAVIOUR(ClipListener)
    int hits = 0;
    void Hit() { ++hits; }
    static void describe(eng::TypeBuilder<ClipListener>& t) { t.op("Hit", &ClipListener::Hit); }
};
ENG_REGISTER_TYPE(ClipListener);

TEST(AnimationClips, EventsCallOperationsAndDisablingFreezes) {
    eng::World w;
    auto& o = w.create("bowl");
    auto& l = o.addComponent<ClipListener>();
    auto& anim = o.addComponent<eng::Animator>();
    anim.addClip({.name = "mix", .length = 1.0f, .loop = true, .events = {{0.5f, "Hit", {}}}, .pose = {}});
    w.steps(30);
    EXPECT_EQ(l.hits, 1);
    anim.setEnabled(false);
    w.steps(120);
    EXPECT_EQ(l.hits, 1) << "a disabled controller is frozen";
    anim.setEnabled(true);
    w.steps(60);
    EXPECT_EQ(l.hits, 2) << "and resumes where it stopped";
    anim.rebind();
    w.steps(30);
    EXPECT_EQ(l.hits, 3) << "restarted from the first frame";
}

}  // namespace

namespace {

TEST(CameraView, ForcedAspectMapsTouchesInsideTheBars) {
    eng::World w;
    w.setScreenSize({2000, 1000});  // 2:1 screen, camera held at 16:9: bars at both sides
    auto& cam = w.create("Main Camera");
    cam.setTag("MainCamera");
    auto& c = cam.addComponent<eng::Camera>();
    c.orthographicSize = 3.6f;
    c.aspect = 16.0f / 9.0f;
    const auto vp = eng::cameraViewport(w, w.screenSize());
    EXPECT_NEAR(vp.w, 1000 * 16.0f / 9.0f, 0.01);
    EXPECT_NEAR(vp.x, (2000 - vp.w) / 2, 0.01);
    const eng::Vec3 leftEdge = eng::screenToWorld(w, {vp.x, 500});
    EXPECT_NEAR(leftEdge.x, -3.6f * 16.0f / 9.0f, 1e-3);
    EXPECT_NEAR(leftEdge.y, 0, 1e-3);
    const eng::Vec2 back = eng::worldToScreen(w, {1.5f, -2.0f, 0});
    const eng::Vec3 again = eng::screenToWorld(w, back);
    EXPECT_NEAR(again.x, 1.5f, 1e-3);
    EXPECT_NEAR(again.y, -2.0f, 1e-3);
}

}  // namespace

namespace {

TEST(Scenes, BehavioursWaitingToStartMayGoWithTheirScene) {
    // A scene loaded and replaced before its behaviours' first frame: nothing of it starts.
    eng::World w;
    w.scenes().add("A", [](eng::World& world) { world.create("a").addComponent<Recorder>().id = "a"; });
    w.scenes().add("B", [](eng::World& world) { world.create("b").addComponent<Recorder>().id = "b"; });
    gEvents.clear();
    w.scenes().loadNow("A");
    w.scenes().loadNow("B");
    w.step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a.awake", "a.enable", "a.disable", "a.destroy", "b.awake",
                                                 "b.enable", "b.start", "b.update"}));
}

}  // namespace
