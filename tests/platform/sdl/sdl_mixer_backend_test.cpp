// SDL_mixer itself, on SDL's silent audio driver: clip files are found, loaded, timed and played.
#include "sdl/sdl_mixer_backend.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/audio_mixer.hpp"
#include "wav_file.hpp"

namespace fs = std::filesystem;

namespace {

// A folder of its own per test, removed afterwards.
struct TempDir {
    fs::path path;
    // mkdtemp fills in the template in place and creates the folder, so two of these in one test,
    // or two runs at once, do not collide.
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "sprinkles-sdl-XXXXXX").string();
        path = mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
    }
    // Removal errors go into ec, since a destructor must not throw.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Creates or overwrites a file; its folder must exist already. The default text suffices where
// just the name is looked up and nothing is decoded.
void touch(const fs::path& p, const std::string& text = "x") { std::ofstream(p) << text; }

// Builds two folders whose files conflict on purpose, so that the order of folders and the order
// of extensions can be told apart.
TEST(ClipFiles, EarlierFoldersWinAndOggBeforeWavWithinOne) {
    TempDir a, b;
    // "pop" is a wav in the first folder and an ogg in the second. Preferring ogg across the
    // folders would pick the wrong one.
    touch(a.path / "pop.wav");
    touch(b.path / "pop.ogg");
    touch(b.path / "splash.wav");
    fs::create_directories(a.path / "voice");
    touch(a.path / "voice" / "hello.ogg");
    const std::vector<fs::path> dirs{a.path, b.path};
    EXPECT_EQ(sdl::findClipFile({b.path}, "pop"), b.path / "pop.ogg");
    EXPECT_EQ(sdl::findClipFile(dirs, "pop"), a.path / "pop.wav")
        << "the first folder overrides the later ones";
    // With both extensions now in the first folder, the ogg takes over from the wav found a moment
    // ago.
    touch(a.path / "pop.ogg");
    EXPECT_EQ(sdl::findClipFile(dirs, "pop"), a.path / "pop.ogg");
    EXPECT_EQ(sdl::findClipFile(dirs, "splash"), b.path / "splash.wav");
    // A clip name may contain a subfolder, which is looked up below each sound folder.
    EXPECT_EQ(sdl::findClipFile(dirs, "voice/hello"), a.path / "voice" / "hello.ogg");
    EXPECT_EQ(sdl::findClipFile(dirs, "missing"), std::nullopt);
    EXPECT_EQ(sdl::findClipFile(dirs, ""), std::nullopt);
    // The name matches "dir" plus ".ogg" exactly, so a test for mere existence would accept it.
    fs::create_directories(a.path / "dir.ogg");
    EXPECT_EQ(sdl::findClipFile({a.path}, "dir"), std::nullopt) << "a folder is not a clip";
}

// When the variable is set, its folder is the whole list; the default folders are not added behind
// it.
TEST(ClipFiles, TheEnvironmentNamesTheSoundsFolder) {
    TempDir d;
    setenv(sdl::kSoundsDirEnv, d.path.c_str(), 1);
    // Taken while the variable is set and compared after it is cleared, so a failed expectation
    // does not leave it behind for later tests.
    const auto dirs = sdl::defaultSoundDirs();
    unsetenv(sdl::kSoundsDirEnv);
    EXPECT_EQ(dirs, std::vector<fs::path>{d.path});
    for (const fs::path& p : sdl::defaultSoundDirs()) EXPECT_EQ(p.filename(), "sounds");
}

class SilentDevice : public ::testing::Test {
protected:
    // SDL reads the driver name when audio is initialised, so it has to be in place before a test
    // opens its backend.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    // Runs after the test body has returned, when the backend declared there has already been
    // destroyed.
    void TearDown() override { SDL_Quit(); }
};

// Goes through the backend in the order it is used: open, name the folders, load, reserve
// channels, play.
TEST_F(SilentDevice, ClipsLoadWithTheirLengthAndPlayOnTheirChannel) {
    TempDir d;
    // 22050 samples per second for half a second is 11025 samples, from which the 0.5 s length has
    // to come back.
    testwav::writeWav(d.path / "beep.wav", 22050, 0.5);
    // Has a name that is found but contents that cannot be decoded, unlike "absent", which has no
    // file.
    touch(d.path / "broken.wav", "this is not a sound");
    sdl::SdlMixerBackend backend;
    std::string why;
    // SDL_mixer converts clips to the format of the open device, so opening comes before any load.
    ASSERT_TRUE(backend.open(why)) << why;
    backend.setSoundDirs({d.path});

    float seconds = 0;
    ASSERT_TRUE(backend.load("beep", seconds, why)) << why;
    EXPECT_NEAR(seconds, 0.5f, 0.01f);

    EXPECT_FALSE(backend.load("absent", seconds, why));
    // For a clip with no file the reason names the ogg that was looked for; for the broken one it
    // names the file that was found.
    EXPECT_NE(why.find("absent.ogg"), std::string::npos) << why;
    EXPECT_FALSE(backend.load("broken", seconds, why));
    EXPECT_NE(why.find("broken.wav"), std::string::npos) << why;

    backend.setChannelCount(12);
    EXPECT_EQ(backend.channelCount(), 12);
    backend.setChannelCount(4);
    EXPECT_EQ(backend.channelCount(), 12) << "channels are never taken away from playing sounds";
    // Channel 2 lies within the 12 reserved above, and the clip was loaded earlier; play relies on
    // both.
    ASSERT_TRUE(backend.play(2, "beep", true, 0.5f));
    EXPECT_TRUE(backend.busy(2));
    EXPECT_FALSE(backend.busy(1));
    // -1 addresses every channel at once.
    backend.pause(-1);
    EXPECT_TRUE(backend.busy(2)) << "a paused sound still holds its channel";
    backend.resume();
    backend.halt(2);
    EXPECT_FALSE(backend.busy(2));
    // "absent" failed to load earlier, and play reports that with false.
    EXPECT_FALSE(backend.play(1, "absent", false, 1)) << "only loaded clips play";
}

