// The coin bar every scene that shows coins carries: the balance with the skill bar beside it in
// the top-right corner, the coin and star templates that fly into them, the scene's coin shop
// with its three packs, and the wallet (`CoinHandler`) and popup handler that run them.
//
// Scenes that show coins: the mode selection, the book selection, every cooking scene and the
// judge scene. One call in a layout adds it:
//
//   scenes::coinBar(w, canvas);
#pragma once

#include "economy/CoinHandler.hpp"
#include "engine/world.hpp"

namespace game::scenes {

struct CoinBar {
    CoinHandler& wallet;
    eng::GameObject& bar;   // "CoinBar"
    eng::GameObject& shop;  // "CoinShopPopUp"
};

// `canvas` is the scene's main canvas. A scene without a popup handler gets one for its shop.
CoinBar coinBar(eng::World& w, eng::GameObject& canvas);

}  // namespace game::scenes
