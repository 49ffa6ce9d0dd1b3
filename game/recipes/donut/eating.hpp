// Eating the decorated donut, in the decoration scene after its finish: every tap while eating
// is allowed takes a bite; the first bite starts the countdown, and when the time is up a face
// reacts to the number of bites and the eat-again and star buttons come in.
#pragma once

#include "engine/audio.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace game {

class Donut_Tab_To_Eat : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Tab_To_Eat)
public:
    ENG_FIELD(eng::ObjRef, Bite_Template);              // a bite mark; each bite is a copy tagged "finish"
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, hit);  // burst where the donut is bitten
    ENG_FIELD(eng::CompRef<eng::AudioSource>, tab_s);   // the bite sound
    ENG_FIELD(int, eat_count) = 0;                      // bites in this eating turn
    ENG_FIELD(int, timeLeft) = 10;                      // seconds left
    ENG_FIELD(eng::CompRef<eng::Text>, countdown);      // shows `timeLeft`
    ENG_FIELD(eng::ObjRef, Fill_Circle);                // the countdown ring
    ENG_FIELD(eng::ObjRef, Time_Item);                  // the clock
    ENG_FIELD(eng::ObjRef, Clock_s);                    // the ticking
    ENG_FIELD(eng::ObjRef, Sad_Face);
    ENG_FIELD(eng::ObjRef, Happy_Face);
    ENG_FIELD(eng::ObjRef, Excited_Face);
    ENG_FIELD(eng::ObjRef, Eat_Again_Btn);
    ENG_FIELD(eng::ObjRef, Star_Pop_Btn);
    ENG_FIELD(eng::ObjRef, Star_Pop_Up);
    ENG_FIELD(eng::ObjRef, Next_Btn_1);       // leaves the screen at the first bite
    ENG_FIELD(eng::ObjRef, Tab_To_Eat_Text);  // the tap-to-eat caption
    ENG_FIELD(eng::ObjRef, TempParent);       // its box colliders go off at each bite

    void onEnable() override;
    void update() override;
    void onPointerDown() override;
    // Toppings falling off the donut.
    void onTriggerExit(eng::GameObject& other) override;

    ENG_OP(Eat_Agin_Btn)();
    ENG_OP(Star_Pop_Up_Show)();
    ENG_OP(LoseTime)();

    // The face a turn of `bites` earns: 0 sad, 1 happy, 2 excited.
    static int reactionFor(int bites);

private:
    eng::Task loseTime();
    eng::Task eatAgain();
    eng::Task starPopUp();
    eng::Task hitLater(eng::Vec3 at);
};

}  // namespace game
