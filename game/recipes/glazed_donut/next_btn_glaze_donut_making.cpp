/*
 * Handles the step buttons of the glazed donut chain. The finish handler gathers the live
 * controller's objects, two removal callbacks and this recipe's layout, then hands them to the
 * shared finishDecoration together with the scene name.
 */
#include "recipes/glazed_donut/next_btn_glaze_donut_making.hpp"

#include "recipes/glazed_donut/glaze_donut_5_main.hpp"
#include "state/loaders.hpp"
#include "state/next_buttons.hpp"

namespace game {

using namespace navigation;

namespace {

// Next_Btn slides out over 1 s; the tap target covers the glazed donut.
constexpr FinishLayout kGlazedFinish{
    .nextBtnOut = 1.0f,
    .eatCenter = {4.17f, -2.27f, 0},
    .eatSize = {5.14f, 3.75f, 3},
    .dellBtnTo = {-3.62f, -5.02f, 0},
    .tabToEatTo = {4.12f, 1.9f, 0},
};

}  // namespace

void Next_Btn_Glaze_Donut_Making::_Next_Btn() { LoadingScene::loadNumbered(world(), Loading_Scene_No); }

void Next_Btn_Glaze_Donut_Making::_Next_Btn_Dont_Destroy() {
    // Other buttons may carry this behaviour too; only the one with this exact name finishes the
    // glazing.
    if (gameObject().name() != "Next_Btn_click_Donut") return;
    Glaze_Donut_5_Main* g = Glaze_Donut_5_Main::live();
    if (!g) return;
    const FinishObjects objects{
        .nextBtn = g->Next_Btn.get(),
        .donut = g->Donut_Main.get(),
        .root = g->Glaze_Donut_Making_Main.get(),
        .dellBtn = g->Dell_Btn.get(),
        .tabToEatText = g->Tab_To_Eat_Text.get(),
        .handScrollBar = g->Hand_Scroll_Bar.get(),
        .menus = {g->Main_btn.get(), g->Grid_Sprinkle.get(), g->Grid_Candy.get(), g->Grid_Cream.get()},
        .removeCandy = [donut = g->Donut_Main] { removeFrom<Glaze_Donut_5_Candy_Active>(donut); },
        .removeController = [g] { g->gameObject().removeComponent(g); },
    };
    finishDecoration(*this, kGlazedFinish, objects, Scene_Name);
}

void Next_Btn_Glaze_Donut_Making::Deactive_Scripts() {
    // The controller may already be gone by now, in which case there is nothing to remove.
    if (Glaze_Donut_5_Main* g = Glaze_Donut_5_Main::live())
        removeFrom<Glaze_Donut_5_Main>(g->Glaze_Donut_Making_Main);
}

void Next_Btn_Glaze_Donut_Making::Home_Btn_Glaze_Donut() { startSequence(leaveHome(world(), 1)); }

ENG_REGISTER_BEHAVIOUR(Next_Btn_Glaze_Donut_Making);

}  // namespace game
