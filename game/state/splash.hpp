// The start-up splash: keeps the screen awake, plays the logo animation and moves on to the main
// menu after 2.7 s.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class Splash_Scene : public eng::Behaviour {
    ENG_BEHAVIOUR(Splash_Scene)
public:
    void start() override;

private:
    eng::Task loadMenu();
};

// The logo animation: arrows slide in, the angular bars flick out and back and fill, the straight
// bars stretch, the face drops in and the names pulse. Each step begins when the first tween of
// the one before has landed.
class SplashAnimation : public eng::Behaviour {
    ENG_BEHAVIOUR(SplashAnimation)
public:
    void start() override;

    ENG_OP(ArrowsIn)();   // plays the whole animation from the start
    ENG_OP(NamePulse)();  // the last step; skipped while the names are already moving

    ENG_FIELD(eng::ObjRef, FacialParent);  // the face group that drops in
    ENG_FIELD(int, faceStarts) = 0;        // the face step runs twice (at once and 0.5 s later)

private:
    eng::GameObject* named(const char* name) const;
    eng::Task play();
    eng::Task faceAndNames(float delay);
};

}  // namespace game
