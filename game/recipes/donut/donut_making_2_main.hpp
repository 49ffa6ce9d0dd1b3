// The donut's mixing scene "2_Donut_Making": the controller and the drop targets of the bowl's
// ingredients, the eggs and the mixer.
//
// Milk, sugar, flour, baking soda, grain flour and peanuts are dragged onto the bowl, wait in
// their pouring position and pour when the device is tilted left far enough or when tapped;
// then the butter, the salt and three eggs (each opened with the egg button); last the bowl goes
// onto the mixer and the next button slides in.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "interaction/tilt_watchers.hpp"
#include "state/instance.hpp"

namespace game {

class Donut_Making_2_Main : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Making_2_Main)
public:
    // The scene's controller: registered when its object becomes active unless a live one is.
    GAME_INSTANCE(Donut_Making_2_Main, _inst);

    using Sound = eng::CompRef<eng::AudioSource>;

    ENG_FIELD(eng::ObjRef, Hand_Main);        // hint hand on the next ingredient
    ENG_FIELD(eng::ObjRef, till_indication);  // "tilt to pour" hint
    // Milk: the pack (object "milk_pack"), its stream, the milk in the bowl.
    ENG_FIELD(eng::ObjRef, Milk_Pack);
    ENG_FIELD(eng::ObjRef, Milk_Particle);
    ENG_FIELD(eng::ObjRef, Milk_in_Bowl);
    // Sugar: the group, the pot (object "Sugar_coll"), stream, sugar in the pot, layer in the bowl.
    ENG_FIELD(eng::ObjRef, Sugar_Main);
    ENG_FIELD(eng::ObjRef, Sugar_Coll);
    ENG_FIELD(eng::ObjRef, Sugar_Particle);
    ENG_FIELD(eng::ObjRef, Sugar_in_Pot);
    ENG_FIELD(eng::ObjRef, Sugar_Layer_in_Blenbder);
    // Flour: the group, the spoon (object "Flour_Spoon_Coll"), heap on the spoon, stream, layer.
    ENG_FIELD(eng::ObjRef, Flour_Main);
    ENG_FIELD(eng::ObjRef, Flour_Spoon);
    ENG_FIELD(eng::ObjRef, Flour_In_Spoon);
    ENG_FIELD(eng::ObjRef, Flour_Particle);
    ENG_FIELD(eng::ObjRef, Flour_Layer_In_bowl);
    // Baking soda: the group, the box (object "Baking_Soda_coll"), stream, soda in the box, layer.
    ENG_FIELD(eng::ObjRef, Baking_Soda_Main);
    ENG_FIELD(eng::ObjRef, Baking_Soda_Coll);
    ENG_FIELD(eng::ObjRef, Baking_Soda_Particle);
    ENG_FIELD(eng::ObjRef, Baking_Soda_In_Box);
    ENG_FIELD(eng::ObjRef, Baking_Soda_In_Bowl);
    // Grain flour: the group, the box (object "Flour_Box_Coll"), stream, layer.
    ENG_FIELD(eng::ObjRef, Flour_Box_Main);
    ENG_FIELD(eng::ObjRef, Flour_Box_Coll);
    ENG_FIELD(eng::ObjRef, Flour_Box_Particle);
    ENG_FIELD(eng::ObjRef, Flour_Box_In_Bowl);
    // Peanuts: the group, the bottle (object "Peanut_Bottle_Coll"), peanuts inside, in the bowl.
    ENG_FIELD(eng::ObjRef, Peanut_Bottle_Main);
    ENG_FIELD(eng::ObjRef, Peanut_Bottle_Coll);
    ENG_FIELD(eng::ObjRef, Peanut_In_Bottle);
    ENG_FIELD(eng::ObjRef, Peanut_In_Bowl);
    ENG_FIELD(eng::ObjRef, Butter_Board);               // slides in after the peanuts
    ENG_FIELD(eng::ObjRef, Butter_Anim);                // used by Butter_Fill only
    ENG_FIELD(eng::ObjRef, Butter_Active);              // used by Butter_Fill only
    ENG_FIELD(eng::ObjRef, Egg_Anim_1);                 // the egg cracked on the rim
    ENG_FIELD(eng::ObjRef, Egg_Anim_2);                 // the egg opened over the bowl
    ENG_FIELD(std::vector<eng::ObjRef>, Egg_in_bowl);   // yolks after the first and the second egg
    ENG_FIELD(std::vector<eng::ObjRef>, Egg_in_plate);  // the eggs on the plate, in order
    ENG_FIELD(eng::ObjRef, Egg_Main_Plate);
    ENG_FIELD(eng::ObjRef, Hand_Egg_Btn);
    ENG_FIELD(eng::ObjRef, Hand_Bowl);
    ENG_FIELD(eng::ObjRef, Bowl);         // object "Bowl"
    ENG_FIELD(eng::ObjRef, Blender);      // object "blender_machine"
    ENG_FIELD(bool, till_check) = false;  // an ingredient waits in its pouring position
    // Pouring loops and the egg.
    ENG_FIELD(Sound, milk_s);
    ENG_FIELD(Sound, sugar_s);
    ENG_FIELD(Sound, flour_s);
    ENG_FIELD(Sound, baking_soda_s);
    ENG_FIELD(Sound, peanut_drop_s);
    ENG_FIELD(Sound, egg_break_s);
    // Voice-overs naming the next ingredient.
    ENG_FIELD(Sound, vo_add_sugar);
    ENG_FIELD(Sound, v_Add_flour);
    ENG_FIELD(Sound, v_add_baking_soda);
    ENG_FIELD(Sound, v_add_Grain_flour);
    ENG_FIELD(Sound, v_add_peanut);
    ENG_FIELD(Sound, v_add_butter);
    ENG_FIELD(Sound, v_add_salt);
    ENG_FIELD(Sound, v_add_egg);
    ENG_FIELD(std::vector<Sound>, All_vo);
    ENG_FIELD(std::vector<eng::ObjRef>, All_Particle);
    ENG_FIELD(std::vector<Sound>, All_Effect_Sounds);
    ENG_FIELD(eng::ObjRef, Donut_controller);  // the order ticket, in Order mode
    ENG_FIELD(int, count) = 0;                 // eggs opened so far

    void onEnable() override;

    // Pour sequences, started by an item's tilt watcher or by a tap on it.
    ENG_OP(Milk_Fill)();
    ENG_OP(Sugar_Fill)();
    ENG_OP(Flour_Fill)();
    ENG_OP(Baking_Soda_Fill)();
    ENG_OP(Flour_Box_Fill)();
    ENG_OP(Peanut_Bottle_Fill)();
    // The egg button: opens the egg that was dropped on the bowl.
    ENG_OP(Egg_Btn)();
    // Not used by the scene (the butter's drop target does the butter step); kept for a binding.
    ENG_OP(Butter_Fill)();
    ENG_OP(Stop_V_O)();
    ENG_OP(Stop_All_Particle)();
    ENG_OP(Stop_All_Effect_Sounds)();

    // The pourable items, by object name, with the rotation each pours at.
    static std::span<const Pour<Donut_Making_2_Main>> pours();
    // Starts the pour of the named item; false for any other name.
    bool startPourOf(std::string_view itemName);

    // An egg has been dropped on the bowl; the egg button opens it (once).
    void eggDropped() { eggWaiting_ = true; }
    bool eggWaiting() const { return eggWaiting_; }

    struct PourStep;  // one powder or liquid pour (the table is in the .cpp)

