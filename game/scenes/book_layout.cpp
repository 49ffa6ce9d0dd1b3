// The carried recipe book "Order_Book": the recipes, the score bar "Filling_Bar_Book" at the top
// of the screen, the hint button "hint_Btn" with its hint hand and the recipe panel, the
// level-failed popup and the three ratings the star popup shows. The book selection holds it; it
// is kept across loads until a menu or a home button drops it.
#include <array>
#include <cmath>
#include <string>

#include "ads/rewarded_ads.hpp"
#include "effects/idle_hint.hpp"
#include "engine/animator.hpp"
#include "engine/physics.hpp"
#include "modes/book_checking_controller.hpp"
#include "scenes/draw_order.hpp"
#include "scenes/layout.hpp"
#include "scenes/menu_parts.hpp"

namespace game::book {

namespace {

namespace layout = game::layout;
namespace menu = game::scenes::menu;

constexpr float kPi = 3.14159265f;
// The recipe panel's sprites, above every scene sprite and every topping the child has put on.
constexpr int kPanelOrder = scenes::kPopupOrder;

// One recipe: its cream number and the number of each look, its two candies and its sprinkle.
struct Recipe {
    int cream, ear, horn, texture, eyes, wing, paw, mouth;
    int candyA, candyB, sprinkle;
};

// Books 1 to 6: donut recipes (books 1 to 4 wear creams 6, 3, 1 and 2 on their covers).
constexpr std::array<Recipe, 6> kDonutRecipes{{
    {6, 1, 1, 3, 1, 2, 1, 1, 1, 5, 5},
    {3, 3, 4, 1, 3, 4, 6, 2, 2, 8, 3},
    {1, 5, 3, 4, 4, 1, 3, 5, 7, 3, 4},
    {2, 2, 5, 5, 2, 3, 2, 6, 6, 4, 2},
    {4, 7, 2, 2, 5, 6, 4, 3, 4, 1, 7},
    {5, 6, 8, 7, 6, 5, 5, 8, 8, 2, 6},
}};
// Books 7 and 8: glazed-donut recipes, for now their toppings only.
constexpr std::array<Recipe, 2> kGlazedRecipes{{
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 7, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 5, 2, 8},
}};

std::string look(const char* stem, int n) { return n > 0 ? stem + std::to_string(n) : std::string(); }

// The reference objects of a recipe's toppings: candies by their sprite, the sprinkle by the
// name of the shower template the decoration copies.
Order_Making recipeOf(eng::World& w, eng::GameObject& holder, const Recipe& r, int book) {
    Order_Making m;
    m.Cream = look("donut_cream_", r.cream);
    m.Ear = look("ear_", r.ear);
    m.Horn = look("horn_", r.horn);
    m.Texture = look("texture_", r.texture);
    m.Eyes = look("eyes_", r.eyes);
    m.Wing = look("wing_", r.wing);
    m.Paw = look("paw_", r.paw);
    m.Mouth = look("mouth_", r.mouth);
    eng::GameObject& toppings =
        layout::object(w, {.name = "Recipe_" + std::to_string(book), .parent = &holder});
    for (int candy : {r.candyA, r.candyB})
        m.Topping_book.emplace_back(
            &layout::sprite(w, {.name = look("candy_", candy), .parent = &toppings}, look("candy_", candy)));
    eng::GameObject& shower = layout::object(w, {.name = look("sprinkle_", r.sprinkle), .parent = &toppings});
    layout::sprite(w, {.name = "Shower", .parent = &shower}, look("sprinkle_", r.sprinkle));
    m.Topping_book.emplace_back(&shower);
    return m;
}

eng::GameObject& pressableSprite(eng::World& w, const layout::ObjectDef& def, const std::string& sprite,
                                 int order, eng::Vec2 size) {
    eng::GameObject& o = layout::sprite(w, def, sprite, order, size);
    o.addComponent<eng::BoxCollider>(eng::Vec3{size.x, size.y, 0.2f});
    return o;
}

// A gentle pop-in, restarted by the star popup when the rating shows.
void popAnimation(eng::GameObject& o) {
    auto& a = o.addComponent<eng::Animator>();
    a.addClip({.name = "Pop",
               .length = 0.6f,
               .loop = false,
               .tracks = {{.scale = {{0, {0.2f, 0.2f, 1}}, {0.6f, {1, 1, 1}, eng::Ease::OutBack}}}}});
    a.setEnabled(false);
}

eng::GameObject& rating(eng::World& w, eng::GameObject& canvas, const char* name, const char* ribbon,
                        const char* word, eng::Color colour) {
    eng::GameObject& r =
        layout::image(
            w, {.name = name, .parent = &canvas, .position = {0, -50}, .size = {520, 140}, .active = false},
            ribbon)
            .gameObject();
    eng::Text& t = layout::text(
        w, {.name = std::string(name) + "_Word", .parent = &r, .position = {0, 14}, .size = {360, 70}}, word,
        54);
    t.color = colour;
    popAnimation(r);
    return r;
}

// The hint panel: the chosen recipe drawn as the donut should end up, with its toppings.
eng::GameObject& hintPanel(eng::World& w, eng::GameObject& book, Book_Checking_Controller& c,
                           eng::GameObject*& closeOut) {
    eng::GameObject& panel =
        layout::object(w, {.name = "Book_Hint_Panel", .parent = &book, .position = {0, 7, 0}});
    // The panel moves in its plane (the hint button tweens it to the origin); its parts stand in
    // front of the dimming layer.
    layout::sprite(w, {.name = "Book_Hint_Paper", .parent = &panel, .position = {0, 0, -6}}, "paper_note",
                   kPanelOrder, {4.2f, 5.6f});
    eng::GameObject& picture =
        layout::object(w, {.name = "Recipe_Picture", .parent = &panel, .position = {0, -0.1f, -6.1f}});
    const eng::Vec2 size{3.1f, 3.1f};
    // Back to front, as on the decorated donut.
    const std::array<std::pair<const char*, int>, 7> back{{{"Recipe_Wing", 1},
                                                           {"Recipe_Ear", 2},
                                                           {"Recipe_Horn", 3},
                                                           {"Recipe_Donut", 4},
                                                           {"Recipe_Cream", 5},
                                                           {"Recipe_Texture", 6},
                                                           {"Recipe_Topping_3", 7}}};
    for (const auto& [name, order] : back)
        layout::sprite(w, {.name = name, .parent = &picture},
                       std::string(name) == "Recipe_Donut" ? "donut_plain" : "", kPanelOrder + order, size);
    for (const auto& [name, order] : std::array<std::pair<const char*, int>, 3>{
             {{"Recipe_Eyes", 8}, {"Recipe_Mouth", 9}, {"Recipe_Paw", 10}}})
        layout::sprite(w, {.name = name, .parent = &picture}, "", kPanelOrder + order, size);
    layout::sprite(w, {.name = "Recipe_Topping_1", .parent = &picture, .position = {-1.1f, -1.95f, 0}}, "",
                   kPanelOrder + 11, {0.9f, 0.9f});
    layout::sprite(w, {.name = "Recipe_Topping_2", .parent = &picture, .position = {1.1f, -1.95f, 0}}, "",
                   kPanelOrder + 11, {0.9f, 0.9f});
    eng::GameObject& close =
        pressableSprite(w, {.name = "Pop_Up_Menu", .parent = &panel, .position = {1.7f, 1.95f, -6.3f}},
                        "btn_close", kPanelOrder + 12, {0.8f, 0.8f});
    c.Recipe_Picture = &picture;
    closeOut = &close;
    return panel;
}

// The level-failed popup: a card with a retry button and a watch-video button. The pictures and
// words are on its canvas; the buttons' colliders sit in front of the popup's blocking collider.
eng::GameObject& failedPopup(eng::World& w, eng::GameObject& book) {
    eng::GameObject& popup =
        layout::object(w, {.name = "Level_Failed_Pop_Up", .parent = &book, .position = {0, 0, -6}});
    popup.addComponent<eng::BoxCollider>(eng::Vec3{40, 40, 0.1f});
    eng::GameObject& canvas = menu::overlayCanvas(w, "Level_Failed_Canvas", 80, &popup);
    menu::dimLayer(w, canvas);
    menu::Card card = menu::card(w, canvas, "Level_Failed_Panel", {820, 560}, "Level Failed");
    layout::text(
        w, {.name = "Level_Failed_Text", .parent = &card.panel, .position = {0, 80}, .size = {700, 120}},
        "Oh no, the donut is not like the recipe!", 40);
    // Button pictures on the card, their press boxes in the world at the same place.
    layout::image(
        w, {.name = "Retry_Picture", .parent = &card.panel, .position = {-190, -130}, .size = {300, 110}},
        "btn_wide_green");
    eng::Text& retryWord = layout::text(
        w, {.name = "Retry_Word", .parent = &card.panel, .position = {-190, -126}, .size = {260, 70}},
        "Retry", 44);
    retryWord.color = {1, 1, 1, 1};
    layout::image(
        w, {.name = "Watch_Picture", .parent = &card.panel, .position = {190, -100}, .size = {160, 160}},
        "btn_watch_video");
    layout::text(w, {.name = "Watch_Word", .parent = &card.panel, .position = {190, -200}, .size = {320, 50}},
                 "Watch to go on", 30);
    menu::adMark(w, card.panel, "Watch_Add_Btn_Book_menu", {262, -34});

    eng::GameObject& retry = layout::object(
        w, {.name = "Retry_Btn_Book_Book_Menu", .parent = &popup, .position = {-1.9f, -1.3f, -0.5f}});
    retry.addComponent<eng::BoxCollider>(eng::Vec3{3.0f, 1.1f, 0.2f});
    retry.addComponent<For_Retry_Btn_Watch_Video_Book>();

    eng::GameObject& watch = layout::object(
        w, {.name = "Watch_Add_Btn_Book_menu", .parent = &popup, .position = {1.9f, -1.0f, -0.5f}});
    watch.addComponent<eng::BoxCollider>(eng::Vec3{1.6f, 1.6f, 0.2f});
    auto& adapter = watch.addComponent<RewardedAdAdapter>();
    adapter.PlacementName = "Book_Retry";
    auto& caller = watch.addComponent<RewardVideoAdCaller>();
    caller.RewardInteger = 3;
    watch.addComponent<For_Retry_Btn_Watch_Video_Book_One>();
    adapter.OnRewardComplete.addListener(caller, [&caller] { caller.VideoWatches(); });
    popup.setActive(false);
    return popup;
}

}  // namespace

