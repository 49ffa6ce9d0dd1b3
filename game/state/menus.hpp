// The scenes between start-up and the first cooking step: the main menu, the mode selection with
// its counters and the Book-mode lock, the treat, recipe-book and milkshake-machine choices, and
// the small panels the menus share (exit confirmation, privacy acceptance, privacy link).
//
// Every operation below is a press handler bound in the scene; no other code calls them.
#pragma once

#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "state/instance.hpp"
#include "state/loaders.hpp"

namespace game {

// Destroys what a previous game carried across loads (the order ticket, the recipe book and the
// finished treats), wherever those objects are.
void destroyCarriedObjects(eng::World& world);

// The saved count of finished games of one mode, read as 0..5 whatever was stored.
int readModeCounter(eng::World& world, const char* key);

// A scene object whose collider acts as a button: a press that is released over the same object
// runs the bindings of the eng::Button beside it. While held it shows a little smaller.
class ColliderButton : public eng::Behaviour {
    ENG_BEHAVIOUR(ColliderButton)
public:
    ENG_FIELD(float, pressedScale) = 0.93f;

    void onPointerDown() override;
    void onPointerUp() override;
    void onDisable() override;

private:
    void restoreScale();
    eng::RunState<bool> held_;
    eng::RunState<eng::Vec3> restScale_;
};

// --- main menu ("0_0_Main_Scene") --------------------------------------------------------------

class Main : public eng::Behaviour {
    ENG_BEHAVIOUR(Main)
public:
    ENG_FIELD(eng::ObjRef, Sound_on);
    ENG_FIELD(eng::ObjRef, Sound_off);
    // The title pieces, flown in when the menu starts.
    ENG_FIELD(eng::ObjRef, Donut);
    ENG_FIELD(eng::ObjRef, Glaze_Donut);
    ENG_FIELD(eng::ObjRef, Unicorn);
    ENG_FIELD(eng::ObjRef, Penguin_Donut);
    ENG_FIELD(eng::ObjRef, White_UniCorn);
    ENG_FIELD(eng::ObjRef, Tittle);
    ENG_FIELD(eng::ObjRef, Other_Btn);          // the group of secondary buttons
    ENG_FIELD(eng::ObjRef, New_Loading_Panel);  // leads to the mode selection

    void start() override;

    ENG_OP(Play_Btn)();
    ENG_OP(Rate_Us_Btn)();
    ENG_OP(More_Btn)();
    ENG_OP(Privacy_Btn)();
    ENG_OP(Sound_On_Btn)();
    ENG_OP(Sound_Off_Btn)();
    ENG_OP(Menu_Btn)();

private:
    void showSoundIcons();
};

// --- mode selection ("0_Order_Mode_Simple_Mode") -----------------------------------------------

class Order_Mode_Simple_Mode : public eng::Behaviour {
    ENG_BEHAVIOUR(Order_Mode_Simple_Mode)
public:
    GAME_INSTANCE(Order_Mode_Simple_Mode, _inst);
    // In-memory copies of the saved counters "FreeModePref" and "OrderModePref".
    ENG_STATIC(int, Free_Mode_Int) = 0;
    ENG_STATIC(int, Order_Mode_Int) = 0;

    // The three mode buttons; each receives presses through its box collider.
    ENG_FIELD(eng::ObjRef, Free_Mode);
    ENG_FIELD(eng::ObjRef, Order_Mode);
    ENG_FIELD(eng::ObjRef, Book_Mode);  // its collider stays off while Book mode is locked
    ENG_FIELD(eng::ObjRef, Book_Mode_Lock);
    ENG_FIELD(eng::CompRef<eng::Text>, Free_Mode_Text);
    ENG_FIELD(eng::CompRef<eng::Text>, Order_Mode_Text);
    ENG_FIELD(std::vector<eng::ObjRef>, Anim_Object);  // the intro pieces, shown in turn
    ENG_FIELD(eng::ObjRef, Book_Unlock_Panel);
    ENG_FIELD(eng::CompRef<LoadingHandeler>, loading_handler);

