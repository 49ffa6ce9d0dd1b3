// The coin bar every scene that shows coins carries: the balance with the skill bar beside it in
// the top-right corner, the coin and star templates that fly into them, the scene's coin shop
// with its three packs, and the wallet (`CoinHandler`) and popup handler that run them.
//
// Scenes that show coins: the mode selection, the book selection, every cooking scene and the
// judge scene. One call in a layout adds it:
//
//   scenes::coinBar(w, canvas);
#pragma once

#include "ads/pop_up_handler.hpp"
#include "economy/coin_handler.hpp"
#include "engine/world.hpp"

namespace game::scenes {

struct CoinBar {
    CoinHandler& wallet;
    eng::GameObject& bar;      // "CoinBar"
    eng::GameObject& shop;     // "CoinShopPopUp"
    PopUpHandler& popups;      // the scene's popup handler
    eng::GameObject& flights;  // "CoinParent", where flying coins and big coins go
    eng::GameObject& voice;    // the scene's feedback voice
};

// Where the two bars sit: anchored to a corner of the canvas, in canvas units from it.
struct CoinBarPlace {
    eng::Vec2 anchor{1, 1};
    eng::Vec2 coins{-262, -62};
    eng::Vec2 skill{-262, -142};
    float scale = 1;  // of both bars
};

// The cooking scenes' place: a little smaller, stacked in the top-right corner, right of the
// recipe book's hint button and clear of the score bar along the top in Book mode.
inline constexpr CoinBarPlace kKitchenCoinBar{.coins = {-102, -42}, .skill = {-102, -90}, .scale = 0.7f};

// `canvas` is the scene's main canvas. A scene without a popup handler gets one for its shop.
CoinBar coinBar(eng::World& w, eng::GameObject& canvas, const CoinBarPlace& place = {});

// The end of a game: the star popup's next button `starNext` drops the level-complete coins; each
// coin tapped flies to the bar; the last opens the counter of the coins earned in the scene, with
// a reward video that doubles them and the next button that does what the star popup's did.
void levelCompleteCoins(eng::World& w, const CoinBar& coins, eng::GameObject& starNext);

}  // namespace game::scenes
