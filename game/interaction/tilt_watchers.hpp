// Tilt watchers: a pourable item in its pouring position turns while the device is tilted to the
// left and, once it has turned far enough, starts its pour on the scene controller. Each mixing
// scene has its own watcher, with its table of pours, in its recipe folder.
#pragma once

#include <span>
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

// One pourable item of a scene: the object's name, the rotation (degrees, 0..360) it must reach,
// and the controller's operation that pours it.
template <class Controller>
struct Pour {
    std::string_view item;
    float threshold;
    void (Controller::*start)();
};

// The watcher of a mixing scene whose controller (its registered `_inst` and `till_check`) is
// `Controller`; the scene's folder names the watcher and gives its table of pours.
template <class Controller>
class PourWatcher : public TiltWatcher {
protected:
    PourWatcher() = default;
    PourWatcher(const PourWatcher&) = default;
    virtual std::span<const Pour<Controller>> pours() const = 0;

    bool tillCheck() const final { return Controller::_inst && Controller::_inst->till_check; }
    bool pourIfTipped(std::string_view itemName, float rotation) final {
        Controller* controller = Controller::_inst;
        if (!controller) return false;
        for (const Pour<Controller>& p : pours()) {
            if (p.item != itemName) continue;
            if (rotation < p.threshold) return false;
            (controller->*p.start)();
            return true;
        }
        return false;
    }
};

}  // namespace game
