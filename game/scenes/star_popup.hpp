// The star popup of every mode, laid on a canvas of its own and switched off until it is opened.
#pragma once

#include <string>

#include "engine/world.hpp"

namespace game::scenes {

struct StarPopup {
    eng::GameObject* root = nullptr;  // "Star_Pop_Up", inactive
    eng::GameObject* next = nullptr;  // the next button, slid in at the finish
};

// `nextOperation` is the operation of `Next_Btn_Donut_Making` the next button runs; `panel` is
// the loading panel it opens; `feedback` the scene's sound object (may be null).
StarPopup starPopup(eng::World& w, const std::string& caption, eng::Operation nextOperation,
                    eng::GameObject* panel, eng::GameObject* feedback);

}  // namespace game::scenes