private:
    eng::Task pour(const PourStep& step);
    eng::Task pourPeanuts();
    eng::Task openEgg();
    eng::Task butterFill();
    void sayNext(const Sound& voiceOver);

    eng::RunState<bool> eggWaiting_;  // dropped and not yet opened
};

// The drop target and tap handler on each pourable item.
class Collider_Script_Donut_Making_2 : public eng::Behaviour {
    ENG_BEHAVIOUR(Collider_Script_Donut_Making_2)
public:
    ENG_FIELD(std::string, _Game_Object);      // this item's object name
    ENG_FIELD(std::string, _Col_Game_Object);  // the object it must touch (the bowl)
    ENG_FIELD(eng::ObjRef, Hand);
    ENG_FIELD(eng::ObjRef, till_indication);
    ENG_FIELD(float, x_pos) = 0;  // pouring position, local
    ENG_FIELD(float, y_pos) = 0;
    ENG_FIELD(bool, down_btn) = false;  // sits in its pouring position: a tap pours

    void onTriggerEnter(eng::GameObject& other) override;
    void onPointerDown() override;

private:
    eng::Task drop(std::string other);
};

// The drop target on the butter.
class Collider_Script_Butter_Donut_Making_2 : public eng::Behaviour {
    ENG_BEHAVIOUR(Collider_Script_Butter_Donut_Making_2)
public:
    ENG_FIELD(std::string, _Game_Object);
    ENG_FIELD(std::string, _Col_Game_Object);
    ENG_FIELD(eng::ObjRef, Hand);
    ENG_FIELD(eng::ObjRef, Anim_item);    // the butter going into the bowl
    ENG_FIELD(eng::ObjRef, Active_Item);  // the butter in the bowl
    ENG_FIELD(eng::ObjRef, Next_item);    // the group that slides in next
    ENG_FIELD(float, x_pos) = 0;
    ENG_FIELD(float, y_pos) = 0;

