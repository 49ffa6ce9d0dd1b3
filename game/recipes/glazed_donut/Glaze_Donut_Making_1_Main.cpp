#include "recipes/glazed_donut/Glaze_Donut_Making_1_Main.hpp"

namespace game {

Glaze_Donut_Making_1_Main* Glaze_Donut_Making_1_Main::_inst = nullptr;

void Glaze_Donut_Making_1_Main::onEnable() {
    if (!_inst) _inst = this;
}

void Glaze_Donut_Making_1_Main::onDestroy() {
    if (_inst == this) _inst = nullptr;
}

Glaze_Donut_Making_1_Main::~Glaze_Donut_Making_1_Main() {
    // A world torn down without its destroy calls must not leave the next scene a dead controller.
    if (_inst == this) _inst = nullptr;
}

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
    t.staticValue("_inst", [] { return eng::Value::ofObject(_inst ? _inst->gameObject().ref() : eng::ObjRef()); })
        .field("till_check", &T::till_check)
        .op("Milk_Fill", &T::Milk_Fill)
        .op("Sugar_Fill", &T::Sugar_Fill)
        .op("Flour_Fill", &T::Flour_Fill)
        .op("Baking_Soda_Fill", &T::Baking_Soda_Fill);
}

ENG_REGISTER_TYPE(Glaze_Donut_Making_1_Main);

}  // namespace game
