#include "sdl/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/audio_mixer.hpp"
#include "common/captions.hpp"
#include "common/fixed_step.hpp"
#include "engine/world.hpp"
#include "render/renderer.hpp"
#include "sdl/device_services.hpp"
#include "sdl/input_mapper.hpp"
#include "sdl/sdl_mixer_backend.hpp"

namespace sdl {

namespace {

// Taken while the program loads, so the first frame's delay counts from (nearly) the start.
const auto kProgramStart = std::chrono::steady_clock::now();

struct SdlSession {
    bool video = false;
    ~SdlSession() {
        if (video) SDL_Quit();
    }
};

class Window {
public:
    Window(eng::World& world, const WindowOptions& options) : world_(world), options_(options) {}
    ~Window() {
        joinSoundOpener();
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (sensor_) SDL_SensorClose(sensor_);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool open();
    void run();

private:
    void log(const std::string& line) { world_.log().write(line); }
    void openSensor();
    void openSound();
    void soundReady();
    bool fitToWindow();  // frame buffer and texture the size of the window's pixels
    void handle(const SDL_Event& e);
    void stepOnce();
    void playSounds();
    void drawFrame();
    SdlDeviceServices* deviceServices();

    eng::World& world_;
    const WindowOptions& options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Sensor* sensor_ = nullptr;
    bool vsync_ = false;
    int pixelW_ = 0, pixelH_ = 0;
    std::vector<std::uint32_t> pixels_;

    InputMapper input_;
    SdlMixerBackend soundBackend_;
    std::optional<platform::AudioMixer> mixer_;
    // The sound device opens on a thread of its own (a machine without one can take a good part of
    // a second to find that out); events that come meanwhile wait for it. The game's thread only
    // looks at soundOpened_ and takes the device once it is set; it waits for the thread only when
    // the window closes (the thread works on soundBackend_).
    // An SDL thread, so that SDL frees what it keeps per thread when the thread ends.
    SDL_Thread* soundOpener_ = nullptr;
    void joinSoundOpener() {
        if (soundOpener_) SDL_WaitThread(soundOpener_, nullptr);
        soundOpener_ = nullptr;
    }
    bool soundOpenerDone() const { return soundOpened_.load(std::memory_order_acquire); }
    std::atomic<bool> soundOpened_{false};
    std::string soundWhy_;  // why there is no sound device, set by the opener
    bool soundTried_ = false;
    std::vector<eng::AudioEvent> soundQueue_;
    platform::Captions captions_;
    SdlDeviceServices* services_ = nullptr;  // owned by the world

    bool running_ = true;
    bool fullscreen_ = false;
    bool cursorShown_ = true;
    bool presented_ = false;
    std::uint64_t steps_ = 0;
};

bool Window::open() {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    fullscreen_ = options_.fullscreen;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options_.width), std::max(1, options_.height), flags);
    if (!window_) {
        std::cerr << "sprinkles: the window could not be opened: " << SDL_GetError() << std::endl;
        return false;
    }
    if (!options_.software) {
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
        if (options_.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
        renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    }
    if (!renderer_) {
        // Plain window surface: no GL context (and no software GL stack) behind a software frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        std::cerr << "sprinkles: the window has no way to draw: " << SDL_GetError() << std::endl;
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    log(std::string("Window drawing with ") + (info.name ? info.name : "?") + (vsync_ ? ", vsync" : ""));
    if (!fitToWindow()) return false;
    // A window draws every frame: it keeps more of the sprites' pictures at hand than a screenshot run.
    render::sharedRenderer().sprites().setMemoryBudget(render::kWindowedMemoryBudget);

    openSensor();
    openSound();
    if (options_.installDeviceServices) {
        auto services = std::make_unique<SdlDeviceServices>();
        // The services live with the world, after this window has gone.
        services->setLog([log = &world_.log()](const std::string& line) { log->write(line); });
        services->setDataDirectory(options_.dataDir);
        services_ = services.get();
        world_.setDevice(std::move(services));
    }
    if (SdlDeviceServices* s = deviceServices())
        s->setCapture([this](const std::string& png) {
            return render::sharedRenderer().writeScreenshot(world_, png, pixelW_, pixelH_);
        });
    return true;
}

SdlDeviceServices* Window::deviceServices() {
    // The world may have been handed other services since; only ours know the window.
    if (services_ && &world_.device() == services_) return services_;
    return dynamic_cast<SdlDeviceServices*>(&world_.device());
}

void Window::openSensor() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            sensor_ = SDL_SensorOpen(i);
            if (sensor_) {
                log("Tilt from the accelerometer");
                return;
            }
        }
}

void Window::openSound() {
    soundBackend_.setSoundDirs(defaultSoundDirs());
    if (soundBackend_.soundDirs().empty())
        log(std::string("No sounds folder was found next to the game; set ") + kSoundsDirEnv);
    captions_.load(soundBackend_.soundDirs());
    const auto open = [](void* self) -> int {
        auto& w = *static_cast<Window*>(self);
        if (w.options_.beforeSoundOpens) w.options_.beforeSoundOpens();
        std::string why;
        if (!w.soundBackend_.open(why)) {
            w.soundWhy_ = why.empty() ? "no reason given" : why;
            std::string silentWhy;
            w.soundBackend_.openSilent(silentWhy);  // no sound and no clip lengths; still runs
        }
        w.soundOpened_.store(true, std::memory_order_release);
        return 0;
    };
    soundOpener_ = SDL_CreateThread(open, "sound opener", this);
    if (!soundOpener_) open(this);  // no thread to be had: open it here after all
}

// On the game's thread, once the opener is done: the mixer takes the events that waited. The
// opener has nothing left to do but end, so reaping it here does not wait.
void Window::soundReady() {
    joinSoundOpener();
    soundTried_ = true;
    if (!soundWhy_.empty()) log("No sound device (" + soundWhy_ + "); the game runs silently");
    if (!soundBackend_.isOpen()) {
        soundQueue_.clear();
        return;
    }
    mixer_.emplace(soundBackend_, [this](const std::string& line) { log(line); });
    mixer_->process(world_.audio(), soundQueue_);
    soundQueue_.clear();
}

bool Window::fitToWindow() {
    int w = 0, h = 0, ww = 0, wh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
        SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSize(window_, &ww, &wh);
    w = std::max(1, w);
    h = std::max(1, h);
    if (texture_ && w == pixelW_ && h == pixelH_) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) {
        std::cerr << "sprinkles: the window's frame could not be made: " << SDL_GetError() << std::endl;
        return false;
    }
    pixelW_ = w;
    pixelH_ = h;
    pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xff000000u);
    input_.setWindowSize({float(std::max(1, ww)), float(std::max(1, wh))}, {float(w), float(h)});
    world_.setScreenSize({float(w), float(h)});
    return true;
}

