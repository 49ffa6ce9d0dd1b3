// The star popup of every mode, laid on a canvas of its own and switched off until it is opened.
#pragma once

#include <array>
#include <string>

#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace game::scenes {

struct StarPopup {
    eng::GameObject* root = nullptr;  // "Star_Pop_Up", inactive
    eng::GameObject* next = nullptr;  // the next button, slid in at the finish
};

// What the popup says for one, two and three stars: the line shown and its voice-over clip.
struct StarWords {
    std::array<const char*, 3> text;
    std::array<const char*, 3> clip;
};
// The judges' words at the end of an Order game, and the words for a donut of Free or Book mode.
inline constexpr StarWords kJudgesWords{
    {"The judges want another try!", "The judges liked it!", "The judges loved it!"},
    {"vo_judges_1_star", "vo_judges_2_stars", "vo_judges_3_stars"}};
inline constexpr StarWords kDonutWords{
    {"Good try! Let's cook again!", "A tasty donut!", "What a yummy donut!"},
    {"vo_donut_1_star", "vo_donut_2_stars", "vo_donut_3_stars"}};

// `nextOperation` is the operation of `Next_Btn_Donut_Making` the next button runs; `panel` is
// the loading panel it opens; `feedback` the scene's sound object (may be null).
StarPopup starPopup(eng::World& w, const StarWords& words, eng::Operation nextOperation,
                    eng::GameObject* panel, eng::GameObject* feedback);

}  // namespace game::scenes
