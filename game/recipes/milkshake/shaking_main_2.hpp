// Controller of the milkshake's filling-and-blending stage. For now it carries what the tilt
// watchers need: the registered instance, the `till_check` flag and the pour operations; the
// filling inside each pour is added with the scene.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "state/instance.hpp"

namespace game {

class Shaking_Main_2 : public eng::Behaviour {
    ENG_BEHAVIOUR(Shaking_Main_2)
public:
    // The stage's controller: registered when its object becomes active unless a live one is.
    GAME_INSTANCE(Shaking_Main_2, _inst);

    ENG_FIELD(bool, till_check) = false;  // an item waits in its pouring position

    void onEnable() override { claimInstance(); }

    // Pour sequences, started by an item's tilt watcher or by a tap on it.
    ENG_OP(Milk_Fill)();
    ENG_OP(Water_Fill)();
    ENG_OP(Sugar_Fill)();

private:
    eng::Task pour();
};

}  // namespace game
