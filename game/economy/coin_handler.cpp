/*
 * Saves coins and skill stars in the prefs and animates their way to the counters. AddSimpleCoin
 * writes and shows a gain at once, while GenerateCoinAt launches a copy whose coroutine calls
 * AddCoinEffect one second later, which saves the coin and starts a count-up that touches only the
 * text. Stars fly the same way but end in a queue that a single coroutine drains into the skill
 * bar. On level completion StartLevelCompleteCoin drops big coins, each collected one goes through
 * GenerateCoinForBigCoin, and the last opens the counter popup that EarnCoinPopUp and
 * DoubleTheEarnCoin work on. The coroutines look their objects up again after waits, because a
 * scene may have removed them meanwhile.
 */
#include "economy/coin_handler.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>

#include "ads/pop_up_handler.hpp"
#include "ads/rewarded_ads.hpp"
#include "engine/animator.hpp"
#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/pointer.hpp"
#include "engine/prefs.hpp"
#include "engine/render.hpp"
#include "engine/tween.hpp"
#include "engine/view.hpp"
#include "interaction/needles.hpp"
#include "state/game_manager.hpp"
#include "state/menus.hpp"

namespace game {

namespace {

// Changes only whether the button reacts, not whether it shows. A gone object or one without a
// Button is passed over, so a scene may leave these fields unset.
void setButton(const eng::ObjRef& o, bool on) {
    if (eng::GameObject* g = o.get())
        if (auto* b = g->getComponent<eng::Button>()) b->interactable = on;
}

void setActive(const eng::ObjRef& o, bool on) {
    if (eng::GameObject* g = o.get()) g->setActive(on);
}

// Inactive objects are found too; one already being destroyed counts as absent, so callers need a
// single null test.
eng::GameObject* found(eng::World& w, const char* name) {
    eng::GameObject* o = w.findIncludingInactive(name);
    return o && !o->destroying() ? o : nullptr;
}

void playSound(eng::World& w, const char* name) {
    if (eng::GameObject* o = found(w, name))
        if (auto* s = o->getComponent<eng::AudioSource>()) s->play();
}

void stopSound(eng::World& w, const char* name) {
    if (eng::GameObject* o = found(w, name))
        if (auto* s = o->getComponent<eng::AudioSource>()) s->stop();
}

// Tweens take an object and not a component. A missing text gives an empty reference, which
// callers test before they animate.
eng::ObjRef textObject(const eng::CompRef<eng::Text>& t) {
    return t.get() ? t.get()->gameObject().ref() : eng::ObjRef{};
}

// The sum must already be a long long when it gets here, or it would wrap before the clamp:
// INT_MAX + 1LL comes back as INT_MAX.
int saturate(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Whole skill stars on a bar of `set` stars for a saved fill: the fill is written as a multiple of
// 1 / set, so rounding gives back the count.
int starsOnBar(float fill, int set) { return static_cast<int>(std::lround(fill * static_cast<float>(set))); }

// Reward 1 of a paid video adds its coins through the wallet, with or without a coin bar; the
// coin popups start and stop the live wallet's effects.
const bool kRewardCoinsRegistered = [] {
    // The wallet is looked up at each call, not when the hook is set, so the hook holds for
    // whichever scene is running. With no wallet the coins go straight to the saved balance, and
    // the next wallet shows them from its start().
    rewards::Hooks::addCoins = [](eng::World& world, int coins) {
        if (CoinHandler* c = CoinHandler::live())
            c->AddSimpleCoin(coins);
        else
            CoinHandler::addToBalance(world, coins);
    };
    // This hook and the three below do nothing without a live wallet, since they only drive its
    // animations and popups.
    rewards::Hooks::startCoinEffect = [] {
        if (CoinHandler* c = CoinHandler::live()) c->StartCoinEffect();
    };
    rewards::Hooks::resetCoin = [] {
        if (CoinHandler* c = CoinHandler::live()) c->ResetCoin();
    };
    rewards::Hooks::startLevelCompleteCoin = [] {
        if (CoinHandler* c = CoinHandler::live()) c->StartLevelCompleteCoin();
    };
    rewards::Hooks::earnCoinPopUp = [] {
        if (CoinHandler* c = CoinHandler::live()) c->EarnCoinPopUp();
    };
    return true;
}();

// Worn by the bar during the second half of each fill step; fillSkillBar then puts plain white
// back.
constexpr eng::Color kSkillTint{255 / 255.0f, 137 / 255.0f, 137 / 255.0f, 1};

}  // namespace

// --- balance ---------------------------------------------------------------------------------------

void CoinHandler::awake() { claimInstance(); }

void CoinHandler::start() {
    // The key has to exist before showBalance reads it below.
    if (!world().prefs().hasKey("TotalCoin")) world().prefs().setInt("TotalCoin", 0);
    // The last started handler holds the slot (and gives it back when it goes).
    Instance = nullptr;
    claimInstance();
    showBalance();
    ReSet_SkillBar();
    // GenerateCoinAt raises this count and the level-complete counter reads it, so it has to begin
    // at 0 for each started wallet.
    GameManager::Instance()._TotalEarnCoin = 0;
}

void CoinHandler::showBalance() {
    if (eng::Text* t = _CoinText.get()) t->text = std::to_string(world().prefs().getInt("TotalCoin"));
}

// Adding in long long keeps a large gain from wrapping before saturate sees it. With 30 saved, -50
// gives -20 and is refused; with 50 saved, -50 gives 0 and is accepted.
bool CoinHandler::addToBalance(eng::World& world, int coins) {
    const long long total = static_cast<long long>(world.prefs().getInt("TotalCoin")) + coins;
    // The second test confines the refusal to spends: a gain is stored even if the total is still
    // negative after it.
    if (total < 0 && coins < 0) return false;
    world.prefs().setInt("TotalCoin", saturate(total));
    return true;
}

// Both tweens are started together; the second one's delay equals the first one's length, so the
// shrink begins where the growth ends. The end scale is a fixed 1, so the text is expected to rest
// at that size.
void CoinHandler::pulse() {
    const eng::ObjRef t = textObject(_CoinText);
    if (!t.get()) return;
    tweens().scale(t, {1.2f, 1.2f, 1}, 0.5f);
    tweens().scale(t, {1, 1, 1}, 0.5f, {.delay = 0.5f});
}

// showBalance reads the saved value, so the save has to come before it or the bar would show the
// old amount.
void CoinHandler::AddSimpleCoin(int coins) {
    playSound(world(), "CountCoinSnd1");
    addToBalance(world(), coins);
    showBalance();
    pulse();
}

// Takes the price as a positive number and negates it for addToBalance. A refused spend rewrites
// the text but gives no sound and no pulse, and it returns before the Book-mode part, so only a
// paid price can open that mode.
void CoinHandler::DetectCoin(int coins) {
    if (!addToBalance(world(), -coins)) {
        world().log().write("Not Enough Coin");
        showBalance();
        return;
    }
    playSound(world(), "CountCoinSnd1");
    showBalance();
    pulse();
    world().log().write("done");
    // The mode menu's Book-mode purchase: its pay button is up only while that panel is open.
    eng::GameObject* buy = found(world(), "Buy_Btn_Book_Menu");
    // An ordinary spend ends here: without a visible pay button the payment was for something
    // else. A caller that buys Book mode must therefore pay before it closes the panel.
    if (!buy || !buy->activeInHierarchy()) return;
    Order_Mode_Simple_Mode* menu = Order_Mode_Simple_Mode::live();
    if (!menu) return;
    setActive(menu->Book_Mode_Lock, false);
    setActive(menu->Book_Unlock_Panel, false);
    for (const eng::ObjRef* mode : {&menu->Free_Mode, &menu->Order_Mode, &menu->Book_Mode})
        if (eng::GameObject* m = mode->get())
            if (auto* c = m->getComponent<eng::Collider>()) c->setEnabled(true);
    // The running menu's values and the saved keys receive the same number; changing one side
    // alone would make them disagree after a restart.
    Order_Mode_Simple_Mode::Free_Mode_Int = 5;
    Order_Mode_Simple_Mode::Order_Mode_Int = 5;
    world().prefs().setInt("FreeModePref", 5);
    world().prefs().setInt("OrderModePref", 5);
}

// The limit is compared with the balance before the gain, not with the sum: at 999998 one more
// coin is accepted and makes 999999, and the next is refused. The old balance is read first
// because the count-up starts from it.
void CoinHandler::AddCoinEffect(int coins) {
    const int before = world().prefs().getInt("TotalCoin");
    if (before > kFlightLimit) {
        world().log().write("Coin exceed Limit");
        return;
    }
    addToBalance(world(), coins);
    startSequence(countUp(before, coins));
}

// Display only, as AddCoinEffect has saved the coins already. One number appears every 0.05 s, so
// 20 coins take about a second. Flights that overlap still count on correctly: a coin landing at
// 10 shows 11, and the next one reads 11 as its base and shows 12.
eng::Task CoinHandler::countUp(int from, int coins) {
    for (int i = 1; i <= coins; ++i) {
        if (eng::Text* t = _CoinText.get())
            t->text = std::to_string(saturate(static_cast<long long>(from) + i));
        co_await eng::wait(0.05f);
        playSound(world(), "COINSOUND");
    }
    const eng::ObjRef t = textObject(_CoinText);
    if (t.get()) tweens().scale(t, {1.2f, 1.2f, 1}, 0.5f);
    if (eng::GameObject* p = found(world(), "CoinBarParticle"))
        if (auto* ps = p->getComponent<eng::ParticleSystem>()) ps->play();
    co_await eng::wait(0.5f);
    // Tested again because the text may have gone during the wait.
    if (t.get()) co_await tweens().scale(t, {1, 1, 1}, 0.5f);
}

// --- flights ---------------------------------------------------------------------------------------

void CoinHandler::GenerateCoin_Star(const std::string& from) {
    // A name that matches no object starts no flight and pays nothing; the two functions below
    // behave alike.
    if (eng::GameObject* o = found(world(), from.c_str())) GenerateCoin_StarAt(o->position());
}
void CoinHandler::GenerateCoin(const std::string& from) {
    if (eng::GameObject* o = found(world(), from.c_str())) GenerateCoinAt(o->position());
}
void CoinHandler::GenerateStar(const std::string& from) {
    if (eng::GameObject* o = found(world(), from.c_str())) GenerateStarAt(o->position());
}

// The two flights run as separate coroutines, so neither waits for the other.
void CoinHandler::GenerateCoin_StarAt(eng::Vec3 from) {
    GenerateCoinAt(from);
    GenerateStarAt(from);
}

eng::Vec3 CoinHandler::flightTarget(const eng::GameObject& bar, const eng::GameObject* parent) const {
    // A screen element is drawn where its anchors and its canvas's scaling put it, which its
    // transform alone does not tell: aim at its drawn centre, in the space of the copies' parent.
    eng::Rect to, at, inCanvas;
    const eng::Canvas* canvas = nullptr;
    // The aim needs both drawn rectangles and the canvas. If one of them cannot be had, the bar's
    // transform position is the best point left.
    if (!parent || !eng::uiScreenRect(world(), bar, to) || !eng::uiScreenRect(world(), *parent, at) ||
        !eng::uiCanvasRect(world(), *parent, inCanvas, &canvas) || !canvas)
        return bar.position();
    // The distance between the drawn centres is in screen units; dividing by the canvas scale and
    // the parent's own scale turns it into the parent's local units. Centres 300 apart with a
    // canvas scale of 1.5 and a parent scale of 2 give a local offset of 300 / 3 = 100.
    const float k = eng::canvasScale(world(), *canvas);
    const eng::Vec3 s = parent->lossyScale();
    // These three are divisors below, so a canvas or parent scaled to zero takes the fallback too.
    if (k == 0 || s.x == 0 || s.y == 0) return bar.position();
    // Screen y runs down, canvas y up.
    return parent->transformPoint(
        {(to.center().x - at.center().x) / (k * s.x), (at.center().y - to.center().y) / (k * s.y), 0});
}

// The earned count rises at launch and not at landing, so it is already complete when the last big
// coin opens the counter while coins are still in the air.
void CoinHandler::GenerateCoinAt(eng::Vec3 from) {
    ++GameManager::Instance()._TotalEarnCoin;
    playSound(world(), "DropCoinSnd");
    const eng::GameObject* prefab = _CoinPrefeb.get();
    if (!prefab) {
        AddCoinEffect(1);  // no coin to fly: the coin still counts
        return;
    }
    eng::GameObject& copy = world().instantiate(*prefab, _CoinParent.get());
    copy.setActive(true);
    copy.setPosition(from);
    // Without a bar the copy stays where it appeared, but coinFlight still pays the coin, because
    // the payment hangs on its own timer and not on this tween.
    if (const eng::GameObject* bar = _CoinBar.get())
        tweens().move(copy.ref(), flightTarget(*bar, _CoinParent.get()), 1.1f);
    startSequence(coinFlight(copy.ref()));
}

// Stars do not enter _TotalEarnCoin. With no prefab to fly, the star goes to the bar at once
// instead of after the flight.
void CoinHandler::GenerateStarAt(eng::Vec3 from) {
    const eng::GameObject* prefab = _StarPrefeb.get();
    if (!prefab) {
        addSkillStar();
        return;
    }
    eng::GameObject& copy = world().instantiate(*prefab, _StarParent.get());
    copy.setActive(true);
    copy.setPosition(from);
    if (const eng::GameObject* bar = _StarBar.get())
        tweens().jump(copy.ref(), flightTarget(*bar, _StarParent.get()), 1, 1, 1.5f);
    startSequence(starFlight(copy.ref()));
}

// The shrink and turn as a flight arrives. The coin shrinks to a fifth of its own size.
static void arrive(eng::OwnedTweens tw, const eng::ObjRef& copy) {
    eng::GameObject* c = copy.get();
    if (!c) return;
    // Taken from the copy's present size, so a coin at scale 0.5 ends at 0.1 whatever size the
    // prefab has.
    const float s = 0.2f * c->localScale().x;
    tw.scale(copy, {s, s, c->localScale().z}, 0.7f);
    tw.rotate(copy, 90, 0.7f, {.loops = 2, .loopType = eng::LoopType::PingPong});
}

// Counted from launch: sound at 0.2 s, shrink and payment at 1.0 s, fade from 1.5 s to 2.5 s, copy
// destroyed at 3.0 s. The payment does not ask whether the copy still exists, so a coin whose
// picture has gone is paid all the same.
eng::Task CoinHandler::coinFlight(eng::ObjRef copy) {
    co_await eng::wait(0.2f);
    if (eng::GameObject* c = copy.get())
        if (auto* s = c->getComponent<eng::AudioSource>()) s->play();
    co_await eng::wait(0.8f);
    arrive(tweens(), copy);
    AddCoinEffect(1);
    co_await eng::wait(0.5f);
    co_await fade(copy, 0.5f);
}

// Runs on the coin's timetable, but hands its star to the bar's queue at 1.0 s and destroys the
// copy at 2.9 s.
eng::Task CoinHandler::starFlight(eng::ObjRef copy) {
    co_await eng::wait(0.2f);
    if (eng::GameObject* c = copy.get())
        if (auto* s = c->getComponent<eng::AudioSource>()) s->play();
    co_await eng::wait(0.8f);
    arrive(tweens(), copy);
    addSkillStar();
    co_await eng::wait(0.5f);
    co_await fade(copy, 0.4f);
}

// Ten steps of 0.1 s take the image to nothing, and the unseen copy then lives on for
// `destroyAfter` seconds. Each step sets plain white with the new alpha, so a tint on the image is
// replaced.
eng::Task CoinHandler::fade(eng::ObjRef copy, float destroyAfter) {
    float alpha = 1;
    for (int i = 0; i < 10; ++i) {
        alpha -= 0.1f;
        // Ten float subtractions of 0.1 need not end exactly at 0, so the alpha is held at 0 from
        // below.
        if (eng::GameObject* c = copy.get())
            if (auto* img = c->getComponent<eng::Image>()) img->color = {1, 1, 1, std::max(alpha, 0.0f)};
        co_await eng::wait(0.1f);
    }
    co_await eng::wait(destroyAfter);
    world().destroy(copy);
}

// --- skill bar -------------------------------------------------------------------------------------

void CoinHandler::addSkillStar() {
    // Counted before the test below, so a star that lands during a fill is not lost: fillSkillBar
    // checks this count again after each star.
    ++pendingStars_.get();
    if (filling_.get()) return;  // the running fill takes it when its star is done
    // Set before the coroutine starts, so a second star cannot start a second fill. Two fills
    // would read the same saved value and one star would vanish.
    filling_ = true;
    startSequence(fillSkillBar());
}

eng::Task CoinHandler::fillSkillBar() {
    // One star at a time, each from the saved value the previous one left; the bar counts whole
    // stars, so a bar of n stars is full with the n-th whatever n is.
    const int set = std::max(1, static_cast<int>(std::lround(_SkillBarSkillSet)));
    // One star's share of the bar, used below as its duration in seconds as well: a bar of 10
    // gains 0.1 in 0.1 s, and the two half waits add up to that same time.
    const float step = 1.0f / static_cast<float>(set);
    while (pendingStars_.get() > 0) {
        --pendingStars_.get();
        // With 10 stars to a bar, a saved 0.3 rounds to 3 and this star makes it 4, saved as 0.4.
        // A saved 1.0, left when a completion never reached its reset, is clamped to 9, so this
        // star completes the bar again instead of running past it.
        const int stars =
            std::clamp(starsOnBar(world().prefs().getFloat("SkillBarValue"), set), 0, set - 1) + 1;
        const float value = static_cast<float>(stars) * step;
        const eng::ObjRef bar = _SkillBar.get() ? _SkillBar.get()->gameObject().ref() : eng::ObjRef{};
        if (bar.get()) tweens().fill(bar, value, step);
        co_await eng::wait(step / 2);
        if (eng::Image* img = _SkillBar.get()) img->color = kSkillTint;
        co_await eng::wait(step / 2);
        // A full bar is stored as exactly 1, not as the product, which may carry a rounding error.
        world().prefs().setFloat("SkillBarValue", stars >= set ? 1.0f : value);
        if (eng::Image* img = _SkillBar.get()) img->color = {1, 1, 1, 1};
        if (stars >= set) {
            // Waiting here holds queued stars back until the saved value is 0 again, so the next
            // one counts from an empty bar.
            co_await completeSkillBar();
            _StopCorutine = false;
        }
    }
    // No wait lies between the last look at the queue and this line, so no star can slip in unseen
    // between the two.
    filling_ = false;
}

eng::Task CoinHandler::completeSkillBar() {
    // The 1LL widens the sum before saturate, so a count at INT_MAX stays there.
    world().prefs().setInt("SkillStarCount", saturate(world().prefs().getInt("SkillStarCount") + 1LL));
    const eng::ObjRef t = textObject(_SkillStarText);
    if (eng::GameObject* o = t.get()) {
        // ReSet_SkillBar hides this text while the count is 0, so the first completed bar has to
        // bring it back. The new number is written only after the pulse, by the ReSet_SkillBar
        // call below.
        o->setActive(true);
        tweens().scale(t, {1.2f, 1.2f, 1}, 0.5f);
        if (auto* s = o->getComponent<eng::AudioSource>()) s->play();
    }
    co_await eng::wait(0.5f);
    if (t.get()) co_await tweens().scale(t, {1, 1, 1}, 0.5f);
    // Reset before ReSet_SkillBar, which copies the saved value into the bar's fill.
    world().prefs().setFloat("SkillBarValue", 0);
    ReSet_SkillBar();
    _StopCorutine = true;
}

// Redraws count and fill from the saved values. A count of 0 hides the text, and a later count
// does not show it again here: completeSkillBar does that.
void CoinHandler::ReSet_SkillBar() {
    const int count = world().prefs().getInt("SkillStarCount");
    if (eng::Text* t = _SkillStarText.get()) {
        if (count != 0)
            t->text = std::to_string(count);
        else
            t->gameObject().setActive(false);
    }
    if (eng::Image* bar = _SkillBar.get()) bar->setFillAmount(world().prefs().getFloat("SkillBarValue"));
}

// --- level complete --------------------------------------------------------------------------------

void CoinHandler::StartLevelCompleteCoin() {
    // Each drop starts its own count, over the places the scene has.
    const int places = static_cast<int>(_LevelCompleteCoinPos.size());
    // The list is rebuilt only when its length is wrong; otherwise the last order is shuffled
    // again, which is just as random.
    if (static_cast<int>(_PositionIndexHolder.size()) != places) {
        _PositionIndexHolder.resize(static_cast<std::size_t>(places));
        std::iota(_PositionIndexHolder.begin(), _PositionIndexHolder.end(), 0);
    }
    for (int i = 0; i < places; ++i) {
        // Each position swaps with itself or a later one, so every index stays in the list exactly
        // once and no two coins of a drop share a place.
        const int j = world().random().range(i, places);
        std::swap(_PositionIndexHolder[static_cast<std::size_t>(i)],
                  _PositionIndexHolder[static_cast<std::size_t>(j)]);
    }
    // Has to restart together with _CoinRange, as GenerateCoinForBigCoin compares the two to
    // recognise the last coin.
    _CountStar = 0;
    // The upper bound is exclusive, so this draws 5, 6 or 7 coins. With only 4 places the drop has
    // 4, which also keeps dropCoins inside the shuffled list.
    _CoinRange = std::min(world().random().range(5, 8), places);
    if (!_LevelCompleteCoinPrefeb.get()) _CoinRange = 0;
    startSequence(dropCoins());
}

eng::Task CoinHandler::dropCoins() {
    // Copied, so the loop keeps this drop's length across its waits.
    const int range = _CoinRange;
    for (int i = 0; i < range; ++i) {
        const eng::GameObject* prefab = _LevelCompleteCoinPrefeb.get();
        const int index = _PositionIndexHolder[static_cast<std::size_t>(i)];
        // The list is a scene field and is rebuilt only for a wrong length, so stored values of
        // the right number may still be out of range.
        const eng::GameObject* place = index >= 0 && index < static_cast<int>(_LevelCompleteCoinPos.size())
                                           ? _LevelCompleteCoinPos[static_cast<std::size_t>(index)].get()
                                           : nullptr;
        if (!prefab || !place) co_return;
        eng::GameObject& copy = world().instantiate(*prefab, _CoinParent.get());
        copy.setActive(true);
        eng::GameObject* coin = copy.child(0);
        // The coin takes its column from the place, but starts at a fixed local height above it.
        if (coin) coin->setLocalPosition({place->localPosition().x, 6.2f, 0});
        // Read before the wait, while the place is known to exist.
        const float landY = place->position().y;
        co_await eng::wait(0.1f);
        // The coin falls from above the popup onto its place, then idles.
        if (coin) {
            tweens().moveY(coin->ref(), landY, 0.7f);
            // Delayed by the length of the fall: AssignEffect may start a hover based on the
            // coin's height at that moment, which has to be the landed one.
            if (auto* m = coin->getComponent<CoinMethod>()) m->invoke("AssignEffect", 0.7f);
        }
    }
}

// An exact match opens the popup once per drop: with 6 coins only the sixth does it. The coin is
// launched before the comparison, so the earned count the popup uses includes it.
void CoinHandler::GenerateCoinForBigCoin(eng::Vec3 from) {
    ++_CountStar;
    GenerateCoinAt(from);
    if (_CountStar != _CoinRange) return;
    world().log().write("AvtiveNext PopUp");
    if (PopUpHandler* popups = PopUpHandler::live()) popups->ActiveLevelComplete_CoinCounterPopUp();
}

void CoinHandler::EarnCoinPopUp() {
    doubled_ = false;  // a new counter popup: its doubling may pay once
    // Passed by value, so the count-up has a fixed end even if the total changes while it runs.
    startSequence(countEarned(GameManager::Instance()._TotalEarnCoin));
}

// After a second's pause the counter climbs by one every 0.1 s, so 12 coins take 1.2 s. The Next
// button appears at the end whether or not a doubling broke the count off.
eng::Task CoinHandler::countEarned(int earned) {
    co_await eng::wait(1.0f);
    playSound(world(), "CountCoinSnd");
    for (int i = 1; i <= earned && !doubled_.get(); ++i) {  // a doubling counts on by itself
        if (eng::Text* t = _EarnCoinText.get()) t->text = std::to_string(i);
        co_await eng::wait(0.1f);
    }
    // A doubling plays this same sound for its own count, and stopping it here would silence that.
    if (!doubled_.get()) stopSound(world(), "CountCoinSnd");
    const eng::ObjRef t = textObject(_EarnCoinText);
    if (t.get()) tweens().scale(t, {1.2f, 1.2f, 1}, 0.5f);
    co_await eng::wait(0.5f);
    if (t.get()) tweens().scale(t, {1, 1, 1}, 0.5f);
    if (PopUpHandler* popups = PopUpHandler::live())
        if (eng::GameObject* next = popups->_NextBtn.get()) {
            next->setActive(true);
            tweens().scale(next->ref(), {1, 1, next->localScale().z}, 0.5f);
        }
}

// With 12 coins earned, which their flights pay separately, this adds 24 more and runs the counter
// from 12 to 36. The flag goes up before the payment, so further presses return at the first line
// until EarnCoinPopUp lowers it.
void CoinHandler::DoubleTheEarnCoin() {
    if (doubled_.get()) return;
    doubled_ = true;
    const int earned = GameManager::Instance()._TotalEarnCoin;
    const int doubled = saturate(2LL * earned);
    AddSimpleCoin(doubled);
    // The counter shows what the game has given now, counting on from what it showed.
    startSequence(countDoubled(earned, saturate(static_cast<long long>(earned) + doubled)));
}

eng::Task CoinHandler::countDoubled(int from, int to) {
    if (eng::Text* t = _EarnCoinText.get()) t->text = std::to_string(from);
    playSound(world(), "CountCoinSnd");
    // At least 1, since with nothing earned both ends are 0 and the next line would divide by
    // zero.
    const int steps = std::max(1, to - from);
    // A count of 24 steps gets 1.5 / 24 = 0.0625 s each; one of 5 steps keeps the full 0.1 s and
    // is over in half a second.
    const float each = std::min(0.1f, 1.5f / static_cast<float>(steps));  // at most 1.5 s in all
    for (int i = 1; i <= steps; ++i) {
        co_await eng::wait(each);
        if (eng::Text* t = _EarnCoinText.get()) t->text = std::to_string(from + (to - from) * i / steps);
    }
    stopSound(world(), "CountCoinSnd");
    const eng::ObjRef t = textObject(_EarnCoinText);
    if (t.get()) tweens().scale(t, {1.2f, 1.2f, 1}, 0.5f);
    co_await eng::wait(0.5f);
    if (t.get()) tweens().scale(t, {1, 1, 1}, 0.5f);
}

void CoinHandler::OnClickNextBtn() { world().scenes().load("SplashScene"); }

// --- coin shop -------------------------------------------------------------------------------------

void CoinHandler::StartCoinEffect() {
    // Both buttons are locked, but packs() frees only the closing one. The opening one stays
    // locked until ResetCoin has put the packs back.
    setButton(_WatchVideoOpenPop_Btn, false);
    setButton(_WatchVideoClosePop_Btn, false);
    startSequence(packs());
}

// Returns only after the pack's last coin, 0.1 s per coin, so packs() can await it to play the
// packs one after another.
eng::Task CoinHandler::startPack(int pack) {
    static constexpr float kShadowScale[] = {1.0f, 0.743497f, 0.89f};
    // Packs count from 1, the shadows and their scales from 0. The scale table has three entries,
    // so a fourth pack would need one too.
    const auto k = static_cast<std::size_t>(pack - 1);
    if (k < _CoinShado.size())
        if (eng::GameObject* shadow = _CoinShado[k].get())
            tweens().scale(shadow->ref(), {kShadowScale[k], kShadowScale[k], 1}, 0.3f);
    const std::vector<eng::ObjRef>& coins = pack == 1 ? _CoinPack1 : (pack == 2 ? _CoinPack2 : _CoinPack3);
    const std::vector<eng::ObjRef>& shine = pack == 1 ? _CoinShine1 : (pack == 2 ? _CoinShine2 : _CoinShine3);
    for (std::size_t i = 0; i < coins.size(); ++i) {
        setActive(coins[i], true);
        co_await eng::wait(0.1f);
        // The shine sweeps after the second, fourth and fifth coin.
        const std::size_t coinIndex = i + 1;
        // 3 means no sweep for this coin, which holds as long as a shine list has at most three
        // entries.
        const std::size_t s = coinIndex == 2 ? 0 : (coinIndex == 4 ? 1 : (coinIndex == 5 ? 2 : 3));
        if (s < shine.size())
            if (eng::GameObject* o = shine[s].get())
                if (auto* a = o->getComponent<eng::Animator>()) {
                    // resetPacks switched the animator off; rebind sends it back to its beginning,
                    // so the sweep runs whole each time the shop opens.
                    a->setEnabled(true);
                    a->rebind();
                }
    }
}

eng::Task CoinHandler::packs() {
    co_await eng::wait(0.5f);
    co_await startPack(3);
    co_await eng::wait(0.4f);
    co_await startPack(2);
    co_await eng::wait(0.3f);
    co_await startPack(1);
    setButton(_WatchVideoClosePop_Btn, true);
}

void CoinHandler::ResetCoin() { startSequence(resetPacks()); }

// Undoes what startPack did: coins hidden, shines off, shadows shrunk to nothing so that the next
// show can grow them again. The opening button is freed last, when nothing of the old show is
// left.
eng::Task CoinHandler::resetPacks() {
    co_await eng::wait(0.01f);
    for (const auto* pack : {&_CoinPack1, &_CoinPack2, &_CoinPack3})
        for (const eng::ObjRef& coin : *pack) setActive(coin, false);
    for (const auto* shine : {&_CoinShine1, &_CoinShine2, &_CoinShine3})
        for (const eng::ObjRef& s : *shine)
            if (eng::GameObject* o = s.get())
                if (auto* a = o->getComponent<eng::Animator>()) a->setEnabled(false);
    for (const eng::ObjRef& shadow : _CoinShado)
        if (shadow.get()) tweens().scale(shadow, {0, 0, 1}, 0.01f);
    setButton(_WatchVideoOpenPop_Btn, true);
}

// --- big coins -------------------------------------------------------------------------------------

void CoinMethod::AssignEffect() {
    // The upper bound is exclusive, so this gives 1 to 5; 5 lands in the default branch.
    effect = world().random().range(1, 6);
    const eng::ObjRef self = gameObject().ref();
    const eng::TweenOptions loop{.loops = -1, .loopType = eng::LoopType::PingPong};
    switch (effect) {
        case 1: {
            // Relative to the coin's own size: one at scale 2 swings between 2 and 1.6.
            const float s = 0.8f * gameObject().localScale().x;
            tweens().scale(self, {s, s, gameObject().localScale().z}, 0.5f, loop);
            break;
        }
        case 2:
            tweens().rotate(self, 180, 2, loop);
            break;
        case 3:
            tweens().moveY(self, gameObject().position().y + 0.2f, 0.7f, loop);
            break;
        case 4:
            // The test keeps a repeated call from adding a second wobble to the same coin.
            if (!gameObject().getComponent<niddle>()) gameObject().addComponent<niddle>();
            break;
        default:
            if (!gameObject().getComponent<jellyeffect>()) gameObject().addComponent<jellyeffect>();
            break;
    }
}

void CoinMethod::awake() {
    auto* button = gameObject().getComponent<eng::Button>();
    if (!button) return;
    // Only bindings of this type are dropped and other listeners stay. Exactly one binding to this
    // coin follows, so a press collects it once.
    std::erase_if(button->onClick, [](const eng::Binding& b) { return b.type == "CoinMethod"; });
    button->bind<&CoinMethod::DestroyCoin>(&gameObject());
}

void CoinMethod::DestroyCoin() {
    if (collected_.get()) return;  // one press collects it
    collected_ = true;
    // The picture is hidden, but the object has to live on: the sparkle below and the collect()
    // coroutine both run on it.
    if (auto* img = gameObject().getComponent<eng::Image>()) img->setEnabled(false);
    if (auto* sprite = gameObject().getComponent<eng::SpriteRenderer>()) sprite->setEnabled(false);
    if (eng::GameObject* sparkle = gameObject().child(0))
        if (auto* ps = sparkle->getComponent<eng::ParticleSystem>()) ps->play();
    startSequence(collect());
}

eng::Task CoinMethod::collect() {
    co_await eng::wait(0.1f);
    if (CoinHandler* wallet = CoinHandler::live()) wallet->GenerateCoinForBigCoin(gameObject().position());
    // Leaves the sparkle a second to play before its object goes.
    co_await eng::wait(1.0f);
    eng::GameObject* root = &gameObject();
    // A dropped coin sits under the root of its prefab copy, and that root has to go with it. If
    // the parent is the wallet itself, only the coin is destroyed.
    if (root->parent() && root->parent()->getComponent<CoinHandler>() == nullptr) root = root->parent();
    world().destroy(root);
}

void jellyeffect::start() {
    const eng::ObjRef self = gameObject().ref();
    // An endless squash sets the beat, and each finished pass starts one stretch from the
    // callback. A pass lasts 0.3 s and a stretch 0.8 s, so the two overlap.
    tweens().scale(self, {0.9f, 1, 1}, 0.3f,
                   {.ease = eng::Ease::OutElastic,
                    .loops = -1,
                    .loopType = eng::LoopType::PingPong,
                    .onStepComplete = [this, self] {
                        tweens().scale(self, {1, 0.9f, 1}, 0.8f,
                                       {.ease = eng::Ease::OutElastic, .loopType = eng::LoopType::PingPong});
                    }});
}

// --- rewards and shop buttons ----------------------------------------------------------------------

void GetReward::Coin() { rewards::pay(world(), RewardInteger); }

void WatchVideoBtn::OnClickWatchVideoFor20Coin() {
    // Follows the same rule as the addCoins hook: the live wallet shows the gain, and without one
    // only the saved balance grows.
    if (CoinHandler* c = CoinHandler::live())
        c->AddSimpleCoin(20);
    else
        CoinHandler::addToBalance(world(), 20);
}

void WatchVideoBtn::OpenWatchVideoPopUp() {
    if (PopUpHandler* p = PopUpHandler::live()) p->OpenWatchVideoPopUP();
}

void WatchVideoBtn::CloseWatchVideoPopUp() {
    if (PopUpHandler* p = PopUpHandler::live()) p->CloseWatchVideoPopUP();
}

ENG_REGISTER_BEHAVIOUR(CoinHandler);
ENG_REGISTER_BEHAVIOUR(CoinMethod);
ENG_REGISTER_BEHAVIOUR(jellyeffect);
ENG_REGISTER_BEHAVIOUR(GetReward);
ENG_REGISTER_BEHAVIOUR(WatchVideoBtn);

}  // namespace game
