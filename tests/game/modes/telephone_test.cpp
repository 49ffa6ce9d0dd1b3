// The donut telephone scene as the game builds it: the order drawn on the note and copied into
// the ticket, the ticket kept out of reach during the call, and the load that follows.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "effects/idle_hint.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "fixture.hpp"  // tests/support: the game world
#include "modes/order.hpp"

namespace game {
namespace {

std::string spriteOf(eng::World& w, const std::string& name) {
    eng::GameObject* o = w.findIncludingInactive(name);
    return o ? o->getComponent<eng::SpriteRenderer>()->sprite : "(none)";
}

// The note and the ticket's popup read at a glance: the cream and the sprinkle big, the four
// candies in a row, every face item on one little donut, and nothing off the paper.
TEST(OrderTelephone, TheNoteShowsTheOrderAsBigLooksAndOneLittleDonutFace) {
    testing::GameWorld g;
    GameManager::Instance()._G_Order_Mode = 1;
    g.enter("02_01_Order_Genr_Donut_Telephone");
    for (const std::string suffix : {"", "_R"}) {
        SCOPED_TRACE(suffix.empty() ? "note" : "ticket");
        const auto at = [&](const char* slot) {
            const eng::GameObject* o = g.world.findIncludingInactive(slot + suffix);
            return o ? o->localPosition() : eng::Vec3{99, 99, 0};
        };
        const auto size = [&](const char* slot) {
            const eng::GameObject* o = g.world.findIncludingInactive(slot + suffix);
            return o ? o->getComponent<eng::SpriteRenderer>()->size.x : 0.0f;
        };
        const eng::Vec3 face = at("Face_Donut");
        for (const char* part : {"Ear", "Horn", "Texture", "Eyes", "Wing", "Paw", "Mouth"}) {
            EXPECT_EQ(at(part), face) << part;
            EXPECT_EQ(size(part), size("Face_Donut")) << part;
        }
        EXPECT_GE(size("Cream_main"), 2.0f);
        EXPECT_GE(size("Sprinkle_main"), 2.0f);
        for (const char* candy : {"Candy_1", "Candy_2", "Candy_3", "Candy_4"}) {
            EXPECT_GE(size(candy), 0.9f) << candy;
            EXPECT_NEAR(at(candy).y, at("Candy_1").y, 1e-4) << candy;
        }
        // The paper is 4.8 x 6.4 units: every look's picture stays on it.
        for (const char* slot : {"Cream_main", "Sprinkle_main", "Candy_1", "Candy_4", "Face_Donut"}) {
            const eng::Vec3 p = at(slot);
            const float half = size(slot) / 2;
            EXPECT_LE(std::abs(p.x) + half, 2.4f) << slot;
            EXPECT_LE(std::abs(p.y) + half, 3.2f) << slot;
        }
    }
}

TEST(OrderTelephone, TheCallWritesTheOrderIntoTheTicketAndLoadsTheChain) {
    testing::GameWorld g;
    GameManager::Instance()._G_Order_Mode = 1;
    g.enter("02_01_Order_Genr_Donut_Telephone");
    eng::World& w = g.world;
    Donut_Controller_Comparison* t = Donut_Controller_Comparison::live();
    ASSERT_TRUE(t);
    const Donut_Creat& order = t->order_taking.donut_order_generate.at(0);
    EXPECT_EQ(order.Cream, spriteOf(w, "Cream_main"));
    EXPECT_EQ(order.Cream, spriteOf(w, "Cream_main_R"));
    EXPECT_TRUE(order.Cream.starts_with("donut_cream_"));
    EXPECT_EQ(order.Toppings.size(), 5u);
    EXPECT_EQ(order.Toppings[4], spriteOf(w, "Sprinkle_main"));
    EXPECT_EQ(order.Toppings[2], spriteOf(w, "Candy_3"));
    EXPECT_EQ(order.Paw, spriteOf(w, "Paw_R"));
    EXPECT_EQ(GameManager::Instance()._G_Donut_Select, 0);
    g.seconds(0.2f);
    EXPECT_EQ(GameManager::Instance()._G_Donut_Select, 1);
    EXPECT_NEAR(w.find("Donut_Controller")->localPosition().x, -9.6f, 1e-3);
    EXPECT_FALSE(w.find("Donut_Controller")->getComponent<eng::BoxCollider>()->enabled());

    g.behaviourOn<Order_Generate_Main>("Order_Generate_Main").Telephone_Btn();
    g.seconds(0.1f);
    EXPECT_FALSE(w.find("Telephone")->getComponent<eng::Animator>()->enabled());
    EXPECT_FALSE(w.findIncludingInactive("Sound_Layer")->activeSelf());
    EXPECT_FALSE(w.find("Telephone_s")->getComponent<eng::AudioSource>()->isPlaying());
    EXPECT_TRUE(w.find("Pen")->getComponent<eng::Animator>()->enabled());
    g.seconds(0.5f);
    EXPECT_TRUE(w.find("pen_s")->getComponent<eng::AudioSource>()->isPlaying());
    EXPECT_TRUE(w.find("Ear")->getComponent<eng::Animator>()->enabled());
    g.seconds(9.8f);
    EXPECT_EQ(g.scene(), "02_01_Order_Genr_Donut_Telephone");
    g.seconds(0.3f);
    EXPECT_EQ(g.scene(), "0_0_0_LoadingScene");
    EXPECT_EQ(LoadingScene::SceneNumber, 6);
    // The ticket came along, pressable again, with the order it recorded.
    eng::GameObject* ticket = w.find("Donut_Controller");
    ASSERT_TRUE(ticket);
    EXPECT_TRUE(ticket->getComponent<eng::BoxCollider>()->enabled());
    EXPECT_EQ(Donut_Controller_Comparison::live()->order_taking.donut_order_generate[0].Cream, order.Cream);
    EXPECT_TRUE(w.findIncludingInactive("Pop_Up_all_Items"));
    EXPECT_TRUE(w.findIncludingInactive("AD"));
}

// The note opened again from the ticket in the decoration scene blocks the whole screen: the
// screen's grid, its buttons and the coin bar darken with the world while it shows (the note
// itself stays bright), and take their own colours back once it closes.
TEST(OrderTelephone, TheNoteDimsTheScreenItBlocks) {
    testing::GameWorld g;
    GameManager::Instance()._G_Order_Mode = 1;
    g.enter("02_01_Order_Genr_Donut_Telephone");
    g.seconds(0.2f);
    g.behaviourOn<Order_Generate_Main>("Order_Generate_Main").Telephone_Btn();
    g.seconds(11);
    g.enter("7_Donut_Making");
    g.seconds(2);
    eng::World& w = g.world;
    const auto colour = [&w](const char* name) {
        const eng::GameObject* o = w.findIncludingInactive(name);
        const auto* image = o ? o->getComponent<eng::Image>() : nullptr;
        EXPECT_TRUE(image) << name;
        return image ? image->color : eng::Color{};
    };
    const char* blocked[] = {"Grid_3", "Home_Btn", "CoinBar"};
    std::vector<eng::Color> before;
    for (const char* name : blocked) before.push_back(colour(name));
    const std::string noteSprite = spriteOf(w, "Pop_Up_all_Items");
    const eng::Color noteBefore =
        w.findIncludingInactive("Pop_Up_all_Items")->getComponent<eng::SpriteRenderer>()->color;

    Donut_Controller_Comparison::live()->onPointerDown();
    g.seconds(1);
    ASSERT_TRUE(w.findIncludingInactive("Black_Bg")->activeInHierarchy()) << "the note did not open";
    for (std::size_t i = 0; i < std::size(blocked); ++i) {
        const eng::Color now = colour(blocked[i]);
        EXPECT_LT(now.r + now.g + now.b, 0.6f * (before[i].r + before[i].g + before[i].b))
            << blocked[i] << " still looks bright beside the note";
    }
    EXPECT_EQ(w.findIncludingInactive("Pop_Up_all_Items")->getComponent<eng::SpriteRenderer>()->color,
              noteBefore);
    EXPECT_EQ(spriteOf(w, "Pop_Up_all_Items"), noteSprite);

    // A tap on the note closes it.
    w.findIncludingInactive("Pop_Up_all_Items")->getComponent<Pop_Scale_Downn>()->onPointerDown();
    g.seconds(1.5f);
    ASSERT_FALSE(w.findIncludingInactive("Black_Bg")->activeInHierarchy()) << "the note did not close";
    for (std::size_t i = 0; i < std::size(blocked); ++i)
        EXPECT_EQ(colour(blocked[i]), before[i]) << blocked[i] << " did not get its colour back";
}

}  // namespace
}  // namespace game
