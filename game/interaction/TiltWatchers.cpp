/*
 * Turns the device's sideways lean into a rotation of an ingredient and pours it once it is tipped
 * far enough. Each update adds the tilt to the item's angle, then pourIfTipped looks up the item's
 * name in the recipe's table and calls the fill method on that recipe's controller. The controller
 * is reached through its static _inst, and its till_check turns tilting on.
 */
#include "interaction/TiltWatchers.hpp"

#include <cmath>

#include "recipes/donut/Donut_Making_2_Main.hpp"
#include "recipes/glazed_donut/Glaze_Donut_Making_1_Main.hpp"
#include "recipes/milkshake/Shaking_Main_2.hpp"

namespace game {

// Only a negative lean counts, and the result is either 0 or at least 1: -0.125 gives 0.5 and so
// 0, -0.2 gives 1, -0.35 gives about 2.
float tiltValue(float accelerationX) {
    const float a = accelerationX;
    if (std::fabs(a) < 0.05f || a >= -0.01f) return 0;
    // In double, so that a lean of exactly 0.2 g gives 1 rather than a hair below it.
    const double v = (std::fabs(static_cast<double>(a)) - 0.05) / 0.15;
    return v < 1 ? 0.0f : static_cast<float>(v);
}

float TiltWatcher::GetTiltValue() const { return tiltValue(world().input().acceleration().x); }

void TiltWatcher::update() {
    if (poured_ || !tillCheck()) return;
    eng::GameObject& item = gameObject();
    // The step is per update, not per second: a tilt value of 1 adds ROTATE_AMOUNT degrees each
    // time.
    item.setLocalRotationZ(item.localRotationZ() + GetTiltValue() * ROTATE_AMOUNT);
    const float rotation = eng::normalizeDegrees(item.localRotationZ());
    // Fetched before the pour, which may remove this watcher.
    eng::Collider* collider = item.getComponent<eng::Collider>();
    if (!pourIfTipped(item.name(), rotation)) return;
    // The pour may already have removed this watcher; the item itself is still there.
    poured_ = true;
    if (collider) collider->setEnabled(false);
}

namespace {

template <class Controller>
struct PourEntry {
    std::string_view item;
    float threshold;  // degrees
    void (Controller::*pour)();
};

// True only when a fill method was called. With no controller, an unlisted name or too small an
// angle it is false, and update tries again next time.
template <class Controller, std::size_t N>
bool pourFrom(const PourEntry<Controller> (&table)[N], std::string_view itemName, float rotation) {
    Controller* controller = Controller::_inst;
    if (!controller) return false;
    for (const auto& e : table) {
        if (e.item != itemName) continue;
        // In the donut table "milk_pack" is refused at 29 degrees and pours at 30; the other two
        // recipes need 80.
        if (rotation < e.threshold) return false;
        (controller->*e.pour)();
        return true;
    }
    return false;
}

using Donut = Donut_Making_2_Main;
const PourEntry<Donut> kDonutPours[] = {
    {"milk_pack", 30, &Donut::Milk_Fill},           {"Flour_Spoon_Coll", 15, &Donut::Flour_Fill},
    {"Sugar_coll", 30, &Donut::Sugar_Fill},         {"Baking_Soda_coll", 10, &Donut::Baking_Soda_Fill},
    {"Flour_Box_Coll", 15, &Donut::Flour_Box_Fill}, {"Peanut_Bottle_Coll", 15, &Donut::Peanut_Bottle_Fill},
};

using Glazed = Glaze_Donut_Making_1_Main;
const PourEntry<Glazed> kGlazedPours[] = {
    {"milk_pack", 80, &Glazed::Milk_Fill},
    {"Flour_Spoon_Coll", 15, &Glazed::Flour_Fill},
    {"Sugar_coll", 80, &Glazed::Sugar_Fill},
    {"Baking_Soda_coll", 20, &Glazed::Baking_Soda_Fill},
};

using Shake = Shaking_Main_2;
const PourEntry<Shake> kShakePours[] = {
    {"milk_pack", 80, &Shake::Milk_Fill},
    {"jug_All_Items", 80, &Shake::Water_Fill},
    {"Sugar_coll", 80, &Shake::Sugar_Fill},
};

}  // namespace

// The null test comes first, so without a controller the item does not tilt at all.
bool Till_Script_Donut_Making::tillCheck() const { return Donut::_inst && Donut::_inst->till_check; }
bool Till_Script_Donut_Making::pourIfTipped(std::string_view itemName, float rotation) {
    return pourFrom(kDonutPours, itemName, rotation);
}
ENG_REGISTER_TYPE(Till_Script_Donut_Making);

bool Till_Script_Glaze_Donut_Making::tillCheck() const { return Glazed::_inst && Glazed::_inst->till_check; }
bool Till_Script_Glaze_Donut_Making::pourIfTipped(std::string_view itemName, float rotation) {
    return pourFrom(kGlazedPours, itemName, rotation);
}
ENG_REGISTER_TYPE(Till_Script_Glaze_Donut_Making);

bool Till_Script::tillCheck() const { return Shake::_inst && Shake::_inst->till_check; }
bool Till_Script::pourIfTipped(std::string_view itemName, float rotation) {
    return pourFrom(kShakePours, itemName, rotation);
}
ENG_REGISTER_TYPE(Till_Script);

}  // namespace game
