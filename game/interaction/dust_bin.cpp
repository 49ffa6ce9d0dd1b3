/*
 * Destroys an entering object tagged Sticker or Toy, then plays a sound if the scene has a
 * SoundHalper.
 */
#include "interaction/dust_bin.hpp"

#include "audio/sound_halper.hpp"

namespace game {

void DustBinCollider::swallow(eng::GameObject& other) {
    if (!other.compareTag("Sticker") && !other.compareTag("Toy")) return;
    world().destroy(&other);
    if (auto* helper = world().findBehaviour<SoundHalper>()) helper->PlaySound("trash 3Snd");
}

ENG_REGISTER_BEHAVIOUR(DustBinCollider);

}  // namespace game
