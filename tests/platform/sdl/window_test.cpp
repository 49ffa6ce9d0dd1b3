// The window loop on SDL's dummy video driver (no display needed), and the message when there is
// no display at all.
#include "sdl/window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "engine/behaviour.hpp"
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
        // The old value is copied, because the setenv or unsetenv that follows may invalidate the
        // pointer.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value means the variable must be absent for the test, which is not the same as
        // empty.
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
    // A copy would restore the variable a second time, at the end of its own scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a pointer, so the name must outlive this object, as a string literal does.
    const char* name_;
    // Empty means the variable was not set before, so the destructor removes it instead of setting
    // it to "".
    std::optional<std::string> old_;
};

// Calls back on every step of the game, on the game's thread.
class StepWatch : public eng::Behaviour {
    ENG_BEHAVIOUR(StepWatch)
public:
    // May stay empty; the steps are then just counted.
    std::function<void(int)> onStep;
    int steps = 0;
    void update() override {
        // Counted before the call, so the first step is reported as 1.
        ++steps;
        if (onStep) onStep(steps);
    }
};
ENG_REGISTER_BEHAVIOUR(StepWatch);

// Provokes the failure of SDL's video start and checks that nothing of the game has begun and that
// the user gets one usable line.
TEST(Window, WithoutADisplayItSaysSoInOneLineAndHowToRunHeadless) {
    // Asks for X11 while both display variables are cleared, so the start fails even on a machine
    // with a screen.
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
    // Both captures end before the first expectation, so that a failure message is not swallowed
    // by them.
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(rc, sdl::kExitNoDisplay);
    EXPECT_FALSE(started);
    EXPECT_EQ(world.clock().frameCount(), 0u);
    EXPECT_TRUE(out.empty()) << out;
    ASSERT_FALSE(err.empty());
    // The first newline is also the last character. Two lines, or a line without its newline,
    // would both fail.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "exactly one line: " << err;
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    // a command that runs as it stands: this very binary by its real path
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_NE(err.find("`" + exe + " --headless --play FILE`"), std::string::npos) << err;
}

