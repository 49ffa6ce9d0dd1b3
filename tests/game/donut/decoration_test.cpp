// Decorating the donut in "7_Donut_Making": face-item picks and what they report, the
// sprinkle cap, candies following the finger, the delete button and the finish's mends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <variant>

#include "decoration_fixture.hpp"
#include "drawlist/drawlist.hpp"
#include "engine/physics.hpp"
#include "modes/judge.hpp"
#include "recipes/donut/next_btn_donut_making.hpp"

namespace game {
namespace {

using testing::DecorationWorld;
using testing::Mode;

bool near(eng::Vec3 a, eng::Vec3 b, float tol = 1e-3f) {
    return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol && std::abs(a.z - b.z) < tol;
}
bool spriteShown(eng::GameObject& o) {
    auto* r = o.getComponent<eng::SpriteRenderer>();
    return r && r->enabled() && o.activeInHierarchy();
}
int sortingOf(const eng::ObjRef& o) {
    auto* r = o->getComponentInChildren<eng::SpriteRenderer>(true);
    return r ? r->sortingOrder : -1;
}

TEST(DonutDecoration, SceneStartsWithTheCreamsSlidingInAndTheCreamStepsCreamOnTheDonut) {
    DecorationWorld s(Mode::Free, 4, 1);
    EXPECT_EQ(GameManager::Instance()._G_Eat, 0);
    EXPECT_TRUE(s.obj("Cream_Layer_4").activeSelf());
    EXPECT_FALSE(s.obj("Cream_Layer_3").activeSelf());
    EXPECT_TRUE(s.obj("No_Face_Btn").activeSelf());   // Free mode may skip the face items
    EXPECT_LT(s.obj("Grid_3").localPosition().x, 0);  // still sliding in from off-screen
    s.seconds(1.1f);
    EXPECT_NEAR(s.obj("Grid_3").localPosition().x, 110, 1e-3);
    EXPECT_EQ(s.d().Main_Grid_No, 3);
    EXPECT_EQ(s.d().count, 20);
}

TEST(DonutDecoration, TicketAndBookHelpersArePlacedWhenTheSceneStarts) {
    testing::GameWorld g;
    GameManager& gm = GameManager::Instance();
    gm._G_Book_Mode = 1;
    for (const char* name : {"Donut_Controller", "hint_Btn", "Filling_Bar_Book"}) {
        eng::GameObject& o = g.world.create(name);
        o.setLocalScale({3, 3, 3});
        g.world.keepAcrossLoads(o);
    }
    g.enter("7_Donut_Making");
    EXPECT_EQ(g.world.find("Donut_Controller")->localScale(), (eng::Vec3{1, 1, 0}));
    EXPECT_TRUE(near(g.world.find("Donut_Controller")->localPosition(), {-5.33f, 0.82f, 0}));
    EXPECT_EQ(g.world.find("hint_Btn")->localScale(), (eng::Vec3{1, 1, 0}));
    EXPECT_EQ(g.world.find("Filling_Bar_Book")->localScale(), (eng::Vec3{0.65f, 0.65f, 0}));
    gm._G_Book_Mode = 0;
}

// Each face grid records its pick in its own slot, by the look's sprite name (a wing by its
// first child's sprite); Order mode writes the made record, Book mode the book's choice followed
// by that slot's comparison, Free mode reports nothing.
TEST(DonutDecoration, FacePicksRecordTheirSpriteNameInTheSlotOfTheirGrid) {
    struct Case {
        int grid;
        int item;
        const char* made;
        const char* compare;
    };
    const Case cases[] = {
        {3, 2, "Cream=donut_cream_2", "Compare_New_Cream"},
        {4, 7, "Ear=ear_7", "Compare_Ear"},
        {5, 3, "Eyes=eyes_3", "Compare_Eyes"},
        {6, 8, "Horn=horn_8", "Compare_Horn"},
        {7, 5, "Wing=wing_5", "Compare_Wing"},
        {8, 6, "Paw=paw_6", "Compare_Paw"},
        {9, 1, "Mouth=mouth_1", "Compare_Mouth"},
        {10, 4, "Texture=texture_4", "Compare_Texture"},
    };
    for (const Mode mode : {Mode::Order, Mode::Book, Mode::Free}) {
        DecorationWorld s(mode);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.made);
            s.d().Grid_btn(c.grid);
            s.takeReports();
            s.click("Grid_" + std::to_string(c.grid) + "_Btn_" + std::to_string(c.item));
            const std::vector<std::string> got = s.takeReports();
            if (mode == Mode::Order) {
                EXPECT_EQ(got, (std::vector<std::string>{std::string("made ") + c.made}));
            }
            if (mode == Mode::Book) {
                EXPECT_EQ(got, (std::vector<std::string>{std::string("book ") + c.made, c.compare}));
            }
            if (mode == Mode::Free) {
                EXPECT_TRUE(got.empty());
            }
        }
    }
}

