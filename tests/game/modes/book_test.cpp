// The recipe book's checks on the book the book selection builds: drains, floors, the failed
// level and its refill, the retry, and the stars and rating a final fill earns.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "fixture.hpp"
#include "modes/book_checking_controller.hpp"
#include "recipes/donut/donut_making_7_main.hpp"
#include "recipes/glazed_donut/glaze_donut_5_main.hpp"
#include "state/game_manager.hpp"
#include "state/loaders.hpp"

namespace game::testing {
namespace {

// Book 1 asks for cream 6, ear 1, candies 1 and 5 and sprinkle 5.
struct BookWorld {
    GameWorld g;
    explicit BookWorld(bool decoration = false) {
        g.enter("Book_Selection_Donut");
        GameManager& gm = GameManager::Instance();
        gm._G_Book_Mode = 1;
        gm._G_Donut_Select = 1;
        book::selectRecipe(0);
        if (decoration) g.enter("7_Donut_Making");
    }
    Book_Checking_Controller& c() { return *Book_Checking_Controller::_inst; }
    int score() const { return Book_Checking_Controller::points_thousandths; }
    float fill() { return c().Front_Bar.get()->getComponent<eng::Image>()->fillAmount(); }
    float starX() { return c().Front_Bar_Star.get()->localPosition().x; }
    bool failedShown() { return c().Level_Failed_Pop_Up.get()->activeSelf(); }
    void setScore(int thousandths) { Book_Checking_Controller::points_thousandths = thousandths; }

