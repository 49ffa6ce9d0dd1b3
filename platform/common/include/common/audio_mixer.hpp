// The engine's audio events to mixer channels.
//
// Each source that plays gets a channel of its own: a new Play on the same source cuts what that
// channel was playing (the game's single effects voice relies on it), Stop halts it. One-shots take
// any free channel and overlap. A channel whose sound has ended may be handed to someone else; its
// source simply gets a new one at its next Play. When every channel is busy the mixer adds more,
// up to a limit.
//
// Clips are loaded on first use and their lengths registered with the engine so that sources stop
// on time. A clip with no file is reported once and stays silent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.hpp"

namespace platform {

// The few mixer operations the channel rule needs; SDL_mixer in the game, a fake in the tests.
class MixerBackend {
public:
    virtual ~MixerBackend() = default;
    // Loads (and keeps) a clip. False when there is no playable file; `why` then says so.
    virtual bool load(const std::string& clip, float& seconds, std::string& why) = 0;
    virtual int channelCount() const = 0;
    virtual void setChannelCount(int count) = 0;  // only ever grows
    virtual bool play(int channel, const std::string& clip, bool loop, float volume) = 0;
    virtual void halt(int channel) = 0;
    virtual bool busy(int channel) const = 0;        // playing, or paused mid-sound
    virtual void pause(int channel) = 0;             // -1: every channel
    virtual void resume() = 0;                       // every channel
    virtual void setMasterVolume(float volume) = 0;  // 0..1
};

class AudioMixer {
public:
    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 128;

    using LogFn = std::function<void(const std::string&)>;
    AudioMixer(MixerBackend& backend, LogFn log);

    // One step's events, in order, plus the listener's volume and pause. Lengths of newly loaded
    // clips are registered with `audio`.
    void process(eng::Audio& audio, const std::vector<eng::AudioEvent>& events);

    int channelOf(std::uint32_t source) const;  // -1 when the source has none

private:
    bool ready(eng::Audio& audio, const std::string& clip);
    int freeChannel();
    void start(int channel, const eng::AudioEvent& e, bool loop);

    MixerBackend& backend_;
    LogFn log_;
    std::unordered_map<std::string, bool> clips_;  // loaded, or reported missing
    std::unordered_map<std::uint32_t, int> sourceChannel_;
    std::vector<std::int64_t> owner_;  // per channel: the source bound to it, or -1
    float volume_ = -1;
    bool paused_ = false;
    bool reportedFull_ = false;
};

}  // namespace platform
