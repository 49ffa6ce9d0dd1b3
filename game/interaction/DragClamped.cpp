#include "interaction/DragClamped.hpp"

#include "state/GameManager.hpp"

namespace game {

ENG_REGISTER_TYPE(Drag_Generic);
ENG_REGISTER_TYPE(Drag_Generic_Rolling_Pin_Donut);
ENG_REGISTER_TYPE(Drag_Generic_Rolling_Pin_Glaze_Donut);

void Drag_Generic_Glaze_Donut_3_For_first_Sahpe::afterMoveEvent() {
    // The press position was left by the last returning press (the mould), which keeps the dough
    // on its line.
    const eng::Vec3 p = gameObject().position();
    gameObject().setPosition({p.x, GameManager::Instance().is_old_position.y, 0});
    clamp();
}
ENG_REGISTER_TYPE(Drag_Generic_Glaze_Donut_3_For_first_Sahpe);

ENG_REGISTER_TYPE(Drag_Generic_Glaze_Donut_3_For_Shape_Making);

}  // namespace game
