/*
 * Keeps levels and items closed until coins or watched videos open them. Each lock's state is
 * saved under its object's own name, so renaming an object in a scene gives it a new, closed
 * state. LevelLock objects share the scene's one popup: opening a lock ties the popup's OK button
 * to it, and the press pays, saves the state and lets SetLock remove the lock. LockedItem has a
 * popup of its own and stays in the scene, swapping its button's action between opening that popup
 * and the item's real one. Both spend through pay(), which uses the live coin wallet if there is
 * one.
 */
#include "economy/locks.hpp"

#include <algorithm>
#include <string>

#include "ads/pop_up_handler.hpp"
#include "economy/coin_handler.hpp"
#include "engine/animator.hpp"
#include "engine/physics.hpp"
#include "engine/pointer.hpp"
#include "engine/prefs.hpp"
#include "engine/render.hpp"
#include "engine/tween.hpp"
#include "state/game_manager.hpp"
#include "state/loaders.hpp"
#include "state/menus.hpp"
#include "state/state_hooks.hpp"

namespace game {

namespace {

eng::GameObject* found(eng::World& w, const char* name) {
    eng::GameObject* o = w.findIncludingInactive(name);
    return o && !o->destroying() ? o : nullptr;
}

void setActive(const eng::ObjRef& o, bool on) {
    if (eng::GameObject* g = o.get()) g->setActive(on);
}

// Does nothing in scenes without "Order_Mode_New". The colliders are off while a lock popup is
// open and come back when it closes.
void setModeColliders(eng::World& w, bool on) {
    if (!found(w, "Order_Mode_New")) return;
    for (const char* name : {"Order_Mode_New", "free_Mode_New"})
        if (eng::GameObject* o = found(w, name))
            if (auto* c = o->getComponent<eng::Collider>()) c->setEnabled(on);
}

// Works the opposite way round from the mode colliders: this one is on while an item's popup is
// open.
void setItemLocker(eng::World& w, bool on) {
    if (eng::GameObject* o = found(w, "ItemLocker"))
        if (auto* c = o->getComponent<eng::BoxCollider>()) c->setEnabled(on);
}

int balance(eng::World& w) { return w.prefs().getInt("TotalCoin"); }

// Pays through the scene's wallet (with its pulse) or straight from the saved balance.
void pay(eng::World& w, int coins) {
    // A refused spend is not reported back, so callers compare the balance with the price before
    // they come here.
    if (CoinHandler* c = CoinHandler::live())
        c->DetectCoin(coins);
    else
        CoinHandler::addToBalance(w, -coins);
}

// Only exactly 1 counts as open here, whereas LockedItem takes any value other than 0.
bool isUnlocked(eng::World& w, const std::string& key) { return w.prefs().getInt(key) == 1; }

// The mode menu opens Book mode's lock through its hook (state/state_hooks.hpp).
bool openLockPopUp(eng::GameObject& lock) {
    auto* coinLock = lock.getComponent<LevelLock>();
    if (!coinLock) return false;
    coinLock->OpenPopUp();
    return true;
}
// The initialiser exists for the assignment, which sets the hook during static initialisation; the
// stored true is never read.
[[maybe_unused]] const bool kLockHook = (StateHooks::openLockPopUp = &openLockPopUp, true);

}  // namespace

// Built once, on the first call: 6 plain names and 9 prefixed ones such as "isBronzeFree", 15 in
// all. Keys that locks take from object names are not added.
const std::vector<std::string>& cataloguedSettingKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"TotalCoin",    "SkillBarValue", "SkillStarCount",
                                      "FreeModePref", "OrderModePref", "PrivacyPolicy"};
        for (const char* a : {"BronzeFree", "SilverFree", "GoldFree", "BronzeOrder", "SilverOrder",
                              "GoldOrder", "BronzeMenu", "SilverMenu", "GoldMenu"})
            k.push_back(std::string("is") + a);
        return k;
    }();
    return keys;
}