    // A topping as the decoration places it: a candy with its sprite, or a sprinkle shower copy.
    void place(const std::string& name, bool candy) {
        Donut_Making_7_Main& d = *Donut_Making_7_Main::_inst;
        eng::GameObject& o = g.world.create(name);
        if (candy) o.addComponent<eng::SpriteRenderer>().sprite = name;
        d.Last_Topping = &o;
        c().Filling_Bar_Compare_Topping();
    }
    void pickEar(const std::string& ear) {
        c()._inst_order_select._inst_order_making.Ear = ear;
        c().Compare_Ear();
    }
};

TEST(BookCream, AWrongCreamDrainsAQuarterOnceHoweverOftenReported) {
    BookWorld b;
    book::writeCream("cream_3");
    EXPECT_EQ(b.score(), 750);
    EXPECT_FLOAT_EQ(b.fill(), 0.75f);
    EXPECT_FLOAT_EQ(b.starX(), 88.8f);
    book::writeCream("cream_3");
    book::writeCream("cream_2");
    EXPECT_EQ(b.score(), 750);
    EXPECT_EQ(bookResultOf(b.fill()).stars, 3);
}

TEST(BookCream, TheRecipesCreamFromEitherSceneCostsNothing) {
    // The cream step paints "cream_6", the decoration's cream page shows "donut_cream_6".
    BookWorld b;
    book::writeCream("cream_6");
    b.c()._inst_order_select._inst_order_making.Cream = "donut_cream_6";
    b.c().Compare_New_Cream();
    EXPECT_EQ(b.score(), 1000);
    EXPECT_TRUE(Book_Checking_Controller::cream_check);
}

TEST(BookRecipes, TheFirstFourCreamsFollowTheCreamTableAndEveryDonutRecipeHasThreeToppings) {
    BookWorld b;
    const auto& book = b.c()._inst_order_select.order_make;
    ASSERT_GE(book.size(), 7u);
    const char* creams[] = {"donut_cream_6", "donut_cream_3", "donut_cream_1", "donut_cream_2"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(book[static_cast<std::size_t>(i)].Cream, creams[i]) << "recipe " << i + 1;
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(book[i].Topping_book.size(), 3u) << "recipe " << i + 1;
        for (const std::string* look : {&book[i].Ear, &book[i].Horn, &book[i].Texture, &book[i].Eyes,
                                        &book[i].Wing, &book[i].Paw, &book[i].Mouth})
            EXPECT_FALSE(look->empty()) << "recipe " << i + 1;
    }
}

TEST(BookFaceItems, EachWrongPickDrainsAndARightOneDoesNot) {
    BookWorld b;
    b.pickEar("ear_4");
    b.pickEar("ear_1");
    b.pickEar("ear_4");
    EXPECT_EQ(b.score(), 990);
    EXPECT_FLOAT_EQ(Book_Checking_Controller::point_bar_star, 2.2949998f);
    EXPECT_NEAR(b.starX(), 200 - 2 * 2.2949998f, 1e-3);
}

TEST(BookToppings, AWrongToppingCostsOneDrainPerRecipeEntry) {
    struct Case {
        const char* placed;
        bool candy;
        int cost;
    };
    const Case cases[] = {
        {"candy_3", true, 15},             // a wrong candy
        {"candy_1", true, 0},              // entry 0
        {"candy_5", true, 0},              // entry 1
        {"sprinkle_5(Clone)", false, 0},   // the recipe's sprinkle, as a placed copy
        {"sprinkle_2(Clone)", false, 15},  // another sprinkle
        {"candy_5(Clone)", false, 15},     // a shower is never matched against the candies
    };
    for (const Case& k : cases) {
        BookWorld b(true);
        b.place(k.placed, k.candy);
        EXPECT_EQ(1000 - b.score(), k.cost) << k.placed;
    }
}

TEST(BookToppings, AMissingEntryOrSpriteIsNoMatch) {
    BookWorld b(true);
    Order_Making& recipe = b.c()._inst_order_select.order_make[0];
    recipe.Topping_book.resize(1);  // only the first candy
    b.place("candy_5", true);       // was entry 1: now missing
    EXPECT_EQ(b.score(), 995);
    b.place("candy_1", true);
    EXPECT_EQ(b.score(), 995);
    b.place("sprinkle_5(Clone)", false);  // no entry 2 to match
    EXPECT_EQ(b.score(), 990);

    recipe.Ear.clear();
    b.pickEar("");  // nothing in the recipe, nothing picked: still no match
    EXPECT_EQ(b.score(), 985);
}

TEST(BookToppings, WithoutTheDecorationNothingIsJudgedOrTouched) {
    BookWorld b;  // still in the book selection: no decoration controller
    b.c().Filling_Bar_Compare_Topping();
    EXPECT_EQ(b.score(), 1000);
    b.setScore(60);
    b.pickEar("ear_4");  // fails the level; no decoration colliders to stop
    EXPECT_TRUE(b.failedShown());
}

// Book 7, a glazed-donut recipe, asks for candies 3 and 7 and sprinkle 1; the glazing places the
// topping and the check judges the glazing controller's newest one.
struct GlazedBook {
    BookWorld b;
    Glaze_Donut_5_Main* glazing = nullptr;
    GlazedBook() {
        GameManager& gm = GameManager::Instance();
        gm._G_Donut_Select = 0;
        gm._G_Glaze_Donut_Select = 1;
        book::selectRecipe(6);
        glazing = &b.g.world.create("5_Glaze_Donut").addComponent<Glaze_Donut_5_Main>();
    }
    // A candy copy shows its sprite; a shower copy has none and carries its template's name.
    void place(const std::string& what, bool candy) {
        eng::GameObject& o = b.g.world.create(candy ? "Candy(Clone)" : what);
        if (candy) o.addComponent<eng::SpriteRenderer>().sprite = what;
        glazing->Book_checking_List.push_back(&o);
        glazing->Last_Topping = &o;
        b.c().Filling_Bar_Compare_Topping_Glaze_Donut();
    }
};

TEST(BookGlazedToppings, AWrongToppingDrainsOnceAndARightOneNothing) {
    struct Case {
        const char* placed;
        bool candy;
        int cost;
    };
    const Case cases[] = {
        {"candy_3", true, 0},             // entry 0
        {"candy_7", true, 0},             // entry 1
        {"sprinkle_1(Clone)", false, 0},  // the recipe's sprinkle, as a placed copy
        {"candy_2", true, 5},             // once, however many entries the recipe has
        {"sprinkle_4(Clone)", false, 5},
        {"sprinkle_1", true, 5},  // a candy is judged by its sprite, never by a shower's name
    };
    for (const Case& k : cases) {
        GlazedBook g;
        g.place(k.placed, k.candy);
        EXPECT_EQ(1000 - g.b.score(), k.cost) << k.placed;
    }
}

TEST(BookGlazedToppings, WithoutALiveGlazingOrItsNewestToppingNothingIsJudged) {
    GlazedBook g;
    g.b.c().Filling_Bar_Compare_Topping_Glaze_Donut();  // nothing placed yet
    g.place("candy_2", true);
    ASSERT_EQ(g.b.score(), 995);
    g.b.g.world.destroy(g.glazing->Last_Topping.get());  // thrown away: no newest topping
    g.b.g.world.step();
    g.b.c().Filling_Bar_Compare_Topping_Glaze_Donut();
    EXPECT_EQ(g.b.score(), 995);

    eng::GameObject& wrong = g.b.g.world.create("sprinkle_4(Clone)");
    g.glazing->Last_Topping = &wrong;
    g.b.g.world.destroy(&g.glazing->gameObject());  // the glazing is gone
    g.b.g.world.step();
    g.b.c().Filling_Bar_Compare_Topping_Glaze_Donut();
    EXPECT_EQ(g.b.score(), 995);
}

TEST(BookGlazedToppings, TheDrainStopsBelowOneTwentiethAndNeverFailsTheLevel) {
    const int cases[][2] = {{100, 95}, {50, 45}, {49, 49}};
    for (const auto& k : cases) {
        GlazedBook g;
        g.b.setScore(k[0]);
        g.place("candy_2", true);
        EXPECT_EQ(g.b.score(), k[1]) << "from " << k[0];
        EXPECT_FALSE(g.b.failedShown()) << "from " << k[0];
    }
}

TEST(BookFloors, SmallDrainsStopAtTheirFloorsAndTheCreamDrainHasNone) {
    struct Case {
        const char* what;
        int before, after;
    };
    const Case cases[] = {
        {"ear", 55, 50}, {"ear", 50, 50}, {"topping", 51, 46},  {"topping", 50, 50},
        {"glaze", 6, 1}, {"glaze", 5, 5}, {"cream", 100, -150},
    };
    for (const Case& k : cases) {
        BookWorld b(true);
        b.setScore(k.before);
        const std::string what = k.what;
        if (what == "ear") b.pickEar("ear_4");
        if (what == "topping") b.place("candy_3", true);
        if (what == "glaze") {
            b.c()._inst_order_select._inst_order_making.Cream = "glaze_cream_9";
            b.c().Filling_Bar_Compare_Cream_Glaze();
        }
        if (what == "cream") book::writeCream("cream_1");
        EXPECT_EQ(b.score(), k.after) << k.what << " from " << k.before;
    }
}

TEST(BookFailed, ThePopupShowsBelowATenthAndStopsTheDecoration) {
    BookWorld b(true);
    Donut_Making_7_Main& d = *Donut_Making_7_Main::_inst;
    d.Active_Candy_F(2);  // candy mode: the donut body takes presses
    b.setScore(105);
    b.pickEar("ear_4");
    EXPECT_EQ(b.score(), 100);
    EXPECT_FALSE(b.failedShown());
    b.pickEar("ear_4");
    EXPECT_EQ(b.score(), 95);
    EXPECT_TRUE(b.failedShown());
    EXPECT_FALSE(d.Donut_Main.get()->getComponent<eng::PolygonCollider2D>()->enabled());

    // A watched video refills to 0.505 and the donut takes candies again.
    b.g.world.step();  // the popup's buttons start
    ASSERT_NE(For_Retry_Btn_Watch_Video_Book_One::ins, nullptr);
    For_Retry_Btn_Watch_Video_Book_One::ins->ON_FILLL_BACK();
    EXPECT_EQ(b.score(), 505);
    EXPECT_FLOAT_EQ(b.fill(), 0.505f);
    EXPECT_FLOAT_EQ(b.starX(), -32.59995f);
    EXPECT_FALSE(b.failedShown());
    EXPECT_TRUE(d.Donut_Main.get()->getComponent<eng::PolygonCollider2D>()->enabled());
    EXPECT_EQ(bookResultOf(b.fill()).stars, 2);
}

TEST(BookFailed, TheRefillGivesSprinkleModeItsTapTargetBack) {
    BookWorld b(true);
    Donut_Making_7_Main& d = *Donut_Making_7_Main::_inst;
    d.Particle_Select_F(3);
    b.setScore(96);
    b.pickEar("ear_4");
    ASSERT_TRUE(b.failedShown());
    EXPECT_EQ(d.Donut_Making_Main.get()->getComponent<eng::BoxCollider>()->size.x, 0);
    b.c().refill();
    EXPECT_EQ(d.Donut_Making_Main.get()->getComponent<eng::BoxCollider>()->size.x, 4);
}

TEST(BookFailed, RetryDropsTheFailedBookAndTheNextSelectionStartsFull) {
    BookWorld b(true);
    b.setScore(50);
    b.pickEar("ear_4");
    ASSERT_TRUE(b.failedShown());
    eng::GameObject* retry = b.g.world.findIncludingInactive("Retry_Btn_Book_Book_Menu");
    retry->getComponent<For_Retry_Btn_Watch_Video_Book>()->onPointerDown();
    eng::GameObject* panel = Donut_Making_7_Main::_inst->Loading_Panel_New.get();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->getComponent<LoadingHandeler>()->sceneName, "Book_Selection_Donut");
    b.g.world.step();
    EXPECT_EQ(b.g.world.findIncludingInactive("Order_Book"), nullptr);

