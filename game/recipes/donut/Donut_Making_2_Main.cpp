#include "recipes/donut/Donut_Making_2_Main.hpp"

#include "recipes/donut/DonutMembers.hpp"

namespace game {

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

}  // namespace game