void Window::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fitToWindow()) running_ = false;
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            const bool altEnter =
                (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
            if (!e.key.repeat && (key == SDLK_F11 || altEnter)) {
                fullscreen_ = !fullscreen_;
                SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                return;
            }
            break;
        }
        default:
            break;
    }
    input_.handle(e);
}

void Window::stepOnce() {
    if (sensor_) {
        float v[3] = {0, 0, 0};
        if (SDL_SensorGetData(sensor_, v, 3) == 0)
            input_.setSensorTilt(tiltFromAccelerometer(v, SDL_GetDisplayOrientation(0)));
    }
    input_.step(static_cast<float>(eng::Clock::kStep), world_.input());
    // The world drops untaken events when a step begins, so they are taken on both sides of it:
    // sounds started between steps (the first scene's music, loaded before the first step) count too.
    playSounds();
    world_.step();
    playSounds();
    if (world_.input().cursorVisible != cursorShown_) {
        cursorShown_ = world_.input().cursorVisible;
        SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
    }
    captions_.advance(static_cast<float>(eng::Clock::kStep));
    ++steps_;
    if (options_.maxSteps && steps_ >= options_.maxSteps) running_ = false;
    if (world_.quitRequested()) running_ = false;  // the game's own quit button
}

void Window::playSounds() {
    std::vector<eng::AudioEvent> events = world_.audio().takeEvents();
    captions_.heard(events, world_.audio());
    if (!soundTried_ && soundOpenerDone()) soundReady();
    if (mixer_)
        mixer_->process(world_.audio(), events);
    else if (!soundTried_)
        soundQueue_.insert(soundQueue_.end(), events.begin(), events.end());
}

