// Controller of the milkshake's filling-and-blending stage. For now it carries what the tilt
// watchers need: the registered instance, the `till_check` flag and the pour operations; the
// filling inside each pour is added with the scene.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class Shaking_Main_2 : public eng::Behaviour {
    ENG_BEHAVIOUR(Shaking_Main_2)
public:
    // The stage's controller: registered when its object becomes active unless a live one is.
    static Shaking_Main_2* _inst;

    bool till_check = false;  // an item waits in its pouring position

    Shaking_Main_2() = default;
    Shaking_Main_2(const Shaking_Main_2&) = default;
    ~Shaking_Main_2() override;
    void onEnable() override;
    void onDestroy() override;

    // Pour sequences, started by an item's tilt watcher or by a tap on it.
    void Milk_Fill();
    void Water_Fill();
    void Sugar_Fill();

    static void describe(eng::TypeBuilder<Shaking_Main_2>& t);

private:
    eng::Task pour();
};

}  // namespace game
