// The coin wallet, in the small form the advertising popups and rewards need: adding coins to the
// saved balance, the coin shop's pack animation and its reset, and the level-complete coins with
// their count-up. The coin bar, the flights and the skill bar come with the rest of the coins.
#pragma once

#include <vector>

#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "state/Instance.hpp"

namespace game {

class CoinHandler : public eng::Behaviour {
    ENG_BEHAVIOUR(CoinHandler)
public:
    GAME_INSTANCE(CoinHandler, Instance);

    ENG_FIELD(eng::CompRef<eng::Text>, _CoinText);      // the balance
    ENG_FIELD(eng::CompRef<eng::Text>, _EarnCoinText);  // the earned count of the level-complete popup
    ENG_FIELD(std::vector<eng::ObjRef>, _CoinPack1);    // the coins of the shop's packs
    ENG_FIELD(std::vector<eng::ObjRef>, _CoinPack2);
    ENG_FIELD(std::vector<eng::ObjRef>, _CoinPack3);
    ENG_FIELD(eng::ObjRef, _WatchVideoOpenPop_Btn);   // locked while the packs animate
    ENG_FIELD(eng::ObjRef, _WatchVideoClosePop_Btn);  // opened when pack 1 has shown its coins
    ENG_FIELD(int, _CoinRange) = 0;                   // coins of the current level-complete drop

    void awake() override;
    void start() override;

    // Adds to the saved balance at once ("TotalCoin"), staying within the int range.
    ENG_OP(AddSimpleCoin)(int coins);
    // The same without a wallet in the scene.
    static void addToBalance(eng::World& world, int coins);
    ENG_OP(StartCoinEffect)();
    ENG_OP(ResetCoin)();
    ENG_OP(StartLevelCompleteCoin)();
    ENG_OP(EarnCoinPopUp)();

private:
    void showBalance();
    eng::Task packs();
    eng::Task packCoins(std::vector<eng::ObjRef> coins);
    eng::Task resetPacks();
    eng::Task countEarned(int earned);
};

}  // namespace game
