// The judge scene that ends an Order-mode game: the treat on the judges' table, five judges who
// eat, hold up their boards and smile or frown by the marks, and the star button; with the
// eye-blink overlay and the level-complete panel.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"
#include "state/instance.hpp"

namespace game {

class Judge_Scene_Donut_Glaze_Donut_Script : public eng::Behaviour {
    ENG_BEHAVIOUR(Judge_Scene_Donut_Glaze_Donut_Script)
public:
    ENG_FIELD(eng::ObjRef, Main_Donut);
    ENG_FIELD(eng::ObjRef, Sprinkle_Parent);
    // The five judges 1a, 1b, 2a, 2b and 3: eating, the hand that holds up the board, and the
    // smiling, frowning and neutral mouths.
    ENG_FIELD(eng::ObjRef, Ch_1a_Eat_Anim);
    ENG_FIELD(eng::ObjRef, Ch_1b_Eat_Anim);
    ENG_FIELD(eng::ObjRef, Ch_2a_Eat_Anim);
    ENG_FIELD(eng::ObjRef, Ch_2b_Eat_Anim);
    ENG_FIELD(eng::ObjRef, Ch_3_Eat_Anim);
    ENG_FIELD(eng::ObjRef, Ch_1a_Hand);
    ENG_FIELD(eng::ObjRef, Ch_1b_Hand);
    ENG_FIELD(eng::ObjRef, Ch_2a_Hand);
    ENG_FIELD(eng::ObjRef, Ch_2b_Hand);
    ENG_FIELD(eng::ObjRef, Ch_3_Hand);
    ENG_FIELD(eng::ObjRef, Ch_1a_Happy_Lip);
    ENG_FIELD(eng::ObjRef, Ch_1b_Happy_Lip);
    ENG_FIELD(eng::ObjRef, Ch_2a_Happy_Lip);
    ENG_FIELD(eng::ObjRef, Ch_2b_Happy_Lip);
    ENG_FIELD(eng::ObjRef, Ch_3_Happy_Lip);
    ENG_FIELD(eng::ObjRef, Ch_1a_Sad_Lip);
    ENG_FIELD(eng::ObjRef, Ch_1b_Sad_Lip);
    ENG_FIELD(eng::ObjRef, Ch_2a_Sad_Lip);
    ENG_FIELD(eng::ObjRef, Ch_2b_Sad_Lip);
    ENG_FIELD(eng::ObjRef, Ch_3_Sad_Lip);
    ENG_FIELD(eng::ObjRef, Ch_1a_Normal_Lip);
    ENG_FIELD(eng::ObjRef, Ch_1b_Normal_Lip);
    ENG_FIELD(eng::ObjRef, Ch_2a_Normal_Lip);
    ENG_FIELD(eng::ObjRef, Ch_2b_Normal_Lip);
    ENG_FIELD(eng::ObjRef, Ch_3_Normal_Lip);
    // Judges 1a and 1b share board 1, 2a and 2b board 2; judge 3 has board 3.
    ENG_FIELD(eng::ObjRef, Ch_1_Points_Board);
    ENG_FIELD(eng::ObjRef, Ch_2_Points_Board);
    ENG_FIELD(eng::ObjRef, Ch_3_Points_Board);
    ENG_FIELD(std::vector<eng::ObjRef>, Board_Texts);  // the marks on the boards, shown with them
    ENG_FIELD(eng::ObjRef, Star_Pop_Btn);
    ENG_FIELD(eng::ObjRef, Star_Pop_Up);

    void start() override;
    ENG_OP(Start_Action)();
    ENG_OP(Ch_Eat_Anim)();
    ENG_OP(Ch_Stop_Eat_Anim)();
    ENG_OP(Sad_Lips_Active)();
    ENG_OP(Happy_Lips_Active)();
    ENG_OP(Normals_Lip_Deactive)();
    ENG_OP(Show_Star_Pop_Up_F)();

    // Which mouths a total brings: -1 frowns (up to 5), 1 smiles (from 6), 0 keeps the neutral ones.
    static int moodFor(float total);

    // The five judges' objects of one kind, in the order 1a, 1b, 2a, 2b, 3.
    enum class Part { Eat_Anim, Hand, Happy_Lip, Sad_Lip, Normal_Lip };
    std::array<eng::ObjRef*, 5> judges(Part part);
    std::array<eng::ObjRef*, 3> boards() {
        return {&Ch_1_Points_Board, &Ch_2_Points_Board, &Ch_3_Points_Board};
    }

private:
    eng::Task startAction();
    eng::Task eat();
    eng::Task stopEating();
    eng::Task lips(bool happy);
    eng::Task normalsOff();
    eng::Task showStarPopUp();
};

// Blinks its sprite seven times, then the eyes stay open.
class Close_Eyes_Script : public eng::Behaviour {
    ENG_BEHAVIOUR(Close_Eyes_Script)
public:
    void start() override;

private:
    eng::Task blink();
};

class LevelCompleteManager : public eng::Behaviour {
    ENG_BEHAVIOUR(LevelCompleteManager)
public:
    GAME_INSTANCE(LevelCompleteManager, Instance);
    ENG_FIELD(eng::CompRef<eng::SpriteRenderer>, _PuppyObj);
    ENG_FIELD(std::vector<std::string>, _PuppySprt1);
    ENG_FIELD(std::vector<std::string>, _PuppySprt2);
    ENG_FIELD(int, _ActivePuppy) = 1;
    ENG_FIELD(eng::ObjRef, _DisAbleBtn);
    ENG_FIELD(eng::ObjRef, _NextBtn);

    void start() override;
    ENG_OP(changePuppySprt)();
    ENG_OP(OnClickNextBtn)();
    ENG_OP(ActiveNextBtn)();
};

}  // namespace game
