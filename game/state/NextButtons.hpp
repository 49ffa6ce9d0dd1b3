// The buttons around the end of each cooking step: what every chain's next, finish and home
// buttons share, the milkshake chain's buttons, and two small helpers placed next to them. The
// donut's and the glazed donut's own buttons live with their recipes, since they reach into the
// decoration controllers.
#pragma once

#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

// What the donut and glazed-donut buttons have in common.
namespace navigation {

// The order ticket and the recipe book go when a home button leaves the game.
void destroyOrderAndBook(eng::World& world);
// A home button's leave: wait 0.1 s (the click is heard), drop the ticket and the book, then ask
// for scene `number` of the loading scene's table.
eng::Task leaveHome(eng::World& world, int number);
// One more finished game on a mode counter, which stops at 5, saved under `key`.
void countFinishedGame(eng::World& world, int& counter, const char* key);

// Small steps of the finishes, each skipped when its object is not set.
void hide(const eng::ObjRef& object);
void polygonOff(const eng::ObjRef& object);  // its 2D polygon collider stops taking presses
void moveLocal(eng::World& world, const eng::ObjRef& object, eng::Vec3 to, float duration,
               eng::Ease ease = eng::Ease::Linear);
template <class T>
void removeFrom(const eng::ObjRef& object) {
    if (eng::GameObject* o = object.get()) o->removeComponent<T>();
}

}  // namespace navigation

// Next and home buttons of the milkshake chain: both load the scene named on the button.
class Next_Btn_Shake : public eng::Behaviour {
    ENG_BEHAVIOUR(Next_Btn_Shake)
public:
    ENG_FIELD(std::string, Scene_Name);

    ENG_OP(Next_Btn_Add_Coin)();
    // Also forgets this milkshake: fruit, blender and the cutting counters. The donut fields stay.
    ENG_OP(Home_Btn)();

private:
    eng::Task loadAfterClick(bool clearShake);
};

// While its object is shown, the buttons of `Btn_list` cannot be pressed (their box collider, or
// their button when they have none, is off); `Btn_Box_Collider_Active` gives them back. A missing
// or destroyed entry is skipped wherever it is in the list.
class For_Deactive_BoxCollider_Btn : public eng::Behaviour {
    ENG_BEHAVIOUR(For_Deactive_BoxCollider_Btn)
public:
    ENG_FIELD(std::vector<eng::ObjRef>, Btn_list);

    void onEnable() override;
    ENG_OP(Btn_Box_Collider_Active)();

private:
    void setPressable(bool on);
};

// The end of a scene: its "next" object bounces in and the two task sounds play.
class scenefinish : public eng::Behaviour {
    ENG_BEHAVIOUR(scenefinish)
public:
    ENG_OP(endscene)();
};

}  // namespace game
