// The window loop on SDL's dummy video driver (no display needed), and the message when there is
// no display at all.
#include "sdl/window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/world.hpp"
#include "sdl/device_services.hpp"
#include "sdl/sdl_mixer_backend.hpp"
#include "wav_file.hpp"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Window, WithoutADisplayItSaysSoInOneLineAndHowToRunHeadless) {
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    eng::World world;
    bool started = false;
    sdl::WindowOptions options;
    options.onStart = [&](eng::World&) { started = true; };

    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int rc = sdl::runWindowed(world, options);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(rc, sdl::kExitNoDisplay);
    EXPECT_FALSE(started);
    EXPECT_EQ(world.clock().frameCount(), 0u);
    EXPECT_TRUE(out.empty()) << out;
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "exactly one line: " << err;
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    // a command that runs as it stands: this very binary by its real path
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_NE(err.find("`" + exe + " --headless --play FILE`"), std::string::npos) << err;
}

TEST(Window, RunsTheWorldAtTheFixedStepAndFeedsItInputSoundAndServices) {
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    const fs::path sounds =
        fs::temp_directory_path() / ("sprinkles-window-sounds-" + std::to_string(getpid()));
    fs::create_directories(sounds);
    testwav::writeWav(sounds / "tune.wav", 22050, 1.5);
    ScopedEnv soundsDir(sdl::kSoundsDirEnv, sounds.c_str());
    const fs::path shot =
        fs::temp_directory_path() / ("sprinkles-window-" + std::to_string(getpid()) + ".png");
    fs::remove(shot);

    eng::World world;
    sdl::WindowOptions options;
    options.width = 640;
    options.height = 360;
    options.maxSteps = 12;
    eng::Vec2 sizeAtStart{};
    bool captured = false;
    auto& speaker = world.create("speaker");
    auto& music = speaker.addComponent<eng::AudioSource>("tune", true);
    auto& voice = world.create("voice").addComponent<eng::AudioSource>("not_recorded_yet");
    options.onStart = [&](eng::World& w) {
        sizeAtStart = w.screenSize();
        music.play();  // between steps, as a first scene's music starts
        voice.play();
        captured = w.device().captureScreen(shot.string());
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_LEFT;
        SDL_PushEvent(&e);
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = 100;
        click.button.y = 50;
        SDL_PushEvent(&click);
        w.device().showToast("hello", false);
    };

    const int rc = sdl::runWindowed(world, options);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(sizeAtStart, (eng::Vec2{640, 360}));
    EXPECT_EQ(world.clock().frameCount(), 12u);
    EXPECT_DOUBLE_EQ(world.clock().realtime(), 12 * eng::Clock::kStep);
    EXPECT_LT(world.input().acceleration().x, -0.3f) << "the held Left key tilted the world";
    EXPECT_TRUE(world.input().pointerHeld());
    EXPECT_EQ(world.input().pointerScreen(), (eng::Vec2{100, 50}));

    EXPECT_NEAR(world.audio().clipLength("tune"), 1.5f, 0.01f) << "the music reached the mixer";
    EXPECT_TRUE(world.log().contains("Sound \"not_recorded_yet\" is silent")) << "a missing clip is reported";

    auto* services = dynamic_cast<sdl::SdlDeviceServices*>(&world.device());
    ASSERT_NE(services, nullptr) << "the window installs the desktop services";
    EXPECT_TRUE(captured) << "a capture while the window is open writes a picture";
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 0u);
    EXPECT_FALSE(services->captureScreen(shot.string()))
        << "after the window has closed there is nothing to capture";
    fs::remove(shot);
    fs::remove_all(sounds);
}

}  // namespace