// The whole name has to match, including case: "isBronzeFree" is found, "BronzeFree" is not.
bool isCataloguedSettingKey(std::string_view name) {
    const auto& keys = cataloguedSettingKeys();
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

// --- the scene's unlock popup ----------------------------------------------------------------------

UnlockLevelWithCoin* UnlockLevelWithCoin::scenePopup(eng::World& world) {
    // With no live instance, a popup found in the world claims the slot, so later calls return it
    // directly. The result may be null, so callers test it.
    if (live()) return _inst;
    UnlockLevelWithCoin* popup = world.findBehaviour<UnlockLevelWithCoin>(true);
    if (popup) popup->claimInstance();
    return popup;
}

void UnlockLevelWithCoin::SetBtn(LevelLock& lock) {
    // Marks which lock owns the popup now; rebindOk compares against it after its wait.
    _LevelL = lock.gameObject().ref();
    eng::GameObject* ok = _OkBtn.get();
    if (!ok) return;
    // The old button goes at once, so a press in between pays for no lock.
    if (auto* b = ok->getComponent<eng::Button>()) ok->removeComponent(b);
    startSequence(rebindOk(lock.gameObject().ref()));
}

eng::Task UnlockLevelWithCoin::rebindOk(eng::ObjRef lock) {
    co_await eng::wait(0.1f);
    eng::GameObject* ok = _OkBtn.get();
    if (!ok || _LevelL.get() != lock.get()) co_return;  // a later lock took the popup meanwhile
    // Opening the same lock twice in quick succession leaves two of these coroutines running, and
    // both pass the test above. Removing the earlier button first keeps the object at one, so a
    // press calls the lock once.
    if (auto* b = ok->getComponent<eng::Button>()) ok->removeComponent(b);
    ok->addComponent<eng::Button>().bind<&LevelLock::OnClick_Lock>(lock);
}

void UnlockLevelWithCoin::ClosePopUp() {
    setModeColliders(world(), true);
    setActive(_PopUp, false);
}

// --- level locks -----------------------------------------------------------------------------------

bool LevelLock::unlocked() const { return isUnlocked(world(), gameObject().name()); }

// The popup's fields are taken over first because SetLock writes the price into that text.
void LevelLock::start() {
    if (UnlockLevelWithCoin* popup = UnlockLevelWithCoin::scenePopup(world())) {
        _PopUp = popup->_PopUp;
        _PopUpText = popup->_CoinText;
    }
    SetLock();
}

void LevelLock::SetLock() {
    const bool modeMenu = world().scenes().activeName() == "0_Order_Mode_Simple_Mode";
    // All locks of a scene write to the same text, so the last one to start leaves its price
    // there. OpenPopUp calls SetLock again to show the price of the lock being opened.
    if (eng::Text* t = _PopUpText.get())
        t->text = std::string(modeMenu ? "Unlock Level With " : "Unlock Item With ") +
                  std::to_string(_CoinToUnlock);
    const std::string& key = gameObject().name();
    if (!world().prefs().hasKey(key)) world().prefs().setInt(key, 0);
    const bool open = unlocked();
    // The lock sits on top of the button it guards, so the parent is the one to switch; an
    // ordinary Button is preferred over a PressButton.
    if (eng::GameObject* parent = gameObject().parent()) {
        if (auto* b = parent->getComponent<eng::Button>())
            b->interactable = open;
        else if (auto* p = parent->getComponent<eng::PressButton>())
            p->interactable = open;
    }
    // Last, once the parent's button works. A lock opened in an earlier session removes itself
    // here from start().
    if (open) world().destroy(&gameObject());
}

void LevelLock::OpenPopUp() {
    SetLock();
    // SetLock has already marked an open lock for destruction, so the popup must not be tied to
    // it.
    if (unlocked()) return;
    if (UnlockLevelWithCoin* popup = UnlockLevelWithCoin::scenePopup(world())) popup->SetBtn(*this);
    setActive(_PopUp, true);
    setModeColliders(world(), false);
}

void LevelLock::OpenPopUp_Book() {
    OpenPopUp();
    // Books count from 1; a lock with 0 or less guards no book. The selection below is made even
    // when OpenPopUp found the lock open already.
    if (book_no < 1) return;
    // The recipe picked here is the one played once the book opens (or its video is watched).
    if (StateHooks::selectRecipe) StateHooks::selectRecipe(book_no - 1);
    GameManager::Instance().book_Ref = book_no - 1;
    // The book selection previews the book whose lock is open.
    Book_Selection_Scene* books = Book_Selection_Scene::live();
    if (!books) return;
    // Book 3 shows picture 2. A book without a picture in the list leaves the preview as it was.
    const auto i = static_cast<std::size_t>(book_no - 1);
    if (i >= books->Change_Sprite.size()) return;
    const eng::GameObject* picture = books->Change_Sprite[i].get();
    eng::GameObject* demo = books->Demo_Sprite.get();
    if (!picture || !demo) return;
    const auto* from = picture->getComponent<eng::SpriteRenderer>();
    if (auto* to = demo->getComponent<eng::SpriteRenderer>(); from && to) to->sprite = from->sprite;
}

void LevelLock::OnClick_Lock() {
    UnlockLevelWithCoin* popup = UnlockLevelWithCoin::scenePopup(world());
    if (unlocked()) {  // paid already: a second press pays nothing
        if (popup) popup->ClosePopUp();
        return;
    }
    // A balance equal to the price is enough. One below it closes the popup and offers the coin
    // shop instead.
    if (balance(world()) < _CoinToUnlock) {
        world().log().write("Not Enough Coin");
        if (popup) popup->ClosePopUp();
        if (PopUpHandler* shop = PopUpHandler::live()) shop->OpenCoinShopPopUp();
        return;
    }
    // Paid while the popup is still up: the mode menu's purchase checks that its pay button shows.
    pay(world(), _CoinToUnlock);
    if (popup)
        popup->ClosePopUp();
    else
        setActive(_PopUp, false);
    world().prefs().setInt(gameObject().name(), 1);
    world().prefs().save();
    // Reads the key written just above, so this call enables the parent's button and removes the
    // lock. Made any earlier, it would still find the lock closed.
    SetLock();
}

void LevelLock::ClosePopUp() {
    if (UnlockLevelWithCoin* popup = UnlockLevelWithCoin::scenePopup(world()))
        popup->ClosePopUp();
    else
        setActive(_PopUp, false);
}

// --- locked items ----------------------------------------------------------------------------------

bool LockedItem::unlocked() const { return world().prefs().getInt(gameObject().name()) != 0; }

void LockedItem::start() {
    const std::string& key = gameObject().name();
    if (_WatchVideoPopBtn && !world().prefs().hasKey(videoKey())) {
        // The count first: without it the first video would unlock the item.
        world().prefs().setInt(videoKey(), std::max(0, _TottalVideoTime));
        if (!world().prefs().hasKey(key)) world().prefs().setInt(key, 0);
    }
    // Reached without a key by items that have no video button, and by those whose video count was
    // saved before.
    if (!world().prefs().hasKey(key)) world().prefs().setInt(key, 0);
    showState();
}

// An item with a video button advertises the videos left, one without it the price in coins.
void LockedItem::showState() {
    if (unlocked()) {
        unlockedLook();
        return;
    }
    lockedLook();
    if (_WatchVideoPopBtn)
        showVideosLeft(world().prefs().getInt(videoKey()));
    else
        setTexts("Unlock With " + std::to_string(_TotalCoinForUnlock), "Coins");
}

void LockedItem::showVideosLeft(int left) {
    // One space between words, on the first start and after every video alike.
    setTexts("Watch " + std::to_string(left), left == 1 ? "Video To Unlock" : "Videos To Unlock");
}

void LockedItem::setTexts(const std::string& main, const std::string& second) {
    // Relies on the popup's layout, with children counted from 0: child 1 holds the texts, and its
    // own children 1 and 2 are the two lines. Reordering them in the scene would write to the
    // wrong objects or to none.
    eng::GameObject* popup = _PopUp.get();
    eng::GameObject* lines = popup ? popup->child(1) : nullptr;
    if (!lines) return;
    if (eng::GameObject* a = lines->child(1))
        if (auto* t = a->getComponent<eng::Text>()) t->text = main;
    if (eng::GameObject* b = lines->child(2))
        if (auto* t = b->getComponent<eng::Text>()) t->text = second;
}

void LockedItem::lockedLook() {
    setActive(_Lock, true);
    if (eng::GameObject* a = _AnimationObj.get())
        if (auto* anim = a->getComponent<eng::Animator>()) anim->setEnabled(false);
    eng::GameObject* b = _Button.get();
    if (!b) return;
    const eng::Binding open = eng::bindingTo<&LockedItem::OpenWatchVideoPopUp>(gameObject().ref());
    if (auto* press = b->getComponent<eng::PressButton>()) {
        // assign replaces the whole list, so a press on a locked item does nothing but open the
        // popup.
        press->onRelease.assign(1, open);
    } else if (auto* button = b->getComponent<eng::Button>()) {
        // Saved only the first time. VideoWatched calls this again while the item is still locked,
        // and by then the list holds the popup binding, which would overwrite the button's real
        // action.
        if (!tookButton_.get()) ownClicks_ = button->onClick;
        tookButton_ = true;
        button->onClick.assign(1, open);
    }
}

void LockedItem::unlockedLook() {
    setActive(_Lock, false);
    if (eng::GameObject* a = _AnimationObj.get())
        if (auto* anim = a->getComponent<eng::Animator>()) anim->setEnabled(true);
    eng::GameObject* b = _Button.get();
    if (!b) return;
    const eng::Binding load = eng::bindingTo<&LoadScene::LoadMomDress>(b->ref());
    if (auto* press = b->getComponent<eng::PressButton>()) {
        press->onRelease.assign(1, load);
    } else if (auto* button = b->getComponent<eng::Button>()) {
        // A button with a LoadScene gets that scene load; any other gets back the clicks
        // lockedLook put aside. One that was never taken over keeps its list untouched.
        if (b->componentByTypeName("LoadScene"))
            button->onClick.assign(1, load);
        else if (tookButton_.get())
            button->onClick = ownClicks_.get();
        // Lowered so that a later lockedLook saves the button's clicks afresh.
        tookButton_ = false;
    }
}

void LockedItem::closePopUp() {
    setActive(_PopUp, false);
    setItemLocker(world(), false);
}

void LockedItem::OpenWatchVideoPopUp() {
    if (unlocked()) return;
    eng::GameObject* popup = _PopUp.get();
    if (!popup) return;
    popup->setActive(true);
    if (eng::GameObject* panel = popup->child(2)) {
        // Set to nothing first, so that every opening grows from zero and not from the full size
        // the last one left.
        panel->setLocalScale({0, 0, 1});
        tweens().scale(panel->ref(), {1, 1, 1}, 1, {.ease = eng::Ease::OutBounce});
    }
    setItemLocker(world(), true);
}

void LockedItem::VideoWatched() {
    if (unlocked()) return;  // a late reward after the unlock changes nothing
    // From a saved 3, three videos give 2, 1 and 0, and the third one unlocks. The new count is
    // flushed to disk each time, so progress survives a restart.
    const int left = std::max(0, world().prefs().getInt(videoKey()) - 1);
    world().prefs().setInt(videoKey(), left);
    if (left > 0) {
        lockedLook();
        showVideosLeft(left);
        world().prefs().save();
        return;
    }
    world().prefs().setInt(gameObject().name(), 1);
    world().prefs().save();
    world().log().write("Item Unlock: " + gameObject().name());
    unlockedLook();
    closePopUp();
}

void LockedItem::OnClickUnlockSceneByCoin() {
    const int coins = balance(world());
    world().log().write("My: " + std::to_string(_TotalCoinForUnlock) + " : " + std::to_string(coins));
    if (unlocked()) {
        closePopUp();
        return;
    }
    // Unlike a LevelLock, the item leaves its popup open when the coins fall short, so its video
    // button stays within reach.
    if (coins < _TotalCoinForUnlock) {
        world().log().write("Not Enough Coin");
        return;
    }
    world().prefs().setInt(gameObject().name(), 1);
    unlockedLook();
    if (eng::GameObject* w = _WatchVideoButton.get())
        if (auto* b = w->getComponent<eng::Button>()) b->interactable = false;
    // The balance was compared above and has not changed since, so the spend is covered. One save
    // after it writes the unlock and the payment out together.
    pay(world(), _TotalCoinForUnlock);
    world().prefs().save();
    closePopUp();
}

// --- covers and idle squash ------------------------------------------------------------------------

void Unlocking::start() {
    // A cover opened for good in an earlier session removes itself as soon as the scene starts.
    if (isUnlocked(world(), gameObject().name())) world().destroy(&gameObject());
}

void Unlocking::PermanentUnlock() {
    // The key is the object's name, so it is written while the object still exists.
    world().prefs().setInt(gameObject().name(), 1);
    world().prefs().save();
    world().destroy(&gameObject());
}

void ShopItemEffect::start() {
    // The random delay of 0.2 to 1 s keeps neighbouring shop items from moving in step. The squash
    // loops without end, and each finished pass calls stretch().
    tweens().scale(gameObject().ref(), {0.9f, 1, gameObject().localScale().z}, 0.3f,
                   {.delay = world().random().range(0.2f, 1.0f),
                    .ease = eng::Ease::OutElastic,
                    .loops = -1,
                    .loopType = eng::LoopType::PingPong,
                    .onStepComplete = [this] { stretch(); }});
}

// Draws its own delay every time, so even one item does not repeat in a strict rhythm. The depth
// scale is passed through unchanged.
void ShopItemEffect::stretch() {
    tweens().scale(gameObject().ref(), {1, 0.9f, gameObject().localScale().z}, 1,
                   {.delay = world().random().range(0.2f, 1.0f),
                    .ease = eng::Ease::OutElastic,
                    .loopType = eng::LoopType::PingPong});
}

ENG_REGISTER_BEHAVIOUR(UnlockLevelWithCoin);
ENG_REGISTER_BEHAVIOUR(LevelLock);
ENG_REGISTER_BEHAVIOUR(LockedItem);
ENG_REGISTER_BEHAVIOUR(Unlocking);
ENG_REGISTER_BEHAVIOUR(ShopItemEffect);

}  // namespace game