    b.g.enter("Book_Selection_Donut");
    EXPECT_EQ(b.score(), 1000);
    EXPECT_FALSE(b.failedShown());
    book::selectRecipe(0);
    b.pickEar("ear_1");
    EXPECT_EQ(b.score(), 1000);  // a right pick no longer fails
}

TEST(BookFailed, ASecondBookSelectionReplacesTheCarriedBook) {
    BookWorld b;
    b.pickEar("ear_4");
    b.g.enter("Book_Selection_Donut");
    int books = 0;
    for (eng::GameObject* o : b.g.world.allObjects())
        if (o->name() == "Order_Book" && !o->destroying()) ++books;
    EXPECT_EQ(books, 1);
    EXPECT_EQ(b.score(), 1000);
    EXPECT_EQ(b.c().Front_Bar.get(), b.g.world.find("front_Loading_bar"));
}

TEST(BookStars, FillsEarnStarsAndRatingsByBand) {
    struct Case {
        float fill;
        int stars;
        const char* rating;
    };
    const Case cases[] = {{0.4f, 1, "Fair"},      {0.41f, 2, "Good"},     {0.65f, 2, "Good"},
                          {0.68f, 2, "Good"},     {0.7f, 3, "Excellent"}, {0.75f, 3, "Excellent"},
                          {1.0f, 3, "Excellent"}, {0.0f, 1, "Fair"}};
    for (const Case& k : cases) {
        EXPECT_EQ(bookResultOf(k.fill).stars, k.stars) << k.fill;
        EXPECT_STREQ(bookResultOf(k.fill).rating, k.rating) << k.fill;
    }
}

TEST(BookStars, ManySmallDrainsLandExactlyOnTheBand) {
    BookWorld b;
    for (int i = 0; i < 120; ++i) {
        b.c()._inst_order_select._inst_order_making.Eyes = "eyes_8";
        b.c().Compare_Eyes();
    }
    EXPECT_EQ(b.score(), 400);
    EXPECT_EQ(bookResultOf(b.fill()).stars, 1);
    EXPECT_EQ(b.c().ratingObject(bookResultOf(b.fill())), b.c().Fair.get());
}

}  // namespace
}  // namespace game::testing
