// The game's sound in the browser: the engine's audio events through the desktop's channel rule
// (sdl::AudioMixer) onto Web Audio.
//
// The browser half lives in web_audio.js, linked in front of the module: it reads the clips'
// lengths from sounds/manifest.json before main runs, resumes the audio context on the first tap,
// decodes short clips on demand and streams the music from an <audio> element. The clip files and
// the manifest are put next to the page by this folder's CMakeLists (sprinkles_web_sounds()).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.hpp"

namespace web {

class WebAudio {
public:
    using LogFn = std::function<void(const std::string&)>;
    explicit WebAudio(LogFn log);
    ~WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // One frame's events, in order (World::audio().takeEvents()), with the listener's volume and
    // pause. Lengths of newly used clips are registered with `audio` at once, from the manifest.
    void process(eng::Audio& audio, const std::vector<eng::AudioEvent>& events);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace web
