// What the loaders, the menus and the folders just above them ask of the ad facade, the coin
// popups, the sounds, the locks, the recipe book and the scene table, which all stand higher up.
// Each hook is filled in at start-up by the file named beside it; one left unset does nothing.
#pragma once

#include <string>

#include "engine/object.hpp"

namespace game {

// The calls on the ad facade the loaders and menus make.
enum class AdCall {
    ShowBanner,
    HideBanner,
    ShowMREC,
    HideMREC,
    AfterloadingInterstitial,  // the interstitial of placement "Afterloading"
    OpenRateUs,
    OpenMoreGames,
    VisitPrivacyPolicy,
};

struct StateHooks {
    // ads/ads_manager.cpp: the call on AdsManager::Instance (none without one).
    static inline void (*ads)(AdCall call) = nullptr;
    // ads/pop_up_handler.cpp: hides the coin shop popup of the live PopUpHandler.
    static inline void (*hideCoinShop)() = nullptr;
    // audio/sound_manager_own.cpp: the main menu's four shine sounds on SoundManager_Own::Instance.
    static inline void (*menuShine)() = nullptr;
    // economy/locks.cpp: opens the coin price of the LevelLock on `lock`; false when it has none.
    static inline bool (*openLockPopUp)(eng::GameObject& lock) = nullptr;
    // modes/book_checking_controller.cpp: book::selectRecipe, the chosen book's recipe to follow.
    static inline void (*selectRecipe)(int orderIndex) = nullptr;
    // scenes/catalogue.cpp: numberedScene, the scene of a loading-table number ("" for none).
    static inline std::string (*numberedScene)(int number) = nullptr;
};

}  // namespace game
