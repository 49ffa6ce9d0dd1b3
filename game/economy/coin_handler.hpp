// The coin wallet: the saved balance ("TotalCoin") with its coin bar, the coins and skill stars
// that fly into it, the skill bar, the big coins of the level-complete popup with their count-up
// and doubling, and the coin packs of the shop. Also the reward and shop-button operations the
// scenes bind to reward videos.
#pragma once

#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "state/instance.hpp"

namespace game {

class CoinHandler : public eng::Behaviour {
    ENG_BEHAVIOUR(CoinHandler)
public:
    GAME_INSTANCE(CoinHandler, Instance);

    // A balance above this refuses the coins of further flights.
    static constexpr int kFlightLimit = 999998;

    ENG_FIELD(eng::ObjRef, _CoinPrefeb);               // the small flying coin (an image with a sound)
    ENG_FIELD(eng::ObjRef, _StarPrefeb);               // the flying skill star
    ENG_FIELD(eng::ObjRef, _LevelCompleteCoinPrefeb);  // a root whose first child is the big coin
    ENG_FIELD(eng::ObjRef, _CoinBar);                  // where flying coins end
    ENG_FIELD(eng::ObjRef, _StarBar);                  // where flying stars end
    ENG_FIELD(eng::ObjRef, _CoinParent);
    ENG_FIELD(eng::ObjRef, _StarParent);
    ENG_FIELD(std::vector<eng::ObjRef>, _LevelCompleteCoinPos);  // where big coins land
    ENG_FIELD(std::vector<int>, _PositionIndexHolder);           // shuffled before every drop
    ENG_FIELD(int, _CoinRange) = 0;                              // big coins of the current drop
    ENG_FIELD(int, _CountStar) = 0;                              // big coins collected of it
    ENG_FIELD(eng::CompRef<eng::Text>, _CoinText);               // the balance
    ENG_FIELD(eng::CompRef<eng::Text>, _EarnCoinText);  // the earned count of the level-complete popup
    ENG_FIELD(eng::CompRef<eng::Image>, _SkillBar);     // its fill is the bar's value
    ENG_FIELD(float, _SkillBarSkillSet) = 10;           // skill stars that fill the bar
    ENG_FIELD(eng::CompRef<eng::Text>, _SkillStarText);
    ENG_FIELD(bool, _StopCorutine) = false;           // a completed bar has finished its celebration
    ENG_FIELD(std::vector<eng::ObjRef>, _CoinPack1);  // the coins of the shop's packs
    ENG_FIELD(std::vector<eng::ObjRef>, _CoinPack2);
    ENG_FIELD(std::vector<eng::ObjRef>, _CoinPack3);
    ENG_FIELD(std::vector<eng::ObjRef>, _CoinShado);  // the packs' shadows
    ENG_FIELD(std::vector<eng::ObjRef>, _CoinShine1);
    ENG_FIELD(std::vector<eng::ObjRef>, _CoinShine2);
    ENG_FIELD(std::vector<eng::ObjRef>, _CoinShine3);
    ENG_FIELD(eng::ObjRef, _WatchVideoOpenPop_Btn);   // locked while the packs animate
    ENG_FIELD(eng::ObjRef, _WatchVideoClosePop_Btn);  // opened when pack 1 has shown its coins

    void awake() override;
    void start() override;

    // Adds to the saved balance at once, with the pulse; the balance saturates at the int range.
    ENG_OP(AddSimpleCoin)(int coins);
    // Spends at once, with the pulse; a spend the balance does not cover is refused. In the mode
    // menu, while its Book-mode purchase is open, a spend opens Book mode.
    ENG_OP(DetectCoin)(int coins);
    // Adds with a count-up on the coin bar; refused above kFlightLimit ("Coin exceed Limit").
    ENG_OP(AddCoinEffect)(int coins);
    // Flights from the scene object named `from` (bindings) or from a world point (code).
    ENG_OP(GenerateCoin_Star)(const std::string& from);
    ENG_OP(GenerateCoin)(const std::string& from);
    ENG_OP(GenerateStar)(const std::string& from);
    void GenerateCoin_StarAt(eng::Vec3 from);
    void GenerateCoinAt(eng::Vec3 from);
    void GenerateStarAt(eng::Vec3 from);
    // A collected big coin at `from`: one coin flight; the last of the drop opens the counter.
    void GenerateCoinForBigCoin(eng::Vec3 from);
    ENG_OP(StartLevelCompleteCoin)();
    ENG_OP(EarnCoinPopUp)();
    ENG_OP(DoubleTheEarnCoin)();
    ENG_OP(StartCoinEffect)();
    ENG_OP(ResetCoin)();
    ENG_OP(ReSet_SkillBar)();
    ENG_OP(OnClickNextBtn)();

    // The saved balance changed by `coins`, kept within the int range; false (and no change) when
    // it would fall below 0. For scenes without a wallet too.
    static bool addToBalance(eng::World& world, int coins);

    // Skill stars waiting for the bar (one is filled at a time).
    int pendingSkillStars() const { return pendingStars_.get(); }

private:
    eng::Vec3 flightTarget(const eng::GameObject& bar, const eng::GameObject* parent) const;
    void showBalance();
    void pulse();
    eng::Task coinFlight(eng::ObjRef copy);
    eng::Task starFlight(eng::ObjRef copy);
    eng::Task fade(eng::ObjRef copy, float destroyAfter);
    eng::Task countUp(int from, int coins);
    void addSkillStar();
    eng::Task fillSkillBar();
    eng::Task completeSkillBar();
    eng::Task dropCoins();
    eng::Task countEarned(int earned);
    eng::Task countDoubled(int from, int to);
    eng::Task packs();
    eng::Task startPack(int pack);
    eng::Task resetPacks();

    eng::RunState<int> pendingStars_{0};
    eng::RunState<bool> filling_{false};
    eng::RunState<bool> doubled_{true};  // no popup counted yet: nothing to double
};

// On the big level-complete coin: its idle effect and its collection by a press.
class CoinMethod : public eng::Behaviour {
    ENG_BEHAVIOUR(CoinMethod)
public:
    ENG_FIELD(int, effect) = 0;  // the idle effect drawn, 1 to 5 (0 before)

    // A screen coin's button collects this coin (a copy's bindings would still name its template).
    void awake() override;
    ENG_OP(AssignEffect)();
    ENG_OP(DestroyCoin)();

private:
    eng::Task collect();
    eng::RunState<bool> collected_{false};
};

// A jelly wobble: a squash, and at every pass of it a stretch.
class jellyeffect : public eng::Behaviour {
    ENG_BEHAVIOUR(jellyeffect)
public:
    void start() override;
};

// A reward-video result: pays the reward `RewardInteger` selects.
class GetReward : public eng::Behaviour {
    ENG_BEHAVIOUR(GetReward)
public:
    ENG_FIELD(int, RewardInteger) = 1;

    ENG_OP(Coin)();  // pays as a watched video's caller does (rewards::pay)
};

// Shop buttons.
class WatchVideoBtn : public eng::Behaviour {
    ENG_BEHAVIOUR(WatchVideoBtn)
public:
    ENG_OP(OnClickWatchVideoFor20Coin)();
    ENG_OP(OpenWatchVideoPopUp)();
    ENG_OP(CloseWatchVideoPopUp)();
};

}  // namespace game
