// The mode selection's counters of finished games, as the finish and judges' panels raise them.
// Only the two statics for now; the mode-selection scene's behaviour (buttons, lock, intro, the
// reading of the saved counters) joins this class with the menus.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class Order_Mode_Simple_Mode : public eng::Behaviour {
    ENG_BEHAVIOUR(Order_Mode_Simple_Mode)
public:
    // In-memory copies of the saved "FreeModePref" and "OrderModePref" (0..5).
    ENG_STATIC(int, Free_Mode_Int) = 0;
    ENG_STATIC(int, Order_Mode_Int) = 0;
};

}  // namespace game
