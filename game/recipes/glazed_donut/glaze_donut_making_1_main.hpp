// Controller of the glazed donut's mixing scene. For now it carries what the tilt watchers need:
// the registered instance, the `till_check` flag and the pour operations; the cooking inside each
// pour is added with the scene.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "state/instance.hpp"

namespace game {

class Glaze_Donut_Making_1_Main : public eng::Behaviour {
    ENG_BEHAVIOUR(Glaze_Donut_Making_1_Main)
public:
    // The scene's controller: registered when its object becomes active unless a live one is.
    GAME_INSTANCE(Glaze_Donut_Making_1_Main, _inst);

    ENG_FIELD(bool, till_check) = false;  // an ingredient waits in its pouring position

    void onEnable() override { claimInstance(); }

    // Pour sequences, started by an item's tilt watcher or by a tap on it.
    ENG_OP(Milk_Fill)();
    ENG_OP(Sugar_Fill)();
    ENG_OP(Flour_Fill)();
    ENG_OP(Baking_Soda_Fill)();

private:
    eng::Task pour();
};

}  // namespace game
