#include "recipes/donut/Donut_Making_2_Main.hpp"

#include "interaction/TiltWatchers.hpp"
#include "state/Instance.hpp"

namespace game {

Donut_Making_2_Main* Donut_Making_2_Main::_inst = nullptr;

void Donut_Making_2_Main::onEnable() { claimInstance(_inst, *this); }

void Donut_Making_2_Main::onDestroy() { releaseInstance(_inst, *this); }

Donut_Making_2_Main::~Donut_Making_2_Main() { releaseInstance(_inst, *this); }

eng::Task Donut_Making_2_Main::pour(eng::ObjRef item) {
    // The item pours once: its watcher goes first.
    if (eng::GameObject* o = item.get()) o->removeComponent<Till_Script_Donut_Making>();
    co_await eng::wait(0.01f);
    // The pour itself (stream, layers in the bowl, the next ingredient) is added with the scene.
}

void Donut_Making_2_Main::Milk_Fill() { startSequence(pour(Milk_Pack)); }
void Donut_Making_2_Main::Sugar_Fill() { startSequence(pour(Sugar_Coll)); }
void Donut_Making_2_Main::Flour_Fill() { startSequence(pour(Flour_Spoon)); }
void Donut_Making_2_Main::Baking_Soda_Fill() { startSequence(pour(Baking_Soda_Coll)); }
void Donut_Making_2_Main::Flour_Box_Fill() { startSequence(pour(Flour_Box_Coll)); }
void Donut_Making_2_Main::Peanut_Bottle_Fill() { startSequence(pour(Peanut_Bottle_Coll)); }

void Donut_Making_2_Main::describe(eng::TypeBuilder<Donut_Making_2_Main>& t) {
    using T = Donut_Making_2_Main;
    t.staticField("_inst", &T::_inst)
        .field("till_check", &T::till_check)
        .field("Milk_Pack", &T::Milk_Pack)
        .field("Sugar_Coll", &T::Sugar_Coll)
        .field("Flour_Spoon", &T::Flour_Spoon)
        .field("Baking_Soda_Coll", &T::Baking_Soda_Coll)
        .field("Flour_Box_Coll", &T::Flour_Box_Coll)
        .field("Peanut_Bottle_Coll", &T::Peanut_Bottle_Coll)
        .op("Milk_Fill", &T::Milk_Fill)
        .op("Sugar_Fill", &T::Sugar_Fill)
        .op("Flour_Fill", &T::Flour_Fill)
        .op("Baking_Soda_Fill", &T::Baking_Soda_Fill)
        .op("Flour_Box_Fill", &T::Flour_Box_Fill)
        .op("Peanut_Bottle_Fill", &T::Peanut_Bottle_Fill);
}

ENG_REGISTER_TYPE(Donut_Making_2_Main);

}  // namespace game
