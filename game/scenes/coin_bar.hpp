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

// Where the two bars sit: anchored to a corner of the canvas, in canvas units from it.
struct CoinBarPlace {
    eng::Vec2 anchor{1, 1};
    eng::Vec2 coins{-262, -62};
    eng::Vec2 skill{-262, -142};
};

// `canvas` is the scene's main canvas. A scene without a popup handler gets one for its shop.
CoinBar coinBar(eng::World& w, eng::GameObject& canvas, const CoinBarPlace& place = {});

}  // namespace game::scenes
