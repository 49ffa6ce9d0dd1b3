#include "recipes/glazed_donut/Glaze_Donut_Making_1_Main.hpp"

#include "state/Instance.hpp"

namespace game {

Glaze_Donut_Making_1_Main* Glaze_Donut_Making_1_Main::_inst = nullptr;

void Glaze_Donut_Making_1_Main::onEnable() { claimInstance(_inst, *this); }

void Glaze_Donut_Making_1_Main::onDestroy() { releaseInstance(_inst, *this); }

Glaze_Donut_Making_1_Main::~Glaze_Donut_Making_1_Main() { releaseInstance(_inst, *this); }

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

void Glaze_Donut_Making_1_Main::describe(eng::TypeBuilder<Glaze_Donut_Making_1_Main>& t) {
    using T = Glaze_Donut_Making_1_Main;
    t.staticField("_inst", &T::_inst)
        .field("till_check", &T::till_check)
        .op("Milk_Fill", &T::Milk_Fill)
        .op("Sugar_Fill", &T::Sugar_Fill)
        .op("Flour_Fill", &T::Flour_Fill)
        .op("Baking_Soda_Fill", &T::Baking_Soda_Fill);
}

ENG_REGISTER_TYPE(Glaze_Donut_Making_1_Main);

}  // namespace game