// Runs a real loop of 12 steps on the dummy drivers. Input, sound and a capture are started from
// onStart, and their effects are read from the world after the loop has returned.
TEST(Window, RunsTheWorldAtTheFixedStepAndFeedsItInputSoundAndServices) {
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    // The process id in the name keeps test runs at the same time out of each other's files.
    const fs::path sounds =
        fs::temp_directory_path() / ("sprinkles-window-sounds-" + std::to_string(getpid()));
    fs::create_directories(sounds);
    testwav::writeWav(sounds / "tune.wav", 22050, 1.5);
    ScopedEnv soundsDir(sdl::kSoundsDirEnv, sounds.c_str());
    const fs::path shot =
        fs::temp_directory_path() / ("sprinkles-window-" + std::to_string(getpid()) + ".png");
    // A picture left from an earlier run would make the later exists check meaningless.
    fs::remove(shot);

    eng::World world;
    sdl::WindowOptions options;
    options.width = 640;
    options.height = 360;
    // Ends the loop after 12 steps; no quit event is sent.
    options.maxSteps = 12;
    eng::Vec2 sizeAtStart{};
    bool captured = false;
    auto& speaker = world.create("speaker");
    auto& music = speaker.addComponent<eng::AudioSource>("tune", true);
    // No file of this name is written, so it provides the missing clip for the log check below.
    auto& voice = world.create("voice").addComponent<eng::AudioSource>("not_recorded_yet");
    options.onStart = [&](eng::World& w) {
        // Read inside the callback, which shows that the world has its screen size before the game
        // starts.
        sizeAtStart = w.screenSize();
        music.play();  // between steps, as a first scene's music starts
        voice.play();
        // Has to happen here, while the window is open; the same call after the loop is expected
        // to fail.
        captured = w.device().captureScreen(shot.string());
        // The event goes into SDL's own queue and takes the normal input path. No key-up follows,
        // so the key counts as held through all 12 steps.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_LEFT;
        SDL_PushEvent(&e);
        // A press without a release, for the same reason: pointerHeld is read after the last step.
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
    // Time advances by a fixed amount per step, so it is 12 * kStep exactly, however long the run
    // really took.
    EXPECT_DOUBLE_EQ(world.clock().realtime(), 12 * eng::Clock::kStep);
    EXPECT_LT(world.input().acceleration().x, -0.3f) << "the held Left key tilted the world";
    EXPECT_TRUE(world.input().pointerHeld());
    EXPECT_EQ(world.input().pointerScreen(), (eng::Vec2{100, 50}));

    EXPECT_NEAR(world.audio().clipLength("tune"), 1.5f, 0.01f) << "the music reached the mixer";
    EXPECT_TRUE(world.log().contains("Sound \"not_recorded_yet\" is silent")) << "a missing clip is reported";

    // The services stay installed in the world after the window has closed, so they can still be
    // asked here.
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

// Holds the sound device back until the third step and notes on the game's side what was already
// there at that moment and when the clip's length arrived.
TEST(Window, TheGameStepsAndDrawsWhileASlowSoundCardOpensAndItsSoundsStartAfter) {
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    const fs::path sounds = fs::temp_directory_path() / ("sprinkles-slow-sound-" + std::to_string(getpid()));
    fs::create_directories(sounds);
    testwav::writeWav(sounds / "tune.wav", 22050, 1.5);
    ScopedEnv soundsDir(sdl::kSoundsDirEnv, sounds.c_str());

    // A sound card that answers only once the game has run three steps. Were the game's thread to
    // wait for it, those steps would never come and the card would give up after a bound no
    // working window comes near.
    std::mutex m;
    std::condition_variable cv;
    // released is shared between the two threads and guarded by m; gaveUp is written by the
    // waiting side and read after runWindowed has returned.
    bool released = false, gaveUp = false;
    eng::World world;
    sdl::WindowOptions options;
    options.width = 320;
    options.height = 180;
    // Leaves 87 steps after the release for the device to open and the length to turn up.
    options.maxSteps = 90;
    options.beforeSoundOpens = [&] {
        std::unique_lock lock(m);
        // The predicate is checked under the lock, so a release that comes before the wait is not
        // missed. wait_for returns its value, so false after 30 s means that the steps did not
        // come.
        gaveUp = !cv.wait_for(lock, std::chrono::seconds(30), [&] { return released; });
    };
    auto& music = world.create("speaker").addComponent<eng::AudioSource>("tune", true);
    auto& watch = world.create("watch").addComponent<StepWatch>();
    // Both start at the value that fails, so the test cannot pass if step 3 is not reached.
    bool drawnBeforeSound = false, lengthBeforeSound = true;
    int lengthKnownAt = 0;
    watch.onStep = [&](int step) {
        // The clip lasts 1.5 s, so a length above 1.4 means that the mixer has loaded it.
        const bool known = world.audio().clipLength("tune") > 1.4f;
        if (step == 3) {
            drawnBeforeSound = world.log().contains("First frame on screen");
            lengthBeforeSound = known;
            // The observations are made before the release; afterwards the sound could load at any
            // moment.
            std::lock_guard lock(m);
            released = true;
            cv.notify_all();
        } else if (step > 3 && known && !lengthKnownAt) {
            // Keeps the first such step; 0 stands for not yet known.
            lengthKnownAt = step;
        }
    };
    // Played before the device is open, so the request has to be kept until it is.
    options.onStart = [&](eng::World&) { music.play(); };

    EXPECT_EQ(sdl::runWindowed(world, options), 0);
    EXPECT_FALSE(gaveUp) << "the game's thread waited for the sound card";
    EXPECT_EQ(watch.steps, 90);
    EXPECT_TRUE(drawnBeforeSound) << "a frame was on screen before the sound card answered";
    EXPECT_FALSE(lengthBeforeSound) << "no sound before the device is open";
    EXPECT_GT(lengthKnownAt, 3) << "the music that started before the device opened reached the mixer "
                                   "while the game ran";
    EXPECT_TRUE(world.log().contains("First frame on screen"));
    fs::remove_all(sounds);
}

}  // namespace
