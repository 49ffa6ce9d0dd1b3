// Audio sources and the listener. The engine keeps the state (what plays, where, for how long);
// the audio backend turns the event queue into sound.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.hpp"

namespace eng {

class AudioSource : public Component {
    ENG_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    explicit AudioSource(std::string clip, bool loop = false) : clip(std::move(clip)), loop(loop) {}
    std::string clip;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;

    // Restarts the clip from the beginning. While the listener is paused nothing starts: the play
    // waits and starts when the listener goes on again (a stop before then cancels it).
    void play();
    void stop();
    void playOneShot(const std::string& clip, float volumeScale = 1);  // overlaps, never cuts; waits too
    bool isPlaying() const { return playing_; }
    bool isWaiting() const { return waiting_; }  // a play held back by the paused listener
    float time() const { return time_; }

private:
    friend class World;
    void advance(float dt);  // by the world, while playing
    bool playing_ = false;
    bool waiting_ = false;
    float time_ = 0;
};

struct AudioEvent {
    enum class Kind { Play, Stop, OneShot };
    Kind kind;
    std::uint32_t source;  // object index of the source
    std::uint64_t serial;  // distinguishes overlapping plays
    std::string clip;
    bool loop = false;
    float volume = 1;
};

class Audio {
public:
    float listenerVolume = 1;  // 0 mutes everything
    // Paused as a phone pauses an app: what plays stands still, and nothing new starts until the
    // listener goes on again (the world then starts what waited).
    bool listenerPaused = false;

    // Clip lengths, for sources that stop by themselves. Unknown clips last one second.
    void setClipLength(const std::string& clip, float seconds) { lengths_[clip] = seconds; }
    float clipLength(const std::string& clip) const;

    void push(AudioEvent e) {
        e.serial = ++serial_;
        events_.push_back(std::move(e));
    }
    // Events of the last frame, for the audio backend. The world drops those left untaken at
    // the start of the next frame.
    std::vector<AudioEvent> takeEvents() { return std::exchange(events_, {}); }
    const std::vector<AudioEvent>& pendingEvents() const { return events_; }
    void clearEvents() { events_.clear(); }
    // One-shots asked for while the listener was paused, in order; the world releases them.
    void holdOneShot(AudioEvent e) { heldOneShots_.push_back(std::move(e)); }
    std::vector<AudioEvent> takeHeldOneShots() { return std::exchange(heldOneShots_, {}); }

private:
    std::map<std::string, float, std::less<>> lengths_;
    std::vector<AudioEvent> events_;
    std::vector<AudioEvent> heldOneShots_;
    std::uint64_t serial_ = 0;
};

}  // namespace eng
