// What the effects ask of the folders above them, all of which stand higher up. Each hook is
// filled in at start-up by the file named beside it; one left unset does nothing.
#pragma once

#include <string>

#include "engine/math.hpp"

namespace eng {
class World;
}

namespace game {

struct EffectHooks {
    // economy/effect_hooks.cpp: a coin and a skill star fly from a world point into the live coin
    // wallet (CoinHandler.GenerateCoin_Star); false when the scene has no wallet.
    static inline bool (*coinStar)(eng::World& world, eng::Vec3 from) = nullptr;
    // ads/effect_hooks.cpp: the facade's `textToShare` ("" without a facade).
    static inline std::string (*textToShare)() = nullptr;
};

}  // namespace game
