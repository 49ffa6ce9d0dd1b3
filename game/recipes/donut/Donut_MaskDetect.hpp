// The cream layer painted with the scraper. For now it carries its fields and the scraper flag
// that the scraper's drag behaviour sets; the painting is added with the cream scene.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class Donut_MaskDetect : public eng::Behaviour {
    ENG_BEHAVIOUR(Donut_MaskDetect)
public:
    static bool check_is_Scrapper;  // true while the scraper is held

    eng::ObjRef prefa;      // the mask copied at each paint step
    eng::ObjRef ParentObj;  // parent of the copies
    eng::ObjRef Next_Btn;
    int gerated_count = 0;  // paint steps so far

    void onEnable() override;

    static void describe(eng::TypeBuilder<Donut_MaskDetect>& t) {
        using T = Donut_MaskDetect;
        t.staticField("check_is_Scrapper", &T::check_is_Scrapper)
            .field("prefa", &T::prefa)
            .field("ParentObj", &T::ParentObj)
            .field("Next_Btn", &T::Next_Btn)
            .field("gerated_count", &T::gerated_count);
    }
};

}  // namespace game