    void start() override;

    ENG_OP(Next_Btn_Simple_Mode)();
    ENG_OP(Next_Btn_Order_Mode)();
    ENG_OP(Next_Btn_Book_Mode)();
    ENG_OP(Free_Mode_Loading)();
    ENG_OP(Order_Mode_Loading)();
    ENG_OP(Book_Mode_Loading)();
    ENG_OP(Book_Mode_Lock_F)();
    ENG_OP(Rate_Us_Btn)();

    // The mode whose button was pressed first ("" before any press).
    const std::string& chosenMode() const { return chosen_.get(); }

private:
    eng::Task intro();
    // True for the first mode press of the scene only: a second press within the wait before the
    // load (or any later one) must not set a second mode flag.
    bool choose(const char* loading);
    void openPanel(const char* sceneName);
    eng::RunState<std::string> chosen_;
};

// --- treat selection ("01_Selection_Donut_Glaze_Donut") ----------------------------------------

class Selection_Donut_Glaze_Donut : public eng::Behaviour {
    ENG_BEHAVIOUR(Selection_Donut_Glaze_Donut)
public:
    ENG_FIELD(eng::ObjRef, Select_Text);
    ENG_FIELD(eng::ObjRef, Spoon);
    ENG_FIELD(eng::ObjRef, Fork);
    ENG_FIELD(eng::ObjRef, Donut_All_Items);
    ENG_FIELD(eng::ObjRef, Glaze_Donut_All_Items);

    void start() override;

    // Free mode: the first step of the recipe; Order mode: its telephone order. Nothing otherwise.
    ENG_OP(Donut_Btn)();
    ENG_OP(Glaze_Donut_Btn)();
};

// --- recipe-book selection ("Book_Selection_Donut") --------------------------------------------

class Book_Selection_Scene : public eng::Behaviour {
    ENG_BEHAVIOUR(Book_Selection_Scene)
public:
    GAME_INSTANCE(Book_Selection_Scene, _inst);
    ENG_FIELD(eng::ObjRef, Demo_Sprite);                 // previews the chosen book
    ENG_FIELD(std::vector<eng::ObjRef>, Change_Sprite);  // book i at index i - 1

    void start() override;

    // Book i (from 1): books 1 to 6 are donut recipes, 7 and later glazed-donut recipes.
    ENG_OP(Book_Element_Function)(int book);
};

// --- milkshake machine choice ------------------------------------------------------------------

class Machine_Selection_Shake : public eng::Behaviour {
    ENG_BEHAVIOUR(Machine_Selection_Shake)
public:
    ENG_OP(Machine_Selection)(int machine);
};

// --- shared panels -----------------------------------------------------------------------------

// The exit confirmation, opened by the back key.
class Exit_Panel : public eng::Behaviour {
    ENG_BEHAVIOUR(Exit_Panel)
public:
    ENG_FIELD(eng::ObjRef, Exit_Panel_Pop_Up);
    ENG_FIELD(eng::ObjRef, All_Btn);
    ENG_FIELD(eng::ObjRef, All_Panel);

    void update() override;

    ENG_OP(Exit_Panel_Yes_Btn)();
    ENG_OP(Exit_Panel_No_Btn)();
};

// The privacy acceptance that covers the menu until the player has accepted the policy once.
class PrivacyPanel_Ownn : public eng::Behaviour {
    ENG_BEHAVIOUR(PrivacyPanel_Ownn)
public:
    ENG_FIELD(eng::ObjRef, All_Btn);
    ENG_FIELD(eng::ObjRef, Exit_Panel);
    ENG_FIELD(eng::ObjRef, Rate_Us_Panel);

    void start() override;

    ENG_OP(AcceptPrivacyPolicy)();

private:
    void uncoverMenu();
};

class PrivacyPolicyBtn : public eng::Behaviour {
    ENG_BEHAVIOUR(PrivacyPolicyBtn)
public:
    ENG_OP(VisitWebsite)();
};

}  // namespace game
