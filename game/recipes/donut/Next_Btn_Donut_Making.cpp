/*
 * Runs the buttons that lead from one donut scene to the next, end the decoration and close the
 * game. The mode flags in `GameManager` choose the branch: order mode carries the donut into
 * another scene, while free and book mode turn the same scene into the eating step. Finishing and
 * closing each act once, guarded by `finished_` and `closed_`, because a second press would repeat
 * removals or count the game again.
 */
#include "recipes/donut/Next_Btn_Donut_Making.hpp"

#include "recipes/donut/Donut_Making_7_Main.hpp"
#include "state/GameManager.hpp"
#include "state/Loaders.hpp"
#include "state/Menus.hpp"
#include "state/NextButtons.hpp"

namespace game {

using namespace navigation;

namespace {

constexpr const char* kFinishButton = "Next_Btn_click_Donut";
constexpr const char* kCreamNextButton = "Next_Btn_click_Donut_Cream";

// The live decoration controller of this scene, or null.
Donut_Making_7_Main* decoration() {
    Donut_Making_7_Main* d = Donut_Making_7_Main::_inst;
    return d && !d->removed() ? d : nullptr;
}

}  // namespace

void Next_Btn_Donut_Making::_Next_Btn() { LoadingScene::loadNumbered(world(), Loading_Scene_No); }

void Next_Btn_Donut_Making::_Next_Btn_For_Frie_Scene() {
    const GameManager& gm = GameManager::Instance();
    // Simple mode is tested first and wins if several flags are set; with none set, the press
    // loads nothing.
    if (gm._G_Simple_Mode == 1)
        LoadingScene::loadNumbered(world(), 10);  // "6_Donut_Making", the cream
    else if (gm._G_Order_Mode == 1 || gm._G_Book_Mode == 1)
        LoadingScene::loadNumbered(world(), 11);  // "7_Donut_Making", decoration
}

eng::Task Next_Btn_Donut_Making::creamCheck() {
    co_await eng::wait(0.1f);
    if (GameManager::Instance()._G_Book_Mode == 1 && gameObject().name() == kCreamNextButton) {
        // Both buttons slide out of view, and either may be absent. The slide is started but not
        // waited for: the load follows 0.3 s later, although the move is given 1.5 s.
        for (const char* name : {kCreamNextButton, "Next_Btn_Back"})
            if (eng::GameObject* o = world().find(name))
                world().tweens().localMove(o, {10, 0, 0}, 1.5f, {.ease = eng::Ease::InBounce});
    }
    co_await eng::wait(0.3f);
    LoadingScene::loadNumbered(world(), Loading_Scene_No);
}

void Next_Btn_Donut_Making::_Next_Btn_Donut_Cream_Check() { startSequence(creamCheck()); }

void Next_Btn_Donut_Making::_Next_Btn_Dont_Destroy() {
    if (gameObject().name() != kFinishButton) return;
    Donut_Making_7_Main* d = decoration();
    if (!d || finished_) return;
    GameManager& gm = GameManager::Instance();
    if (gm._G_Order_Mode != 1 && gm._G_Simple_Mode != 1 && gm._G_Book_Mode != 1) return;
    // Set only after the button name, the controller and the mode have passed, so a press refused
    // by those checks does not use up the single finish.
    finished_ = true;
    // No topping mode stays on (Book mode keeps the controller a little longer, and its taps
    // would add sprinkles), and the next button can no longer come back: its running tweens and
    // the bring-ins still waiting are dropped.
    d->finishDecoration();
    eng::World& w = world();
    eng::GameObject* root = d->Donut_Making_Main.get();
    auto* rootBox = root ? root->getComponent<eng::BoxCollider>() : nullptr;

    if (gm._G_Order_Mode == 1) {
        // The judges see the donut but must not eat it: no tap target, no tap-to-eat.
        polygonOff(d->Donut_Main);
        if (rootBox) rootBox->size = {0, 0, 0};
        hide(d->Hand_Scroll_Bar);
        removeFrom<Donut_Tab_To_Eat>(d->Donut_Making_Main);
        // The root must be marked before the load is requested, or it would go with the old scene.
        // Its box was already shrunk to nothing, so it arrives without a tap target.
        if (root) w.keepAcrossLoads(*root);
        w.scenes().load(Scene_Name);
        return;
    }
    const bool free = gm._G_Simple_Mode == 1;
    if (!free && gm._G_Book_Mode != 1) return;

    // The decoration is over: the whole donut becomes the tap target for eating.
    moveLocal(w, d->Next_Btn, {10, 0, 0}, 0, eng::Ease::InBack);
    polygonOff(d->Donut_Main);
    if (rootBox) {
        rootBox->center = {4.25f, -1.6f, 0};
        rootBox->size = {4.6f, 4.4f, 3};
    }
    hide(d->Main_btn);
    moveLocal(w, d->Dell_Btn, {-3.62f, -20.02f, 0}, 1.5f);
    moveLocal(w, d->Tab_To_Eat_Text, {4.12f, 1.71f, 0}, 1.5f);
    hide(d->Hand_Scroll_Bar);
    hide(d->Main_Btn_Sprinkle_Candy);
    // Hides the first two grid panels, or fewer when the list is shorter.
    for (std::size_t i = 0; i < 2 && i < d->Grid_Array.size(); ++i) hide(d->Grid_Array[i]);
    // The wings stop flapping.
    for (const eng::ObjRef& wing : d->Array_Wings)
        if (eng::GameObject* o = wing.get())
            for (const eng::ObjRef& child : o->children())
                if (eng::GameObject* c = child.get())
                    if (auto* animator = c->getComponent<eng::Animator>()) animator->setEnabled(false);

    // Copied out because the free-mode branch removes the controller `d`, and its fields must not
    // be read after that.
    const eng::ObjRef nextBtn = d->Next_Btn;
    if (free) {
        removeFrom<Donut_Candy_Active>(d->Donut_Main);
        // Everything that needs `d` has to stand above this line.
        d->gameObject().removeComponent(d);
        gm._G_Eat = 1;
        moveLocal(w, nextBtn, {10, 0, 0}, 0, eng::Ease::InBack);
        if (eng::GameObject* ticket = w.find("Donut_Controller")) w.destroy(ticket);
    } else {
        moveLocal(w, nextBtn, {10, 0, 0}, 0, eng::Ease::InBack);
        removeFrom<Donut_Candy_Active>(d->Donut_Main);
        gm._G_Eat = 1;
        // Book mode keeps the controller for one more second. The call is made by name, so the
        // string must match `Deactive_Scripts`.
        invoke("Deactive_Scripts", 1.0f);
    }
}

void Next_Btn_Donut_Making::Deactive_Scripts() {
    // The controller is looked up afresh, since it may have gone during that second; then nothing
    // is left to remove.
    if (Donut_Making_7_Main* d = decoration()) removeFrom<Donut_Making_7_Main>(d->Donut_Making_Main);
}

void Next_Btn_Donut_Making::showPanel() {
    if (eng::GameObject* p = Panel.get()) p->setActive(true);
}

void Next_Btn_Donut_Making::_Next_Btn_New_Loading_Panel_Active() {
    // `closed_` is shared with the judges' variant below: whichever handler runs first closes the
    // game, and the other does nothing.
    if (closed_) return;
    closed_ = true;
    for (eng::GameObject* o : world().findAllWithTag("finish")) world().destroy(o);
    // Only a game in simple mode adds to the free-mode count; the panel opens in any case.
    if (GameManager::Instance()._G_Simple_Mode == 1)
        countFinishedGame(world(), Order_Mode_Simple_Mode::Free_Mode_Int, "FreeModePref");
    showPanel();
}

void Next_Btn_Donut_Making::_Next_Btn_Judges_New_Loading_Panel_Active() {
    if (closed_) return;
    closed_ = true;
    if (eng::GameObject* ads = Ads.get()) ads->setActive(true);
    // Only order mode is counted here, under its own preference key.
    if (GameManager::Instance()._G_Order_Mode == 1)
        countFinishedGame(world(), Order_Mode_Simple_Mode::Order_Mode_Int, "OrderModePref");
    showPanel();
}

void Next_Btn_Donut_Making::Home_Btn_Donut() { startSequence(leaveHome(world(), 1)); }
void Next_Btn_Donut_Making::Home_Btn_Main() { startSequence(leaveHome(world(), 0)); }

ENG_REGISTER_BEHAVIOUR(Next_Btn_Donut_Making);

}  // namespace game
