// Controller of the donut's mixing scene. For now it carries what the tilt watchers need: the
// registered instance, the `till_check` flag and the pour operations; the cooking inside each
// pour is added with the scene.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "state/Instance.hpp"

namespace game {

class Donut_Making_2_Main : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Making_2_Main)
public:
    // The scene's controller: registered when its object becomes active unless a live one is.
    GAME_INSTANCE(Donut_Making_2_Main, _inst);

    ENG_FIELD(bool, till_check) = false;  // an ingredient waits in its pouring position
    // The pourable items (objects "milk_pack", "Sugar_coll", "Flour_Spoon_Coll",
    // "Baking_Soda_coll", "Flour_Box_Coll", "Peanut_Bottle_Coll").
    ENG_FIELD(eng::ObjRef, Milk_Pack);
    ENG_FIELD(eng::ObjRef, Sugar_Coll);
    ENG_FIELD(eng::ObjRef, Flour_Spoon);
    ENG_FIELD(eng::ObjRef, Baking_Soda_Coll);
    ENG_FIELD(eng::ObjRef, Flour_Box_Coll);
    ENG_FIELD(eng::ObjRef, Peanut_Bottle_Coll);

    void onEnable() override { claimInstance(); }

    // Pour sequences, started by an item's tilt watcher or by a tap on it.
    ENG_OP(Milk_Fill)();
    ENG_OP(Sugar_Fill)();
    ENG_OP(Flour_Fill)();
    ENG_OP(Baking_Soda_Fill)();
    ENG_OP(Flour_Box_Fill)();
    ENG_OP(Peanut_Bottle_Fill)();

private:
    eng::Task pour(eng::ObjRef item);
};

}  // namespace game
