// The game's sound in the browser: the engine's audio events through the desktop's channel rule
// (platform::AudioMixer) onto Web Audio.
//
// The browser half lives in web_audio.js, linked in front of the module: it reads the clips'
// lengths from sounds/manifest.json before main runs, resumes the audio context on the first tap,
// decodes short clips on demand (within a memory budget) and streams the music from an <audio>
// element. This folder's CMakeLists puts the clip files and the manifest next to the page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "web/main_loop.hpp"

namespace web {

class WebAudio : public SoundOutput {
public:
    using LogFn = std::function<void(const std::string&)>;
    // Without a log function, lines go to the world's debug log.
    explicit WebAudio(LogFn log = {});
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // One step's events, in order, with the listener's volume and pause. Lengths of newly used
    // clips are registered with the world's audio at once, from the manifest.
    void process(eng::World& world, const std::vector<eng::AudioEvent>& events) override;
    void process(eng::Audio& audio, const std::vector<eng::AudioEvent>& events, const LogFn& log);
    void userGesture() override;
    void setCovered(bool covered) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace web
