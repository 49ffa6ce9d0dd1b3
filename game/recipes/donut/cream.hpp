// The donut's cream scene: pick a cream from the grid, then rub the scraper over the donut; the
// cream shows wherever the scraper passes (Donut_MaskDetect), and after enough rubbing the whole
// layer shows and the next button slides in.
#pragma once

#include <vector>

#include "engine/ease.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "state/instance.hpp"

namespace game {

class Donut_Making_6 : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Making_6)
public:
    GAME_INSTANCE(Donut_Making_6, _inst);

    // One per cream, index = cream number - 1.
    ENG_FIELD(std::vector<eng::ObjRef>, Active_Cream_On_Donut);  // cream layers (Donut_MaskDetect)
    ENG_FIELD(std::vector<eng::ObjRef>, Active_Cream_in_Bowl);
    ENG_FIELD(std::vector<eng::ObjRef>, Active_Scrapper);  // scraper sprites
    ENG_FIELD(std::vector<eng::ObjRef>, Tick);             // ticks on the grid buttons
    ENG_FIELD(eng::ObjRef, Cream_Grid);                    // UI, moved by local position
    ENG_FIELD(eng::ObjRef, Cream_Bowl);
    ENG_FIELD(eng::ObjRef, Empty_Cream_Bowl);
    ENG_FIELD(eng::ObjRef, Main_Scapper);  // the scraper tool ("tool_scrapper_cream")
    ENG_FIELD(eng::ObjRef, Re_Do_Btn);
    ENG_FIELD(eng::ObjRef, Hand_Tool);
    ENG_FIELD(eng::ObjRef, Hand_Scroll_Bar);
    ENG_FIELD(eng::ObjRef, Plz_Scroll_bar_Vo);
    ENG_FIELD(eng::ObjRef, cream_s);
    ENG_FIELD(int, check_Btn_cream) = 0;  // the cream chosen last, 1-based

    void onEnable() override { claimInstance(); }
    void start() override;

    ENG_OP(Cream_Grid_F)(int btn);
    ENG_OP(Redo_Btn_F)();
    ENG_OP(Active_Scroll_Bar_Hand)();
    ENG_OP(Hand_Active)();
    ENG_OP(Cream_Compare)();
};

// Press handler on the scraper: its press starts the scraping sound and hides the hint.
class Scrapper_Collider_Donut : public eng::Behaviour {
    ENG_BEHAVIOUR(Scrapper_Collider_Donut)
public:
    ENG_FIELD(eng::ObjRef, hand);

    void onPointerDown() override;
    void onPointerUp() override;
};

// A cream scene with one fixed cream (chocolate).
class Donut_Making_6a_Main : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_Making_6a_Main)
public:
    ENG_FIELD(std::vector<eng::ObjRef>, Active_Cream_On_Donut);
    void onEnable() override;
};

// Moves an object to a local position, replacing any move it was making (so a quick re-do does
// not end with an older, longer slide carrying the grid or the bowl back out).
void slideTo(eng::Behaviour& owner, const eng::ObjRef& target, eng::Vec3 to, float seconds, eng::Ease ease);

// What the cream scene tells the order ticket and the recipe book. The ticket's and the book's
// behaviours belong to the order modes; where they are not in the game, nothing is written, as
// for any missing object.
namespace cream_records {
// Order mode: the made record's Cream, by sprite name.
void writeOrderCream(eng::World& world, const std::string& spriteName);
// Book mode: the book record's Cream, then the score bar's cream comparison.
void writeBookCream(eng::World& world, const std::string& spriteName);
// Book mode: the chosen recipe's index, or -1 when there is no recipe book.
int bookOrderIndex(const eng::World& world);
}  // namespace cream_records

}  // namespace game
