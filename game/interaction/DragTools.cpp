/*
 * Shows a tool's bar while the tool is held and winds its progress back on release. The press
 * handlers show the bar, and the release handlers hide it, reset its pieces and zero the count in
 * GameManager. Drag_Main_Knife and the scoop act according to loading_task there, while Drag_Knife
 * ignores it.
 */
#include "interaction/DragTools.hpp"

#include "state/GameManager.hpp"

namespace game {

// --- one-line knife ------------------------------------------------------------------------------------

void Drag_Knife::afterPressEvent() { setShown(Loading_Bar, true); }

void Drag_Knife::beforeReleaseEvent() {
    resetPieceBar(Loading_Bar_Piece);
    // The count lives in the shared GameManager, so a leftover would carry over into the next
    // stroke.
    GameManager::Instance().loading_count = 0;
    setShown(Loading_Bar, false);
}

ENG_REGISTER_TYPE(Drag_Knife);

// --- two-cut knife -------------------------------------------------------------------------------------

void Drag_Main_Knife::afterPressEvent() {
    // With a task other than 1 or 2 no bar appears and Knife_Drag stays as it was.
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

ENG_REGISTER_TYPE(Drag_Main_Knife);

// --- ice-cream scoop -----------------------------------------------------------------------------------

void Ice_Cream_Scope_Drag::afterPressEvent() {
    if (GameManager::Instance().loading_task == 1) setShown(loading_bar_1, true);
}

void Ice_Cream_Scope_Drag::beforeReleaseEvent() {
    GameManager& gm = GameManager::Instance();
    // Outside task 1 the count is left alone, as it may belong to another step.
    if (gm.loading_task != 1) return;
    setShown(loading_bar_1, false);
    resetPieceBar(loading_bar_1_piece);
    gm.loading_count = 0;
    // At 0.01 seconds the ball vanishes practically at once.
    if (Ice_Cream_Scale) tweens().scale(Ice_Cream_Scale, {0, 0, 0}, 0.01f);
    // The ball's size kept by the scoop's collider behaviour (its static `fill`) goes back to 0
    // here once that behaviour is part of the milkshake scene.
}

ENG_REGISTER_TYPE(Ice_Cream_Scope_Drag);

}  // namespace game
