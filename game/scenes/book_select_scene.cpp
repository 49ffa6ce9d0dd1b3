// "Book_Selection_Donut": the recipe books on a shelf of two rows, donut recipes 1 to 6 and glazed
// donut recipes 7 and 8; the book in the glow on the left shows the one picked. A tap on a book
// opens its recipe. The glazed-donut books wear a lock: book 7 is bought with coins (or cooked
// once for a reward video), book 8 opens after three reward videos.
#include <string>

#include "ads/rewarded_ads.hpp"
#include "economy/coin_handler.hpp"
#include "economy/locks.hpp"
#include "engine/physics.hpp"
#include "modes/book_checking_controller.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/coin_bar.hpp"
#include "scenes/layout.hpp"
#include "scenes/menu_parts.hpp"
#include "state/menus.hpp"

namespace game::scenes {

namespace {

constexpr int kBooks = 8;
constexpr eng::Vec2 kBookSize{1.5f, 2.0f};
constexpr int kFirstLockedBook = 7;  // the glazed-donut books are locked: book 7 by coins,
constexpr int kVideoBook = 8;        // book 8 by three reward videos

// A book that opens after reward videos: its lock, its own popup with the count and the watch
// button, and the blocker that holds presses behind the popup.
void videoLock(eng::World& w, eng::GameObject& book, eng::GameObject& voice) {
    const std::string n = book.name();
    eng::GameObject& lock = layout::sprite(
        w, {.name = n + "_Lock", .parent = &book, .position = {0, 0, -0.5f}}, "lock_video", 6, {1.1f, 1.1f});
    eng::GameObject& locker = layout::object(w, {.name = "ItemLocker", .position = {0, 0, -4}});
    locker.addComponent<eng::BoxCollider>(eng::Vec3{40, 40, 0.1f}).setEnabled(false);

    const menu::LockPopup popup = menu::lockPopup(w, n, 40, true, voice, locker);  // over the shelf
    eng::Button& watch = popup.action;

    auto& item = book.addComponent<LockedItem>();
    item._Button = &book;
    item._Lock = &lock;
    item._PopUp = &popup.popup;
    item._WatchVideoPopBtn = true;
    item._WatchVideoButton = &watch.gameObject();
    // Each granted video counts; without a video network the button plays none.
    auto& adapter = watch.gameObject().addComponent<RewardedAdAdapter>();
    adapter.PlacementName = "BookUnlock";
    adapter.OnRewardComplete.addListener(item, [&item] { item.VideoWatched(); });
    watch.bind<&RewardedAdAdapter::CallRewardedAd>(&watch.gameObject());
}

// The shelf's unlock popup, shared by the book locks.
void unlockPopup(eng::World& w, eng::GameObject& voice) {
    eng::GameObject& popup = menu::blockingPopup(w, "UnLevelWithCoinPop", 30, false);
    eng::GameObject& c = menu::canvasOf(popup);
    menu::dimLayer(w, c);
    menu::Card card = menu::card(w, c, "UnLevelWithCoin_Card", {700, 480}, "Locked book");
    layout::image(
        w, {.name = "UnLevelWithCoin_Lock", .parent = &card.panel, .position = {-200, 0}, .size = {180, 180}},
        "lock");
    eng::Text& price = layout::text(
        w, {.name = "UnLevelWithCoin_Text", .parent = &card.panel, .position = {90, 10}, .size = {420, 120}},
        "Unlock Item With 100", 36);
    eng::Button& pay = menu::pillButton(
        w,
        {.name = "UnLevelWithCoin_Ok", .parent = &card.panel, .position = {-160, -155}, .size = {290, 110}},
        "btn_wide_green", "Unlock", 40);
    // Or cook the chosen recipe once, for a reward video, without buying the book.
    eng::Button& watch = menu::pillButton(
        w,
        {.name = "UnLevelWithCoin_Watch", .parent = &card.panel, .position = {160, -155}, .size = {290, 110}},
        "btn_watch_video", "", 40);
    menu::adMark(w, watch.gameObject(), watch.gameObject().name(), {125, 46});
    watch.bind<&SoundManager_Own::Click_s>(&voice);
    auto& reward = watch.gameObject().addComponent<GetReward>();
    reward.RewardInteger = 2;
    auto& adapter = watch.gameObject().addComponent<RewardedAdAdapter>();
    adapter.PlacementName = "BookRecipe";
    adapter.OnRewardComplete.addListener(reward, [&reward] { reward.Coin(); });
    watch.bind<&RewardedAdAdapter::CallRewardedAd>(&watch.gameObject());
    eng::Button& close = menu::cardCloseButton(w, card, "UnLevelWithCoin_Close", voice);
    close.bind<&UnlockLevelWithCoin::ClosePopUp>(&popup);
    auto& unlock = popup.addComponent<UnlockLevelWithCoin>();
    unlock._CoinText = &price.gameObject();
    unlock._OkBtn = &pay.gameObject();
    unlock._PopUp = &popup;
}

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
        // The lower row stands clear of the banner's band along the bottom.
        const float y = 1.2f - 2.7f * static_cast<float>(row);
        const std::string n = std::to_string(i);
        eng::GameObject& book =
            layout::sprite(w, {.name = "Book_" + n, .position = {x, y, 0}}, "book_cover_" + n, 5, kBookSize);
        eng::Button& press = menu::pressable(book, kBookSize);
        press.bind<&SoundManager_Own::Click_s>(&voice);
        press.bind<&Book_Selection_Scene::Book_Element_Function>(&director, i);
        eng::Text& number = layout::text(w,
                                         {.name = "Book_" + n + "_Number",
                                          .parent = &c,
                                          .position = {x * 100, (y - 1.25f) * 100},
                                          .size = {120, 50}},
                                         n, 36);
        number.color = {1, 1, 1, 1};
        books.emplace_back(&book);
        if (i == kVideoBook) {
            videoLock(w, book, voice);
        } else if (i >= kFirstLockedBook) {
            eng::GameObject& lock =
                layout::sprite(w, {.name = "Book_Lock_" + n, .parent = &book, .position = {0, 0, -0.5f}},
                               "lock", 6, {1.1f, 1.1f});
            eng::Button& open = menu::pressable(lock, kBookSize);
            open.bind<&SoundManager_Own::Click_s>(&voice);
            auto& coinLock = lock.addComponent<LevelLock>();
            coinLock.book_no = i;
            open.bind<&LevelLock::OpenPopUp_Book>(&lock);
        }
    }
    unlockPopup(w, voice);

    menu::homeButton(w, c).bind<&SoundManager_Own::Click_s>(&voice);
    coinBar(w, c, {.coins = {-140, -62}, .skill = {-140, -128}});

    // The recipe book carried through the chosen recipe's chain.
    book::buildOrderBook(w);

    auto& selection = director.addComponent<Book_Selection_Scene>();
    selection.Demo_Sprite = &demo;
    selection.Change_Sprite = std::move(books);
}

}  // namespace game::scenes
