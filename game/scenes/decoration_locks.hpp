// The locked looks of the donut decoration table: a few face items and sprinkles wear a lock on
// their grid button until they are bought with coins or opened with reward videos. Each lock has
// its own popup; the scene's "ItemLocker" holds presses on the table behind an open popup.
#pragma once

#include <string>
#include <vector>

#include "engine/world.hpp"

namespace game::scenes {

struct DecorationLock {
    const char* cell;  // the grid button that wears the lock
    const char* name;  // the lock's object: its saved key, unique in the game
    const char* look;  // the look it locks
    int videos;        // reward videos that open it; 0: opened with coins
    int coins;         // the price when opened with coins
};

// Horn 7 and texture 8 for coins, wing 7 and sprinkle 8 for three videos: looks that no recipe
// book asks for, so a book game never waits on a lock.
const std::vector<DecorationLock>& decorationLocks();

// Puts the locks on the grid buttons already built; `voice` is the scene's feedback voice.
void lockDecorationItems(eng::World& w, eng::GameObject& voice);

}  // namespace game::scenes
