// The donut's frying scene: two raw donuts go into the hot oil, each fries while its bar fills,
// and once a bar is full its fried donut can be lifted onto the plate. Either donut may go first;
// the next button comes with the second one on the plate.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "state/instance.hpp"

namespace game {

// The scene's controller: what the drop targets and the bars' end events reach.
class Donut_Making_5 : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Making_5)
public:
    GAME_INSTANCE(Donut_Making_5, _inst);

    ENG_FIELD(eng::ObjRef, loading_first);     // frying bar of the first donut (starts hidden)
    ENG_FIELD(eng::ObjRef, loading_second);    // ... of the second
    ENG_FIELD(eng::ObjRef, Donut_1_in_Stove);  // the donuts in the oil (collider off until fried)
    ENG_FIELD(eng::ObjRef, Donut_2_in_Stove);
    ENG_FIELD(eng::ObjRef, Hand_Fry_Donut);  // hint: lift a fried donut onto the plate
    ENG_FIELD(eng::ObjRef, Next_Btn);

    void onEnable() override { claimInstance(); }
};

// Drop target on a raw donut: into the oil, where it starts frying.
class Donut_Collider_5 : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Collider_5)
public:
    ENG_FIELD(std::string, _Game_Object);      // this raw donut's name
    ENG_FIELD(std::string, _Col_Game_Object);  // the oil's name
    ENG_FIELD(float, pose_x) = 0;              // local position in the oil
    ENG_FIELD(float, pose_y) = 0;
    ENG_FIELD(eng::ObjRef, Active_Item);        // the frying donut that takes its place
    ENG_FIELD(eng::ObjRef, Hand_Simple_Donut);  // hint on the raw donuts
    ENG_FIELD(int, count_loading) = 1;          // which bar: 1 first, 2 second
    ENG_FIELD(eng::ObjRef, Fry_s);              // the sizzle
    ENG_STATIC(int, count) = 0;                 // raw donuts in the oil so far

    void onEnable() override { count = 0; }
    void onTriggerEnter(eng::GameObject& other) override;

private:
    eng::Task intoTheOil();
    eng::Task mismatch();
};

// Drop target on a fried donut: onto the plate.
class Donut_Fry_Collider_5 : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Fry_Collider_5)
public:
    ENG_FIELD(std::string, _Game_Object);      // this donut's name
    ENG_FIELD(std::string, _Col_Game_Object);  // the plate's name
    ENG_FIELD(float, pose_x) = 0;              // local position on the plate
    ENG_FIELD(float, pose_y) = 0;
    ENG_STATIC(int, count) = 0;  // donuts on the plate so far

    void onEnable() override { count = 0; }
    void onTriggerEnter(eng::GameObject& other) override;

private:
    eng::Task ontoThePlate();
    eng::Task mismatch();
};

// On each frying bar: its clip's end event says the donut is done.
class After_Frie_Complete_Anim_5_Donut : public eng::Behaviour {
    ENG_BEHAVIOUR(After_Frie_Complete_Anim_5_Donut)
public:
    ENG_OP(Deactive_First_Loading)();
    ENG_OP(Deactive_Second_Loading)();
};

}  // namespace game