TEST(DonutDecoration, APickShowsOneItemWithItsTickAndHidesTheDonutUntilNoFaceBringsItBack) {
    DecorationWorld s(Mode::Free, 1);
    s.d().Grid_btn(4);
    s.click("Grid_4_Btn_2");
    s.click("Grid_4_Btn_5");
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(s.obj("ear_" + std::to_string(n)).activeSelf(), n == 5) << n;
        EXPECT_EQ(s.obj("Grid_4_Btn_" + std::to_string(n) + "_Tick").activeSelf(), n == 5) << n;
    }
    EXPECT_FALSE(spriteShown(s.obj("Donut_Main")));
    EXPECT_FALSE(spriteShown(s.obj("Cream_Layer_1")));
    EXPECT_FALSE(s.obj("Hand_Scroll_Bar").activeSelf());
    s.seconds(1.6f);
    EXPECT_NEAR(s.obj("Main_btn").localPosition().x, -68, 1e-3);

    s.click("No_Face_Btn");
    EXPECT_TRUE(spriteShown(s.obj("Donut_Main")));
    EXPECT_TRUE(spriteShown(s.obj("Cream_Layer_1")));
    EXPECT_FALSE(s.obj("All_Face_Item_Active").activeSelf());
    EXPECT_FALSE(s.obj("Main_btn").activeSelf());
    s.seconds(1.6f);
    EXPECT_NEAR(s.obj("Main_Btn_Sprinkle_Candy").localPosition().x, -68, 1e-3);
}

TEST(DonutDecoration, FaceNextButtonNeedsOneGridInFreeAndOrderModeAndAllEightInBookMode) {
    for (const Mode mode : {Mode::Free, Mode::Order, Mode::Book}) {
        SCOPED_TRACE(static_cast<int>(mode));
        DecorationWorld s(mode);
        eng::GameObject& next = s.obj("Next_Btn_After_Face_Item");
        for (int grid = 3; grid <= 10; ++grid) {
            s.d().Grid_btn(grid);
            s.click("Grid_" + std::to_string(grid) + "_Btn_1");
            s.click("Grid_" + std::to_string(grid) + "_Btn_2");  // a second pick in a grid counts nothing
            const bool shown = next.activeSelf();
            if (mode == Mode::Book)
                EXPECT_EQ(shown, grid == 10) << grid;
            else
                EXPECT_TRUE(shown) << grid;
        }
        s.click("Next_Btn_After_Face_Item");
        EXPECT_FALSE(next.activeSelf());
        EXPECT_FALSE(s.obj("Grid_10").activeSelf());
    }
}

TEST(DonutDecoration, GridButtonsVoiceOverPlaysOnlyWhenSilentAndStopsTheOthers) {
    DecorationWorld s(Mode::Free);
    eng::AudioSource* scroll = s.obj("plz_scroll_bar").getComponent<eng::AudioSource>();
    eng::AudioSource* grid = s.obj("vo_grid").getComponent<eng::AudioSource>();
    EXPECT_TRUE(grid->isPlaying());  // the opening line
    s.d().Grid_btn(5);
    EXPECT_TRUE(scroll->isPlaying());
    EXPECT_FALSE(grid->isPlaying());
    const float t = scroll->time();
    s.frames(10);
    s.d().Grid_btn(6);  // not restarted while it plays
    EXPECT_GT(scroll->time(), t);
    EXPECT_FALSE(s.obj("Grid_5").activeSelf());
    EXPECT_NEAR(s.obj("Grid_5").localPosition().x, -700, 1e-3);
    s.seconds(1.1f);
    EXPECT_NEAR(s.obj("Grid_6").localPosition().x, 190.78, 1e-3);
    EXPECT_EQ(s.d().Main_Grid_No, 6);
    s.d().Particle_Select_F(2);
    EXPECT_FALSE(scroll->isPlaying());
    EXPECT_TRUE(s.obj("vo_sprinkle").getComponent<eng::AudioSource>()->isPlaying());
}

