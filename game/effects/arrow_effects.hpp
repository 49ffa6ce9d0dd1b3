// Bobbing arrows: each moves a little way from where it starts and back, for ever, to draw the
// child's eye to the next thing to touch. Also added at run time (splash eye, step indicators).
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

// Bobs to the right (+0.2 x), in front of the scene (z -1).
class LeftArrowEffect : public eng::Behaviour {
    ENG_BEHAVIOUR(LeftArrowEffect)
public:
    void start() override;
};

// Bobs downwards (-0.2 y), z -1.
class DownArrowEffect : public eng::Behaviour {
    ENG_BEHAVIOUR(DownArrowEffect)
public:
    void start() override;
};

// Bobs to the left (-0.2 x), z -1.
class rightarrow : public eng::Behaviour {
    ENG_BEHAVIOUR(rightarrow)
public:
    void start() override;
};

// Bobs down and to the left (-0.2 x, -0.2 y), z 0.
class arrowneweffect : public eng::Behaviour {
    ENG_BEHAVIOUR(arrowneweffect)
public:
    void start() override;
};

}  // namespace game
