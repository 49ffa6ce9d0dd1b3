// The star popup at the end of every donut and glazed-donut game: one to three stars by the
// mode's result, the result reported to the achievements, then the next button comes in.
#pragma once

#include <vector>

#include "engine/audio.hpp"
#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "modes/star_hooks.hpp"

namespace game {

class Star_Controller : public eng::Behaviour {
    ENG_BEHAVIOUR(Star_Controller)
public:
    ENG_FIELD(std::vector<eng::ObjRef>, Star);
    ENG_FIELD(std::vector<eng::ObjRef>, StarParticle);
    ENG_FIELD(eng::ObjRef, Next_Scene_Btn);
    ENG_FIELD(eng::CompRef<eng::AudioSource>, Celebration_s);
    // The words for one, two and three stars: each an object with its voice-over (an audio source),
    // shown and spoken with the last star, so what the popup says is what the stars show.
    ENG_FIELD(std::vector<eng::ObjRef>, Star_Words);

    void onEnable() override;
    // The popup has had its turn (its next button drops the coins): the Book rating it showed goes
    // with it.
    void onDisable() override;
    ENG_OP(Star1)();
    ENG_OP(Star2)();
    ENG_OP(Star3)();

    // The Book-mode fill the popup reads: the image of "front_Loading_bar"; 0 without one.
    static float bookFill(const eng::World& world);

private:
    eng::Task run();
    eng::Task showStars(int n, eng::GameObject* rating);
    void finish();
    void report(const char* bronze, const char* silver, const char* gold, float value);
    void sparkle(std::size_t i);
    void say(int stars);
    bool started_ = false;
    eng::RunState<eng::ObjRef> rating_;  // the Book rating shown with the last star
};

}  // namespace game