// --- sprinkles, candies and the delete button ---------------------------------------------------------

TEST(DonutDecoration, SprinklesStackByCountAndThe101stRemovesTheFirst) {
    DecorationWorld s(Mode::Free);
    s.d().Particle_Select_F(3);
    s.tap(s.donut());
    ASSERT_EQ(s.d().Particle_List.size(), 1u);
    const eng::ObjRef first = s.d().Particle_List[0];
    EXPECT_EQ(first->name(), "sprinkle_3(Clone)");
    EXPECT_EQ(first->parent(), s.d().Sprinkle_Parent.get());
    EXPECT_TRUE(near(first->position(), s.donut()));  // the shower lies over the ring
    EXPECT_EQ(sortingOf(first), 21);
    EXPECT_TRUE(s.obj("Grid_1_Btn_3_Tick").activeSelf());
    for (int i = 2; i <= 100; ++i) s.tap(s.donut());
    EXPECT_EQ(s.d().Particle_List.size(), 100u);
    EXPECT_TRUE(first);
    s.tap(s.donut());
    EXPECT_EQ(s.d().Particle_List.size(), 100u);
    EXPECT_EQ(s.d().Book_checking_List.size(), 100u);
    EXPECT_FALSE(first);  // destroyed
    EXPECT_EQ(sortingOf(s.d().Particle_List.back()), 121);
    EXPECT_EQ(s.d().Last_Topping, s.d().Particle_List.back());
}

TEST(DonutDecoration, DeleteRemovesToppingsNewestFirstOnePerPress) {
    DecorationWorld s(Mode::Free);
    s.d().Particle_Select_F(1);
    s.tap(s.donut());
    s.d().Active_Candy_F(2);
    s.tap(s.donut() + eng::Vec3{0.5f, 1.4f, 0});
    s.d().Particle_Select_F(4);
    s.tap(s.donut());
    const std::vector<eng::ObjRef> placed = s.d().Book_checking_List;
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[1]->name(), "candy_2(Clone)");
    s.seconds(1.6f);  // the delete button has come in
    for (int left = 2; left >= 0; --left) {
        s.tap(s.obj("Dell_Btn").position());
        s.frames(1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(static_cast<bool>(placed[static_cast<std::size_t>(i)]), i < left) << left;
    }
    EXPECT_TRUE(s.d().Particle_List.empty());
    EXPECT_TRUE(s.d().Candy_List.empty());
    s.d().RemoveLastItem();  // nothing left: nothing happens
}

TEST(DonutDecoration, CandyFollowsTheFingerAtARandomScaleAndStaysWhereLetGoOnTheDonut) {
    DecorationWorld s(Mode::Free);
    s.d().Active_Candy_F(7);
    const eng::Vec3 at = s.donut() + eng::Vec3{1.2f, 1.0f, 0};
    s.press(at);
    ASSERT_EQ(s.d().Candy_List.size(), 1u);
    const eng::ObjRef candy = s.d().Candy_List[0];
    EXPECT_EQ(candy->parent(), s.d().Donut_Making_Main.get());
    const float scale = candy->localScale().x;
    EXPECT_GE(scale, 0.5f);
    EXPECT_LE(scale, 1.0f);
    EXPECT_EQ(sortingOf(candy), 21);
    const eng::Vec3 to = s.donut() + eng::Vec3{-0.9f, -1.2f, 0};
    s.moveTo(to);
    EXPECT_TRUE(near(candy->position(), to, 0.02f));
    s.release();
    EXPECT_TRUE(candy);
    EXPECT_FALSE(candy->getComponent<eng::PolygonCollider2D>()->enabled());  // it reacts no more
    EXPECT_TRUE(s.obj("Grid_2_Btn_7_Tick").activeSelf());
    // Candies draw scales from the whole range.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20; ++i) {
        s.tap(s.donut() + eng::Vec3{0, 1.4f, 0});
        const float k = s.d().Candy_List.back()->localScale().x;
        lo = std::min(lo, k);
        hi = std::max(hi, k);
    }
    EXPECT_LT(lo, 0.65f);
    EXPECT_GT(hi, 0.85f);
}

