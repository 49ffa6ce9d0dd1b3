// The cross-promotion panel of the main menu: a card with another game of the publisher, its icon,
// a play button and an OK button that both open that game's store page. The list of games comes
// from a descriptor downloaded from `configFileUrl`, versioned and cached in the data folder with
// one icon per game (promo/promo_cache.hpp). A copy with `SplashLoadCrossPromotion` set only keeps
// the cache fresh and never shows a game. Nothing runs unless the remote setting "showAds" is on.
//
// Downloads go through the world's HTTP service; each request belongs to this behaviour and is
// dropped with it, so an answer that comes after the menu has gone reaches nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/http.hpp"
#include "engine/registry.hpp"
#include "engine/sequence.hpp"
#include "engine/world.hpp"
#include "promo/descriptor.hpp"
#include "promo/promo_cache.hpp"

namespace game {

namespace promo {
// Where the game looks for its descriptor unless a scene or --promo-url says otherwise.
inline constexpr const char* kDescriptorUrl = "https://promo.sprinkles.example/SelfCrossPromo.json";
// Set by --promo-url: the descriptor address every panel of this run uses.
std::optional<std::string>& descriptorUrlOverride();
}  // namespace promo

class SelfCrossPromotionHandler : public eng::Behaviour {
    ENG_BEHAVIOUR(SelfCrossPromotionHandler)
public:
    ENG_FIELD(bool, SplashLoadCrossPromotion) = false;  // only refresh the cache, never show a game
    ENG_FIELD(bool, logOn) = false;                     // write the informational log lines
    ENG_FIELD(std::string, configFileUrl) = promo::kDescriptorUrl;
    ENG_FIELD(eng::ObjRef, PromoImage);  // the chosen game's icon
    ENG_FIELD(eng::ObjRef, PlayBtn);
    ENG_FIELD(eng::ObjRef, OkBtn);
    ENG_FIELD(eng::ObjRef, PromoWindow);        // the card: shown only with a game on it
    ENG_STATIC(bool, _updatesChecked) = false;  // a download was tried in this run
    ENG_FIELD(int, randomNumberofApps) = -1;    // index in `Items` of the game shown
    ENG_FIELD(std::string, id);                 // its store identifier

    eng::RunState<std::optional<promo::CrossPromoDescriptor>> _currentDesc;

    void start() override;

    // The address downloads use: --promo-url, else `configFileUrl`.
    std::string descriptorUrl() const;

private:
    void CheckForUpdates();
    void applyDownloaded(const std::string& text);
    eng::Task UpdatePanel(bool forceReplace);
    void showGame(int index);
    void hideCard();
    void info(const std::string& line);
    promo::PromoCache cache();

    eng::RunState<std::unique_ptr<eng::HttpRequest>> descriptorRequest_;
    eng::RunState<std::unique_ptr<eng::HttpRequest>> iconRequest_;
    eng::RunState<std::optional<eng::HttpResponse>> iconAnswer_;
};

}  // namespace game
