// A popup's shade over the screen layer. A popup drawn in the world (the order note) lies under
// every canvas, so the world's dim backdrop leaves the screen's grids and buttons bright although
// the popup's blocker takes their taps. While its object is active this darkens every picture and
// text of the canvases drawn below its own canvas, and gives them their colours back when it goes.
#pragma once

#include <vector>

#include "engine/registry.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace game {

class Dim_Screen_Below : public eng::Behaviour {
    ENG_BEHAVIOUR(Dim_Screen_Below)
public:
    ENG_FIELD(float, shade) = 0.45f;  // what is left of each colour's brightness
    // What it darkened, to give back: pictures and texts.
    ENG_FIELD(std::vector<eng::ObjRef>, Shaded_Images);
    ENG_FIELD(std::vector<eng::ObjRef>, Shaded_Texts);

    void onEnable() override;
    void onDisable() override;

private:
    std::vector<eng::Color> imageColours_, textColours_;
};

}  // namespace game