// The highest sorting order under an object, its own included (-1 with no sprite).
int highestSorting(const eng::GameObject& o) {
    int top = -1;
    if (auto* r = o.getComponent<eng::SpriteRenderer>()) top = r->sortingOrder;
    for (const eng::ObjRef& c : o.children())
        if (c) top = std::max(top, highestSorting(*c));
    return top;
}

TEST(DonutDecoration, ToppingsLieOverEveryFaceItem) {
    DecorationWorld s(Mode::Free);
    const int face = highestSorting(s.obj("All_Face_Item_Active"));
    ASSERT_GE(face, 0);
    s.d().Particle_Select_F(2);
    s.tap(s.donut());
    s.d().Active_Candy_F(3);
    s.tap(s.donut() + eng::Vec3{-1.2f, 1.3f, 0});  // where an eye sits
    ASSERT_EQ(s.d().Book_checking_List.size(), 2u);
    for (const eng::ObjRef& topping : s.d().Book_checking_List) EXPECT_GT(sortingOf(topping), face);
}

// Every tap gives the new topping the next sorting order, with no ceiling: however many a child
// piles on, the drawn frame keeps the world buttons and the hint hand over the toppings.
TEST(DonutDecoration, ButtonsAndTheHintHandStayDrawnOverManyToppings) {
    DecorationWorld s(Mode::Free);
    s.d().Active_Candy_F(1);
    for (int i = 0; i < 10; ++i) s.tap(s.donut() + eng::Vec3{-1.0f + 0.2f * static_cast<float>(i), 1.3f, 0});
    s.d().Particle_Select_F(4);
    for (int i = 0; i < 2100; ++i) s.tap(s.donut());
    ASSERT_GT(s.d().count, 2100);
    s.seconds(1.6f);             // the next and delete buttons are in
    s.d().Particle_Select_F(5);  // the hint hand comes back on the donut

    drawlist::DrawList frame;
    drawlist::build(frame, s.w(), 1280, 720, {}, {});
    std::map<const void*, std::size_t> drawnAt;  // sprite renderer -> its place in the frame
    for (std::size_t i = 0; i < frame.commands.size(); ++i)
        if (const auto* sprite = std::get_if<drawlist::Sprite>(&frame.commands[i].item))
            drawnAt[sprite->id] = i;
    const auto placeOf = [&](const eng::GameObject& o) {
        const auto* r = o.getComponentInChildren<eng::SpriteRenderer>(true);
        const auto it = r ? drawnAt.find(r) : drawnAt.end();
        return it == drawnAt.end() ? std::optional<std::size_t>{} : std::optional<std::size_t>{it->second};
    };
    std::size_t lastTopping = 0;
    ASSERT_EQ(s.d().Book_checking_List.size(), 110u);  // ten candies and the last 100 showers
    for (const eng::ObjRef& topping : s.d().Book_checking_List) {
        const auto at = placeOf(*topping);
        ASSERT_TRUE(at) << topping->name() << " is not drawn";
        lastTopping = std::max(lastTopping, *at);
    }
    for (const char* over : {"Next_Btn_click_Donut", "Dell_Btn", "Hand_Donut"}) {
        const auto at = placeOf(s.obj(over));
        ASSERT_TRUE(at) << over << " is not drawn";
        EXPECT_GT(*at, lastTopping) << over << " is drawn under a topping";
    }
}

