#include "recipes/milkshake/Shaking_Main_2.hpp"

#include "state/Instance.hpp"

namespace game {

Shaking_Main_2* Shaking_Main_2::_inst = nullptr;

void Shaking_Main_2::onEnable() { claimInstance(_inst, *this); }

void Shaking_Main_2::onDestroy() { releaseInstance(_inst, *this); }

Shaking_Main_2::~Shaking_Main_2() { releaseInstance(_inst, *this); }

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

void Shaking_Main_2::describe(eng::TypeBuilder<Shaking_Main_2>& t) {
    using T = Shaking_Main_2;
    t.staticField("_inst", &T::_inst)
        .field("till_check", &T::till_check)
        .op("Milk_Fill", &T::Milk_Fill)
        .op("Water_Fill", &T::Water_Fill)
        .op("Sugar_Fill", &T::Sugar_Fill);
}

ENG_REGISTER_TYPE(Shaking_Main_2);

}  // namespace game
