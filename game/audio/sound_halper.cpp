/*
 * Looks up scene objects by name to play or stop their sounds, closes the watch-video popup, and
 * keeps the sparkle effects and the music object across scene loads. The sound operations go
 * through sourceOf, which resolves the name afresh on each call, so no source is held between
 * calls.
 */
#include "audio/sound_halper.hpp"

#include "engine/audio.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"

namespace game {

// --- SoundHalper ------------------------------------------------------------------------------

eng::AudioSource* SoundHalper::sourceOf(const std::string& objectName) {
    eng::GameObject* o = world().find(objectName);
    // A missing object and an object without an audio source both end as null, so callers need one
    // test and the log gets the same line.
    eng::AudioSource* source = o ? o->getComponent<eng::AudioSource>() : nullptr;
    if (!source) world().log().write("Sound Not Found: " + objectName);
    return source;
}

void SoundHalper::PlaySound(const std::string& objectName) {
    eng::AudioSource* source = sourceOf(objectName);
    if (source && !source->isPlaying()) source->play();
}

void SoundHalper::PlaySoundOnce(const std::string& objectName) {
    if (eng::AudioSource* source = sourceOf(objectName)) source->playOneShot(source->clip);
}

void SoundHalper::StopSound(const std::string& objectName) {
    if (eng::AudioSource* source = sourceOf(objectName)) source->stop();
}

// The upper bound is exclusive, so the number runs from 1 to 20; a draw of 7 plays "laugh7". Going
// through PlaySound means a laugh that is still sounding is not started again.
void SoundHalper::PlayBabyLaugh() { PlaySound("laugh" + std::to_string(world().random().range(1, 21))); }

void SoundHalper::ClosePopUpWatchVideo() {
    eng::GameObject* popup = _WatchVideoPopUp.get();
    if (!popup) return;
    popup->setActive(false);
    // The watch button sits at child 2 of child 1; removing it keeps a second tap from paying twice.
    eng::GameObject* panel = popup->child(1);
    eng::GameObject* holder = panel ? panel->child(2) : nullptr;
    if (holder) holder->removeComponent<eng::Button>();
}

// --- SoundManager -----------------------------------------------------------------------------

void SoundManager::start() {
    // This must come first: a second copy that went on would keep its own object across loads as
    // well.
    if (!claimInstance()) return;  // the first one of the run already keeps the effects
    world().keepAcrossLoads(gameObject());
    if (eng::GameObject* task = _TaskCompletePart.object().get()) world().keepAcrossLoads(*task);
    if (eng::GameObject* level = world().find("MyPart")) world().keepAcrossLoads(*level);
    // An object found by name takes the place of the reference set in the scene; when none is
    // found, that reference stays.
    if (eng::GameObject* task = world().find("TaskComplete"))
        _TaskCompletePart = eng::CompRef<eng::ParticleSystem>(task);
    if (eng::GameObject* level = world().find("MyPart"))
        _LevelCompletePart = eng::CompRef<eng::ParticleSystem>(level);
}

void SoundManager::TaskCompleteParticel() {
    if (auto* p = _TaskCompletePart.get()) p->play();
}

void SoundManager::LevelCompleteParticel() {
    if (auto* p = _LevelCompletePart.get()) p->play();
}

// --- BgSoundScript ----------------------------------------------------------------------------

void BgSoundScript::start() { world().keepAcrossLoads(gameObject()); }

ENG_REGISTER_BEHAVIOUR(SoundHalper);
ENG_REGISTER_BEHAVIOUR(SoundManager);
ENG_REGISTER_BEHAVIOUR(BgSoundScript);

}  // namespace game