// Puts the game's audio events through AudioMixer into the real backend, and checks channels, clip
// lengths and log lines at the far end.
TEST_F(SilentDevice, TheMixerDrivesSdlMixer) {
    TempDir d;
    // Two seconds is long enough for the sounds to be still playing when the channels are counted.
    testwav::writeWav(d.path / "beep.wav", 44100, 2.0);
    sdl::SdlMixerBackend backend;
    std::string why;
    ASSERT_TRUE(backend.openSilent(why)) << why;
    backend.setSoundDirs({d.path});
    std::vector<std::string> logged;
    platform::AudioMixer mixer(backend, [&](const std::string& l) { logged.push_back(l); });
    eng::Audio audio;
    // One batch with a normal play and a one-shot from the same source 3, and a play from source 4
    // whose clip has no file.
    mixer.process(audio, {{eng::AudioEvent::Kind::Play, 3, 1, "beep", false, 1},
                          {eng::AudioEvent::Kind::OneShot, 3, 2, "beep", false, 1},
                          {eng::AudioEvent::Kind::Play, 4, 3, "gone", false, 1}});
    const int ch = mixer.channelOf(3);
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(backend.busy(ch));
    // The play and the one-shot occupy a channel each, and "gone" takes none, which makes two.
    int busy = 0;
    for (int i = 0; i < backend.channelCount(); ++i) busy += backend.busy(i);
    EXPECT_EQ(busy, 2);
    // process also writes the lengths of loaded clips back into the Audio object, where the game
    // reads them.
    EXPECT_NEAR(audio.clipLength("beep"), 2.0f, 0.01f);
    EXPECT_EQ(logged.size(), 1u);

    // ch was read while the sound played, so the check looks at the channel it really had.
    mixer.process(audio, {{eng::AudioEvent::Kind::Stop, 3, 4, "beep", false, 1}});
    EXPECT_FALSE(backend.busy(ch));
}

}  // namespace

namespace {

// The background music is streamed from its file, yet behaves on its channel like any clip: it is
// busy while it plays or is paused, and halting its channel stops it. Short clips play beside it.
TEST_F(SilentDevice, LongClipsStreamOnTheirChannel) {
    TempDir d;
    // Both files have the same format and rate and differ in length alone: 264600 samples here
    // against 11025 for the beep.
    testwav::writeWav(d.path / "tune.wav", 22050, 12.0);
    testwav::writeWav(d.path / "beep.wav", 22050, 0.5);
    sdl::SdlMixerBackend backend;
    std::string why;
    ASSERT_TRUE(backend.openSilent(why)) << why;
    backend.setSoundDirs({d.path});
    // Makes channels 0 to 7 available, which covers the 5 and 1 used below.
    backend.setChannelCount(8);
    float seconds = 0;
    ASSERT_TRUE(backend.load("tune", seconds, why)) << why;
    EXPECT_NEAR(seconds, 12.0f, 0.05f);
    ASSERT_TRUE(backend.load("beep", seconds, why)) << why;

    ASSERT_TRUE(backend.play(5, "tune", true, 0.8f));
    ASSERT_TRUE(backend.play(1, "beep", false, 1));
    EXPECT_TRUE(backend.busy(5));
    EXPECT_TRUE(backend.busy(1));
    // The music may be reported on channel 5 and nowhere else, although it is not an ordinary clip
    // on a channel.
    EXPECT_FALSE(backend.busy(4));
    backend.pause(-1);
    EXPECT_TRUE(backend.busy(5)) << "paused music still holds its channel";
    backend.resume();
    // The music is checked after a halt of another channel first, because stopping it on any halt
    // would pass the last check too.
    backend.halt(1);
    EXPECT_TRUE(backend.busy(5)) << "halting another channel leaves the music";
    backend.halt(5);
    EXPECT_FALSE(backend.busy(5));
}

}  // namespace