    void onTriggerEnter(eng::GameObject& other) override;

private:
    eng::Task drop(std::string other);
};

// The drop target on the salt that follows the butter.
class Bottle_Coll : public eng::Behaviour {
    ENG_BEHAVIOUR(Bottle_Coll)
public:
    ENG_FIELD(std::string, _Game_Object);
    ENG_FIELD(std::string, _Col_Game_Object);
    ENG_FIELD(eng::ObjRef, Active_Anim);         // its pouring animation
    ENG_FIELD(eng::ObjRef, Current_Indication);  // its hint
    ENG_FIELD(eng::ObjRef, Next_item);           // the egg group
    ENG_FIELD(eng::ObjRef, Next_Indication);     // the hint on the eggs
    ENG_FIELD(eng::ObjRef, Sound_S);             // its activation plays the pouring sound

    void onTriggerEnter(eng::GameObject& other) override;

private:
    eng::Task drop(std::string other);
};

// The drop target on each egg.
class Collider_Script_Egg_Donut_Making_2 : public eng::Behaviour {
    ENG_BEHAVIOUR(Collider_Script_Egg_Donut_Making_2)
public:
    ENG_FIELD(std::string, _Game_Object);
    ENG_FIELD(std::string, _Col_Game_Object);
    ENG_FIELD(eng::ObjRef, Hand);
    ENG_FIELD(eng::ObjRef, Anim_item);  // the cracked egg (the controller's Egg_Anim_1)
    ENG_FIELD(eng::ObjRef, Hand_Egg_Btn);
    ENG_FIELD(eng::CompRef<eng::AudioSource>, egg_break_s);

    void onTriggerEnter(eng::GameObject& other) override;

private:
    eng::Task drop(std::string other);
};

// The drop target on the mixer: the bowl goes under it and the dough is mixed.
class Blender_Coll_Donut_Making_2 : public eng::Behaviour {
    ENG_BEHAVIOUR(Blender_Coll_Donut_Making_2)
public:
    ENG_FIELD(eng::ObjRef, All_Blender);                    // the mixer group
    ENG_FIELD(std::vector<eng::ObjRef>, All_item_in_Bowl);  // the separate layers
    ENG_FIELD(eng::ObjRef, Bowl_Mixture_Anim);
    ENG_FIELD(eng::ObjRef, Full_Beater);
    ENG_FIELD(eng::ObjRef, Half_Beater);
    ENG_FIELD(eng::ObjRef, Final_Layer_Mixture);
    ENG_FIELD(eng::ObjRef, Hand_Bowl);
    ENG_FIELD(eng::CompRef<eng::AudioSource>, Mixture_s);
    ENG_FIELD(eng::ObjRef, Next_Btn);

    void onTriggerEnter(eng::GameObject& other) override;

private:
    eng::Task mix(eng::ObjRef bowl);
};

}  // namespace game
