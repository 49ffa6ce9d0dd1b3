// Book mode: the recipe book on the carried object "Order_Book", the player's choices and the
// score bar "Filling_Bar_Book". Every decoration choice that differs from the chosen recipe drains
// the bar; below one tenth the level-failed popup offers a retry or a video that refills the bar.
//
// The score is kept in whole thousandths: the drains are 5 and 250 thousandths, so the bar lands
// exactly on the star bands (a float summing 0.005 would drift past them).
#pragma once

#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "state/instance.hpp"

namespace game {

// One recipe of the book, or the player's choices: the sprite name of each look and, for a
// recipe, its toppings as reference objects (the donut check reads entries 0 and 1 as candies by
// their sprite, entry 2 as the sprinkle by its object name).
struct Order_Making {
    ENG_RECORD(Order_Making)
    ENG_FIELD(std::string, Cream);
    ENG_FIELD(std::string, Ear);
    ENG_FIELD(std::string, Horn);
    ENG_FIELD(std::string, Texture);
    ENG_FIELD(std::string, Eyes);
    ENG_FIELD(std::string, Wing);
    ENG_FIELD(std::string, Paw);
    ENG_FIELD(std::string, Mouth);
    ENG_FIELD(std::vector<eng::ObjRef>, Topping_book);
};

struct Order_Select {
    ENG_RECORD(Order_Select)
    ENG_FIELD(std::vector<Order_Making>, order_make);  // the book, in book order
    ENG_FIELD(Order_Making, _inst_order_making);       // this game's choices
    ENG_FIELD(int, order_Index) = 0;                   // the chosen recipe, 0-based
};

// Stars and rating of a final fill: three and `Excellent` from 0.7, one and `Fair` up to 0.4,
// two and `Good` in between (fills between 0.65 and 0.7 read as the band below 0.7).
struct BookResult {
    int stars = 1;
    const char* rating = "Fair";
};
BookResult bookResultOf(float fill);
int bookThousandths(float fill);  // a fill rounded to whole thousandths

class Book_Checking_Controller : public eng::Behaviour {
    ENG_BEHAVIOUR(Book_Checking_Controller)
public:
    GAME_INSTANCE(Book_Checking_Controller, _inst);
    ENG_STATIC(bool, cream_check) = false;  // the donut cream has been judged this game
    ENG_STATIC(float, points_bar) = 1;      // the score, 0 to 1 (points_thousandths / 1000)
    ENG_STATIC(float, point_bar_star) = 0;  // the marker step of the last drain
    ENG_STATIC(int, points_thousandths) = 1000;

    ENG_FIELD(Order_Select, _inst_order_select);
    ENG_FIELD(eng::ObjRef, Front_Bar);       // "front_Loading_bar": its image's fill shows the score
    ENG_FIELD(eng::ObjRef, Front_Bar_Star);  // the marker, moved left as the bar drains
    ENG_FIELD(eng::ObjRef, Excellent);
    ENG_FIELD(eng::ObjRef, Good);
    ENG_FIELD(eng::ObjRef, Fair);
    ENG_FIELD(eng::ObjRef, Hint_Btn);
    ENG_FIELD(eng::ObjRef, Hint_Hand_Item);
    ENG_FIELD(eng::ObjRef, Level_Failed_Pop_Up);
    ENG_FIELD(eng::ObjRef, Recipe_Picture);  // the hint panel's picture of the chosen recipe

    void awake() override;
    void start() override;
    void update() override;

    ENG_OP(Filling_Bar_Compare_Cream)();
    ENG_OP(Compare_New_Cream)();
    ENG_OP(Compare_Ear)();
    ENG_OP(Compare_Horn)();
    ENG_OP(Compare_Texture)();
    ENG_OP(Compare_Eyes)();
    ENG_OP(Compare_Wing)();
    ENG_OP(Compare_Paw)();
    ENG_OP(Compare_Mouth)();
    ENG_OP(Filling_Bar_Compare_Cream_Glaze)();
    ENG_OP(Filling_Bar_Compare_Topping)();
    ENG_OP(Filling_Bar_Compare_Topping_Glaze_Donut)();
    ENG_OP(Level_Failed_Active)();

    // The chosen recipe, or null when the index is outside the book.
    const Order_Making* recipe() const;
    // The rating object for a result (`Excellent`, `Good` or `Fair`).
    eng::GameObject* ratingObject(const BookResult& result) const;
    // The refill of a watched video: the bar to 0.505, the popup away, the decoration answering
    // again in the topping mode it was in.
    void refill();

private:
    void compareSlot(std::string Order_Making::*slot);
    void drain(int thousandths, float markerStep);
    void showFill();
    void moveStarTo(float x);
    void showRecipe();
    int shownRecipe_ = -1;
};

// The level-failed popup's retry button ("Retry_Btn_Book_Book_Menu").
class For_Retry_Btn_Watch_Video_Book : public eng::Behaviour {
    ENG_BEHAVIOUR(For_Retry_Btn_Watch_Video_Book)
public:
    void onPointerDown() override;
};

// The level-failed popup's watch-video button ("Watch_Add_Btn_Book_menu").
class For_Retry_Btn_Watch_Video_Book_One : public eng::Behaviour {
    ENG_BEHAVIOUR(For_Retry_Btn_Watch_Video_Book_One)
public:
    GAME_INSTANCE(For_Retry_Btn_Watch_Video_Book_One, ins);

    void start() override;
    void onPointerDown() override;
    void onPointerUp() override;

    ENG_OP(ON_FILLL_BACK)();              // reward 3 of a granted video
    ENG_OP(Fill_by_ads_filling_bar)() {}  // bound in the scene; does nothing

private:
    bool pressed_ = false;
};

namespace book {
// Builds the carried recipe book "Order_Book" with its recipes, score bar, hint button, hint
// panel, level-failed popup and ratings (the book selection scene holds it).
eng::GameObject& buildOrderBook(eng::World& w);
// The chosen recipe's index, or -1 with no live recipe book.
int orderIndex();
// Book selection: the chosen book becomes the recipe to follow.
void selectRecipe(int orderIndex);
// A decoration pick goes into the book record's slot of that name ("Cream", "Ear", ...).
void writeChoice(const std::string& slot, const std::string& sprite);
// The cream step's choice goes into the book record, then the bar's cream comparison.
void writeCream(const std::string& sprite);
// The mixing scene shows the book's hint hand.
void showHintHand();
}  // namespace book

}  // namespace game
