// The donut's cutting scene "4_Donut_Making": the mould is dragged onto a marked spot of the
// dough, pressed, pushed down and twisted; twice, then the next button comes.
#pragma once

#include <string>

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class Donut_Making_4 : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Making_4)
public:
    ENG_FIELD(eng::ObjRef, Mold_Drag);  // the mould, with its press control (`eng::PressButton`)
    ENG_FIELD(eng::ObjRef, Hand_Mold_Drag);
    ENG_FIELD(eng::ObjRef, Hand_Mold_Btn);
    ENG_FIELD(eng::ObjRef, Active_Dough_1);  // the two cutting spots
    ENG_FIELD(eng::ObjRef, Active_Dough_2);
    ENG_FIELD(eng::ObjRef, Full_Dough);
    ENG_FIELD(eng::ObjRef, Next_Btn);
    ENG_FIELD(eng::CompRef<eng::AudioSource>, Donut_Click);
    ENG_FIELD(int, count) = 0;  // cuts started

    void onEnable() override { count = 0; }

    // The mould's press control: pressed, released.
    ENG_OP(On_Down)();
    ENG_OP(On_Up)();

    // Switches the mould's press button on or off.
    void setPressButton(bool on);

private:
    eng::Task cut();
    eng::Task afterRelease();
};

// The drop target on each cutting spot.
class Donut_Collider_Shape_Making : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Collider_Shape_Making)
public:
    ENG_FIELD(std::string, _Game_Object);      // this spot's name
    ENG_FIELD(std::string, _Col_Game_Object);  // the mould's name
    ENG_FIELD(float, Pose_X) = 0;              // where the mould sits for this cut, local
    ENG_FIELD(float, Pose_y) = 0;
    ENG_FIELD(eng::ObjRef, Hand);
    ENG_FIELD(eng::ObjRef, Hand_Mold_Btn);

    void onTriggerEnter(eng::GameObject& other) override;

private:
    eng::Task settle(eng::ObjRef mould);
};

// Receives the event at the end of the opening panel's clip.
class Loading_Complete_Donut_4_Anim : public eng::Behaviour {
    ENG_BEHAVIOUR(Loading_Complete_Donut_4_Anim)
public:
    ENG_FIELD(eng::ObjRef, Loading_Panel);
    ENG_FIELD(eng::ObjRef, Mold_Drag);
    ENG_FIELD(eng::ObjRef, Hand);

    ENG_OP(Complete_Anim)();
    ENG_OP(Add_Drag_Mold)();
};

}  // namespace game
