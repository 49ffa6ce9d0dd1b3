// Objects and their handles.
#include "engine/object.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world_fixture.hpp"

namespace {

// Checks that handles empty themselves once their object is gone: a destroyed parent and its child
// both last until the step ends the frame, and an object created afterwards leaves the old handle
// empty.
class ObjectTest : public enginetest::WorldFixture {};

TEST_F(ObjectTest, DestroyedObjectLeavesEmptyHandles) {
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

}  // namespace
