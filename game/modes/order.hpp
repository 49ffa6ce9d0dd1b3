// Order mode's start: the telephone call that draws the customer's order, the paper note the pen
// writes it on, and the order ticket "Donut_Controller" that carries it through the chain and
// collects what the child makes.
#pragma once

#include <vector>

#include "engine/audio.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "modes/order_record.hpp"
#include "state/instance.hpp"

namespace game {

// Draws one look per category each time its note becomes active.
class Random_Order_Generated : public eng::Behaviour {
    ENG_BEHAVIOUR(Random_Order_Generated)
public:
    GAME_INSTANCE(Random_Order_Generated, _inst);

    ENG_FIELD(eng::ObjRef, Cream_main);
    ENG_FIELD(eng::ObjRef, Sprinkle_main);
    ENG_FIELD(eng::ObjRef, Candy_1);
    ENG_FIELD(eng::ObjRef, Candy_2);
    ENG_FIELD(eng::ObjRef, Candy_3);
    ENG_FIELD(eng::ObjRef, Candy_4);
    ENG_FIELD(eng::ObjRef, Ear);
    ENG_FIELD(eng::ObjRef, Horn);
    ENG_FIELD(eng::ObjRef, Texture);
    ENG_FIELD(eng::ObjRef, Eyes);
    ENG_FIELD(eng::ObjRef, Wing);
    ENG_FIELD(eng::ObjRef, Paw);
    ENG_FIELD(eng::ObjRef, Mouth);

    ENG_FIELD(std::vector<eng::ObjRef>, Cream_Change);
    ENG_FIELD(std::vector<eng::ObjRef>, Sprinkle_Change);
    ENG_FIELD(std::vector<eng::ObjRef>, Candy_Change_1);
    ENG_FIELD(std::vector<eng::ObjRef>, Ear_Change);
    ENG_FIELD(std::vector<eng::ObjRef>, Horn_Change);
    ENG_FIELD(std::vector<eng::ObjRef>, Texture_Change);
    ENG_FIELD(std::vector<eng::ObjRef>, Eyes_Change);
    ENG_FIELD(std::vector<eng::ObjRef>, Wing_Change);
    ENG_FIELD(std::vector<eng::ObjRef>, Paw_Change);
    ENG_FIELD(std::vector<eng::ObjRef>, Mouth_Change);

    ENG_FIELD(eng::ObjRef, Cream_main_R);
    ENG_FIELD(eng::ObjRef, Sprinkle_main_R);
    ENG_FIELD(eng::ObjRef, Candy_1_R);
    ENG_FIELD(eng::ObjRef, Candy_2_R);
    ENG_FIELD(eng::ObjRef, Candy_3_R);
    ENG_FIELD(eng::ObjRef, Candy_4_R);
    ENG_FIELD(eng::ObjRef, Ear_R);
    ENG_FIELD(eng::ObjRef, Horn_R);
    ENG_FIELD(eng::ObjRef, Texture_R);
    ENG_FIELD(eng::ObjRef, Eyes_R);
    ENG_FIELD(eng::ObjRef, Wing_R);
    ENG_FIELD(eng::ObjRef, Paw_R);
    ENG_FIELD(eng::ObjRef, Mouth_R);

    void onEnable() override;
};

// The order ticket on "Donut_Controller".
class Donut_Controller_Comparison : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Controller_Comparison)
public:
    GAME_INSTANCE(Donut_Controller_Comparison, _inst);

    ENG_FIELD(Order_Taking, order_taking);
    ENG_FIELD(eng::ObjRef, Refer_Donut_Pop_Up);
    ENG_FIELD(eng::ObjRef, Black_Bg);
    ENG_FIELD(eng::ObjRef, Hint_Hand_Item_Order);

    void start() override;
    void onDestroy() override;
    void onPointerDown() override;
    ENG_OP(Random_Items)();
    // The order popup was closed: the decoration gets back the colliders it had.
    void popupClosed();

private:
    bool saved_ = false;
    eng::Vec3 savedBox_{};
    bool savedPolygon_ = false;
};

// The telephone scene of either treat; `Sound_Layer` is set in the donut's only.
class OrderTelephone : public eng::Behaviour {
    ENG_DESCRIBED(OrderTelephone)
public:
    ENG_FIELD(eng::ObjRef, Donut_Controller);
    ENG_FIELD(eng::ObjRef, Pop_All_Item_R);
    ENG_FIELD(eng::ObjRef, Telephone);
    ENG_FIELD(eng::CompRef<eng::AudioSource>, Telephone_s);
    ENG_FIELD(eng::ObjRef, Pen);
    ENG_FIELD(std::vector<eng::ObjRef>, Animation_Object);
    ENG_FIELD(eng::CompRef<eng::AudioSource>, pen_s);
    ENG_FIELD(eng::ObjRef, Act_Pop_Up_Bg);
    ENG_FIELD(eng::ObjRef, Sound_Layer);

    void start() override;
    ENG_OP(Telephone_Btn)();

protected:
    virtual bool glazed() const { return false; }

private:
    eng::Task sceneStart();
    eng::Task answer();
};

class Order_Generate_Main : public OrderTelephone {
    ENG_BEHAVIOUR(Order_Generate_Main)
};

class Order_Generate_Main_Glaze_Donut : public OrderTelephone {
    ENG_BEHAVIOUR(Order_Generate_Main_Glaze_Donut)
protected:
    bool glazed() const override { return true; }
};

}  // namespace game
