// Indicator behaviours placed in scenes: a pointer that keeps sliding to its mark, and a marker
// that lights when something touches it.
#pragma once

#include "engine/registry.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"

namespace game {

class Indi1 : public eng::Behaviour {
    ENG_BEHAVIOUR(Indi1)
public:
    void onEnable() override;
    void onDisable() override;
    // Bound in the scene: brings the "next" button in and celebrates.
    ENG_OP(endscene)();

private:
    eng::RunState<eng::TweenId> slide_;
};

class Marker_Script_f : public eng::Behaviour {
    ENG_BEHAVIOUR(Marker_Script_f)
public:
    ENG_FIELD(eng::ObjRef, Marker_icon);
    ENG_FIELD(eng::ObjRef, Marker);
    ENG_FIELD(eng::ObjRef, Current_Packet);
    ENG_FIELD(eng::ObjRef, Next_Packet);

    void onEnable() override;
    void onCollisionEnter2D(eng::GameObject& other) override;
};

}  // namespace game
