/*
 * Plays named clips through SDL_mixer, each either decoded whole into a chunk or streamed as
 * music. load() finds the file, picks one of the two ways and reports the length; play() then
 * looks the name up among the streams first and the chunks second. SDL_mixer plays a single music
 * at a time and gives it no channel, so `musicChannel_` remembers which channel number stands for
 * it, and halt(), busy() and pause() consult it. A device has to be open before clips can be
 * loaded or played, and closing it frees them.
 */
#include "sdl/sdl_mixer_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace sdl {

namespace fs = std::filesystem;

namespace {
// A clip file this large is looked at as a stream, and streamed when it lasts this long.
constexpr std::uintmax_t kStreamFileBytes = 64 * 1024;
constexpr double kStreamSeconds = 8;
}  // namespace

// A non-empty environment variable replaces the search and is not checked for existence. Otherwise
// the program's own folder and up to three parents are tried, nearest first: /opt/game/bin/app
// gives /opt/game/bin/sounds, /opt/game/sounds, /opt/sounds and /sounds, as far as they exist.
std::vector<fs::path> defaultSoundDirs() {
    std::error_code ec;
    if (const char* env = std::getenv(kSoundsDirEnv); env && *env) return {fs::path(env)};
    std::vector<fs::path> dirs;
    fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec || dir.empty()) return dirs;
    for (int up = 0; up <= 3 && !dir.empty(); ++up) {
        if (fs::is_directory(dir / "sounds", ec)) dirs.push_back(dir / "sounds");
        // The root is its own parent; going on would list its folder again.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return dirs;
}

// Folder order outranks the extension: a .wav in the first folder wins over an .ogg in the second.
std::optional<fs::path> findClipFile(const std::vector<fs::path>& dirs, const std::string& clip) {
    if (clip.empty()) return std::nullopt;
    std::error_code ec;
    for (const fs::path& dir : dirs)
        for (const char* ext : {".ogg", ".wav"}) {
            fs::path p = dir / (clip + ext);
            if (fs::is_regular_file(p, ec)) return p;
        }
    return std::nullopt;
}

SdlMixerBackend::~SdlMixerBackend() { close(); }

bool SdlMixerBackend::openDevice(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    ownsAudioSubsystem_ = true;
    Mix_Init(MIX_INIT_OGG);  // without it .wav files still play
    // A failure here undoes the steps above, so that a later attempt, such as openSilent(), starts
    // afresh.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
        return false;
    }
    Uint16 format = 0;
    // The device may run at another rate or channel count than asked; load() needs the real
    // figures to work out lengths.
    Mix_QuerySpec(&frequency_, &format, &channels_);
    bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    open_ = true;
    return true;
}

bool SdlMixerBackend::open(std::string& why) {
    if (open_) return true;
    return openDevice(why);
}

bool SdlMixerBackend::openSilent(std::string& why) {
    if (open_) return true;
    // SDL picks its driver when the audio subsystem starts, so the hint must be set before
    // openDevice(). It is reset afterwards to leave later opens their normal choice.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    const bool ok = openDevice(why);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ok;
}

void SdlMixerBackend::close() {
    if (open_) {
        // Playback stops first, then the clips are freed while the mixer is still open, and only
        // then do the device and decoders go.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
        chunks_.clear();
        for (auto& [name, music] : streamed_) Mix_FreeMusic(music);
        streamed_.clear();
        musicChannel_ = -1;
        Mix_CloseAudio();
        Mix_Quit();
        open_ = false;
    }
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudioSubsystem_ = false;
}

