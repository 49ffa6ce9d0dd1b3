// SDL_mixer behind the mixer interface, and where the clip files are found.
//
// A clip named N is the file `sounds/N.ogg` (or `sounds/N.wav`). The sounds folder is the one
// named by SPRINKLES_SOUNDS_DIR when that is set, otherwise the first `sounds` folder next to the
// executable or up to three folders above it (so both an installed game and a build tree find
// the repository's sounds).
//
// Long clips (the background music) are streamed from their file rather than decoded whole into
// memory; SDL_mixer streams one such clip at a time, so a second one starting cuts the first.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/audio_mixer.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sdl {

constexpr const char* kSoundsDirEnv = "SPRINKLES_SOUNDS_DIR";

// The folders searched for clips, best first (only ones that exist).
std::vector<std::filesystem::path> defaultSoundDirs();
// The file of a clip: the first folder that has one wins; within a folder .ogg before .wav.
std::optional<std::filesystem::path> findClipFile(const std::vector<std::filesystem::path>& dirs,
                                                  const std::string& clip);

class SdlMixerBackend : public platform::MixerBackend {
public:
    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // Opens the sound device. False when there is none (no sound card, a CI machine); `why`
    // then holds SDL's reason.
    bool open(std::string& why);
    // Opens SDL's silent driver instead: nothing is heard, but clips still load and report
    // their lengths, so the game's timing is the same as with sound.
    bool openSilent(std::string& why);
    bool isOpen() const { return open_; }

    void setSoundDirs(std::vector<std::filesystem::path> dirs) { dirs_ = std::move(dirs); }
    const std::vector<std::filesystem::path>& soundDirs() const { return dirs_; }

    bool load(const std::string& clip, float& seconds, std::string& why) override;
    int channelCount() const override;
    void setChannelCount(int count) override;
    bool play(int channel, const std::string& clip, bool loop, float volume) override;
    void halt(int channel) override;
    bool busy(int channel) const override;
    void pause(int channel) override;
    void resume() override;
    void setMasterVolume(float volume) override;

private:
    bool openDevice(std::string& why);
    void close();

    float musicGain() const { return musicVolume_ * masterVolume_; }

    bool open_ = false;
    bool ownsAudioSubsystem_ = false;
    int frequency_ = 0, channels_ = 0, bytesPerSample_ = 0;
    std::vector<std::filesystem::path> dirs_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, Mix_Music*> streamed_;
    int musicChannel_ = -1;  // the channel the streamed clip plays for, or -1
    float musicVolume_ = 1, masterVolume_ = 1;
};

}  // namespace sdl
