// The monkey against small catalogues of scenes: a fault each invariant must catch, a sound
// game it must roam without complaint, and the read-back of saved settings.
#include "monkey/monkey.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics.hpp"
#include "engine/pointer.hpp"
#include "engine/prefs.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace {

// A coin box whose spend forgets to check the balance.
class CoinBox : public eng::Behaviour {
    ENG_BEHAVIOUR(CoinBox)
public:
    // Copied from the case each time "Shop" is built. When false, a spend at balance 0 goes
    // through and stores 0 - 1 = -1, the negative balance that the monkey has to notice.
    bool checksBalance = true;
    ENG_OP(Spend)() {
        eng::Prefs& prefs = world().prefs();
        // With the check on, the lowest balance that can be spent is 1, which leaves 0, so the
        // stored value never goes negative through this operation.
        if (checksBalance && prefs.getInt("TotalCoin") < 1) return;
        prefs.setInt("TotalCoin", prefs.getInt("TotalCoin") - 1);
    }
    ENG_OP(Earn)() { world().prefs().setInt("TotalCoin", world().prefs().getInt("TotalCoin") + 1); }
};
ENG_REGISTER_BEHAVIOUR(CoinBox);

// A scene that loads `next` after `seconds` of its own.
class SceneTimer : public eng::Behaviour {
    ENG_BEHAVIOUR(SceneTimer)
public:
    std::string next;
    // Time left, counted down in place. A timer left at 0 asks for its load on its first update.
    float seconds = 0;
    void update() override {
        // Once the count has passed zero the test stays true, so the load is requested again on
        // each further update for as long as this object lives.
        if ((seconds -= world().clock().deltaTime()) <= 0) world().scenes().load(next);
    }
};
ENG_REGISTER_BEHAVIOUR(SceneTimer);

// Leaves for "Shop" on the back key.
class BackToShop : public eng::Behaviour {
    ENG_BEHAVIOUR(BackToShop)
public:
    void update() override {
        if (world().input().backPressedThisFrame()) world().scenes().load("Shop");
    }
};
ENG_REGISTER_BEHAVIOUR(BackToShop);

// Gives a scene its tagged camera and a root canvas, and returns the canvas as the parent for
// buttons. Each scene builder calls this first, because each scene makes its own objects.
eng::GameObject& canvas(eng::World& w) {
    auto& cam = w.create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<eng::Camera>();
    cam.setPosition({0, 0, -10});
    auto& c = w.create("Canvas");
    c.addComponent<eng::Canvas>();
    c.addComponent<eng::RectTransform>();
    return c;
}

// `at` is an offset from the parent, and the rectangle is 160 by 120. The "Shop" buttons sit 200
// apart, so "Spend" covers x from -280 to -120 and "Earn" from -80 to 80: neighbours never overlap
// and a tap belongs to one of them.
eng::Button& button(eng::World& w, eng::GameObject& parent, const std::string& name, eng::Vec3 at) {
    auto& o = w.create(name, &parent);
    o.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{160, 120});
    o.setLocalPosition(at);
    o.addComponent<eng::Image>("btn");
    return o.addComponent<eng::Button>();
}

// "Shop": coin buttons and a button to "Away"; "Away" is what the case makes of it.
struct Case {
    const char* what;
    bool checksBalance;
    std::function<void(eng::World&)> away;
    const char* broken;  // start of the broken invariant, or null
    // Compared only when `broken` is set; the sound cases leave it empty.
    const char* brokenScene;
};

