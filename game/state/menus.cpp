/*
 * Takes the player from the main menu to the first cooking scene: press handlers record a choice
 * in the shared GameManager and then load a scene, directly or through a loading screen. The mode
 * screen clears the old flags, sets one mode flag and opens a loading panel. The treat buttons
 * later read that flag to pick their scene, so they do nothing until a mode is set. Saved
 * preferences hold the mode counters, which unlock Book mode, and the policy acceptance, which
 * uncovers the menu. Calls to ads, coin shop and recipes go through StateHooks callbacks, each
 * tested before use because it may be unset.
 */
#include "state/menus.hpp"

#include <algorithm>
#include <array>

#include "engine/audio.hpp"
#include "engine/ease.hpp"
#include "engine/physics.hpp"
#include "engine/prefs.hpp"
#include "engine/render.hpp"
#include "engine/tween.hpp"
#include "engine/view.hpp"
#include "state/game_manager.hpp"
#include "state/state_hooks.hpp"

namespace game {

namespace {

// An unset reference is skipped, so handlers can switch optional scene objects without testing
// them first.
void setActive(const eng::ObjRef& ref, bool on) {
    if (eng::GameObject* o = ref.get()) o->setActive(on);
}

// A local move that keeps the object's depth: the menus give their targets in the plane.
void flyTo(eng::World& world, const eng::ObjRef& ref, float x, float y, float seconds, eng::Ease ease) {
    eng::GameObject* o = ref.get();
    if (!o) return;
    world.tweens().localMove(o->ref(), {x, y, o->localPosition().z}, seconds, {.ease = ease});
}

}  // namespace

void destroyCarriedObjects(eng::World& world) {
    static constexpr std::array kCarried = {"Donut_Controller", "Order_Book", "5_Glaze_Donut",
                                            "7_Donut_Making"};
    // Scans every object instead of looking up one per name, so several objects with the same
    // carried name all go. Those already being destroyed are passed over.
    for (eng::GameObject* o : world.allObjects())
        if (!o->destroying() && std::find(kCarried.begin(), kCarried.end(), o->name()) != kCarried.end())
            world.destroy(o);
}

int readModeCounter(eng::World& world, const char* key) {
    // The counters stop at 5; a value from elsewhere must neither show "6/5" nor lock Book mode
    // for good.
    return std::clamp(world.prefs().getInt(key), 0, 5);
}

// --- collider button ----------------------------------------------------------------------------

void ColliderButton::onPointerDown() {
    // A second press before the release must not get through: it would store the shrunken scale as
    // the resting one. With 0.93, a size of 1 would shrink to 0.8649 and then come back only to
    // 0.93.
    if (held_) return;
    held_ = true;
    restScale_ = gameObject().localScale();
    const eng::Vec3 rest = restScale_;
    gameObject().setLocalScale({rest.x * pressedScale, rest.y * pressedScale, rest.z});
}

// Both the release and onDisable end up here. Clearing held_ makes the second call do nothing, so
// a stale restScale_ is never written over a scale set later.
void ColliderButton::restoreScale() {
    if (!held_) return;
    held_ = false;
    gameObject().setLocalScale(restScale_);
}

void ColliderButton::onPointerUp() {
    // The size comes back before the hit test and the click, and even when the release lands
    // elsewhere. If the click switches this object off, onDisable then finds nothing left to
    // restore.
    restoreScale();
    // Only a release over this same object counts, as on any button.
    const eng::Vec3 at = eng::pointerWorld(world());
    const eng::Collider* hit = world().physics().raycast({at.x, at.y});
    if (!hit || &hit->gameObject() != &gameObject()) return;
    // A button that is switched off swallows the press: the collider still shrinks and recovers,
    // but no binding runs.
    if (auto* button = gameObject().getComponent<eng::Button>(); button && button->enabled()) button->click();
}

// An object switched off while held would otherwise keep its pressed size when it is shown again.
void ColliderButton::onDisable() { restoreScale(); }

// --- main menu ----------------------------------------------------------------------------------

void Main::start() {
    destroyCarriedObjects(world());
    if (StateHooks::menuShine) StateHooks::menuShine();
    flyTo(world(), Donut, -1.54f, -0.79f, 1.5f, eng::Ease::OutBounce);
    flyTo(world(), Glaze_Donut, 2.25f, -0.31f, 2.5f, eng::Ease::OutBounce);
    flyTo(world(), Unicorn, -3.66f, -1.95f, 2.5f, eng::Ease::OutBounce);
    flyTo(world(), Penguin_Donut, 5.99f, -2.01f, 2.5f, eng::Ease::OutBounce);
    // The only title piece that also changes size. The object itself is needed here to read its z
    // scale, which stays as it is while x and y go to 0.77877 over the same 2.5 s as the move.
    if (eng::GameObject* white = White_UniCorn.get()) {
        flyTo(world(), White_UniCorn, -2.9f, 0.8f, 2.5f, eng::Ease::Linear);
        world().tweens().scale(white->ref(), {0.77877f, 0.77877f, white->localScale().z}, 2.5f);
    }
    flyTo(world(), Tittle, 0.0f, 0.0f, 2.5f, eng::Ease::OutBounce);
    // Muting is not saved but lasts the run: the icon must tell the truth when the menu comes back.
    showSoundIcons();
}

// Works from the actual listener volume rather than a flag of its own, so exactly one of the two
// icons is chosen: any volume above 0 counts as on.
void Main::showSoundIcons() {
    const bool on = world().audio().listenerVolume > 0;
    setActive(Sound_on, on);
    setActive(Sound_off, !on);
}

void Main::Play_Btn() { setActive(New_Loading_Panel, true); }

void Main::Rate_Us_Btn() {
    if (StateHooks::ads) StateHooks::ads(AdCall::OpenRateUs);
}

void Main::More_Btn() {
    if (StateHooks::ads) StateHooks::ads(AdCall::OpenMoreGames);
}

void Main::Privacy_Btn() {
    if (StateHooks::ads) StateHooks::ads(AdCall::VisitPrivacyPolicy);
}

// Named after the icon that is pressed, not after the result: pressing the "on" icon mutes, and
// Sound_Off_Btn brings the sound back at full volume.
void Main::Sound_On_Btn() {
    setActive(Sound_on, false);
    setActive(Sound_off, true);
    world().audio().listenerVolume = 0;
}

void Main::Sound_Off_Btn() {
    setActive(Sound_on, true);
    setActive(Sound_off, false);
    world().audio().listenerVolume = 1;
}

void Main::Menu_Btn() {
    // Toggles from the group's own active state, so it stays right even if something else has
    // shown or hidden the group.
    if (eng::GameObject* group = Other_Btn.get()) group->setActive(!group->activeSelf());
}

// --- mode selection -----------------------------------------------------------------------------

void Order_Mode_Simple_Mode::start() {
    if (StateHooks::ads) StateHooks::ads(AdCall::ShowBanner);
    claimInstance();

    // Entering this scene always starts a new game.
    GameManager& gm = GameManager::Instance();
    // The mode buttons set their own flag to 1 and clear no other, so the old ones must be zeroed
    // here. Otherwise two modes could be set at once.
    gm._G_Simple_Mode = 0;
    gm._G_Order_Mode = 0;
    gm._G_Book_Mode = 0;
    gm._G_Donut_Select = 0;
    gm._G_Glaze_Donut_Select = 0;
    gm._G_Donut_Cream_Layer = 0;
    destroyCarriedObjects(world());

    // The intro runs alongside as a sequence; the counters and the lock below are set up without
    // waiting for its roughly 25 s.
    startSequence(intro());

    Free_Mode_Int = readModeCounter(world(), "FreeModePref");
    Order_Mode_Int = readModeCounter(world(), "OrderModePref");
    if (eng::Text* t = Free_Mode_Text.get()) t->text = std::to_string(Free_Mode_Int) + "/5";
    if (eng::Text* t = Order_Mode_Text.get()) t->text = std::to_string(Order_Mode_Int) + "/5";

    // Both counters must be full: 5/5 with 4/5 keeps the lock. Unlocking hides the lock and turns
    // on the collider that lets Book_Mode take presses; nothing here switches either one back.
    if (Free_Mode_Int == 5 && Order_Mode_Int == 5) {
        setActive(Book_Mode_Lock, false);
        if (eng::GameObject* book = Book_Mode.get())
            if (auto* collider = book->getComponent<eng::Collider>()) collider->setEnabled(true);
    }
}

// The waits add up, so changing one shifts all later pieces. Pieces 0 to 4 appear at about 0.01,
// 4.51, 7.51, 12.78 and 15.98 s; at about 24.98 s they are hidden together and pieces 5 and 6 take
// their place.
eng::Task Order_Mode_Simple_Mode::intro() {
    auto show = [this](std::size_t i, bool on) {
        // A scene may list fewer than seven pieces; the missing ones are skipped while the timing
        // stays the same.
        if (i < Anim_Object.size()) setActive(Anim_Object[i], on);
    };
    co_await eng::wait(0.01f);
    show(0, true);
    co_await eng::wait(4.5f);
    show(1, true);
    co_await eng::wait(3.0f);
    show(2, true);
    co_await eng::wait(5.267f);
    show(3, true);
    co_await eng::wait(3.2f);
    show(4, true);
    co_await eng::wait(9.0f);
    for (std::size_t i = 0; i <= 4; ++i) show(i, false);
    show(5, true);
    show(6, true);
}

// The stored name doubles as the "already chosen" mark, so it must not be empty. Book_Mode_Lock_F
// reads the same mark to keep its popup closed.
bool Order_Mode_Simple_Mode::choose(const char* loading) {
    if (!chosen_.get().empty()) return false;
    chosen_ = std::string(loading);
    return true;
}

void Order_Mode_Simple_Mode::Next_Btn_Simple_Mode() {
    if (!choose("Free_Mode_Loading")) return;
    GameManager::Instance()._G_Simple_Mode = 1;
    // The operation is invoked by its name, so this string has to match Free_Mode_Loading exactly;
    // the other two mode buttons depend on their names in the same way.
    invoke("Free_Mode_Loading", 0.2f);
}

void Order_Mode_Simple_Mode::Next_Btn_Order_Mode() {
    if (!choose("Order_Mode_Loading")) return;
    GameManager::Instance()._G_Order_Mode = 1;
    invoke("Order_Mode_Loading", 0.2f);
}

void Order_Mode_Simple_Mode::Next_Btn_Book_Mode() {
    if (!choose("Book_Mode_Loading")) return;
    GameManager::Instance()._G_Book_Mode = 1;
    invoke("Book_Mode_Loading", 0.2f);
}

void Order_Mode_Simple_Mode::openPanel(const char* sceneName) {
    LoadingHandeler* panel = loading_handler.get();
    if (!panel) return;
    // The target has to be set before the panel is activated, because activation is what starts
    // its load.
    panel->sceneName = sceneName;
    panel->gameObject().setActive(true);
}

void Order_Mode_Simple_Mode::Free_Mode_Loading() { openPanel("2_Donut_Making"); }
void Order_Mode_Simple_Mode::Order_Mode_Loading() { openPanel("02_01_Order_Genr_Donut_Telephone"); }
void Order_Mode_Simple_Mode::Book_Mode_Loading() { openPanel("Book_Selection_Donut"); }

void Order_Mode_Simple_Mode::Book_Mode_Lock_F() {
    // Once a mode is on its way the loading panel covers the menu; no popup opens over it.
    if (!chosen_.get().empty()) return;
    if (StateHooks::hideCoinShop) StateHooks::hideCoinShop();
    // The lock's coin price opens with the panel; without a lock the panel only explains.
    if (eng::GameObject* lock = Book_Mode_Lock.get())
        if (!lock->destroying() && StateHooks::openLockPopUp && StateHooks::openLockPopUp(*lock)) return;
    // Reached when there is no usable lock, no popup hook, or the hook returns false; a true
    // result means the lock's own popup has taken over.
    setActive(Book_Unlock_Panel, true);
}

void Order_Mode_Simple_Mode::Rate_Us_Btn() {
    if (StateHooks::ads) StateHooks::ads(AdCall::OpenRateUs);
}

// --- treat selection ----------------------------------------------------------------------------

void Selection_Donut_Glaze_Donut::start() {
    flyTo(world(), Select_Text, 0.0f, 3.0f, 1.5f, eng::Ease::OutBounce);
    flyTo(world(), Donut_All_Items, -3.94f, -1.04f, 1.5f, eng::Ease::OutBounce);
    flyTo(world(), Glaze_Donut_All_Items, 3.77f, -1.0f, 1.5f, eng::Ease::OutBounce);
    flyTo(world(), Spoon, -0.09f, -1.89f, 1.5f, eng::Ease::OutBounce);
    flyTo(world(), Fork, 0.65f, -2.29f, 1.5f, eng::Ease::OutBounce);
}

// The numbers index LoadingScene's scene table, here and in Glaze_Donut_Btn, so reordering that
// table means changing them too. Free mode is tested first.
void Selection_Donut_Glaze_Donut::Donut_Btn() {
    const GameManager& gm = GameManager::Instance();
    if (gm.inFreeMode())
        LoadingScene::loadNumbered(world(), 6);
    else if (gm.inOrderMode())
        LoadingScene::loadNumbered(world(), 4);
}

void Selection_Donut_Glaze_Donut::Glaze_Donut_Btn() {
    const GameManager& gm = GameManager::Instance();
    if (gm.inFreeMode())
        LoadingScene::loadNumbered(world(), 12);
    else if (gm.inOrderMode())
        LoadingScene::loadNumbered(world(), 5);
}

// --- recipe-book selection ----------------------------------------------------------------------

void Book_Selection_Scene::start() {
    world().input().multiTouchEnabled = false;  // one finger only from here on
    claimInstance();
    GameManager& gm = GameManager::Instance();
    // Book_Element_Function sets only _G_Donut_Select, and only for books 1 to 6. Without this
    // reset, picking book 7 after an earlier donut book would still carry the donut flag.
    gm._G_Donut_Select = 0;
    gm._G_Glaze_Donut_Select = 0;
}

void Book_Selection_Scene::Book_Element_Function(int book) {
    // The scene offers books 1 to the number of pictures; anything else is not a book.
    if (book < 1 || static_cast<std::size_t>(book) > Change_Sprite.size()) return;
    const eng::GameObject* chosen = Change_Sprite[static_cast<std::size_t>(book - 1)].get();
    eng::GameObject* demo = Demo_Sprite.get();
    // The preview is optional: a missing picture, demo object or renderer skips the copy, but the
    // book is still selected and loaded.
    if (chosen && demo) {
        const auto* from = chosen->getComponent<eng::SpriteRenderer>();
        auto* to = demo->getComponent<eng::SpriteRenderer>();
        if (from && to) to->sprite = from->sprite;
    }
    // Books count from 1 and recipes from 0: book 7 selects recipe 6 and, being above 6, loads the
    // glazed-donut scene without setting a flag here.
    if (StateHooks::selectRecipe) StateHooks::selectRecipe(book - 1);
    if (book <= 6) {
        GameManager::Instance()._G_Donut_Select = 1;
        world().scenes().load("2_Donut_Making");
    } else {
        world().scenes().load("1_Glaze_Donut");
    }
}

// --- milkshake machine choice -------------------------------------------------------------------

void Machine_Selection_Shake::Machine_Selection(int machine) {
    // Stored before the load so the choice is already in place for the next scene.
    // Next_Btn_Shake::Home_Btn later sets it back to 0.
    GameManager::Instance()._G_Machine = machine;
    world().scenes().load("1_Shake_Making");
}

// --- exit confirmation --------------------------------------------------------------------------

void Exit_Panel::update() {
    // Acts only in the frame of the press. The back key opens and never closes: pressing it again
    // sets the same three states, and only the No button hides the popup.
    if (!world().input().backPressedThisFrame()) return;
    setActive(Exit_Panel_Pop_Up, true);
    setActive(All_Btn, false);
    setActive(All_Panel, false);
}

void Exit_Panel::Exit_Panel_Yes_Btn() { world().requestQuit(); }

void Exit_Panel::Exit_Panel_No_Btn() {
    setActive(Exit_Panel_Pop_Up, false);
    // Before the policy is accepted the privacy panel is what covers the menu; it stays covered.
    if (world().prefs().getInt("PrivacyPolicy") == 1) {
        setActive(All_Btn, true);
        setActive(All_Panel, true);
    }
}

// --- privacy ------------------------------------------------------------------------------------

void PrivacyPanel_Ownn::start() {
    // Without a stored 1 nothing is touched, and the panel stays up until AcceptPrivacyPolicy
    // runs.
    if (world().prefs().getInt("PrivacyPolicy") == 1) uncoverMenu();
}

void PrivacyPanel_Ownn::uncoverMenu() {
    gameObject().setActive(false);
    setActive(All_Btn, true);
    // Exit_Panel here is this class's object reference, which hides the behaviour class of the
    // same name.
    setActive(Exit_Panel, true);
    setActive(Rate_Us_Panel, true);
}

void PrivacyPanel_Ownn::AcceptPrivacyPolicy() {
    // The acceptance is written and saved before the menu opens. The value must be exactly 1,
    // since start() and Exit_Panel's No button both compare with it.
    world().prefs().setInt("PrivacyPolicy", 1);
    world().prefs().save();
    uncoverMenu();
}

void PrivacyPolicyBtn::VisitWebsite() {
    if (StateHooks::ads) StateHooks::ads(AdCall::VisitPrivacyPolicy);
}

ENG_REGISTER_BEHAVIOUR(ColliderButton);
ENG_REGISTER_BEHAVIOUR(Main);
ENG_REGISTER_BEHAVIOUR(Order_Mode_Simple_Mode);
ENG_REGISTER_BEHAVIOUR(Selection_Donut_Glaze_Donut);
ENG_REGISTER_BEHAVIOUR(Book_Selection_Scene);
ENG_REGISTER_BEHAVIOUR(Machine_Selection_Shake);
ENG_REGISTER_BEHAVIOUR(Exit_Panel);
ENG_REGISTER_BEHAVIOUR(PrivacyPanel_Ownn);
ENG_REGISTER_BEHAVIOUR(PrivacyPolicyBtn);

}  // namespace game