TEST(DonutDecoration, CandyLetGoOffTheDonutIsThrownAwayEvenIfItCameBack) {
    for (const bool cameBack : {false, true}) {
        SCOPED_TRACE(cameBack ? "came back" : "left");
        DecorationWorld s(Mode::Book);
        s.d().Active_Candy_F(1);
        s.press(s.donut() + eng::Vec3{0, 1.4f, 0});
        const eng::ObjRef candy = s.d().Candy_List.at(0);
        s.moveTo(s.donut() + eng::Vec3{4.5f, 0, 0});
        s.frames(2);
        if (cameBack) s.moveTo(s.donut() + eng::Vec3{0, -1.4f, 0});
        s.takeReports();
        s.release();
        s.frames(1);
        EXPECT_FALSE(candy);
        EXPECT_TRUE(s.d().Candy_List.empty());
        EXPECT_TRUE(s.d().Book_checking_List.empty());
        EXPECT_TRUE(s.takeReports().empty());  // nothing kept, nothing judged
    }
}

// A kept candy is judged once; later releases anywhere (after it was deleted, too) touch nothing.
TEST(DonutDecoration, OnlyTheReleaseOfTheCandyJustMadeCounts) {
    DecorationWorld s(Mode::Book);
    s.d().Active_Candy_F(3);
    s.takeReports();
    s.tap(s.donut() + eng::Vec3{0, 1.4f, 0});
    EXPECT_EQ(s.takeReports(), (std::vector<std::string>{"Filling_Bar_Compare_Topping"}));
    s.seconds(1.6f);
    s.tap(s.obj("Dell_Btn").position());
    s.frames(1);
    EXPECT_TRUE(s.d().Candy_List.empty());
    EXPECT_FALSE(s.d().insideToping);
    for (int i = 0; i < 3; ++i)
        s.tap({-2, 3, 0});  // releases elsewhere (the bunting, clear of the home button)
    EXPECT_TRUE(s.takeReports().empty());
    // Even with the over-the-donut flag still up (a contact end that never came, as when a
    // collider is switched off without one), a release without a new candy does nothing.
    s.d().insideToping = true;
    s.tap({-2, 3, 0});
    EXPECT_TRUE(s.takeReports().empty());
    EXPECT_TRUE(s.d().Book_checking_List.empty());
    // A sprinkle tap is judged at once.
    s.d().Particle_Select_F(5);
    s.tap(s.donut());
    EXPECT_EQ(s.takeReports(), (std::vector<std::string>{"Filling_Bar_Compare_Topping"}));
}

TEST(DonutDecoration, FaceItemPickLeavesBothToppingModes) {
    DecorationWorld s(Mode::Free);
    s.d().Active_Candy_F(1);
    s.d().Grid_btn(9);
    s.click("Grid_9_Btn_2");
    EXPECT_FALSE(s.d().Active_Candy_b);
    EXPECT_FALSE(s.obj("Donut_Main").getComponent<eng::PolygonCollider2D>()->enabled());
    s.tap(s.donut() + eng::Vec3{0, 1.4f, 0});
    EXPECT_TRUE(s.d().Book_checking_List.empty());
}

// --- the next button and the finish
// -------------------------------------------------------------------------

TEST(DonutDecoration, NextButtonComesInASecondAfterAToppingWithSideStarsTheFirstTimeOnly) {
    DecorationWorld s(Mode::Free);
    eng::GameObject& next = s.obj("Next_Btn_click_Donut");
    auto* right = s.obj("star_side_right_P").getComponent<eng::ParticleSystem>();
    auto* left = s.obj("star_side_left_P").getComponent<eng::ParticleSystem>();
    s.d().Particle_Select_F(1);
    s.tap(s.donut());
    s.seconds(0.9f);
    EXPECT_TRUE(near(next.localPosition(), {10, 0, 0}));
    s.seconds(0.2f);
    EXPECT_EQ(right->playCount(), 1);
    EXPECT_EQ(left->playCount(), 1);
    s.seconds(1.6f);
    EXPECT_TRUE(near(next.localPosition(), {0, 0, 0}));
    s.tap(s.donut());
    s.seconds(1.2f);
    EXPECT_EQ(right->playCount(), 1);
}

