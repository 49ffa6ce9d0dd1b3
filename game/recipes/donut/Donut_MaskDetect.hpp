// The cream layer painted with the scraper. For now it carries its fields and the scraper flag
// that the scraper's drag behaviour sets; the painting is added with the cream scene.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class Donut_MaskDetect : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_MaskDetect)
public:
    ENG_STATIC(bool, check_is_Scrapper) = false;  // true while the scraper is held

    ENG_FIELD(eng::ObjRef, prefa);      // the mask copied at each paint step
    ENG_FIELD(eng::ObjRef, ParentObj);  // parent of the copies
    ENG_FIELD(eng::ObjRef, Next_Btn);
    ENG_FIELD(int, gerated_count) = 0;  // paint steps so far

    void onEnable() override;
};

}  // namespace game
