/*
 * Handles the step buttons of the glazed donut chain. The finish handler reads the mode flags:
 * Order mode carries the donut root into the judge scene, while Free and Book mode rearrange the
 * current scene for eating. Free mode removes the controller at once, Book mode about a second
 * later through Deactive_Scripts.
 */
#include "recipes/glazed_donut/Next_Btn_Glaze_Donut_Making.hpp"

#include "recipes/glazed_donut/Glaze_Donut_5_Main.hpp"
#include "state/GameManager.hpp"
#include "state/Loaders.hpp"
#include "state/NextButtons.hpp"

namespace game {

using namespace navigation;

namespace {

// The live glazing controller of this scene, or null.
Glaze_Donut_5_Main* glazing() {
    // The static pointer can still name a component that has been removed, so both cases come back
    // as null.
    Glaze_Donut_5_Main* g = Glaze_Donut_5_Main::_inst;
    return g && !g->removed() ? g : nullptr;
}

}  // namespace

void Next_Btn_Glaze_Donut_Making::_Next_Btn() { LoadingScene::loadNumbered(world(), Loading_Scene_No); }

void Next_Btn_Glaze_Donut_Making::_Next_Btn_Dont_Destroy() {
    if (gameObject().name() != "Next_Btn_click_Donut") return;
    Glaze_Donut_5_Main* g = glazing();
    if (!g) return;
    GameManager& gm = GameManager::Instance();
    eng::World& w = world();
    eng::GameObject* root = g->Glaze_Donut_Making_Main.get();
    auto* rootBox = root ? root->getComponent<eng::BoxCollider>() : nullptr;

    if (gm._G_Order_Mode == 1) {
        // The judges see the donut with no tap target left on it.
        polygonOff(g->Donut_Main);
        if (rootBox) rootBox->size = {0, 0, 0};
        hide(g->Hand_Scroll_Bar);
        // The root has to be marked before the load below, or it would go away with this scene.
        if (root) w.keepAcrossLoads(*root);
        w.scenes().load(Scene_Name);
        return;
    }
    const bool free = gm._G_Simple_Mode == 1;
    // With none of the three modes set, the press leaves the scene as it is.
    if (!free && gm._G_Book_Mode != 1) return;

    // The glazing is over: the whole donut becomes the tap target for eating.
    moveLocal(w, g->Next_Btn, {10, 0, 0}, 1.0f, eng::Ease::InBack);
    polygonOff(g->Donut_Main);
    if (rootBox) {
        // The box spans x 1.6 to 6.74 (4.17 ± 2.57) and y -4.145 to -0.395 in the root's space.
        rootBox->center = {4.17f, -2.27f, 0};
        rootBox->size = {5.14f, 3.75f, 3};
    }
    moveLocal(w, g->Dell_Btn, {-3.62f, -5.02f, 0}, 1.5f);
    moveLocal(w, g->Tab_To_Eat_Text, {4.12f, 1.9f, 0}, 1.5f);
    for (const eng::ObjRef* o :
         {&g->Main_btn, &g->Grid_Sprinkle, &g->Grid_Candy, &g->Grid_Cream, &g->Hand_Scroll_Bar})
        hide(*o);
    gm._G_Eat = 1;

    if (free) {
        // The candy placer goes first because its donut is reached through g, which must not be
        // used once the controller is removed.
        removeFrom<Glaze_Donut_5_Candy_Active>(g->Donut_Main);
        g->gameObject().removeComponent(g);
        if (eng::GameObject* ticket = w.find("Donut_Controller")) w.destroy(ticket);
    } else {
        invoke("Deactive_Scripts", 1.0f);
        removeFrom<Glaze_Donut_5_Candy_Active>(g->Donut_Main);
    }
}

void Next_Btn_Glaze_Donut_Making::Deactive_Scripts() {
    // Runs after a delay, so the controller is looked up again instead of being assumed alive.
    if (Glaze_Donut_5_Main* g = glazing()) removeFrom<Glaze_Donut_5_Main>(g->Glaze_Donut_Making_Main);
}

void Next_Btn_Glaze_Donut_Making::Home_Btn_Glaze_Donut() { startSequence(leaveHome(world(), 1)); }

ENG_REGISTER_BEHAVIOUR(Next_Btn_Glaze_Donut_Making);

}  // namespace game
