// The cream layer painted with the scraper. The layer's sprite shows only inside sprite masks; a
// 2D polygon collider covers the donut. Every frame the pointer is over it while the scraper is
// held, a mask is copied under the pointer; the 47th step shows the whole layer and ends the
// painting.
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

    static constexpr int kStepsToFinish = 47;

    void onEnable() override;
    void update() override;

private:
    void paintStep();
};

}  // namespace game
