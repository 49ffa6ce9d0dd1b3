// A bin that swallows stickers and toys dropped on it.
#pragma once

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class DustBinCollider : public eng::Behaviour {
    ENG_BEHAVIOUR(DustBinCollider)
public:
    void onTriggerEnter(eng::GameObject& other) override { swallow(other); }
    void onTriggerEnter2D(eng::GameObject& other) override { swallow(other); }

private:
    void swallow(eng::GameObject& other);
};

}  // namespace game
