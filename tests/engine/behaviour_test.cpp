// The behaviour lifecycle: awake, enable, start, update, disable and destroy, in order.
#include "engine/behaviour.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world_fixture.hpp"

namespace {

using enginetest::Recorder;

// Checks the order of lifecycle callbacks by comparing the entries a recorder component leaves in
// a log. Calling take() returns what was logged since the previous call, so each expectation
// covers just the actions before it. Awake and enable run inside the call that makes the object
// active, while start and update wait for a step.
class BehaviourTest : public enginetest::WorldFixture {};

TEST_F(BehaviourTest, LifecycleRunsInOrderAndOnlyWhileActive) {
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
    // Start is missing here because it runs once in a component's life, while enable runs again on
    // reactivation.
    EXPECT_EQ(take(), (std::vector<std::string>{"r.enable", "r.update"}));
    w.destroy(&o);
    EXPECT_TRUE(take().empty()) << "destruction waits for the end of the frame";
    w.step();
    // The object still gets its update in the frame that removes it, then disable comes before
    // destroy.
    EXPECT_EQ(take(), (std::vector<std::string>{"r.update", "r.disable", "r.destroy"}));
}

TEST_F(BehaviourTest, InactiveObjectWakesOnlyWhenFirstActivated) {
    auto& parent = w.create("parent");
    parent.setActive(false);
    auto& child = w.create("child", &parent);
    child.addComponent<Recorder>();
    w.step();
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(w.find("child"), nullptr) << "find skips inactive objects";
    EXPECT_EQ(w.findIncludingInactive("child"), &child);
    // The child was never switched off itself; activating the parent is enough to wake it, at once
    // and without a step.
    parent.setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"r.awake", "r.enable"}));
}

}  // namespace
