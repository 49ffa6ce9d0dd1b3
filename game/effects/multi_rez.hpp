// The camera's screen-ratio adapter: on each scene's camera holder, fits the orthographic view to
// the screen's width / height ratio once, when the scene starts.
#pragma once

#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace game {

class MultiRez : public eng::Behaviour {
    ENG_BEHAVIOUR(MultiRez)
public:
    ENG_FIELD(eng::CompRef<eng::Canvas>, canvasObj1);  // screen-space canvas scalers
    ENG_FIELD(eng::CompRef<eng::Canvas>, canvasObj2);
    ENG_FIELD(bool,
              notstreach) = false;  // on very wide screens keep the size and show the black layer instead
    ENG_FIELD(eng::ObjRef, blackLayer);

    void start() override;

    // The orthographic size for a ratio in hundredths (width / height rounded to two decimals),
    // for ratios below 1.9; the wider ones are decided by `notstreach`.
    static float sizeForRatio(int hundredths);
    // Whether a screen of that many pixels is one of the very wide ones (1.9 : 1 and wider), where
    // `start` makes the canvases it holds follow the screen's height.
    static bool widerThanView(eng::Vec2 screen);
    static constexpr float kForcedAspect = 1.7777778f;
};

}  // namespace game
