// Indicator behaviours placed in scenes: a pointer that keeps sliding to its mark, and a marker
// that lights when something touches it.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class Indi1 : public eng::Behaviour {
    ENG_BEHAVIOUR(Indi1)
public:
    void onEnable() override;
    void onDisable() override;
    // Bound in the scene: brings the "next" button in and celebrates.
    void endscene();

    static void describe(eng::TypeBuilder<Indi1>& t) { t.op("endscene", &Indi1::endscene); }

private:
    eng::TweenId slide_ = 0;
};

class Marker_Script_f : public eng::Behaviour {
    ENG_BEHAVIOUR(Marker_Script_f)
public:
    eng::ObjRef Marker_icon;
    eng::ObjRef Marker;
    eng::ObjRef Current_Packet;
    eng::ObjRef Next_Packet;

    void onEnable() override;
    void onCollisionEnter2D(eng::GameObject& other) override;

    static void describe(eng::TypeBuilder<Marker_Script_f>& t) {
        using T = Marker_Script_f;
        t.field("Marker_icon", &T::Marker_icon)
            .field("Marker", &T::Marker)
            .field("Current_Packet", &T::Current_Packet)
            .field("Next_Packet", &T::Next_Packet);
    }
};

}  // namespace game
