#include "state/game_manager.hpp"

namespace game {

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
    // Never freed: the state lives until the process ends, past every scene and world.
    if (!instance) instance = new GameManager();
    return *instance;
}

ENG_REGISTER_STATE(GameManager, &GameManager::Instance);

}  // namespace game
