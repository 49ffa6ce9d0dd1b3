// The donut chain's step buttons, also on the decoration's finish, the end of a Free game and the
// judges' panel of an Order game. Every operation is a press handler bound in the scene.
#pragma once

#include <string>

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class Next_Btn_Donut_Making : public eng::Behaviour {
    ENG_BEHAVIOUR(Next_Btn_Donut_Making)
public:
    ENG_FIELD(std::string, Scene_Name);    // loaded directly (the judge scene from an Order finish)
    ENG_FIELD(int, Loading_Scene_No) = 0;  // a number of the loading scene's table
    ENG_FIELD(eng::ObjRef, Panel);         // the next loading panel, shown by the closing buttons
    ENG_FIELD(eng::ObjRef, Ads);           // optional, shown before the judges' panel

    ENG_OP(_Next_Btn)();
    // The frying scene's: Free mode goes on to the cream, Order and Book mode to decoration.
    ENG_OP(_Next_Btn_For_Frie_Scene)();
    ENG_OP(_Next_Btn_Donut_Cream_Check)();
    // The decoration's finish: Order mode carries the donut to the judges; Free and Book mode
    // turn the scene into eating.
    ENG_OP(_Next_Btn_Dont_Destroy)();
    ENG_OP(Deactive_Scripts)();
    // Closing a finished Free game, and a judged Order game: one more on the mode's counter.
    ENG_OP(_Next_Btn_New_Loading_Panel_Active)();
    ENG_OP(_Next_Btn_Judges_New_Loading_Panel_Active)();
    ENG_OP(Home_Btn_Donut)();  // to the mode selection
    ENG_OP(Home_Btn_Main)();   // to the main menu

private:
    eng::Task creamCheck();
    void showPanel();
    // A closing button counts its game once, however often it is pressed before the load.
    eng::RunState<bool> closed_;
    // The decoration finishes once: a second press (the button may still be on screen) does nothing.
    eng::RunState<bool> finished_;
};

}  // namespace game
