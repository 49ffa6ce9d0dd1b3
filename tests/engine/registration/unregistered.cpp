// A behaviour whose registration is left out (or kept in, with -DREGISTERED): the program that
// adds it to an object must not link without it.
#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace {
class Forgotten : public eng::Behaviour {
    ENG_BEHAVIOUR(Forgotten)
public:
    ENG_OP(Ping)() {}
};
#ifdef REGISTERED
ENG_REGISTER_BEHAVIOUR(Forgotten);
#endif
}  // namespace

int main() {
    eng::World w;
    w.create("o").addComponent<Forgotten>();
    return eng::TypeRegistry::global().find("Forgotten") ? 0 : 1;
}