bool SdlMixerBackend::load(const std::string& clip, float& seconds, std::string& why) {
    if (!open_) {
        why = "there is no sound device";
        return false;
    }
    const auto path = findClipFile(dirs_, clip);
    if (!path) {
        why = dirs_.empty() ? "no sounds folder was found (set " + std::string(kSoundsDirEnv) + ")"
                            : "there is no file " + clip + ".ogg or " + clip + ".wav";
        return false;
    }
    std::error_code ec;
    // On an error file_size() returns the largest value, which would pass the size test, so `ec`
    // is checked after it.
    if (fs::file_size(*path, ec) >= kStreamFileBytes && !ec) {
        if (Mix_Music* music = Mix_LoadMUS(path->c_str())) {
            const double length = Mix_MusicDuration(music);
            // An unknown duration comes back negative and fails this test too; the file is then
            // loaded as a chunk, like a short one.
            if (length >= kStreamSeconds) {
                streamed_[clip] = music;
                seconds = static_cast<float>(length);
                return true;
            }
            Mix_FreeMusic(music);
        }
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
    if (!chunk) {
        why = "the file " + path->filename().string() + " could not be read (" + Mix_GetError() + ")";
        return false;
    }
    chunks_[clip] = chunk;
    // The chunk is already converted to the device's format, so its byte count gives its length:
    // at 44100 Hz, 2 channels and 2 bytes, 88200 bytes last 0.5 s.
    const double bytesPerSecond = double(frequency_) * channels_ * bytesPerSample_;
    seconds = bytesPerSecond > 0 ? static_cast<float>(chunk->alen / bytesPerSecond) : 0.0f;
    return true;
}

// Passing -1 asks for the count without changing it.
int SdlMixerBackend::channelCount() const { return open_ ? Mix_AllocateChannels(-1) : 0; }

// Only ever grows the count, since shrinking it would cut off sounds on the dropped channels.
void SdlMixerBackend::setChannelCount(int count) {
    if (open_ && count > Mix_AllocateChannels(-1)) Mix_AllocateChannels(count);
}

bool SdlMixerBackend::play(int channel, const std::string& clip, bool loop, float volume) {
    if (auto music = streamed_.find(clip); open_ && music != streamed_.end()) {
        musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
        Mix_VolumeMusic(static_cast<int>(std::lround(musicGain() * MIX_MAX_VOLUME)));
        // Music counts plays, so 1 means once; the chunk call below counts extra repeats, so 0
        // means once.
        if (Mix_PlayMusic(music->second, loop ? -1 : 1) != 0) return false;
        // Set only after the music has started. A new stream takes over from the one before, whose
        // channel no longer stands for music.
        musicChannel_ = channel;
        return true;
    }
    auto it = chunks_.find(clip);
    if (!open_ || it == chunks_.end()) return false;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    return Mix_PlayChannel(channel, it->second, loop ? -1 : 0) >= 0;
}

void SdlMixerBackend::halt(int channel) {
    if (!open_) return;
    Mix_HaltChannel(channel);
    // Channel -1 means all channels, the music included.
    if (channel == musicChannel_ || channel == -1) {
        Mix_HaltMusic();
        musicChannel_ = -1;
    }
}

bool SdlMixerBackend::busy(int channel) const {
    if (!open_) return false;
    // Paused music still counts as playing, as a paused chunk does.
    return Mix_Playing(channel) != 0 || (channel == musicChannel_ && Mix_PlayingMusic() != 0);
}

void SdlMixerBackend::pause(int channel) {
    if (!open_) return;
    Mix_Pause(channel);
    if (channel == -1 || channel == musicChannel_) Mix_PauseMusic();
}

void SdlMixerBackend::resume() {
    if (!open_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

// Has no effect while the device is closed: the value is not kept for a later open. A volume of
// 0.25 becomes 32 of SDL_mixer's 128.
void SdlMixerBackend::setMasterVolume(float volume) {
    if (!open_) return;
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_MasterVolume(static_cast<int>(std::lround(masterVolume_ * MIX_MAX_VOLUME)));
    Mix_VolumeMusic(static_cast<int>(std::lround(musicGain() * MIX_MAX_VOLUME)));  // music has its own volume
}

}  // namespace sdl
