#include "interaction/DragClamped.hpp"

namespace game {

ENG_REGISTER_TYPE(Drag_Generic);

}  // namespace game
