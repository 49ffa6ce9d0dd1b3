/*
 * Turns play, stop and one-shot calls on a source into events pushed to the world's audio. While
 * the listener is paused, play() only marks the source as waiting and one-shots are held instead.
 * advance() keeps the source's own clock and pushes nothing when a clip runs out.
 */
#include "engine/audio.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace eng {

float Audio::clipLength(const std::string& clip) const {
    // A clip with no known length counts as 1.0 long, so advance() can still end or wrap it.
    auto it = lengths_.find(clip);
    return it == lengths_.end() ? 1.0f : it->second;
}

void AudioSource::play() {
    if (clip.empty()) return;
    if (world().audio().listenerPaused) {
        // Started by the world once the listener goes on again.
        if (playing_) stop();
        waiting_ = true;
        return;
    }
    waiting_ = false;
    playing_ = true;
    time_ = 0;
    world().audio().push({AudioEvent::Kind::Play, gameObject().id().index, 0, clip, loop, volume});
}

void AudioSource::stop() {
    // Cleared before the early return, so a source still waiting for the listener gives up its
    // start without a Stop event.
    waiting_ = false;
    if (!playing_) return;
    playing_ = false;
    time_ = 0;
    world().audio().push({AudioEvent::Kind::Stop, gameObject().id().index, 0, clip, loop, volume});
}

void AudioSource::playOneShot(const std::string& oneShotClip, float volumeScale) {
    if (oneShotClip.empty()) return;
    AudioEvent e{AudioEvent::Kind::OneShot, gameObject().id().index, 0, oneShotClip, false,
                 volume * volumeScale};
    if (world().audio().listenerPaused)
        world().audio().holdOneShot(std::move(e));
    else
        world().audio().push(std::move(e));
}

void AudioSource::advance(float dt) {
    if (!playing_) return;
    time_ += dt;
    const float length = world().audio().clipLength(clip);
    if (time_ >= length) {
        // Subtracting keeps the overshoot: with length 2, a time of 2.1 wraps to 0.1.
        if (loop)
            time_ -= length;
        else
            playing_ = false;  // ended by itself; the backend lets it finish
    }
}

}  // namespace eng
