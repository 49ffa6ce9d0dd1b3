// Marking a finished Order-mode treat against its order: the face categories, then the
// toppings placed on the treat, counted up on the judges' boards.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "modes/order_record.hpp"
#include "state/instance.hpp"

namespace game {

namespace marks {

// The marks of the face categories that match, by exact sprite name (Eyes and Paw 0.5, the rest 1).
float categoryMarks(const Donut_Creat& order, const Donut_Creat& made);

// A placed topping: a candy shows its sprite; a sprinkle shower has no sprite and carries its
// template's name with "(Clone)" after it.
struct Placed {
    std::optional<std::string> sprite;  // none: a sprinkle shower
    std::string objectName;
};
// A shower's template name: its object name without the copy suffix.
std::string withoutCloneSuffix(const std::string& name);

// Once-flags of the scan: each ordered sprinkle and each ordered candy slot counts at most once.
struct Found {
    bool sprinkle = true;
    bool candy[4] = {true, true, true, true};
};
// The topping marks for `placed` against the order, clearing the flags of what was found.
// An order entry that is missing or empty matches nothing.
float toppingMarks(const std::vector<Placed>& placed, const Donut_Creat& order, Found& found,
                   float sprinkleMarks, float candyMarks);

// One count-up step: +0.1, kept to the nearest hundredth.
float nextCount(float shown);
// The count-up's shown values for a total (empty for 0).
std::vector<float> countUp(float total);
// Plain decimal text of a shown value: "0", "0.1", "9.9", "10".
std::string shownText(float value);

// A judge's own mark band for total m: the drawn range and its log line.
struct Band {
    float low, high;
    const char* log;
};
Band bandFor(float total);
// The nearest whole number, a half going to the even neighbour.
int roundHalfEven(float v);

enum class Praise { Good, Better, Best };
Praise praiseFor(float total);

}  // namespace marks

class No_Count : public eng::Behaviour {
    ENG_BEHAVIOUR(No_Count)
public:
    GAME_INSTANCE(No_Count, _inst);

    ENG_FIELD(eng::CompRef<eng::Text>, Marks_Text_Ch_1);
    ENG_FIELD(eng::CompRef<eng::Text>, Marks_Text_Ch_2);
    ENG_FIELD(eng::CompRef<eng::Text>, Marks_Text_Ch_3);
    ENG_FIELD(float, marks_total) = 0;
    ENG_FIELD(bool, sprinkle_find_cheak) = true;
    ENG_FIELD(bool, candy_1_find_cheak) = true;
    ENG_FIELD(bool, candy_2_find_cheak) = true;
    ENG_FIELD(bool, candy_3_find_cheak) = true;
    ENG_FIELD(bool, candy_4_find_cheak) = true;
    ENG_FIELD(float, number_counter) = 0;
    ENG_FIELD(eng::CompRef<eng::AudioSource>, good);
    ENG_FIELD(eng::CompRef<eng::AudioSource>, better);
    ENG_FIELD(eng::CompRef<eng::AudioSource>, best);

    void start() override;

    ENG_OP(Add_marks)();
    ENG_OP(Donut_No_Add)();
    ENG_OP(Glaze_Donut_No_Add)();
    ENG_OP(Counter)();

private:
    void scan(const std::vector<eng::ObjRef>& list, float sprinkleMarks, float candyMarks);
    void showAll(const std::string& text);
    eng::Task counter();
    bool counterStarted_ = false;
};

}  // namespace game