// The finish drops a running or pending bring-in of its button, leaves the topping modes, and a
// second press changes nothing: in Book mode the taps of the first second are bites only.
TEST(DonutDecoration, FinishKeepsTheNextButtonAwayAndTheToppingsClosed) {
    for (const Mode mode : {Mode::Free, Mode::Book}) {
        SCOPED_TRACE(mode == Mode::Free ? "Free" : "Book");
        DecorationWorld s(mode);
        eng::GameObject& next = s.obj("Next_Btn_click_Donut");
        s.d().Particle_Select_F(1);
        s.tap(s.donut());
        s.seconds(1.6f);  // in, and a sprinkle tap brings it in once more 1 s later
        s.tap(s.donut());
        s.seconds(1.1f);  // that bring-in is running
        const std::size_t toppings = s.d().Book_checking_List.size();
        s.tap(next.position());
        EXPECT_TRUE(near(next.localPosition(), {10, 0, 0}));
        EXPECT_EQ(GameManager::Instance()._G_Eat, 1);
        if (mode == Mode::Book) {
            // Still here for a second: a tap bites and adds no sprinkle, and a press of the
            // button, were it reached, finishes nothing twice.
            Donut_Making_7_Main& d = s.d();
            EXPECT_FALSE(d.Particle_Play);
            s.tap(s.donut());
            EXPECT_EQ(d.Book_checking_List.size(), toppings);
            EXPECT_EQ(s.eat().eat_count, 1);
            next.getComponent<Next_Btn_Donut_Making>()->_Next_Btn_Dont_Destroy();
        }
        s.seconds(3);
        EXPECT_TRUE(near(next.localPosition(), {10, 0, 0}));
        EXPECT_EQ(Donut_Making_7_Main::_inst, nullptr);
    }
}

TEST(DonutDecoration, CandyModeBringsTheNextButtonInToo) {
    DecorationWorld s(Mode::Order);
    s.d().Active_Candy_F(4);
    s.seconds(2.6f);
    EXPECT_TRUE(near(s.obj("Next_Btn_click_Donut").localPosition(), {0, 0, 0}));
    EXPECT_TRUE(near(s.obj("Dell_Btn").localPosition(), {-3.59f, -1.27f, 0}));
    // Order mode: the finish carries the donut to the judges.
    s.tap(s.obj("Next_Btn_click_Donut").position());
    s.frames(1);
    EXPECT_EQ(s.g.scene(), "Judge_Scene_Donut_Glaze_Donut");
    ASSERT_TRUE(s.w().find("7_Donut_Making"));
}

// --- on the judges' table -------------------------------------------------------------------------

