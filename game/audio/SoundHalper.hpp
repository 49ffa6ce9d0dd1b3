// Plays and stops the sounds of scene objects found by name (popups, the bin, the baby's laugh).
#pragma once

#include <string>

#include "engine/registry.hpp"
#include "engine/world.hpp"

namespace game {

class SoundHalper : public eng::Behaviour {
    ENG_BEHAVIOUR(SoundHalper)
public:
    eng::ObjRef _WatchVideoPopUp;

    // Plays the object's sound unless it is already playing (a playing sound is not restarted).
    void PlaySound(const std::string& objectName);
    // The object's own clip as an overlapping one-shot.
    void PlaySoundOnce(const std::string& objectName);
    void StopSound(const std::string& objectName);
    // One of the twenty laughs "laugh1" .. "laugh20", at random.
    void PlayBabyLaugh();
    void ClosePopUpWatchVideo();

    static void describe(eng::TypeBuilder<SoundHalper>& t);

private:
    eng::AudioSource* sourceOf(const std::string& objectName);  // logs when there is none
};

// Keeps two sparkle effects alive for the whole run; a second copy does nothing.
class SoundManager : public eng::Behaviour {
    ENG_BEHAVIOUR(SoundManager)
public:
    static SoundManager* Instance;

    SoundManager() = default;
    SoundManager(const SoundManager& other) = default;
    ~SoundManager() override;

    eng::CompRef<eng::ParticleSystem> _TaskCompletePart;
    eng::CompRef<eng::ParticleSystem> _LevelCompletePart;

    void start() override;
    void onDestroy() override;
    void TaskCompleteParticel();
    void LevelCompleteParticel();

    static void describe(eng::TypeBuilder<SoundManager>& t);
};

// Keeps the background music object playing across scene loads. It does no duplicate check,
// so it belongs in a scene entered once per run.
class BgSoundScript : public eng::Behaviour {
    ENG_BEHAVIOUR(BgSoundScript)
public:
    void start() override;
    static void describe(eng::TypeBuilder<BgSoundScript>&) {}
};

}  // namespace game
