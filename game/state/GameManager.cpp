/*
 * Holds the single game state, built on first access, and publishes its fields by name to the type
 * registry. The registered readers go through Instance() as well, so a read by name sees the same
 * object as game code does. A read that comes before any other use creates the state and returns
 * the field's starting value.
 */
#include "state/GameManager.hpp"

namespace game {

// A constant initial value, so it is already null before any static constructor could call
// Instance().
GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
    // Never freed: the state lives until the process ends, past every scene and world.
    if (!instance) instance = new GameManager();
    return *instance;
}

namespace {
// M is deduced from the member pointer: int for loading_count, eng::Vec3 for is_old_position.
template <class M>
std::function<eng::Value()> readField(M GameManager::*member) {
    // Captures which member to read, not its value; a value captured here would stay frozen at
    // registration time.
    return [member] { return eng::toValue(GameManager::Instance().*member); };
}
}  // namespace

void GameManager::describe(eng::TypeBuilder<GameManager>& t) {
    t.staticValue("_G_Simple_Mode", readField(&GameManager::_G_Simple_Mode))
        .staticValue("_G_Order_Mode", readField(&GameManager::_G_Order_Mode))
        .staticValue("_G_Book_Mode", readField(&GameManager::_G_Book_Mode))
        .staticValue("_G_Donut_Select", readField(&GameManager::_G_Donut_Select))
        .staticValue("_G_Glaze_Donut_Select", readField(&GameManager::_G_Glaze_Donut_Select))
        .staticValue("_G_Donut_Cream_Layer", readField(&GameManager::_G_Donut_Cream_Layer))
        .staticValue("_G_Eat", readField(&GameManager::_G_Eat))
        .staticValue("_G_Count_Shape_Glaze", readField(&GameManager::_G_Count_Shape_Glaze))
        .staticValue("_Glaze_Donut_Count", readField(&GameManager::_Glaze_Donut_Count))
        .staticValue("_G_Fruits", readField(&GameManager::_G_Fruits))
        .staticValue("_G_Machine", readField(&GameManager::_G_Machine))
        .staticValue("loading_task", readField(&GameManager::loading_task))
        .staticValue("loading_count", readField(&GameManager::loading_count))
        .staticValue("is_old_position", readField(&GameManager::is_old_position))
        .staticValue("_TotalEarnCoin", readField(&GameManager::_TotalEarnCoin))
        .staticValue("book_Ref", readField(&GameManager::book_Ref));
}

ENG_REGISTER_TYPE(GameManager);

}  // namespace game
