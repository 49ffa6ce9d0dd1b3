// The words sent with a shared picture (effects/effect_hooks.hpp): the facade's `textToShare`.
#include "effects/effect_hooks.hpp"

#include "ads/ads_manager.hpp"

namespace game {
namespace {

const bool kShareTextRegistered = [] {
    EffectHooks::textToShare = [] {
        const AdsManager* ads = AdsManager::live();
        return ads ? ads->textToShare : std::string();
    };
    return true;
}();

}  // namespace
}  // namespace game
