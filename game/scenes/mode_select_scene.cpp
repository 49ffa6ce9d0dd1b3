// "0_Order_Mode_Simple_Mode": three big mode cards (Free, Order, Book) with their names and, for
// Free and Order, the games finished out of five. Book mode wears a padlock until both counters
// read 5; pressing the lock explains how to open it and offers it for coins. Chef Sprinkle greets the player
// at the top and tells about each mode, line by line, then makes room for the title. Book mode can also be
// bought with coins from the coin bar in the corner.
#include <string>
#include <vector>

#include "economy/achievements.hpp"
#include "economy/locks.hpp"
#include "effects/bubble_effect.hpp"
#include "engine/physics.hpp"
#include "engine/pointer.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/coin_bar.hpp"
#include "scenes/kit.hpp"
#include "scenes/layout.hpp"
#include "scenes/menu_parts.hpp"
#include "state/menus.hpp"

namespace game::scenes {

namespace {

using menu::kUnitsPerWorld;

constexpr float kCardsY = 0.25f;  // high enough that the counters clear the bottom banner
constexpr eng::Vec2 kCardSize{3.0f, 2.5f};

// A canvas point over the world point (x, y): the menus' canvas keeps 100 units per world unit.
eng::Vec2 over(float x, float y) { return {x * kUnitsPerWorld, y * kUnitsPerWorld}; }

// A mode card under its scene name, with its label named for the mode ("Free_Mode_Label").
eng::GameObject& modeCard(eng::World& w, const char* name, const char* mode, const char* sprite, float x,
                          const char* label, eng::GameObject& canvas) {
    eng::GameObject& card =
        layout::sprite(w, {.name = name, .position = {x, kCardsY, 0}}, sprite, 5, kCardSize);
    eng::Text& t = layout::text(w,
                                {.name = std::string(mode) + "_Label",
                                 .parent = &canvas,
                                 .position = over(x, -1.35f),
                                 .size = {300, 70}},
                                label, 46);
    t.color = {1, 1, 1, 1};
    return card;
}

eng::Text& counter(eng::World& w, const char* name, float x, eng::GameObject& canvas) {
    eng::GameObject& pill = layout::image(w,
                                          {.name = std::string(name) + "_Pill",
                                           .parent = &canvas,
                                           .position = over(x, -2.0f),
                                           .size = {200, 80}},
                                          "mode_counter_pill")
                                .gameObject();
    return layout::text(w, {.name = name, .parent = &pill, .position = {25, 0}, .size = {130, 70}}, "0/5",
                        40);
}

// Chef Sprinkle's greeting: the chef, then the bubble with its first line, then one line per mode;
// at the end the chef and the bubble give way to the title and its stars.
std::vector<eng::ObjRef> intro(eng::World& w, eng::GameObject& canvas) {
    std::vector<eng::ObjRef> pieces;
    pieces.emplace_back(&layout::image(w,
                                       {.name = "Intro_Chef",
                                        .parent = &canvas,
                                        .position = over(-4.15f, 2.3f),
                                        .size = {190, 190},
                                        .active = false},
                                       "intro_chef")
                             .gameObject());
    eng::GameObject& bubble = layout::image(w,
                                            {.name = "Intro_Bubble",
                                             .parent = &canvas,
                                             .position = over(-0.15f, 2.45f),
                                             .size = {560, 230},
                                             .active = false},
                                            "intro_bubble")
                                  .gameObject();
    layout::text(w, {.name = "Intro_Hello", .parent = &bubble, .position = {0, 68}, .size = {520, 50}},
                 "Hello, little chef!", 36);
    pieces.emplace_back(&bubble);
    const char* lines[] = {"Free: cook any way you like!", "Order: make what the customer asks!",
                           "Book: follow a recipe book!"};
    for (int i = 0; i < 3; ++i)
        pieces.emplace_back(&layout::text(w,
                                          {.name = "Intro_Line_" + std::to_string(i + 1),
                                           .parent = &bubble,
                                           .position = {0, 22.0f - 40.0f * static_cast<float>(i)},
                                           .size = {520, 40},
                                           .active = false},
                                          lines[i], 27)
                                 .gameObject());
    eng::GameObject& ribbon = layout::image(w,
                                            {.name = "Intro_Title",
                                             .parent = &canvas,
                                             .position = over(0, 2.55f),
                                             .size = {540, 180},
                                             .active = false},
                                            "title_banner")
                                  .gameObject();
    layout::text(w, {.name = "Intro_Title_Text", .parent = &ribbon, .position = {0, 10}, .size = {400, 70}},
                 "Pick a way to play!", 38)
        .color = {1, 1, 1, 1};
    pieces.emplace_back(&ribbon);
    pieces.emplace_back(&layout::image(w,
                                       {.name = "Intro_Stars",
                                        .parent = &canvas,
                                        .position = over(0, 1.45f),
                                        .size = {300, 150},
                                        .active = false},
                                       "intro_stars")
                             .gameObject());
    return pieces;
}

// The scene's unlock popup: Book mode opens after five Free and five Order games, or now for
// coins. Its pay button "Buy_Btn_Book_Menu" pays the lock that opened it.
eng::GameObject& unlockPanel(eng::World& w, eng::GameObject& voice) {
    eng::GameObject& popup = menu::blockingPopup(w, "Book_Unlock_Panel", 30, false);
    eng::GameObject& c = menu::canvasOf(popup);
    menu::dimLayer(w, c);
    menu::Card card = menu::card(w, c, "Book_Unlock_Card", {760, 520}, "Book mode is locked");
    layout::image(
        w, {.name = "Book_Unlock_Lock", .parent = &card.panel, .position = {-230, 10}, .size = {200, 200}},
        "lock");
    layout::text(
        w, {.name = "Book_Unlock_Text", .parent = &card.panel, .position = {110, 60}, .size = {430, 150}},
        "Finish 5 Free games and 5 Order games to open the recipe books!", 30);
    eng::Text& price = layout::text(
        w, {.name = "Book_Unlock_Price", .parent = &card.panel, .position = {110, -45}, .size = {430, 60}},
        "Unlock Level With 100", 36);
    eng::Button& buy = menu::pillButton(
        w, {.name = "Buy_Btn_Book_Menu", .parent = &card.panel, .position = {0, -170}, .size = {300, 110}},
        "btn_wide_green", "Unlock", 40);
    layout::image(w,
                  {.name = "Buy_Btn_Book_Menu_Coin",
                   .parent = &buy.gameObject(),
                   .position = {-105, 0},
                   .size = {64, 64}},
                  "coin");
    eng::Button& close = menu::cardCloseButton(w, card, "Book_Unlock_Close", voice);
    auto& unlock = popup.addComponent<UnlockLevelWithCoin>();
    unlock._CoinText = &price.gameObject();
    unlock._OkBtn = &buy.gameObject();
    unlock._PopUp = &popup;
    close.bind<&UnlockLevelWithCoin::ClosePopUp>(&popup);
    return popup;
}

// Bubbles rising behind the cards for the first seconds: a plain one and one holding a coin wait
// hidden below the screen; the copies rise from there to the spawn points along the top. Index 0
// of the spawn points is never used, so five are in use.
void bubbles(eng::World& w) {
    constexpr float kBelow = -4.7f, kAbove = 4.7f;
    constexpr eng::Vec2 kBubbleSize{1.1f, 1.1f};
    constexpr int kBubbleOrder = 3;  // over the wall, behind the cards (5), its coin too
    auto bubble = [&](const char* name, bool coin) -> eng::GameObject& {
        eng::GameObject& b = layout::sprite(w, {.name = name, .position = {0, kBelow, 0}, .active = false},
                                            "bubble", kBubbleOrder, kBubbleSize);
        b.addComponent<eng::BoxCollider>(eng::Vec3{kBubbleSize.x, kBubbleSize.y, 0.2f});
        b.addComponent<BubbleBtn>();
        auto& press = b.addComponent<eng::PressButton>();
        if (coin) {
            layout::sprite(w, {.name = "Bubble_Coin", .parent = &b}, "coin", kBubbleOrder + 1,
                           {0.55f, 0.55f});
            press.bindPress<&BubbleBtn::OnClickCoinBubble>(&b);
        } else {
            press.bindPress<&BubbleBtn::OnClickSimpleBubble>(&b);
        }
        return b;
    };
    eng::GameObject& simple = bubble("Simple_Bubble", false);
    eng::GameObject& coin = bubble("Coin_Bubble", true);
    std::vector<eng::ObjRef> points;
    const float xs[] = {0, -5.2f, -2.6f, 0, 2.6f, 5.2f};
    for (int i = 0; i < 6; ++i)
        points.push_back(&layout::object(
            w, {.name = "Bubble_Spawn_Point_" + std::to_string(i), .position = {xs[i], kAbove, 0}}));
    auto& spawner = layout::object(w, {.name = "BubbleEffect"}).addComponent<BubbleEffect>();
    spawner._SpawnPoint = std::move(points);
    spawner._Bubble_Pref = {&simple, &coin};
    spawner._KissSprt = "bubble_pop";
}

}  // namespace

GAME_SCENE_LAYOUT("0_Order_Mode_Simple_Mode", buildModeSelection) {
    menu::Stage s = menu::stage(w, "mode_select_bg");
    eng::GameObject& c = s.canvas;
    eng::GameObject& director = layout::object(w, {.name = "Order_Mode_Simple_Mode"});
    eng::GameObject& voice = menu::feedback(w).gameObject();
    bubbles(w);

    // The coin shop and the Book-mode lock switch the Free and Order cards off by these names.
    eng::GameObject& free = modeCard(w, "free_Mode_New", "Free_Mode", "btn_mode_free", -4.1f, "Free", c);
    eng::GameObject& order = modeCard(w, "Order_Mode_New", "Order_Mode", "btn_mode_order", 0.0f, "Order", c);
    eng::GameObject& book = modeCard(w, "Book_Mode", "Book_Mode", "btn_mode_book", 4.1f, "Book", c);
    eng::Text& freeCount = counter(w, "Free_Mode_Text", -4.1f, c);
    eng::Text& orderCount = counter(w, "Order_Mode_Text", 0.0f, c);
    const struct {
        eng::GameObject* card;
        eng::Operation operation;
    } modes[] = {{&free, eng::operation<&Order_Mode_Simple_Mode::Next_Btn_Simple_Mode>},
                 {&order, eng::operation<&Order_Mode_Simple_Mode::Next_Btn_Order_Mode>},
                 {&book, eng::operation<&Order_Mode_Simple_Mode::Next_Btn_Book_Mode>}};
    for (const auto& m : modes) {
        eng::Button& b = menu::pressable(*m.card, kCardSize);
        b.bind<&SoundManager_Own::Click_s>(&voice);
        b.bind(&director, m.operation);
    }
    // Locked until the scene finds both counters at 5; the lock in front takes the presses.
    book.getComponent<eng::BoxCollider>()->setEnabled(false);
    eng::GameObject& lock = layout::sprite(
        w, {.name = "Book_Mode_Lock", .position = {4.1f, kCardsY - 0.1f, -1}}, "lock", 6, {1.5f, 1.5f});
    eng::Button& lockPress = menu::pressable(lock, kCardSize);
    lock.getComponent<eng::BoxCollider>()->center = {0, 0.1f, 0};  // the whole card
    lockPress.bind<&SoundManager_Own::Click_s>(&voice);
    lockPress.bind<&Order_Mode_Simple_Mode::Book_Mode_Lock_F>(&director);
    lock.addComponent<LevelLock>();

    std::vector<eng::ObjRef> pieces = intro(w, c);

    menu::homeButton(w, c).bind<&SoundManager_Own::Click_s>(&voice);
    eng::Button& rate = layout::button(
        w,
        {.name = "Rate_Us_Btn", .parent = &c, .anchor = {1, 1}, .position = {-80, -80}, .size = {110, 110}},
        "btn_rate_us");
    rate.bind<&SoundManager_Own::Click_s>(&voice);
    rate.bind<&Order_Mode_Simple_Mode::Rate_Us_Btn>(&director);
    // The whole-run achievements button, beside the rate-us button.
    layout::object(w, {.name = "AchievementsButtonSpot", .parent = &c})
        .addComponent<AchievementsButtonSpot>()
        .x = -205;

    eng::GameObject& unlock = unlockPanel(w, voice);
    // Under the Book card, clear of the greeting, the corner buttons and the banner along the bottom.
    // Where the screen leaves no room beside the banner (4:3) both bars rise above its band.
    const kit::SafeArea safe = kit::safeAreaOn(w, *c.getComponent<eng::Canvas>());
    const eng::Vec2 bars =
        kit::cornerSlot(safe, kit::Corner::BottomRight, {230, 131}, {150, 69.5f});  // both bars together
    const float rise = bars.y - 69.5f;
    coinBar(w, c, {.anchor = {1, 0}, .coins = {-150, 95 + rise}, .skill = {-150, 32 + rise}});
    eng::GameObject& panel = menu::loadingPanel(w, "");

    auto& modesMenu = director.addComponent<Order_Mode_Simple_Mode>();
    modesMenu.Free_Mode = &free;
    modesMenu.Order_Mode = &order;
    modesMenu.Book_Mode = &book;
    modesMenu.Book_Mode_Lock = &lock;
    modesMenu.Free_Mode_Text = &freeCount.gameObject();
    modesMenu.Order_Mode_Text = &orderCount.gameObject();
    modesMenu.Anim_Object = std::move(pieces);
    modesMenu.Book_Unlock_Panel = &unlock;
    modesMenu.loading_handler = &panel;
}

}  // namespace game::scenes
