/*
 * Shows the cut line after the press event; a release rewinds the pieces and the shared count
 * before ActionUpEvent is raised.
 */
#include "interaction/drag_tools.hpp"

#include "state/game_manager.hpp"

namespace game {

void Drag_Knife::afterPressEvent() { setShown(Loading_Bar, true); }

void Drag_Knife::beforeReleaseEvent() {
    resetPieceBar(Loading_Bar_Piece);
    GameManager::Instance().loading_count = 0;
    setShown(Loading_Bar, false);
}

ENG_REGISTER_BEHAVIOUR(Drag_Knife);

}  // namespace game
