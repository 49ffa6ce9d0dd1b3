/*
 * Turns each step's audio events into calls on a page-side player and brings the player's messages
 * back as log lines. process hands the events to the mixer, which reaches the page through
 * WebAudioBackend and the EM_JS functions below it. Channels live on the JavaScript side, so their
 * count and busy state are asked for there and not mirrored here. Gestures and covering bypass the
 * mixer and go straight to the page. Log lines have a destination only while process is running.
 */
#include "web/web_audio.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "common/audio_mixer.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

// The browser half: window.sprinklesAudio, made by web_audio.js. Without it (a page that did not
// link the script) every clip is missing and the game runs silent.
// clang-format off
EM_JS(double, sprinkles_audio_load, (const char* clip), {
    var a = typeof window !== 'undefined' && window.sprinklesAudio;
    return a ? a.load(UTF8ToString(clip)) : -1;
});
// The returned text is allocated on the module's heap and belongs to the caller, who must free it;
// takeString does that. lengthBytesUTF8 leaves out the terminating zero, hence the extra byte.
EM_JS(char*, sprinkles_audio_why_missing, (const char* clip), {
    var a = typeof window !== 'undefined' && window.sprinklesAudio;
    var why = a ? a.whyMissing(UTF8ToString(clip)) : 'the page has no sound player';
    var n = lengthBytesUTF8(why) + 1;
    var p = _malloc(n);
    stringToUTF8(why, p, n);
    return p;
});
EM_JS(int, sprinkles_audio_channel_count, (), {
    return window.sprinklesAudio ? window.sprinklesAudio.channels.length : 0;
});
EM_JS(void, sprinkles_audio_set_channel_count, (int count), {
    if (window.sprinklesAudio) window.sprinklesAudio.setChannelCount(count);
});
// Whatever the player returns is reduced to 1 or 0, and a page without a player counts as a failed
// play.
EM_JS(int, sprinkles_audio_play, (int channel, const char* clip, int loop, float volume), {
    return window.sprinklesAudio && window.sprinklesAudio.play(channel, UTF8ToString(clip), !!loop, volume) ? 1 : 0;
});
EM_JS(void, sprinkles_audio_halt, (int channel), {
    if (window.sprinklesAudio) window.sprinklesAudio.halt(channel);
});
EM_JS(int, sprinkles_audio_busy, (int channel), {
    return window.sprinklesAudio && window.sprinklesAudio.busy(channel) ? 1 : 0;
});
EM_JS(void, sprinkles_audio_pause, (int channel), {
    if (window.sprinklesAudio) window.sprinklesAudio.pause(channel);
});
EM_JS(void, sprinkles_audio_resume, (), {
    if (window.sprinklesAudio) window.sprinklesAudio.resume();
});
EM_JS(void, sprinkles_audio_set_volume, (float volume), {
    if (window.sprinklesAudio) window.sprinklesAudio.setMasterVolume(volume);
});
// The lines for the debug log that waited, joined by newlines; null when there are none.
EM_JS(char*, sprinkles_audio_take_reports, (), {
    var a = typeof window !== 'undefined' && window.sprinklesAudio;
    if (!a || a.reports.length === 0) return 0;
    var text = a.takeReports().join('\n');
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});
EM_JS(void, sprinkles_audio_gesture, (), {
    if (window.sprinklesAudio) window.sprinklesAudio.gesture();
});
EM_JS(void, sprinkles_audio_set_covered, (int covered), {
    if (window.sprinklesAudio) window.sprinklesAudio.setCovered(!!covered);
});
// clang-format on

namespace web {

namespace {

// Takes ownership of a string allocated by the JavaScript side: copies it, then frees it. Null
// becomes an empty string, and freeing null does nothing. Call it once per pointer.
std::string takeString(char* p) {
    std::string s = p ? p : "";
    std::free(p);
    return s;
}

class WebAudioBackend : public platform::MixerBackend {
public:
    bool load(const std::string& clip, float& seconds, std::string& why) override {
        const double length = sprinkles_audio_load(clip.c_str());
        // A negative length is the signal for a missing clip, so a length of 0 still counts as
        // loaded.
        if (length < 0) {
            why = takeString(sprinkles_audio_why_missing(clip.c_str()));
            return false;
        }
        seconds = static_cast<float>(length);
        return true;
    }
    int channelCount() const override { return sprinkles_audio_channel_count(); }
    void setChannelCount(int count) override { sprinkles_audio_set_channel_count(count); }
    bool play(int channel, const std::string& clip, bool loop, float volume) override {
        return sprinkles_audio_play(channel, clip.c_str(), loop ? 1 : 0, volume) != 0;
    }
    void halt(int channel) override { sprinkles_audio_halt(channel); }
    bool busy(int channel) const override { return sprinkles_audio_busy(channel) != 0; }
    void pause(int channel) override { sprinkles_audio_pause(channel); }
    void resume() override { sprinkles_audio_resume(); }
    void setMasterVolume(float volume) override { sprinkles_audio_set_volume(volume); }
};

}  // namespace

// The mixer is given the backend and a callback holding this object's address, so backend must
// stay declared before mixer, and an Impl must not be copied or moved.
struct WebAudio::Impl {
    explicit Impl(LogFn l)
        : log(std::move(l)), mixer(backend, [this](const std::string& line) { say(line); }) {}
    void say(const std::string& line) const {
        // A line the mixer reports outside process, or while the log function is empty, is
        // dropped.
        if (current && *current) (*current)(line);
    }
    LogFn log;
    const LogFn* current = nullptr;  // where this step's lines go
    WebAudioBackend backend;
    platform::AudioMixer mixer;
};

WebAudio::WebAudio(LogFn log) : impl_(std::make_unique<Impl>(std::move(log))) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
WebAudio::~WebAudio() = default;

void WebAudio::userGesture() { sprinkles_audio_gesture(); }

void WebAudio::setCovered(bool covered) { sprinkles_audio_set_covered(covered ? 1 : 0); }

void WebAudio::process(eng::World& world, const std::vector<eng::AudioEvent>& events) {
    // A log function given at construction wins over the world's log.
    if (impl_->log) {
        process(world.audio(), events, impl_->log);
        return;
    }
    const LogFn toWorld = [&world](const std::string& line) { world.log().write(line); };
    process(world.audio(), events, toWorld);
}

void WebAudio::process(eng::Audio& audio, const std::vector<eng::AudioEvent>& events, const LogFn& log) {
    // Only the address is kept, and the function may be a local of the other overload, so it is
    // cleared before returning.
    impl_->current = &log;
    impl_->mixer.process(audio, events);
    impl_->current = nullptr;
    // Clips that failed to decode are told once, as the desktop tells a missing file.
    const std::string reports = takeString(sprinkles_audio_take_reports());
    // The reports have already been taken by now, so without a log function they are discarded.
    if (reports.empty() || !log) return;
    std::size_t start = 0;
    // For "a\nb" (size 3) the passes log 0 to 1 and 2 to 3, then start becomes 4 and the loop
    // ends. The last line has no newline, so min turns npos into the size.
    while (start <= reports.size()) {
        const std::size_t end = std::min(reports.find('\n', start), reports.size());
        log(reports.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace web

namespace web {

// The world is not kept: with no log function set, each process call logs to the world it is
// given.
std::unique_ptr<SoundOutput> makeWebAudio(eng::World&) { return std::make_unique<WebAudio>(); }

}  // namespace web
