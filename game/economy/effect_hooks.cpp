// The coin a burst coin bubble pays (effects/effect_hooks.hpp): a coin and a skill star from the
// live coin wallet.
#include "effects/effect_hooks.hpp"

#include "economy/coin_handler.hpp"

namespace game {
namespace {

const bool kCoinStarRegistered = [] {
    EffectHooks::coinStar = [](eng::World&, eng::Vec3 from) {
        CoinHandler* wallet = CoinHandler::live();
        if (!wallet) return false;
        wallet->GenerateCoin_StarAt(from);
        return true;
    };
    return true;
}();

}  // namespace
}  // namespace game
