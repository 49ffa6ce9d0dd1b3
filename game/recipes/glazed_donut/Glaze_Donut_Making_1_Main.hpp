// Controller of the glazed donut's mixing scene. For now it carries what the tilt watchers need:
// the registered instance, the `till_check` flag and the pour operations; the cooking inside each
// pour is added with the scene.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class Glaze_Donut_Making_1_Main : public eng::Behaviour {
    ENG_BEHAVIOUR(Glaze_Donut_Making_1_Main)
public:
    // The scene's controller: registered when its object becomes active unless a live one is.
    static Glaze_Donut_Making_1_Main* _inst;

    bool till_check = false;  // an ingredient waits in its pouring position

    Glaze_Donut_Making_1_Main() = default;
    Glaze_Donut_Making_1_Main(const Glaze_Donut_Making_1_Main&) = default;
    ~Glaze_Donut_Making_1_Main() override;
    void onEnable() override;
    void onDestroy() override;

    // Pour sequences, started by an item's tilt watcher or by a tap on it.
    void Milk_Fill();
    void Sugar_Fill();
    void Flour_Fill();
    void Baking_Soda_Fill();

    static void describe(eng::TypeBuilder<Glaze_Donut_Making_1_Main>& t);

private:
    eng::Task pour();
};

}  // namespace game