// The order matters: ReportNamesTheFaultAndTheSeed takes the entry at index 1, the overspending
// box, by position.
std::vector<Case> cases() {
    return {
        {"sound game", true,
         [](eng::World& w) {
             eng::GameObject& c = canvas(w);
             button(w, c, "Home", {-300, 200, 0}).bind([&w] { w.scenes().load("Shop"); });
         },
         nullptr, ""},
        {"spend below zero", false,
         [](eng::World& w) {
             eng::GameObject& c = canvas(w);
             button(w, c, "Home", {-300, 200, 0}).bind([&w] { w.scenes().load("Shop"); });
         },
         "the coin balance \"TotalCoin\" is -", "Shop"},
        {"a button wired to an operation that is not there", true,
         [](eng::World& w) {
             eng::GameObject& c = canvas(w);
             button(w, c, "Home", {-300, 200, 0}).bind([&w] { w.scenes().load("Shop"); });
             auto& box = w.create("Lamp").addComponent<CoinBox>();
             // Bound by name, so the missing operation is found out when the button is tapped and
             // not when this compiles.
             button(w, c, "Light", {300, -200, 0}).bind(&box.gameObject(), "CoinBox", "Shine");
         },
         "a binding found nothing to call: Button \"Light\": nothing to call for CoinBox.Shine", "Away"},
        {"a press button whose release reaches nothing", true,
         [](eng::World& w) {
             eng::GameObject& c = canvas(w);
             button(w, c, "Home", {-300, 200, 0}).bind([&w] { w.scenes().load("Shop"); });
             auto& lid = w.create("Lid");
             lid.addComponent<eng::BoxCollider>(eng::Vec3{4, 4, 1});
             lid.addComponent<CoinBox>();
             // The press half is sound and only the release names a missing operation, so the
             // report has to say which half failed.
             lid.addComponent<eng::PressButton>().bindPress<&CoinBox::Earn>(&lid).bindRelease(&lid, "CoinBox",
                                                                                              "Shut");
         },
         "a binding found nothing to call: Press button \"Lid\" release: nothing to call for CoinBox.Shut",
         "Away"},
        {"a scene with only something to drag", true,
         [](eng::World& w) {
             canvas(w);
             // A collider with no button and no exit. The run lasts 300 s, well past the 60 s
             // after which such a scene is reported.
             w.create("Dough").addComponent<eng::BoxCollider>(eng::Vec3{2, 2, 1});
         },
         "the scene \"Away\" has had no button and no way out for 60 s", "Away"},
        {"a scene the back key leaves", true,
         [](eng::World& w) {
             canvas(w);
             w.create("Back").addComponent<BackToShop>();
         },
         nullptr, ""},
        {"a scene with nothing to tap that moves on by itself", true,
         [](eng::World& w) {
             canvas(w);
             auto& t = w.create("Timer").addComponent<SceneTimer>();
             t.next = "Shop";
             // Comfortably below the 60 s limit, so the scene leaves before it can count as a dead
             // end.
             t.seconds = 20;
         },
         nullptr, ""},
    };
}

// The "Shop" builder keeps a reference to the case and runs again on every visit, so the case must
// outlive the world.
void catalogue(eng::World& w, const Case& c) {
    w.scenes().add("Shop", [&c](eng::World& world) {
        eng::GameObject& cv = canvas(world);
        auto& box = world.create("CoinBox").addComponent<CoinBox>();
        box.checksBalance = c.checksBalance;
        button(world, cv, "Spend", {-200, 0, 0}).bind<&CoinBox::Spend>(box.gameObject().ref());
        button(world, cv, "Earn", {0, 0, 0}).bind<&CoinBox::Earn>(box.gameObject().ref());
        button(world, cv, "Go", {200, 0, 0}).bind([&world] { world.scenes().load("Away"); });
    });
    w.scenes().add("Away", c.away);
}

// Builds a new world for each call, so two calls with the same case and seed start from the same
// state. That is what lets the test compare their reports.
monkey::Report play(const Case& c, std::uint64_t seed) {
    eng::World world;
    catalogue(world, c);
    world.scenes().loadNow("Shop");
    world.step();
    monkey::Options options;
    options.seconds = 300;
    options.seed = seed;
    return monkey::run(world, options);
}

