// "Book_Selection_Donut": the recipe books on a shelf of two rows, donut recipes 1 to 6 and glazed
// donut recipes 7 and 8; the book in the glow on the left shows the one picked. A tap on a book
// opens its recipe.
#include <string>

#include "modes/Book_Checking_Controller.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/layout.hpp"
#include "scenes/menu_parts.hpp"
#include "state/Menus.hpp"

namespace game::scenes {

namespace {

constexpr int kBooks = 8;
constexpr eng::Vec2 kBookSize{1.5f, 2.0f};

}  // namespace

GAME_SCENE_LAYOUT("Book_Selection_Donut", buildBookSelection) {
    menu::Stage s = menu::stage(w, "mode_select_bg");
    eng::GameObject& c = s.canvas;
    eng::GameObject& voice = menu::feedback(w).gameObject();
    eng::GameObject& director = layout::object(w, {.name = "Book_Selection_Scene"});

    eng::Text& title =
        layout::text(w, {.name = "Book_Title", .parent = &c, .position = {0, 300}, .size = {900, 80}},
                     "Pick a recipe book!", 54);
    title.color = {1, 1, 1, 1};

    layout::sprite(w, {.name = "Book_Preview_Glow", .position = {-4.1f, -0.25f, 1}}, "book_preview_glow", 3,
                   {4.6f, 4.6f});
    eng::GameObject& demo = layout::sprite(w, {.name = "Demo_Sprite", .position = {-4.1f, -0.25f, 0}},
                                           "book_cover_1", 4, {2.4f, 3.2f});
    layout::text(w, {.name = "Book_Hint", .parent = &c, .position = {-410, -290}, .size = {420, 60}},
                 "Tap a book to cook!", 34)
        .color = {1, 1, 1, 1};

    std::vector<eng::ObjRef> books;
    for (int i = 1; i <= kBooks; ++i) {
        const int column = (i - 1) % 4, row = (i - 1) / 4;
        const float x = -0.4f + 1.9f * static_cast<float>(column);
        const float y = 1.05f - 2.75f * static_cast<float>(row);
        const std::string n = std::to_string(i);
        eng::GameObject& book =
            layout::sprite(w, {.name = "Book_" + n, .position = {x, y, 0}}, "book_cover_" + n, 5, kBookSize);
        eng::Button& press = menu::pressable(book, kBookSize);
        press.bind(&voice, "SoundManager_Own", "Click_s");
        press.bind(&director, "Book_Selection_Scene", "Book_Element_Function", eng::OpArg::of(i));
        eng::Text& number = layout::text(w,
                                         {.name = "Book_" + n + "_Number",
                                          .parent = &c,
                                          .position = {x * 100, (y - 1.25f) * 100},
                                          .size = {120, 50}},
                                         n, 36);
        number.color = {1, 1, 1, 1};
        books.emplace_back(&book);
    }

    menu::homeButton(w, c).bind(&voice, "SoundManager_Own", "Click_s");

    // The recipe book carried through the chosen recipe's chain.
    book::buildOrderBook(w);

    auto& selection = director.addComponent<Book_Selection_Scene>();
    selection.Demo_Sprite = &demo;
    selection.Change_Sprite = std::move(books);
}

}  // namespace game::scenes
