/*
 * Turns one step's audio events into calls on the mixer backend. Volume and pause are settled
 * first, then the events run in order: the clip is checked against the cached load results, a
 * channel is picked and the sound starts there. sourceChannel_ and owner_ hold the same binding
 * from its two ends, so they must change together. A one-shot's channel is left without an owner.
 */
#include "common/audio_mixer.hpp"

#include <algorithm>

namespace platform {

AudioMixer::AudioMixer(MixerBackend& backend, LogFn log) : backend_(backend), log_(std::move(log)) {
    if (backend_.channelCount() < kInitialChannels) backend_.setChannelCount(kInitialChannels);
    owner_.assign(static_cast<std::size_t>(backend_.channelCount()), -1);
}

int AudioMixer::channelOf(std::uint32_t source) const {
    auto it = sourceChannel_.find(source);
    return it == sourceChannel_.end() ? -1 : it->second;
}

bool AudioMixer::ready(eng::Audio& audio, const std::string& clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    float seconds = 0;
    std::string why;
    const bool ok = backend_.load(clip, seconds, why);
    clips_[clip] = ok;
    if (ok)
        audio.setClipLength(clip, seconds);
    else if (log_)
        log_("Sound \"" + clip + "\" is silent: " + why);
    return ok;
}

int AudioMixer::freeChannel() {
    for (int ch = 0; ch < static_cast<int>(owner_.size()); ++ch) {
        if (backend_.busy(ch)) continue;
        // Without this, a later Stop or Play of the old source would halt the new sound on this
        // channel.
        if (owner_[ch] >= 0) sourceChannel_.erase(static_cast<std::uint32_t>(owner_[ch]));
        owner_[ch] = -1;
        return ch;
    }
    const int have = static_cast<int>(owner_.size());
    if (have >= kMaxChannels) {
        if (!reportedFull_ && log_) log_("Every sound channel is busy; a sound was skipped");
        reportedFull_ = true;
        return -1;
    }
    // From 16 channels this goes to 32, 64 and 128. The first new channel has the old count as its
    // index, so 16 after the first growth; if the backend adds none, the result is -1.
    backend_.setChannelCount(std::min(kMaxChannels, have * 2));
    owner_.resize(static_cast<std::size_t>(backend_.channelCount()), -1);
    return static_cast<int>(owner_.size()) > have ? have : -1;
}

void AudioMixer::start(int channel, const eng::AudioEvent& e, bool loop) {
    if (!backend_.play(channel, e.clip, loop, std::clamp(e.volume, 0.0f, 1.0f))) return;
    // A sound started while the listener is paused waits with the rest.
    if (paused_) backend_.pause(channel);
}

void AudioMixer::process(eng::Audio& audio, const std::vector<eng::AudioEvent>& events) {
    const float volume = std::clamp(audio.listenerVolume, 0.0f, 1.0f);
    // volume_ begins at -1, outside the clamped range, so the first call sends the volume.
    if (volume != volume_) {
        volume_ = volume;
        backend_.setMasterVolume(volume);
    }
    if (audio.listenerPaused != paused_) {
        paused_ = audio.listenerPaused;
        if (paused_)
            backend_.pause(-1);
        else
            backend_.resume();
    }

    for (const eng::AudioEvent& e : events) {
        switch (e.kind) {
            case eng::AudioEvent::Kind::Play: {
                int ch = channelOf(e.source);
                if (ch >= 0) {
                    // Halting comes before the clip check, so a Play of a missing clip still
                    // silences the source's previous sound.
                    backend_.halt(ch);
                } else {
                    // Stays unbound when the clip is missing, so a missing clip costs no channel.
                    if (!ready(audio, e.clip)) break;
                    ch = freeChannel();
                    if (ch < 0) break;
                    owner_[ch] = e.source;
                    sourceChannel_[e.source] = ch;
                }
                if (ready(audio, e.clip)) start(ch, e, e.loop);
                break;
            }
            case eng::AudioEvent::Kind::Stop:
                // The binding outlives the Stop: the next Play reuses this channel unless
                // freeChannel has given it away meanwhile.
                if (const int ch = channelOf(e.source); ch >= 0) backend_.halt(ch);
                break;
            case eng::AudioEvent::Kind::OneShot: {
                if (!ready(audio, e.clip)) break;
                if (const int ch = freeChannel(); ch >= 0) start(ch, e, false);
                break;
            }
        }
    }
}

}  // namespace platform
