/*
 * Turns reported points into saved progress, unlocks, claimable rewards and queued notifications.
 * A report enters through AchievementUpdater, which saves the progress first, then looks the
 * target up in the static lists of AchievementManager and queues either an update or an unlock.
 * The queue shows one notification at a time: showNext takes the oldest entry, the notification's
 * own timer calls notificationDone, and that starts the next. The panel, its rows and the button
 * read the saved settings and the shared notificationCount, which recount works out afresh after a
 * change. The lookup lists must be filled before recount or Add can recognise a key, which the
 * store does when it awakes.
 */
#include "economy/achievements.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "economy/coin_handler.hpp"
#include "engine/animator.hpp"
#include "engine/prefs.hpp"

namespace game {

namespace {

Achievement entry(const char* key, const char* name, const char* description, const char* icon, int reward,
                  float target) {
    Achievement a;
    a.Key = key;
    a.Name = name;
    a.Description = description;
    a.IconIncomplete = "medal_locked";
    a.IconComplete = icon;
    a.RewardPoints = reward;
    a.TargetProgress = target;
    return a;
}

// Plain decimal text: 10, 7.5, 0.25.
std::string number(float v) {
    char buf[32];
    // Two decimals are always printed, so the zeros stripped below stop at the point: 10 becomes
    // "10.00", then "10.", then "10", and 7.5 becomes "7.50", then "7.5".
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative value such as -0.001 prints as "-0.00" and would otherwise end up as "-0".
    return s == "-0" ? "0" : s;
}

void setActive(const eng::ObjRef& o, bool on) {
    if (eng::GameObject* g = o.get()) g->setActive(on);
}

void setText(const eng::CompRef<eng::Text>& t, std::string s) {
    if (eng::Text* text = t.get()) text->text = std::move(s);
}

// Either sign is enough. The flag keeps an achievement reached if its target is raised later, and
// the progress alone counts when points were saved without setting the flag.
bool reached(eng::World& w, const Achievement& a) {
    return w.prefs().getInt(a.Key + "unlock") == 1 || w.prefs().getFloat(a.Key) >= a.TargetProgress;
}

}  // namespace

const std::vector<Achievement>& achievementCatalogue() {
    // Built once, on the first call, and never changed, so pointers into it stay valid for the
    // rest of the run.
    static const std::vector<Achievement> catalogue = {
        // A finished Free game adds 10 points: the description names the target the row shows.
        entry("BronzeFree", "Little Baker", "Get 50 Free points", "medal_bronze", 50, 50),
        entry("SilverFree", "Busy Baker", "Get 150 Free points", "medal_silver", 100, 150),
        entry("GoldFree", "Master Baker", "Get 300 Free points", "medal_gold", 200, 300),
        entry("BronzeOrder", "Happy Customer", "Get 40 Order marks", "medal_bronze", 50, 40),
        entry("SilverOrder", "Order Star", "Get 120 Order marks", "medal_silver", 100, 120),
        entry("GoldOrder", "Order Champion", "Get 250 Order marks", "medal_gold", 200, 250),
        entry("BronzeMenu", "Recipe Reader", "Get 30 Book points", "medal_bronze", 50, 30),
        entry("SilverMenu", "Recipe Pro", "Get 90 Book points", "medal_silver", 100, 90),
        entry("GoldMenu", "Recipe Wizard", "Get 200 Book points", "medal_gold", 200, 200),
    };
    return catalogue;
}

std::string claimedKey(const Achievement& a) { return "is" + a.Name; }

// This is not a pure query: finding an old claim writes the new key, so recount and fill can
// change the settings through it.
bool isClaimed(eng::Prefs& prefs, const Achievement& a) {
    const std::string key = claimedKey(a);
    if (prefs.getInt(key) == 1) return true;
    if (prefs.getInt("is" + a.Key) != 1) return false;
    prefs.setInt(key, 1);  // claimed before the claim was kept by name
    return true;
}

// --- store -----------------------------------------------------------------------------------------

void AchievementProgressStore::awake() {
    if (!claimInstance()) {
        world().destroy(&gameObject());  // the run's store already exists
        return;
    }
    world().keepAcrossLoads(gameObject());
    // Reports look their targets up from the start of the run, panel or not.
    if (AchievementManager::achivementKeys.empty()) AchievementManager::useCatalogue(achievementCatalogue());
    // Needs the keys set just above; with an empty list it would count 0 whatever is saved.
    NotificationCounter::recount(world());
}

void AchievementProgressStore::start() {
    // A duplicate that lost the claim in awake leaves the input setting alone.
    if (Instance == this) world().input().multiTouchEnabled = false;
}

float AchievementProgressStore::GetAchievementProgressData(const std::string& name) const {
    return world().prefs().getFloat(name);
}
void AchievementProgressStore::SetAchievementProgressData(const std::string& name, float value) {
    world().prefs().setFloat(name, value);
}
// The name is the whole saved key here, with nothing added, while the unlock pair below appends
// "unlock" itself.
bool AchievementProgressStore::GetAchievemenClaim(const std::string& name) const {
    return world().prefs().getInt(name) == 1;
}
void AchievementProgressStore::SetAchievemenClaim(const std::string& name, bool value) {
    world().prefs().setInt(name, value ? 1 : 0);
}
bool AchievementProgressStore::GetAchievemenIsUnlock(const std::string& name) const {
    return world().prefs().getInt(name + "unlock") == 1;
}
void AchievementProgressStore::SetAchievemenIsUnlock(const std::string& name, bool value) {
    world().prefs().setInt(name + "unlock", value ? 1 : 0);
}

// --- waiting claims --------------------------------------------------------------------------------

void NotificationCounter::recount(eng::World& world) {
    int waiting = 0;
    // Goes by the lookup keys, and a key that find does not know adds nothing. The shared count is
    // written once at the end, so the old value stands until the new one is complete.
    for (const std::string& key : AchievementManager::achivementKeys) {
        const Achievement* a = AchievementManager::find(key);
        if (a && reached(world, *a) && !isClaimed(world.prefs(), *a)) ++waiting;
    }
    notificationCount = waiting;
}

// --- list ------------------------------------------------------------------------------------------

void AchievementManager::useCatalogue(const std::vector<Achievement>& catalogue) {
    // The three lists run in parallel: one index means the same achievement in each, and Add
    // relies on that to get from a key to its target. Clear and fill them together.
    achivementKeys.clear();
    achivementName.clear();
    achivementTargetPrograss.clear();
    for (const Achievement& a : catalogue) {
        achivementKeys.push_back(a.Key);
        achivementName.push_back(a.Name);
        achivementTargetPrograss.push_back(a.TargetProgress);
    }
}

// Returns the first entry with that key, or null. The pointer leads into the list itself, so use
// it at once instead of keeping it, since the panel's list is a field that can change.
const Achievement* AchievementManager::find(const std::string& key) {
    const std::vector<Achievement>& list =
        live() && !instance->Achievements.empty() ? instance->Achievements : achievementCatalogue();
    for (const Achievement& a : list)
        if (a.Key == key) return &a;
    return nullptr;
}

// Runs whenever the panel is enabled, so progress reported while it was closed shows at the next
// opening.
void AchievementManager::onEnable() {
    claimInstance();
    fillList();
}

void AchievementManager::fillList() {
    // Rows from the last fill are hidden first; otherwise a row that gets no achievement this time
    // would stay visible with old content.
    for (const eng::ObjRef& row : AchivementObjGenrated) setActive(row, false);
    AchivementObjGenrated.clear();
    if (!getAllTargetProcess) useCatalogue(Achievements);  // replaces: nothing is listed twice
    // Stops at the shorter list: nine achievements with six rows show the first six. Row and
    // achievement share an index, so a null row leaves its achievement out and does not shift the
    // others.
    for (std::size_t i = 0; i < Achievements.size() && i < achievementsRows.size(); ++i) {
        eng::GameObject* row = achievementsRows[i].get();
        if (!row) continue;
        row->setActive(true);
        AchivementObjGenrated.push_back(row->ref());
        itemInfo = row->ref();
        if (auto* item = row->getComponent<AchievementItem>()) item->fill(Achievements[i]);
        if (eng::GameObject* container = achivementContainer.get(); container && row->parent() != container)
            row->setParent(container, false);
    }
    getAllTargetProcess = true;
    // Comes after useCatalogue, because the count goes by the lookup lists that may just have been
    // replaced, and before the circle, which shows the new count.
    NotificationCounter::recount(world());
    AchievementNotification();
}

void AchievementManager::AchievementNotification() {
    setActive(notificationCircle, NotificationCounter::notificationCount != 0);
}

void AchievementManager::Close() { gameObject().setActive(false); }
void AchievementManager::Open() { gameObject().setActive(true); }

void AchievementItem::fill(const Achievement& a) {
    const float progress = world().prefs().getFloat(a.Key);
    setText(name, a.Name);
    setText(Description, a.Description);
    key = a.Key;
    rewardPoints = a.RewardPoints;
    currentp = progress;
    targetP = a.TargetProgress;
    // 20 of 50 points fills 0.4 of the bar. A target of 0 or less shows a full bar and avoids the
    // division.
    if (eng::Image* bar = progressSlider.get()) bar->setFillAmount(targetP > 0 ? progress / targetP : 1);
    const bool done = reached(world(), a);
    if (eng::Image* icon = image.get()) icon->sprite = done ? a.IconComplete : a.IconIncomplete;
    if (done) {
        const bool claimed = isClaimed(world().prefs(), a);
        setActive(claimedImage, claimed);
        setActive(claimBtn, !claimed);
        setActive(rewardImage, false);
        // A reached achievement shows its target as its progress, so 70 points of 50 read as 50.
        setText(curentProgress, number(a.TargetProgress));
    } else {
        setActive(claimedImage, false);
        setActive(claimBtn, false);
        setActive(rewardImage, true);
        setText(curentProgress, number(progress));
    }
    setText(target, number(a.TargetProgress));
    setText(rewardText, std::to_string(a.RewardPoints));
}

void AchievementItem::ClaimBtn() {
    // Looked up again by key and checked against the settings, so the row's stored fields do not
    // decide whether or how much is paid.
    const Achievement* a = AchievementManager::find(key);
    if (!a || !reached(world(), *a)) return;
    if (isClaimed(world().prefs(), *a)) return;  // paid already
    // Marked before the payment, so a second tap stops at the check above and pays nothing.
    world().prefs().setInt(claimedKey(*a), 1);
    // A live wallet also refreshes the balance on screen; without one only the saved total
    // changes.
    if (CoinHandler* coins = CoinHandler::live())
        coins->AddSimpleCoin(a->RewardPoints);
    else
        CoinHandler::addToBalance(world(), a->RewardPoints);
    setActive(claimBtn, false);
    setActive(claimedImage, true);
    NotificationCounter::recount(world());
    if (AchievementManager* panel = AchievementManager::live()) panel->AchievementNotification();
}

// --- reporting -------------------------------------------------------------------------------------

void AchievementUpdater::awake() {
    if (!claimInstance()) {
        world().destroy(&gameObject());
        return;
    }
    // The queue state starts empty for the new holder, with nothing playing, so the first report
    // can start a notification.
    count = 0;
    playing = false;
    dictionaryToQue = std::map<int, Entry>{};
    queued = 0;
    world().keepAcrossLoads(gameObject());
}

void AchievementUpdater::Report(eng::World& world, const std::string& name, float progress) {
    if (AchievementUpdater* u = live()) {
        u->Add(name, progress);
        return;
    }
    // No unlock flag is set on this path, but reached also compares the progress with the target,
    // so the reward can still be claimed.
    world.prefs().setFloat(name, world.prefs().getFloat(name) + progress);
}

void AchievementUpdater::Add(const std::string& name, float progress) {
    eng::Prefs& prefs = world().prefs();
    const float p = prefs.getFloat(name);
    data = p;
    prefs.setFloat(name, p + progress);  // saved before anything can stop the report

    const auto& keys = AchievementManager::achivementKeys;
    const auto at = std::find(keys.begin(), keys.end(), name);
    // Progress under a key outside the lists is saved but gets no notification.
    if (at == keys.end()) return;
    const auto index = static_cast<std::size_t>(at - keys.begin());
    if (index >= AchievementManager::achivementTargetPrograss.size()) return;
    // With a target of 50, going from 30 to 40 queues an update, and going from 40 to 50 sets the
    // flag and queues the unlock instead.
    if (p + progress >= AchievementManager::achivementTargetPrograss[index]) {
        if (prefs.getInt(name + "unlock") == 1) return;  // already unlocked: progress grows silently
        prefs.setInt(name + "unlock", 1);
        NotificationCounter::recount(world());
        enqueue({.key = name, .added = progress, .previous = p, .unlock = true});
        return;
    }
    enqueue({.key = name, .added = progress, .previous = p, .unlock = false});
}

void AchievementUpdater::ReportFreeGame() {
    // From zero, the first four games queue three updates each. The fifth brings all three to 50,
    // which unlocks BronzeFree and updates the others; from the sixth on BronzeFree is silent.
    for (const char* key : {"BronzeFree", "SilverFree", "GoldFree"}) Add(key, 10);
}

void AchievementUpdater::enqueue(Entry e) {
    // The number only grows and is not reused after an entry is taken off. The map is sorted by
    // it, so its first entry is the oldest waiting one.
    count += 1;
    dictionaryToQue.get()[count] = std::move(e);
    queued = static_cast<int>(dictionaryToQue.get().size());
    world().log().write("dictionaryToQue: " + std::to_string(queued));
    StartShowNotification();
}

void AchievementUpdater::StartShowNotification() {
    if (dictionaryToQue.get().empty() || playing) return;
    // Set before the sequence starts, so reports arriving during its 0.1 s wait join the queue and
    // do not start a second one.
    playing = true;
    startSequence(showNext());
}

eng::Task AchievementUpdater::showNext() {
    co_await eng::wait(0.1f);
    auto& queue = dictionaryToQue.get();
    if (queue.empty()) {
        // Without this the flag would stay set and no later report could start the queue.
        playing = false;
        co_return;
    }
    const auto first = queue.begin();
    const int key = first->first;
    // A copy, because takeTurn erases the map entry while its key and values are still needed.
    const Entry e = first->second;
    if (e.unlock)
        showUnlock(e.key, key);
    else
        CallToUpdateNotification(e.key, e.added, e.previous, key);
}

eng::GameObject* AchievementUpdater::takeTurn(int key, eng::ObjRef notification) {
    // Erased before the object is checked, so an entry that cannot be shown is dropped and the
    // queue gets shorter each time instead of retrying it forever.
    dictionaryToQue.get().erase(key);
    queued = static_cast<int>(dictionaryToQue.get().size());
    eng::GameObject* n = notification.get();
    if (!n) {  // nothing to show it on: go on with the next in the queue
        playing = false;
        StartShowNotification();
        return nullptr;
    }
    // Remembers whose end frees the queue; notificationDone compares against it.
    playingBy = n->ref();
    return n;
}

void AchievementUpdater::showUnlock(const std::string& name, int key) {
    eng::GameObject* n = takeTurn(key, achivementUnlockNotification);
    if (!n) return;
    if (auto* view = n->getComponent<AchivementUnlockNotification>()) {
        if (const Achievement* a = AchievementManager::find(name)) {
            setText(view->descriptionText, a->Name + " is Unlocked");
            if (eng::Image* icon = view->iconImage.get()) icon->sprite = a->IconComplete;
        }
    }
    // Activated last: this starts the notification's timer in onEnable, and the text and icon are
    // in place by then.
    n->setActive(true);
}

void AchievementUpdater::CallToUpdateNotification(const std::string& name, float progress, float preValue,
                                                  int key) {
    eng::GameObject* n = takeTurn(key, achivementUpdateNotification);
    if (!n) return;
    if (auto* view = n->getComponent<AchivementUnlockNotification>()) {
        if (const Achievement* a = AchievementManager::find(name)) {
            if (eng::Image* icon = view->iconImage.get()) icon->sprite = a->IconComplete;
            setText(view->descriptionText, a->Name);
        }
        // Takes the total from before the report, so 40 points plus 10 read as "40" and "+10".
        setText(view->alreadyPoints, number(preValue));
        setText(view->addingPoints, "+" + number(progress));
    }
    n->setActive(true);
}

void AchievementUpdater::notificationDone(eng::GameObject& notification) {
    // Only the notification on screen for the queue frees it for the next one.
    if (playingBy.get() != &notification) return;
    // Both are cleared before the call below, which returns at once while playing is still set.
    playingBy = eng::ObjRef{};
    playing = false;
    StartShowNotification();
}

// --- notifications ---------------------------------------------------------------------------------

void AchivementUnlockNotification::onEnable() { startSequence(shown()); }

eng::Task AchivementUnlockNotification::shown() {
    // With the default 2 s and the 0.1 s lead-in, three queued entries take about 6.3 s.
    co_await eng::wait(showSeconds);
    if (AchievementUpdater* u = AchievementUpdater::live()) u->notificationDone(gameObject());
    gameObject().setActive(false);  // the next entry shows 0.1 s later, after this
}

// --- button and circle -----------------------------------------------------------------------------

void AchivementButton::start() { setActive(notificationCircle, NotificationCounter::notificationCount != 0); }

// Reads the shared count every frame, so whoever changes it need not tell the button.
void AchivementButton::update() {
    setText(notificationCircleText, std::to_string(NotificationCounter::notificationCount));
    setActive(notificationCircle, NotificationCounter::notificationCount != 0);
}

void AchievementsButtonSpot::onEnable() {
    // The search includes inactive objects because onDisable hides the button, and a search for
    // active ones would miss it when the next spot comes up.
    eng::GameObject* b = world().findIncludingInactive("Achievements Button");
    if (!b || b->destroying()) return;
    if (auto* rect = b->getComponent<eng::RectTransform>()) rect->anchor = {anchorX, anchorY};
    b->setLocalPosition({x, y, 0});
    // At its full size: the loading panels shrink it away while they show, and the loading scene's
    // scale-back finds it only while it is shown.
    b->setLocalScale({1, 1, 1});
    b->setActive(true);
}

void AchievementsButtonSpot::onDisable() {
    // The button may already be gone or on its way out when this spot is disabled, so it is looked
    // up again and not remembered from onEnable.
    if (eng::GameObject* b = world().findIncludingInactive("Achievements Button"); b && !b->destroying())
        b->setActive(false);
}

// --- list scroll-in --------------------------------------------------------------------------------

void Acheivement_Scroll_Anim::onEnable() { startSequence(scrollIn()); }

eng::Task Acheivement_Scroll_Anim::scrollIn() {
    co_await eng::nextFrame();
    eng::GameObject* content = Scroll_Content.get();
    auto* anim = content ? content->getComponent<eng::Animator>() : nullptr;
    // Nothing to animate: missing content or a missing animator leaves the list as it is.
    if (!anim) co_return;
    anim->setEnabled(true);
    // An animator without a current clip is given its first one; otherwise it is rebound.
    if (anim->currentClip().empty() && !anim->clips.empty())
        anim->play(anim->clips.front().name, 0);
    else
        anim->rebind();
    co_await eng::wait(2.0f);
    // The animator runs only for these two seconds and is off afterwards, so it does not keep
    // driving the content; the next onEnable switches it on again.
    anim->setEnabled(false);
}

// Every behaviour class in achievements.hpp has its line here; a class added there should get one
// too.
ENG_REGISTER_BEHAVIOUR(AchievementProgressStore);
ENG_REGISTER_BEHAVIOUR(NotificationCounter);
ENG_REGISTER_BEHAVIOUR(AchievementItem);
ENG_REGISTER_BEHAVIOUR(AchievementManager);
ENG_REGISTER_BEHAVIOUR(AchievementUpdater);
ENG_REGISTER_BEHAVIOUR(AchivementUnlockNotification);
ENG_REGISTER_BEHAVIOUR(AchivementButton);
ENG_REGISTER_BEHAVIOUR(AchievementsButtonSpot);
ENG_REGISTER_BEHAVIOUR(Acheivement_Scroll_Anim);

}  // namespace game
