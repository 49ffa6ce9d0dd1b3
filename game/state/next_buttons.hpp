// The buttons around the end of each cooking step: what every chain's next, finish and home
// buttons share, the milkshake chain's buttons, and two small helpers placed next to them. The
// donut's and the glazed donut's own buttons live with their recipes, since they reach into the
// decoration controllers; their decoration finishes run the one finish below on their objects.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/ease.hpp"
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

// The finish of a decoration scene, the donut's and the glazed donut's alike. Order mode carries
// the donut to the judges with no tap target left on it; Free and Book mode clear the scene's
// menus away and make the whole donut the tap target for eating. What differs between the two
// chains is data: these numbers, and the objects of `FinishObjects`.
struct FinishLayout {
    float nextBtnOut = 0;          // seconds Next_Btn takes to leave for local (10, 0), in-back
    bool nextBtnOutAgain = false;  // once more as eating begins (0 s, in-back)
    // The root's box collider while eating: the whole donut is the tap target.
    eng::Vec3 eatCenter;
    eng::Vec3 eatSize;
    // Local places Dell_Btn and Tab_To_Eat_Text move to, linear, in `panelsMove` seconds.
    eng::Vec3 dellBtnTo;
    eng::Vec3 tabToEatTo;
    float panelsMove = 1.5f;
};

// The objects one finish works on, looked up by the pressed button; any may be missing.
struct FinishObjects {
    eng::GameObject* nextBtn = nullptr;
    eng::GameObject* donut = nullptr;  // with the polygon collider that takes the decoration's presses
    eng::GameObject* root = nullptr;   // with the box collider; carried to the judges in Order mode
    eng::GameObject* dellBtn = nullptr;
    eng::GameObject* tabToEatText = nullptr;
    eng::GameObject* handScrollBar = nullptr;  // hidden in every mode
    std::vector<eng::GameObject*> menus{};     // hidden once Dell_Btn and Tab_To_Eat_Text move
    std::span<const eng::ObjRef> wings{};      // their children's animators stop (read before any removal)
    std::function<void()> leaveForJudges{};    // Order mode, before the root is kept; may be empty
    std::function<void()> removeCandy{};       // the candy behaviour of the donut
    std::function<void()> removeController{};  // Free mode: the decoration controller goes at once
};

// `button` is the pressed finish button: it loads `judgeScene` in Order mode, and in Book mode
// runs its own `Deactive_Scripts` 1 s later. A mode whose flag is not set does nothing.
void finishDecoration(eng::Behaviour& button, const FinishLayout& layout, const FinishObjects& objects,
                      const std::string& judgeScene);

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
