// The donut's rolling scene "3_Donut_Making". The rolling itself lives in the pin
// (Drag_Generic_Rolling_Pin_Donut); the end of the dough's rolling clip calls Stop_Rolling.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

// The scene's controller; the step lives in the pin and the end-of-rolling receiver.
class Donut_Making_3_Main : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Making_3_Main)
};

// Receives the event at the end of the rolling clip: the pin leaves and the next button comes.
class Dough_Making_Complete_Anim_Donut : public eng::Behaviour {
    ENG_BEHAVIOUR(Dough_Making_Complete_Anim_Donut)
public:
    ENG_FIELD(eng::ObjRef, Rolling_Pin);
    ENG_FIELD(eng::ObjRef, Dough_1);
    ENG_FIELD(eng::ObjRef, Next_Btn);
    ENG_FIELD(eng::ObjRef, Hand);

    ENG_OP(Stop_Rolling)();
};

// A soft wobble of the dough while it is being rolled: a gentle sway and squash around the
// pose it is given, gone as soon as it is switched off.
class Wave_Effect : public eng::Behaviour {
    ENG_BEHAVIOUR(Wave_Effect)
public:
    ENG_FIELD(float, amplitude) = 2.5f;  // degrees of sway
    ENG_FIELD(float, frequency) = 3;     // sways per second

    void update() override;
    void onDisable() override;

private:
    eng::RunState<float> phase_;
};

}  // namespace game
