/*
 * Gives the fruit knife and the ice-cream scoop their press and release reactions, and the filling
 * stage its table of pours. Knife and scoop share loading_task and loading_count in GameManager:
 * the task selects which bar a press shows, and a release hides that bar and throws its progress
 * away.
 */
#include "recipes/milkshake/shake_members.hpp"

#include "engine/tween.hpp"
#include "state/game_manager.hpp"

namespace game {

// --- two-cut knife -------------------------------------------------------------------------------------

void Drag_Main_Knife::afterPressEvent() {
    // Tasks other than 1 and 2 show no bar and leave the drawn knives alone.
    const int task = GameManager::Instance().loading_task;
    if (task == 1) {
        setShown(loading_bar_1, true);
        setShown(Drag_knife_1, true);
        setShown(Knife_Drag, false);
    } else if (task == 2) {
        setShown(loading_bar_2, true);
        setShown(Drag_knife_2, true);
        setShown(Knife_Drag, false);
    }
}

void Drag_Main_Knife::beforeReleaseEvent() {
    GameManager& gm = GameManager::Instance();
    if (gm.loading_task == 1) {
        setShown(loading_bar_1, false);
        setShown(Drag_knife_1, false);
        setShown(Knife_Drag, true);
        // Pieces and count are reset together. If the count stayed at 3 while the bar was emptied,
        // the next hold would start ahead of what the player sees.
        resetPieceBar(loading_bar_1_piece);
        gm.loading_count = 0;
    } else if (gm.loading_task == 2) {
        setShown(loading_bar_2, false);
        setShown(Drag_knife_2, false);
        resetPieceBar(loading_bar_2_piece);
        setShown(Knife_Drag, false);
        gm.loading_count = 0;
    }
}

// --- ice-cream scoop -----------------------------------------------------------------------------------

void Ice_Cream_Scope_Drag::afterPressEvent() {
    if (GameManager::Instance().loading_task == 1) setShown(loading_bar_1, true);
}

void Ice_Cream_Scope_Drag::beforeReleaseEvent() {
    GameManager& gm = GameManager::Instance();
    // Outside task 1 the scoop leaves the count alone, since another tool's bar may be using it.
    if (gm.loading_task != 1) return;
    setShown(loading_bar_1, false);
    resetPieceBar(loading_bar_1_piece);
    gm.loading_count = 0;
    // The ball is optional. A tween of 0.01 s shrinks it practically at once, so the next scoop
    // starts from nothing.
    if (Ice_Cream_Scale) tweens().scale(Ice_Cream_Scale, {0, 0, 0}, 0.01f);
    // The ball's size kept by the scoop's collider behaviour (its static `fill`) goes back to 0
    // here once that behaviour is part of the milkshake scene.
}

// --- tilt watcher ----------------------------------------------------------------------------------

namespace {
using Shake = Shaking_Main_2;
// Each row ties an item's name to a tilt and to the controller operation that pours it; a new
// ingredient needs both a row here and an operation there.
const Pour<Shake> kShakePours[] = {
    {"milk_pack", 80, &Shake::Milk_Fill},
    {"jug_All_Items", 80, &Shake::Water_Fill},
    {"Sugar_coll", 80, &Shake::Sugar_Fill},
};
}  // namespace

// The span views a static table, so it stays valid after the call.
std::span<const Pour<Shaking_Main_2>> Till_Script::pours() const { return kShakePours; }

ENG_REGISTER_BEHAVIOUR(Drag_Item_Shake);
ENG_REGISTER_BEHAVIOUR(Apple_Cover_Swipe);
ENG_REGISTER_BEHAVIOUR(Apple_Flower_Swipe);
ENG_REGISTER_BEHAVIOUR(Banana_Cover_Swipee);
ENG_REGISTER_BEHAVIOUR(Berry_Flower_Swipe);
ENG_REGISTER_BEHAVIOUR(Drag_Main_Knife);
ENG_REGISTER_BEHAVIOUR(Ice_Cream_Scope_Drag);
ENG_REGISTER_BEHAVIOUR(Till_Script);

}  // namespace game