TEST(Monkey, CatchesEachBrokenInvariantAndRoamsASoundGame) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const monkey::Report r = play(c, 3);
        if (!c.broken) {
            // The streamed `*r.broken` is evaluated only when the expectation fails, so an empty
            // value is not dereferenced on a pass.
            EXPECT_FALSE(r.broken) << *r.broken;
            // 300 s at 60 frames a second is 18000 frames: a sound game must be played to the end.
            EXPECT_EQ(r.frames, 300u * 60u);
            EXPECT_EQ(r.scenesVisited, (std::set<std::string>{"Away", "Shop"}));
            EXPECT_TRUE(r.scenesMissed.empty());
            EXPECT_EQ(r.operationsRun.at("CoinBox"), (std::set<std::string>{"Earn", "Spend"}));
            continue;
        }
        // Ends the whole test when no fault was found, since the lines below dereference the
        // value.
        ASSERT_TRUE(r.broken);
        // `rfind` from position 0 is a starts-with test. It leaves the tail free, such as the
        // digits after the minus sign of the balance.
        EXPECT_EQ(r.broken->rfind(c.broken, 0), 0u) << *r.broken;
        EXPECT_EQ(r.brokenScene, c.brokenScene);
        EXPECT_LT(r.frames, 300u * 60u);  // it stops at the first broken invariant

        // The seed replays the same run to the same fault.
        const monkey::Report again = play(c, 3);
        EXPECT_EQ(again.broken, r.broken);
        EXPECT_EQ(again.frames, r.frames);
    }
}

TEST(Monkey, ReportNamesTheFaultAndTheSeed) {
    // The temporary vector lives until the end of this statement, so the reference that `play`
    // hands to the scenes stays valid for the run.
    const monkey::Report r = play(cases()[1], 11);
    std::ostringstream out;
    monkey::print(r, out);
    const std::string text = out.str();
    EXPECT_NE(text.find("scenes visited (2 of 2): Away Shop"), std::string::npos) << text;
    EXPECT_NE(text.find("  CoinBox:"), std::string::npos) << text;  // the spend that broke it ran
    EXPECT_NE(text.find("BROKEN after "), std::string::npos) << text;
    // Whole seconds rounded up past the fault: one found at 12.4 s prints 13, so the suggested
    // replay is long enough to reach it.
    EXPECT_NE(text.find("--monkey " + std::to_string(static_cast<long long>(r.seconds) + 1) + " --seed 11"),
              std::string::npos)
        << text;
}

// Saved settings kept in a map, with a fault that makes some writes vanish.
using Store = std::map<std::string, eng::PrefValue, std::less<>>;
// Refers to the caller's map instead of owning one, so several backends can look at the same
// store, and the map must outlive them all.
struct MapBackend : eng::PrefsBackend {
    Store& store;
    std::string drops;  // a key whose writes report success and are lost
    MapBackend(Store& s, std::string d) : store(s), drops(std::move(d)) {}
    Store loadAll() override { return store; }
    bool write(const std::string& key, const eng::PrefValue& value, std::string&) override {
        // For the dropped key the old entry, if there is one, stays as it was.
        if (key != drops) store.insert_or_assign(key, value);
        return true;
    }
    // The comma discards the erase count, so removing an absent key reports success too.
    bool remove(const std::string& key, std::string&) override { return store.erase(key), true; }
    bool removeAll(std::string&) override { return store.clear(), true; }
};

TEST(Monkey, ReadBackFindsSettingsTheStoreDoesNotHold) {
    struct ReadCase {
        const char* drops;
        bool readable;
    };
    // The two losses differ: "TotalCoin" ends up absent from the store, while "Other" is still
    // there with the old value 1 against the world's 2. Both must be found.
    for (const ReadCase& rc : {ReadCase{"", true}, ReadCase{"TotalCoin", false}, ReadCase{"Other", false}}) {
        SCOPED_TRACE(rc.drops);
        Store store{{"Other", 1}};
        eng::World world;
        world.setPrefs(std::make_unique<eng::Prefs>(std::make_unique<MapBackend>(store, rc.drops), nullptr));
        world.prefs().setInt("TotalCoin", 40);
        world.prefs().setInt("Other", 2);
        // Reads through a second backend on the same map, so the world's settings are compared
        // with what was really stored and not with their own copy.
        auto readable =
            monkey::readBackFrom([&store](eng::Log&) { return std::make_unique<MapBackend>(store, ""); });
        std::string why;
        EXPECT_EQ(readable(world, why), rc.readable) << why;
        if (!rc.readable) {
            EXPECT_NE(why.find(rc.drops), std::string::npos) << why;
        }
    }
}

}  // namespace
