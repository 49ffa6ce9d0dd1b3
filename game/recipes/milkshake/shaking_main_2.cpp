#include "recipes/milkshake/shaking_main_2.hpp"

namespace game {

eng::Task Shaking_Main_2::pour() {
    co_await eng::wait(0.01f);
    // Clearing the flag stills every tilt watcher of the stage.
    till_check = false;
    // The pour itself (stream, layers in the jug or blender, the next item) is added with the
    // scene.
}

void Shaking_Main_2::Milk_Fill() { startSequence(pour()); }
void Shaking_Main_2::Water_Fill() { startSequence(pour()); }
void Shaking_Main_2::Sugar_Fill() { startSequence(pour()); }

ENG_REGISTER_BEHAVIOUR(Shaking_Main_2);

}  // namespace game
