// The object store: copies of templates.
#include "engine/world.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "world_fixture.hpp"

namespace {

class WorldTest : public enginetest::WorldFixture {};

struct Holder : eng::Behaviour {
    ENG_BEHAVIOUR(Holder)
    ENG_FIELD(eng::ObjRef, inside);
    ENG_FIELD(eng::ObjRef, outside);
    ENG_FIELD(int, clicks) = 0;
    ENG_OP(Click)() { ++clicks; }
};
ENG_REGISTER_TYPE(Holder);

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

}  // namespace