eng::GameObject& buildOrderBook(eng::World& w) {
    eng::GameObject& book = layout::object(w, {.name = "Order_Book"});
    auto& c = book.addComponent<Book_Checking_Controller>();

    eng::GameObject& recipes =
        layout::object(w, {.name = "Recipe_Toppings", .parent = &book, .active = false});
    int n = 1;
    for (const Recipe& r : kDonutRecipes)
        c._inst_order_select.order_make.push_back(recipeOf(w, recipes, r, n++));
    for (const Recipe& r : kGlazedRecipes)
        c._inst_order_select.order_make.push_back(recipeOf(w, recipes, r, n++));

    // The score bar, shown by the cooking scenes at 0.65; its star marker starts at the full end.
    eng::GameObject& canvas = menu::overlayCanvas(w, "Order_Book_Canvas", 30, &book);
    eng::GameObject& bar = layout::uiElement(w, {.name = "Filling_Bar_Book",
                                                 .parent = &canvas,
                                                 .anchor = {0.5f, 1},
                                                 .position = {0, -62},
                                                 .size = {560, 80}});
    bar.setLocalScale({0, 0, 0});
    layout::image(w, {.name = "Score_Bar_Frame", .parent = &bar, .position = {-10, 0}, .size = {560, 72}},
                  "score_bar_frame");
    eng::Image& fill = layout::image(
        w, {.name = "front_Loading_bar", .parent = &bar, .position = {-29.5f, 0}, .size = {459, 42}},
        "score_bar_fill", {1.0f, 0.45f, 0.7f, 1});
    fill.fillMethod = eng::FillMethod::Horizontal;
    fill.setFillAmount(1);
    eng::GameObject& star =
        layout::image(w, {.name = "Front_Bar_Star", .parent = &bar, .position = {200, 4}, .size = {78, 78}},
                      "star_full")
            .gameObject();
    // The bar only shows the score: presses go through it to the scene.
    for (const eng::ObjRef& part : bar.children())
        if (eng::GameObject* o = part.get())
            if (auto* image = o->getComponent<eng::Image>()) image->raycastTarget = false;
    c.Front_Bar = &fill.gameObject();
    c.Front_Bar_Star = &star;

    // The ratings, above the star popup.
    eng::GameObject& ratings = menu::overlayCanvas(w, "Book_Rating_Canvas", 95, &book);
    c.Excellent =
        &rating(w, ratings, "Excellent", "rating_ribbon_gold", "Excellent!", {0.55f, 0.3f, 0.05f, 1});
    c.Good = &rating(w, ratings, "Good", "rating_ribbon_silver", "Good!", {0.3f, 0.3f, 0.4f, 1});
    c.Fair = &rating(w, ratings, "Fair", "rating_ribbon_bronze", "Fair", {0.45f, 0.22f, 0.1f, 1});

    // The hint button in the top-right corner, its hint hand and the recipe panel it opens.
    eng::GameObject& hint =
        pressableSprite(w, {.name = "hint_Btn", .parent = &book, .position = {2.75f, 2.95f, -1}}, "btn_hint",
                        scenes::overToppings(900), {1.05f, 1.05f});
    hint.setLocalScale({0, 0, 0});
    eng::GameObject& hand = layout::sprite(
        w, {.name = "Hint_Hand_Item", .parent = &book, .position = {2.75f, 1.95f, -1}, .active = false},
        "hint_hand", scenes::overToppings(901), {0.9f, 0.9f});
    // A reminder: it stands back while a step's own hint shows.
    hand.addComponent<Hint_Hand>().reminder = true;
    auto& point = hand.addComponent<eng::Animator>();
    point.addClip({.name = "Point", .length = 1, .loop = true, .pose = [](eng::GameObject& o, float t) {
                       o.setLocalPosition({2.75f, 1.95f - 0.15f * std::sin(2 * kPi * t), -1});
                   }});
    eng::GameObject& dim = layout::sprite(
        w, {.name = "Book_Hint_Black_Bg", .parent = &book, .position = {0, 0, -5.5f}, .active = false},
        "dim_backdrop", kPanelOrder - 1, {40, 40});
    dim.addComponent<eng::BoxCollider>(eng::Vec3{40, 40, 0.1f});
    eng::GameObject* close = nullptr;
    eng::GameObject& panel = hintPanel(w, book, c, close);
    for (eng::GameObject* press : {&hint, close}) {
        auto& script = press->addComponent<Menu_Hint_Btn_Script>();
        script.Black_Bg = &dim;
        script.Hint_Panel_Menu = &panel;
    }
    // The recipe lies in the world, under the screen layer: while it shows, the screen's buttons
    // take no tap either; a tap on its close button closes it.
    scenes::menu::screenBlocker(w, dim, "Book_Hint_Blocker", 50, {close->ref()});
    c.Hint_Btn = &hint;
    c.Hint_Hand_Item = &hand;
    c.Level_Failed_Pop_Up = &failedPopup(w, book);
    return book;
}

}  // namespace game::book
