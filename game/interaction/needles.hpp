// Needles that swing back and forth for the life of their object, linearly, 0.7 s each way.
#pragma once

#include "engine/registry.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"

namespace game {

class SwingingNeedle : public eng::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

protected:
    explicit SwingingNeedle(float amplitude) : amplitude_(amplitude) {}
    SwingingNeedle(const SwingingNeedle&) = default;

private:
    float amplitude_;
    eng::RunState<eng::TweenId> swing_;
};

// Between -5 and 5 degrees (also added to coins at run time).
class niddle : public SwingingNeedle {
    ENG_BEHAVIOUR(niddle)
public:
    niddle() : SwingingNeedle(5) {}
};

// Between -3 and 3 degrees.
class niddleNew : public SwingingNeedle {
    ENG_BEHAVIOUR(niddleNew)
public:
    niddleNew() : SwingingNeedle(3) {}
};

}  // namespace game
