// Tilt watchers: a pourable item in its pouring position turns while the device is tilted to the
// left and, once it has turned far enough, starts its pour on the scene controller.
#pragma once

#include <string_view>

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

// Tilt value for an acceleration along x (in g): 0 unless the device leans left by at least
// 0.2 g, then 1 and upwards, growing with the lean.
float tiltValue(float accelerationX);

class TiltWatcher : public eng::Behaviour {
    ENG_DESCRIBED(TiltWatcher)
    ENG_FIELD(float, ROTATE_AMOUNT) = 2;  // degrees per frame per unit of tilt value

    void update() final;
    float GetTiltValue() const;

protected:
    TiltWatcher() = default;
    TiltWatcher(const TiltWatcher&) = default;
    // The scene controller's `till_check`; false while the scene has no controller.
    virtual bool tillCheck() const = 0;
    // Starts the pour of the named item when `rotation` (0..360) has reached that item's
    // threshold. True when a pour was started.
    virtual bool pourIfTipped(std::string_view itemName, float rotation) = 0;

private:
    eng::RunState<bool> poured_;  // an item pours once; the watcher then stays still
};

// Mixing scene of the donut (controller `Donut_Making_2_Main`).
class Till_Script_Donut_Making : public TiltWatcher {
    ENG_BEHAVIOUR(Till_Script_Donut_Making)
public:
protected:
    bool tillCheck() const override;
    bool pourIfTipped(std::string_view itemName, float rotation) override;
};

// Mixing scene of the glazed donut (controller `Glaze_Donut_Making_1_Main`).
class Till_Script_Glaze_Donut_Making : public TiltWatcher {
    ENG_BEHAVIOUR(Till_Script_Glaze_Donut_Making)
public:
protected:
    bool tillCheck() const override;
    bool pourIfTipped(std::string_view itemName, float rotation) override;
};

// Filling stage of the milkshake (controller `Shaking_Main_2`).
class Till_Script : public TiltWatcher {
    ENG_BEHAVIOUR(Till_Script)
public:
protected:
    bool tillCheck() const override;
    bool pourIfTipped(std::string_view itemName, float rotation) override;
};

}  // namespace game