// A sprite's rectangle in the world, as drawn.
eng::Rect drawnRect(const eng::GameObject& o) {
    const auto* r = o.getComponent<eng::SpriteRenderer>();
    const eng::Vec3 c = o.position(), k = o.lossyScale();
    const float w = r->size.x * std::abs(k.x), h = r->size.y * std::abs(k.y);
    return {c.x - w / 2, c.y - h / 2, w, h};
}
bool under(const eng::GameObject* o, const eng::GameObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// An Order donut with a sprinkle shower, finished and carried to the judges: placed at its spot,
// it stands whole on the table (nothing but its own pieces drawn over the ring, its foot on the
// table's top) and its shower lies on the ring at the ring's size. The judge controller holds the
// judges' parts under their own names.
TEST(JudgesTable, TheCarriedDonutStandsWholeOnTheTableWithItsShowersOnIt) {
    DecorationWorld s(Mode::Order);
    s.d().Particle_Select_F(3);
    s.tap(s.donut());
    s.seconds(2.6f);
    s.tap(s.obj("Next_Btn_click_Donut").position());
    s.frames(1);
    ASSERT_EQ(s.g.scene(), "Judge_Scene_Donut_Glaze_Donut");
    s.seconds(0.5f);

    eng::GameObject& root = s.obj("7_Donut_Making");
    EXPECT_TRUE(near(root.localPosition(), {-1.269f, 1.226f, 0}));
    const eng::GameObject& ring = s.obj("Donut_Main");
    const float radius = 2.2f * ring.lossyScale().x;  // the ring is 4.4 across its frame
    const eng::Rect r{ring.position().x - radius, ring.position().y - radius, 2 * radius, 2 * radius};
    const int ringOrder = ring.getComponent<eng::SpriteRenderer>()->sortingOrder;
    for (eng::GameObject* o : s.w().allObjects()) {
        const auto* sprite = o && o->activeInHierarchy() ? o->getComponent<eng::SpriteRenderer>() : nullptr;
        if (!sprite || !sprite->enabled() || under(o, root) || sprite->sortingOrder < ringOrder) continue;
        const eng::Rect d = drawnRect(*o);
        const bool overlaps = d.x < r.x + r.w && r.x < d.x + d.w && d.y < r.y + r.h && r.y < d.y + d.h;
        EXPECT_FALSE(overlaps) << o->name() << " is drawn over the donut";
    }
    const eng::Rect table = drawnRect(s.obj("Judge_Table"));
    const float top = table.y + table.h;
    EXPECT_LE(r.y, top - 0.2f) << "the foot stands on the table's top";
    EXPECT_GE(r.y, top - 0.7f) << "not sunk behind its front";

    eng::GameObject& showers = s.obj("Sprinkle_Parent");
    ASSERT_EQ(showers.childCount(), 1u);
    const eng::GameObject& shower = *showers.child(0);
    EXPECT_TRUE(near(shower.localPosition(), {0.2499997f, 4.06f, 3.57f}));
    EXPECT_TRUE(near(shower.position(), ring.position(), 0.01f)) << "the shower lies on the ring";
    EXPECT_NEAR(shower.lossyScale().x, ring.lossyScale().x, 1e-3);

    auto& judge = s.g.behaviourOn<Judge_Scene_Donut_Glaze_Donut_Script>("Judge_Scene_Donut_Glaze_Donut");
    using J = Judge_Scene_Donut_Glaze_Donut_Script;
    const std::pair<eng::ObjRef J::*, const char*> parts[] = {
        {&J::Ch_1a_Eat_Anim, "Ch_1a_Eat_Anim"},
        {&J::Ch_1b_Eat_Anim, "Ch_1b_Eat_Anim"},
        {&J::Ch_2a_Eat_Anim, "Ch_2a_Eat_Anim"},
        {&J::Ch_2b_Eat_Anim, "Ch_2b_Eat_Anim"},
        {&J::Ch_3_Eat_Anim, "Ch_3_Eat_Anim"},
        {&J::Ch_1a_Hand, "Ch_1a_Hand"},
        {&J::Ch_1b_Hand, "Ch_1b_Hand"},
        {&J::Ch_2a_Hand, "Ch_2a_Hand"},
        {&J::Ch_2b_Hand, "Ch_2b_Hand"},
        {&J::Ch_3_Hand, "Ch_3_Hand"},
        {&J::Ch_1a_Happy_Lip, "Ch_1a_Happy_Lip"},
        {&J::Ch_1b_Happy_Lip, "Ch_1b_Happy_Lip"},
        {&J::Ch_2a_Happy_Lip, "Ch_2a_Happy_Lip"},
        {&J::Ch_2b_Happy_Lip, "Ch_2b_Happy_Lip"},
        {&J::Ch_3_Happy_Lip, "Ch_3_Happy_Lip"},
        {&J::Ch_1a_Sad_Lip, "Ch_1a_Sad_Lip"},
        {&J::Ch_1b_Sad_Lip, "Ch_1b_Sad_Lip"},
        {&J::Ch_2a_Sad_Lip, "Ch_2a_Sad_Lip"},
        {&J::Ch_2b_Sad_Lip, "Ch_2b_Sad_Lip"},
        {&J::Ch_3_Sad_Lip, "Ch_3_Sad_Lip"},
        {&J::Ch_1a_Normal_Lip, "Ch_1a_Normal_Lip"},
        {&J::Ch_1b_Normal_Lip, "Ch_1b_Normal_Lip"},
        {&J::Ch_2a_Normal_Lip, "Ch_2a_Normal_Lip"},
        {&J::Ch_2b_Normal_Lip, "Ch_2b_Normal_Lip"},
        {&J::Ch_3_Normal_Lip, "Ch_3_Normal_Lip"},
        {&J::Ch_1_Points_Board, "Ch_1_Points_Board"},
        {&J::Ch_2_Points_Board, "Ch_2_Points_Board"},
        {&J::Ch_3_Points_Board, "Ch_3_Points_Board"},
    };
    for (const auto& [field, name] : parts) {
        ASSERT_TRUE((judge.*field).get()) << name;
        EXPECT_EQ((judge.*field).get()->name(), name);
    }
}

}  // namespace
}  // namespace game
