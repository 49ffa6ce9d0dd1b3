#include "recipes/glazed_donut/glaze_donut_making_1_main.hpp"

namespace game {

eng::Task Glaze_Donut_Making_1_Main::pour() {
    co_await eng::wait(0.01f);
    // Clearing the flag stills every tilt watcher of the scene.
    till_check = false;
    // The pour itself (stream, layer in the bowl, the next ingredient) is added with the scene.
}

void Glaze_Donut_Making_1_Main::Milk_Fill() { startSequence(pour()); }
void Glaze_Donut_Making_1_Main::Sugar_Fill() { startSequence(pour()); }
void Glaze_Donut_Making_1_Main::Flour_Fill() { startSequence(pour()); }
void Glaze_Donut_Making_1_Main::Baking_Soda_Fill() { startSequence(pour()); }

ENG_REGISTER_BEHAVIOUR(Glaze_Donut_Making_1_Main);

}  // namespace game
