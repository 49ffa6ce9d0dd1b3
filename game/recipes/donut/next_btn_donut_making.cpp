#include "recipes/donut/next_btn_donut_making.hpp"

#include "engine/tween.hpp"
#include "recipes/donut/donut_making_7_main.hpp"
#include "state/game_manager.hpp"
#include "state/loaders.hpp"
#include "state/menus.hpp"
#include "state/next_buttons.hpp"

namespace game {

using namespace navigation;

namespace {

constexpr const char* kFinishButton = "Next_Btn_click_Donut";
constexpr const char* kCreamNextButton = "Next_Btn_click_Donut_Cream";

// Next_Btn leaves at once (and once more as eating begins); the tap target covers the donut.
constexpr FinishLayout kDonutFinish{
    .nextBtnOut = 0,
    .nextBtnOutAgain = true,
    .eatCenter = {4.25f, -1.6f, 0},
    .eatSize = {4.6f, 4.4f, 3},
    .dellBtnTo = {-3.62f, -20.02f, 0},
    .tabToEatTo = {4.12f, 1.71f, 0},
};

}  // namespace

void Next_Btn_Donut_Making::_Next_Btn() { LoadingScene::loadNumbered(world(), Loading_Scene_No); }

void Next_Btn_Donut_Making::_Next_Btn_For_Frie_Scene() {
    const GameManager& gm = GameManager::Instance();
    if (gm.inFreeMode())
        LoadingScene::loadNumbered(world(), 10);  // "6_Donut_Making", the cream
    else if (gm.inOrderMode() || gm.inBookMode())
        LoadingScene::loadNumbered(world(), 11);  // "7_Donut_Making", decoration
}

eng::Task Next_Btn_Donut_Making::creamCheck() {
    co_await eng::wait(0.1f);
    if (GameManager::Instance().inBookMode() && gameObject().name() == kCreamNextButton) {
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
    Donut_Making_7_Main* d = Donut_Making_7_Main::live();
    if (!d || finished_) return;
    GameManager& gm = GameManager::Instance();
    if (!gm.inOrderMode() && !gm.inFreeMode() && !gm.inBookMode()) return;
    finished_ = true;
    // No topping mode stays on (Book mode keeps the controller a little longer, and its taps
    // would add sprinkles), and the next button can no longer come back: its running tweens and
    // the bring-ins still waiting are dropped.
    d->finishDecoration();
    FinishObjects objects{
        .nextBtn = d->Next_Btn.get(),
        .donut = d->Donut_Main.get(),
        .root = d->Donut_Making_Main.get(),
        .dellBtn = d->Dell_Btn.get(),
        .tabToEatText = d->Tab_To_Eat_Text.get(),
        .handScrollBar = d->Hand_Scroll_Bar.get(),
        .menus = {d->Main_btn.get(), d->Main_Btn_Sprinkle_Candy.get()},
        .wings = d->Array_Wings,
        .leaveForJudges = [root = d->Donut_Making_Main] { removeFrom<Donut_Tab_To_Eat>(root); },
        .removeCandy = [donut = d->Donut_Main] { removeFrom<Donut_Candy_Active>(donut); },
        .removeController = [d] { d->gameObject().removeComponent(d); },
    };
    // The sprinkle and candy grids, and the face-item grids too: the first one is still in when
    // the child went on without opening a face item.
    for (const eng::ObjRef& grid : d->Grid_Array) objects.menus.push_back(grid.get());
    // The face step's own buttons go with them: skipping face items now would bring the topping
    // menu back over the eating.
    objects.menus.push_back(d->No_Face_Btn.get());
    objects.menus.push_back(d->Next_Btn_After_Face_Item.get());
    finishDecoration(*this, kDonutFinish, objects, Scene_Name);
}

void Next_Btn_Donut_Making::Deactive_Scripts() {
    if (Donut_Making_7_Main* d = Donut_Making_7_Main::live())
        removeFrom<Donut_Making_7_Main>(d->Donut_Making_Main);
}

void Next_Btn_Donut_Making::showPanel() {
    if (eng::GameObject* p = Panel.get()) p->setActive(true);
}

void Next_Btn_Donut_Making::_Next_Btn_New_Loading_Panel_Active() {
    if (closed_) return;
    closed_ = true;
    for (eng::GameObject* o : world().findAllWithTag("finish")) world().destroy(o);
    if (GameManager::Instance().inFreeMode())
        countFinishedGame(world(), Order_Mode_Simple_Mode::Free_Mode_Int, "FreeModePref");
    showPanel();
}

void Next_Btn_Donut_Making::_Next_Btn_Judges_New_Loading_Panel_Active() {
    if (closed_) return;
    closed_ = true;
    if (eng::GameObject* ads = Ads.get()) ads->setActive(true);
    if (GameManager::Instance().inOrderMode())
        countFinishedGame(world(), Order_Mode_Simple_Mode::Order_Mode_Int, "OrderModePref");
    showPanel();
}

void Next_Btn_Donut_Making::Home_Btn_Donut() { startSequence(leaveHome(world(), 1)); }
void Next_Btn_Donut_Making::Home_Btn_Main() { startSequence(leaveHome(world(), 0)); }

ENG_REGISTER_BEHAVIOUR(Next_Btn_Donut_Making);

}  // namespace game
