// Every scene of the catalogue, built and run for a few seconds: every operation it names (button
// bindings, animation events, delayed calls) reaches a registered operation of its behaviour type
// that takes the argument it is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_manager_own.hpp"
#include "engine/pointer.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "fixture.hpp"

namespace game {
namespace {

// What is wrong with a button's binding, or "" when it reaches its operation.
std::string bindingFault(const eng::Binding& b) {
    if (b.action) return "";
    const std::string what = b.type + "." + b.operation;
    eng::GameObject* target = b.target.get();
    if (!target) return what + ": the target object is gone";
    const eng::TypeInfo* type = eng::TypeRegistry::global().find(b.type);
    if (!type) return what + ": no registered type " + b.type;
    if (b.operation.empty()) return what + ": bound by a member that " + b.type + " has not registered";
    const eng::OpInfo* op = type->op(b.operation);
    if (!op) return what + ": " + b.type + " has no operation " + b.operation;
    if (op->arg != b.arg.kind) return what + ": bound with another kind of argument than it takes";
    if (!target->componentByTypeName(b.type)) return what + ": \"" + target->name() + "\" has no " + b.type;
    return "";
}

// What is wrong with the bindings of the button and the press button on `object`, one line each.
std::vector<std::string> bindingFaults(const eng::GameObject& object, int& bindings) {
    std::vector<std::string> faults;
    auto check = [&](const std::vector<eng::Binding>& list, const std::string& what) {
        for (const eng::Binding& b : list) {
            ++bindings;
            if (std::string fault = bindingFault(b); !fault.empty())
                faults.push_back(what + " \"" + object.name() + "\": " + fault);
        }
    };
    if (auto* button = object.getComponent<eng::Button>()) check(button->onClick, "button");
    if (auto* press = object.getComponent<eng::PressButton>()) {
        check(press->onPress, "press of press button");
        check(press->onRelease, "release of press button");
    }
    return faults;
}

// What is wrong with an animation event on `object`, or "" when a behaviour there receives it.
std::string eventFault(const eng::GameObject& object, const eng::Animator::Event& e) {
    const auto wanted = e.stringArg.empty() ? eng::OpArg::Kind::None : eng::OpArg::Kind::String;
    for (const auto& c : object.components()) {
        const eng::TypeInfo* type = eng::TypeRegistry::global().find(c->typeName());
        const eng::OpInfo* op = type ? type->op(e.operation) : nullptr;
        if (op && op->arg == wanted) return "";
    }
    return "animation event " + e.operation + " on \"" + object.name() + "\" reaches no operation";
}

TEST(SceneCatalogue, EveryNamedOperationOfEverySceneResolves) {
    std::vector<std::string> names;
    {
        testing::GameWorld g;
        for (int i = 0; i < g.world.scenes().count(); ++i) names.push_back(g.world.scenes().nameAt(i));
    }
    ASSERT_FALSE(names.empty());
    int pressBindings = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        testing::GameWorld g;
        g.enter(name);
        int bindings = 0;
        for (eng::GameObject* o : g.world.allObjects()) {
            EXPECT_EQ(bindingFaults(*o, bindings), std::vector<std::string>{});
            if (auto* press = o->getComponent<eng::PressButton>())
                pressBindings += static_cast<int>(press->onPress.size() + press->onRelease.size());
            if (auto* animator = o->getComponent<eng::Animator>()) {
                for (const auto& clip : animator->clips)
                    for (const auto& e : clip.events) {
                        EXPECT_EQ(eventFault(*o, e), "") << "clip " << clip.name;
                    }
            }
        }
        // Delayed calls are checked as they are made, events as they fire: run the scene a while
        // (scene changes it asks for included) and read what the engine logged.
        g.seconds(4);
        for (const std::string& line : g.world.log().lines()) {
            EXPECT_EQ(line.find("has no operation"), std::string::npos) << line;
            EXPECT_EQ(line.find("has no receiver"), std::string::npos) << line;
        }
        if (name == "0_0_Main_Scene") {
            EXPECT_GT(bindings, 0) << "the menu's buttons were looked at";
        }
    }
    EXPECT_GT(pressBindings, 0) << "the press buttons of the scenes were looked at";
}

// The check itself: a binding or event with a misspelt operation, or the wrong kind of argument,
// is reported.
TEST(SceneCatalogue, AMisspeltOrMistypedBindingIsReported) {
    testing::GameWorld g;
    g.enter("0_0_Main_Scene");
    eng::GameObject* voice = nullptr;
    for (eng::GameObject* o : g.world.allObjects())
        if (o->componentByTypeName("SoundManager_Own")) voice = o;
    ASSERT_TRUE(voice);
    EXPECT_EQ(bindingFault({voice->ref(), "SoundManager_Own", "Click_s", {}, {}}), "");
    EXPECT_NE(bindingFault({voice->ref(), "SoundManager_Own", "Click", {}, {}}), "");
    EXPECT_NE(bindingFault({voice->ref(), "SoundManager_Own", "Click_s", eng::OpArg::of(2), {}}), "");
    EXPECT_NE(bindingFault({voice->ref(), "SoundHalper", "PlayBabyLaugh", {}, {}}), "")
        << "not on that object";
    EXPECT_NE(bindingFault({voice->ref(), "SoundManager_Own", "", {}, {}}), "")
        << "bound by a member the registry does not know";
    EXPECT_EQ(eventFault(*voice, {0, "P_Shine", ""}), "");
    EXPECT_NE(eventFault(*voice, {0, "P_Shine", "loud"}), "");
    EXPECT_NE(eventFault(*voice, {0, "P_Shiny", ""}), "");
}

// A press button's press and release bindings are checked like a button's: a misspelt operation
// in either list is a fault, and a correct one is not.
TEST(SceneCatalogue, AMisspeltPressButtonBindingIsReported) {
    testing::GameWorld g;
    g.enter("0_0_Main_Scene");
    eng::GameObject& item = g.world.create("Press_Fixture");
    auto& press = item.addComponent<eng::PressButton>();
    eng::GameObject* voice = nullptr;
    for (eng::GameObject* o : g.world.allObjects())
        if (o->componentByTypeName("SoundManager_Own")) voice = o;
    ASSERT_TRUE(voice);
    int bindings = 0;
    press.bindPress<&SoundManager_Own::Click_s>(voice).bindRelease<&SoundManager_Own::Click_s>(voice);
    EXPECT_EQ(bindingFaults(item, bindings), std::vector<std::string>{});
    press.bindPress(voice, "SoundManager_Own", "Click_z");
    EXPECT_EQ(bindingFaults(item, bindings),
              std::vector<std::string>{"press of press button \"Press_Fixture\": SoundManager_Own.Click_z: "
                                       "SoundManager_Own has no operation Click_z"});
    press.onPress.pop_back();
    press.bindRelease(voice, "SoundManager_Own", "Clik_s");
    EXPECT_EQ(bindingFaults(item, bindings).size(), 1u) << "a misspelt release";
}

}  // namespace
}  // namespace game
