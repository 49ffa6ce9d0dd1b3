// The type registry: fields and operations of behaviours by name.
#include "engine/registry.hpp"

#include <gtest/gtest.h>

#include "engine/world.hpp"

namespace {

// Reads a behaviour's field and calls its operation through the type registry by name, and checks
// that one name cannot stand for two types. The first test looks its type up in the global
// registry; the second fills a registry of its own, so the clash it provokes stays out of the
// global one.
struct Inspected : eng::Behaviour {
    ENG_BEHAVIOUR(Inspected)
    ENG_FIELD(int, clicks) = 0;
    ENG_OP(Click)() { ++clicks; }
};
ENG_REGISTER_BEHAVIOUR(Inspected);

TEST(Inspector, FieldsAndOperationsReadableByName) {
    eng::World w;
    auto& h = w.create("h").addComponent<Inspected>();
    h.clicks = 3;
    const eng::TypeInfo* info = eng::TypeRegistry::global().find("Inspected");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->field("clicks")->get(&h).number, 3);
    // Goes through the registry entry to the same object, so the field read by name moves from 3
    // to 4.
    info->op("Click")->call(h, {});
    EXPECT_EQ(info->field("clicks")->get(&h).number, 4);
    // An unknown name gives null, so callers must check before they use the result.
    EXPECT_EQ(info->field("nope"), nullptr);
}

// Another type, to be registered under a name already taken.
struct Impostor : eng::Behaviour {
    ENG_BEHAVIOUR(Impostor)
    ENG_OP(Ping)() {}
};
ENG_REGISTER_BEHAVIOUR(Impostor);

TEST(TypeRegistryDeathTest, ASecondTypeOfTheSameNameStopsTheStart) {
    eng::TypeRegistry registry;
    EXPECT_TRUE(eng::registerType<Inspected>("Inspected", registry));
    EXPECT_DEATH(eng::registerType<Impostor>("Inspected", registry),
                 "two types are registered as \"Inspected\"");
    const eng::TypeInfo* kept = registry.find("Inspected");
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept->op("Click"), nullptr) << "the first type stays as it was";
    EXPECT_EQ(kept->op("Ping"), nullptr) << "nothing of the second is merged in";
}

}  // namespace
