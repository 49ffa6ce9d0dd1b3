/*
 * Exercises the one game state object of the process by two routes, through its C++ members and by
 * field name through the type registry, then checks the single call that resets it along with
 * other statics. Values set in one test would still be there in the next, so tests that need zeros
 * first assign a fresh GameManager to the shared object. Reads by name pass no object, since the
 * fields are registered as statics.
 */
#include "state/game_manager.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/sound_manager_own.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "recipes/donut/donut_mask_detect.hpp"
#include "state/loaders.hpp"

namespace game {
namespace {

// The complete list of registered names, in any order: a field added to or dropped from the
// registration must be changed here too, or the set comparison fails.
const char* const kFields[] = {
    "_G_Simple_Mode",
    "_G_Order_Mode",
    "_G_Book_Mode",
    "_G_Donut_Select",
    "_G_Glaze_Donut_Select",
    "_G_Donut_Cream_Layer",
    "_G_Eat",
    "_G_Count_Shape_Glaze",
    "_Glaze_Donut_Count",
    "_G_Fruits",
    "_G_Machine",
    "loading_task",
    "loading_count",
    "is_old_position",
    "_TotalEarnCoin",
    "book_Ref",
};

// Throws when the type is missing, because a fatal gtest assertion cannot be used in a function
// that returns a value; gtest then fails the running test.
const eng::TypeInfo& gameManagerType() {
    const eng::TypeInfo* info = eng::TypeRegistry::global().find("GameManager");
    if (!info) throw std::runtime_error("GameManager is not registered");
    return *info;
}

// Checks the kind before reading the number, so asking for is_old_position, which is held as a
// list, throws instead of giving a meaningless value.
double readNumber(const char* field) {
    const eng::FieldInfo* f = gameManagerType().field(field);
    if (!f) throw std::runtime_error(std::string("no field ") + field);
    const eng::Value v = f->get(nullptr);
    if (v.kind != eng::Value::Kind::Number) throw std::runtime_error(std::string("not a number: ") + field);
    return v.number;
}

TEST(GameManager, OneInstanceForTheProcess) {
    GameManager& a = GameManager::Instance();
    GameManager& b = GameManager::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(GameManager::instance, &a);
}

TEST(GameManager, EveryFieldIsRegisteredAsAStaticAndReadsZeroWhenNew) {
    GameManager::Instance() = GameManager{};
    const eng::TypeInfo& info = gameManagerType();
    std::set<std::string> registered;
    for (const auto& f : info.fields) {
        EXPECT_TRUE(f.isStatic) << f.name;
        registered.insert(f.name);
    }
    EXPECT_EQ(registered, std::set<std::string>(std::begin(kFields), std::end(kFields)));

    for (const char* name : kFields) {
        const eng::Value v = info.field(name)->get(nullptr);
        if (std::string(name) == "is_old_position") {
            ASSERT_EQ(v.kind, eng::Value::Kind::List);
            ASSERT_EQ(v.list.size(), 3u);
            for (const auto& c : v.list) EXPECT_EQ(c.number, 0.0);
        } else {
            ASSERT_EQ(v.kind, eng::Value::Kind::Number) << name;
            EXPECT_EQ(v.number, 0.0) << name;
        }
    }
}

TEST(GameManager, RegisteredFieldsReadTheLiveInstance) {
    GameManager& gm = GameManager::Instance();
    gm = GameManager{};
    gm._G_Order_Mode = 1;
    gm._G_Fruits = 3;
    gm.book_Ref = 6;
    // Three different values, so components read in the wrong order would show.
    gm.is_old_position = {1.5f, -2.0f, 0.25f};
    EXPECT_EQ(readNumber("_G_Order_Mode"), 1);
    EXPECT_EQ(readNumber("_G_Fruits"), 3);
    EXPECT_EQ(readNumber("book_Ref"), 6);
    EXPECT_EQ(readNumber("_G_Simple_Mode"), 0);
    const eng::Value p = gameManagerType().field("is_old_position")->get(nullptr);
    ASSERT_EQ(p.list.size(), 3u);
    EXPECT_FLOAT_EQ(static_cast<float>(p.list[0].number), 1.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(p.list[1].number), -2.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(p.list[2].number), 0.25f);
    // Leaves zeros behind for whatever test runs next in this process.
    gm = GameManager{};
}

// One call puts every static of the game back as a fresh run finds it: the game state, the
// declared statics and the registered instances.
TEST(GameStatics, OneResetStartsTheRunAfresh) {
    eng::World w;
    auto& manager = w.create("SoundManager_Own").addComponent<SoundManager_Own>();
    ASSERT_EQ(SoundManager_Own::Instance, &manager);
    GameManager& gm = GameManager::Instance();
    gm._G_Book_Mode = 1;
    gm.is_old_position = {1, 2, 3};
    LoadingScene::SceneNumber = 7;
    Donut_MaskDetect::check_is_Scrapper = true;

    eng::resetStatics();

    EXPECT_EQ(&GameManager::Instance(), &gm) << "the same state object, started afresh";
    EXPECT_EQ(readNumber("_G_Book_Mode"), 0);
    EXPECT_EQ(gm.is_old_position, (eng::Vec3{}));
    EXPECT_EQ(LoadingScene::SceneNumber, 0);
    EXPECT_FALSE(Donut_MaskDetect::check_is_Scrapper);
    // The first manager still exists in the world, so the empty slot is the work of the reset and
    // not of its destruction.
    EXPECT_EQ(SoundManager_Own::Instance, nullptr);
    auto& next = w.create("Next").addComponent<SoundManager_Own>();
    EXPECT_EQ(SoundManager_Own::Instance, &next) << "the next manager takes the freed slot";
}

}  // namespace
}  // namespace game
