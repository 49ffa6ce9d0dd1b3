/*
 * Carries out what happens when a cooking step ends: pressed buttons finish a decoration, count a
 * game, or leave for another scene. The navigation functions are shared and work on whatever
 * objects the caller hands in, while the mode flags in GameManager decide which path a finish
 * takes. Scene changes that follow a click are coroutines with a short wait, so their clean-up
 * runs after the wait and just before the load. The remaining behaviours load the milkshake
 * scenes, block buttons under a panel and play a scene's ending.
 */
#include "state/next_buttons.hpp"

#include "engine/animator.hpp"
#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/prefs.hpp"
#include "engine/tween.hpp"
#include "state/game_manager.hpp"
#include "state/loaders.hpp"

namespace game {

// --- shared by the chains' buttons --------------------------------------------------------------

namespace navigation {

// Removes at most one object per name and leaves finished treats alone, unlike
// destroyCarriedObjects, which scans all objects for four names.
void destroyOrderAndBook(eng::World& world) {
    for (const char* carried : {"Donut_Controller", "Order_Book"})
        if (eng::GameObject* o = world.find(carried)) world.destroy(o);
}

// The world is held by reference across the wait, so it must outlive this coroutine.
eng::Task leaveHome(eng::World& world, int number) {
    co_await eng::wait(0.1f);
    destroyOrderAndBook(world);
    LoadingScene::loadNumbered(world, number);
}

void countFinishedGame(eng::World& world, int& counter, const char* key) {
    // Changes the caller's counter in place: 4 becomes 5, and 5 stays 5 but is still written to
    // the preferences.
    if (counter <= 4) ++counter;
    world.prefs().setInt(key, counter);
}

void hide(const eng::ObjRef& object) {
    if (eng::GameObject* o = object.get()) o->setActive(false);
}

void polygonOff(const eng::ObjRef& object) {
    if (eng::GameObject* o = object.get())
        if (auto* poly = o->getComponent<eng::PolygonCollider2D>()) poly->setEnabled(false);
}

void moveLocal(eng::World& world, const eng::ObjRef& object, eng::Vec3 to, float duration, eng::Ease ease) {
    if (object) world.tweens().localMove(object, to, duration, {.ease = ease});
}

void finishDecoration(eng::Behaviour& button, const FinishLayout& layout, const FinishObjects& objects,
                      const std::string& judgeScene) {
    // Order mode is handled first and returns, so the eating setup below is for Free and Book mode
    // only.
    GameManager& gm = GameManager::Instance();
    eng::World& w = button.world();
    eng::GameObject* root = objects.root;
    auto* rootBox = root ? root->getComponent<eng::BoxCollider>() : nullptr;

    if (gm.inOrderMode()) {
        // The judges see the donut but must not eat it.
        polygonOff(objects.donut);
        if (rootBox) rootBox->size = {0, 0, 0};
        hide(objects.handScrollBar);
        if (objects.leaveForJudges) objects.leaveForJudges();
        // The root must be marked as kept before the load is requested, or it would go away with
        // the old scene. leaveForJudges runs earlier still, while the scene is intact.
        if (root) w.keepAcrossLoads(*root);
        w.scenes().load(judgeScene);
        return;
    }
    const bool free = gm.inFreeMode();
    if (!free && !gm.inBookMode()) return;

    moveLocal(w, objects.nextBtn, {10, 0, 0}, layout.nextBtnOut, eng::Ease::InBack);
    polygonOff(objects.donut);
    if (rootBox) {
        // Replaces the root's own box, so presses on the whole donut land on the root now that the
        // polygon collider is off.
        rootBox->center = layout.eatCenter;
        rootBox->size = layout.eatSize;
    }
    moveLocal(w, objects.dellBtn, layout.dellBtnTo, layout.panelsMove);
    moveLocal(w, objects.tabToEatText, layout.tabToEatTo, layout.panelsMove);
    for (eng::GameObject* menu : objects.menus) hide(menu);
    hide(objects.handScrollBar);
    // The wings stop flapping.
    for (const eng::ObjRef& wing : objects.wings)
        if (eng::GameObject* o = wing.get())
            for (const eng::ObjRef& child : o->children())
                if (eng::GameObject* c = child.get())
                    if (auto* animator = c->getComponent<eng::Animator>()) animator->setEnabled(false);

    // The removals below come after the wings loop on purpose: the wings span only borrows its
    // list, which may belong to a component about to be removed.
    gm._G_Eat = 1;
    if (objects.removeCandy) objects.removeCandy();
    if (layout.nextBtnOutAgain) moveLocal(w, objects.nextBtn, {10, 0, 0}, 0, eng::Ease::InBack);
    // Free mode drops the controller and the ticket at once. Book mode leaves them and relies on
    // the button's own Deactive_Scripts, invoked by name, so the button must still exist 1 s
    // later.
    if (free) {
        if (objects.removeController) objects.removeController();
        if (eng::GameObject* ticket = w.find("Donut_Controller")) w.destroy(ticket);
    } else {
        button.invoke("Deactive_Scripts", 1.0f);
    }
}

}  // namespace navigation

// --- milkshake buttons --------------------------------------------------------------------------

eng::Task Next_Btn_Shake::loadAfterClick(bool clearShake) {
    co_await eng::wait(0.1f);
    // Reset only after the wait, right before the load, so the running scene keeps its values
    // while the click is heard.
    if (clearShake) {
        GameManager& gm = GameManager::Instance();
        gm.loading_count = 0;
        gm.loading_task = 0;
        gm._G_Fruits = 0;
        gm._G_Machine = 0;
    }
    world().scenes().load(Scene_Name);
}

void Next_Btn_Shake::Next_Btn_Add_Coin() { startSequence(loadAfterClick(false)); }
void Next_Btn_Shake::Home_Btn() { startSequence(loadAfterClick(true)); }

// --- press targets switched off under a panel ---------------------------------------------------

void For_Deactive_BoxCollider_Btn::setPressable(bool on) {
    for (const eng::ObjRef& entry : Btn_list) {
        eng::GameObject* o = entry.get();
        if (!o || o->destroying()) continue;
        // An entry with both parts has only its box switched; its button is left alone. The same
        // choice is made in both directions, so switching on reaches the same part that was
        // switched off.
        if (auto* box = o->getComponent<eng::BoxCollider>())
            box->setEnabled(on);
        else if (auto* button = o->getComponent<eng::Button>())
            button->setEnabled(on);
    }
}

// Hiding the panel does not give the buttons back; Btn_Box_Collider_Active has to be called for
// that.
void For_Deactive_BoxCollider_Btn::onEnable() { setPressable(false); }
void For_Deactive_BoxCollider_Btn::Btn_Box_Collider_Active() { setPressable(true); }

// --- end of a scene -----------------------------------------------------------------------------

void scenefinish::endscene() {
    if (eng::GameObject* next = world().find("next"))
        world().tweens().move(next, {8.91f, -1.14f, 0}, 1.0f, {.ease = eng::Ease::OutBounce});
    // Each sound is optional: a missing object or audio source is skipped without stopping the
    // other.
    for (const char* name : {"task5", "task4"})
        if (eng::GameObject* o = world().find(name))
            if (auto* sound = o->getComponent<eng::AudioSource>()) sound->play();
}

ENG_REGISTER_BEHAVIOUR(Next_Btn_Shake);
ENG_REGISTER_BEHAVIOUR(For_Deactive_BoxCollider_Btn);
ENG_REGISTER_BEHAVIOUR(scenefinish);

}  // namespace game
