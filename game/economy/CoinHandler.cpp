/*
 * Keeps the saved coin total and runs the coin animations around it. AddSimpleCoin goes through
 * addToBalance, which writes the "TotalCoin" setting, and showBalance then copies that setting to
 * the screen, so the number shown is read back from what was saved. The shop and count-up
 * animations are timed sequences that switch objects, buttons and text and pay nothing. ResetCoin
 * has to follow StartCoinEffect, because its sequence unlocks the open button that StartCoinEffect
 * locked.
 */
#include "economy/CoinHandler.hpp"

#include <climits>
#include <string>

#include "ads/PopUpHandler.hpp"
#include "state/GameManager.hpp"

namespace game {

namespace {
void setButton(const eng::ObjRef& o, bool on) {
    if (eng::GameObject* g = o.get())
        if (auto* b = g->getComponent<eng::Button>()) b->interactable = on;
}
}  // namespace

void CoinHandler::awake() { claimInstance(); }

void CoinHandler::start() {
    if (!world().prefs().hasKey("TotalCoin")) world().prefs().setInt("TotalCoin", 0);
    // The last started handler holds the slot (and gives it back when it goes).
    Instance = nullptr;
    claimInstance();
    showBalance();
    GameManager::Instance()._TotalEarnCoin = 0;
}

void CoinHandler::showBalance() {
    if (eng::Text* t = _CoinText.get()) t->text = std::to_string(world().prefs().getInt("TotalCoin"));
}

void CoinHandler::addToBalance(eng::World& world, int coins) {
    // The sum is made in long long so it cannot overflow before it is clamped: 2147483600 plus 100
    // gives 2147483700, which is above INT_MAX, so 2147483647 is saved.
    const long long total = static_cast<long long>(world.prefs().getInt("TotalCoin")) + coins;
    const int saved = total > INT_MAX ? INT_MAX : (total < INT_MIN ? INT_MIN : static_cast<int>(total));
    world.prefs().setInt("TotalCoin", saved);
}

void CoinHandler::AddSimpleCoin(int coins) {
    addToBalance(world(), coins);
    showBalance();
}

// --- coin shop -------------------------------------------------------------------------------------

void CoinHandler::StartCoinEffect() {
    setButton(_WatchVideoOpenPop_Btn, false);
    setButton(_WatchVideoClosePop_Btn, false);
    startSequence(packs());
}

// The list is taken by value, so the coroutine holds its own copy across the waits. A null coin is
// skipped but still takes its 0.1 s.
eng::Task CoinHandler::packCoins(std::vector<eng::ObjRef> coins) {
    for (const eng::ObjRef& coin : coins) {
        if (eng::GameObject* c = coin.get()) c->setActive(true);
        co_await eng::wait(0.1f);
    }
}

eng::Task CoinHandler::packs() {
    co_await eng::wait(0.5f);
    co_await packCoins(_CoinPack3);
    co_await eng::wait(0.4f);
    co_await packCoins(_CoinPack2);
    co_await eng::wait(0.3f);
    co_await packCoins(_CoinPack1);
    setButton(_WatchVideoClosePop_Btn, true);
}

void CoinHandler::ResetCoin() { startSequence(resetPacks()); }

eng::Task CoinHandler::resetPacks() {
    co_await eng::wait(0.01f);
    for (const auto* pack : {&_CoinPack1, &_CoinPack2, &_CoinPack3})
        for (const eng::ObjRef& coin : *pack)
            if (eng::GameObject* c = coin.get()) c->setActive(false);
    setButton(_WatchVideoOpenPop_Btn, true);
}

// --- level complete --------------------------------------------------------------------------------

void CoinHandler::StartLevelCompleteCoin() {
    // Until the big coins can be tapped one by one, the whole drop is collected at once.
    _CoinRange = world().random().range(5, 8);
    GameManager::Instance()._TotalEarnCoin += _CoinRange;
    AddSimpleCoin(_CoinRange);
    world().log().write("AvtiveNext PopUp");
    if (PopUpHandler* popups = PopUpHandler::Instance; popups && !popups->removed())
        popups->ActiveLevelComplete_CoinCounterPopUp();
}

void CoinHandler::EarnCoinPopUp() { startSequence(countEarned(GameManager::Instance()._TotalEarnCoin)); }

// The amount is fixed when the sequence starts. With 7 the text shows 1 after about 1 s and 7
// after about 1.6 s; with 0 the text stays as it was.
eng::Task CoinHandler::countEarned(int earned) {
    co_await eng::wait(1.0f);
    for (int i = 1; i <= earned; ++i) {
        if (eng::Text* t = _EarnCoinText.get()) t->text = std::to_string(i);
        co_await eng::wait(0.1f);
    }
}

}  // namespace game
