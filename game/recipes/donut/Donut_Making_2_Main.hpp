// Controller of the donut's mixing scene. For now it carries what the tilt watchers need: the
// registered instance, the `till_check` flag and the pour operations; the cooking inside each
// pour is added with the scene.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class Donut_Making_2_Main : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Making_2_Main)
public:
    // The scene's controller: registered when its object becomes active unless a live one is.
    static Donut_Making_2_Main* _inst;

    bool till_check = false;  // an ingredient waits in its pouring position
    // The pourable items (objects "milk_pack", "Sugar_coll", "Flour_Spoon_Coll",
    // "Baking_Soda_coll", "Flour_Box_Coll", "Peanut_Bottle_Coll").
    eng::ObjRef Milk_Pack;
    eng::ObjRef Sugar_Coll;
    eng::ObjRef Flour_Spoon;
    eng::ObjRef Baking_Soda_Coll;
    eng::ObjRef Flour_Box_Coll;
    eng::ObjRef Peanut_Bottle_Coll;

    Donut_Making_2_Main() = default;
    Donut_Making_2_Main(const Donut_Making_2_Main&) = default;
    ~Donut_Making_2_Main() override;
    void onEnable() override;
    void onDestroy() override;

    // Pour sequences, started by an item's tilt watcher or by a tap on it.
    void Milk_Fill();
    void Sugar_Fill();
    void Flour_Fill();
    void Baking_Soda_Fill();
    void Flour_Box_Fill();
    void Peanut_Bottle_Fill();

    static void describe(eng::TypeBuilder<Donut_Making_2_Main>& t);

private:
    eng::Task pour(eng::ObjRef item);
};

}  // namespace game