void Window::drawFrame() {
    render::Overlays overlays;
    overlays.tilt = input_.tilt();
    overlays.caption = captions_.current();
    if (SdlDeviceServices* s = deviceServices())
        for (platform::ToastView& t : s->liveToasts())
            overlays.toasts.push_back({std::move(t.text), t.age, t.duration});
    render::sharedRenderer().draw(world_, pixels_.data(), pixelW_, pixelH_, pixelW_ * 4, overlays);
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), pixelW_ * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    if (!presented_) {
        presented_ = true;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart)
                .count();
        log("First frame on screen " + std::to_string(static_cast<int>(std::lround(ms))) + " ms after start");
    }
}

void Window::run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // After a stall (a slow disk, the window being dragged) only a few steps catch up.
    platform::FixedStep clock;
    bool dirty = true;
    while (running_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED)) dirty = true;
            handle(e);
        }
        if (!running_) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const int due = clock.advance(double(now - last) / frequency);
        last = now;
        int ran = 0;
        while (ran < due && running_) {
            stepOnce();
            ++ran;
        }
        if (SdlDeviceServices* s = deviceServices()) s->reapChildren();

        const bool minimized =
            (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
        if ((ran > 0 || dirty) && !minimized) {
            drawFrame();
            dirty = false;
            if (vsync_) continue;  // presenting waited for the display
        }
        // Nothing to show yet (or no vsync to wait on): sleep until the next step is due.
        const double wait = clock.untilNext();
        SDL_Delay(wait > 0.002 ? static_cast<Uint32>((wait - 0.001) * 1000.0) : 1u);
    }
    // A very short run still hands its sounds to the mixer (their lengths reach the world): the
    // window is closing, so here it may wait for the opener.
    if (!soundTried_) {
        joinSoundOpener();
        if (soundOpenerDone()) soundReady();
    }
}

}  // namespace

namespace {
// The command that runs this very binary without a display, as a shell takes it: `sprinkles` is
// seldom on the PATH of someone who started the game from the build or a script.
std::string headlessCommand() {
    std::error_code ec;
    std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec || exe.empty()) exe = "sprinkles";
    if (exe.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") !=
        std::string::npos) {
        std::string quoted = "'";
        for (char c : exe) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        exe = quoted + "'";
    }
    return "`" + exe + " --headless --play FILE` runs the game without one";
}

int noDisplay(const std::string& why = {}) {
    std::cerr << "sprinkles: no display to open a window on" << (why.empty() ? "" : " (" + why + ")") << "; "
              << headlessCommand() << std::endl;
    return kExitNoDisplay;
}
}  // namespace

int runWindowed(eng::World& world, const WindowOptions& options) {
    // The first finger is the pointer; SDL's own mouse-from-touch (and touch-from-mouse) copies
    // would press twice. On Android the back key should reach the game, not close it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

#if defined(__linux__) && !defined(__ANDROID__)
    // A Linux desktop names its display in the environment; without one, say so before SDL's
    // own probing prints lines of its own.
    const char* forced = SDL_getenv("SDL_VIDEODRIVER");
    if (!(forced && *forced) && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        return noDisplay();
    }
#endif
    SdlSession session;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
    session.video = true;
    // Without a desktop SDL falls back to its offscreen or dummy drivers, which open nothing anyone
    // can see; that is no display unless the caller asked for such a driver on purpose (tests).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible =
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy" ||
                   std::string_view(driver) == "evdev");
    if (invisible && !(requested && *requested)) {
        return noDisplay();
    }

    int result = 0;
    {
        Window window(world, options);
        if (!window.open()) {
            result = kExitWindowFailed;
        } else {
            if (options.onStart) options.onStart(world);
            window.run();
        }
        // The world outlives the window: its services must not keep calling into it.
        if (auto* s = dynamic_cast<SdlDeviceServices*>(&world.device())) s->setCapture(nullptr);
    }
    return result;
}

}  // namespace sdl
