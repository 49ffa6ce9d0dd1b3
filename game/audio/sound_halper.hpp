// Plays and stops the sounds of scene objects found by name (popups, the bin, the baby's laugh).
#pragma once

#include <string>

#include "engine/registry.hpp"
#include "engine/world.hpp"
#include "state/instance.hpp"

namespace game {

class SoundHalper : public eng::Behaviour {
    ENG_BEHAVIOUR(SoundHalper)
public:
    ENG_FIELD(eng::ObjRef, _WatchVideoPopUp);

    // Plays the object's sound unless it is already playing (a playing sound is not restarted).
    ENG_OP(PlaySound)(const std::string& objectName);
    // The object's own clip as an overlapping one-shot.
    ENG_OP(PlaySoundOnce)(const std::string& objectName);
    ENG_OP(StopSound)(const std::string& objectName);
    // One of the twenty laughs "laugh1" .. "laugh20", at random.
    ENG_OP(PlayBabyLaugh)();
    ENG_OP(ClosePopUpWatchVideo)();

private:
    eng::AudioSource* sourceOf(const std::string& objectName);  // logs when there is none
};

// Keeps two sparkle effects alive for the whole run; a second copy does nothing.
class SoundManager : public eng::Behaviour {
    ENG_BEHAVIOUR(SoundManager)
public:
    GAME_INSTANCE(SoundManager, Instance);

    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, _TaskCompletePart);
    ENG_FIELD(eng::CompRef<eng::ParticleSystem>, _LevelCompletePart);

    void start() override;
    ENG_OP(TaskCompleteParticel)();
    ENG_OP(LevelCompleteParticel)();
};

// Keeps the background music object playing across scene loads. It does no duplicate check,
// so it belongs in a scene entered once per run.
class BgSoundScript : public eng::Behaviour {
    ENG_BEHAVIOUR(BgSoundScript)
public:
    void start() override;
};

}  // namespace game
