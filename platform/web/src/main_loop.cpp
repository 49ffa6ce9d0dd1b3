#include "web/main_loop.hpp"

#include <emscripten.h>

#include <cmath>
#include <string>

#include "common/captions.hpp"
#include "common/fixed_step.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "engine/world.hpp"
#include "web/device_services.hpp"
#include "web/page_input.hpp"

extern "C" {
// loop.js
void sprinkles_fit_canvas(int* width, int* height);
int sprinkles_page_covered();
void sprinkles_show_cursor(int shown);
void sprinkles_game_ended();
void sprinkles_announce(const char* text);
}

namespace web {

namespace {

// The button that accepts the privacy policy, on the first launch's screen and the menu's card.
constexpr std::string_view kAccept = "AcceptButton";

class Loop {
public:
    Loop(eng::World& world, LoopOptions options) : world_(world), options_(std::move(options)) {}

    void start() {
        fit();
        installPageInput();
        onFirstGesture([](void* self) { static_cast<Loop*>(self)->firstGesture(); }, this);
        loadCaptions();
        if (options_.onStart) options_.onStart(world_);
        last_ = emscripten_get_now();
        // 0 frames per second: the browser's animation frames pace the loop.
        emscripten_set_main_loop_arg([](void* self) { static_cast<Loop*>(self)->frame(); }, this, 0, false);
    }

    eng::World& world() { return world_; }
    // Paused, the page keeps drawing but only runSteps moves the game: a test's driver steps it
    // frame by frame, as the headless runner does.
    void setPaused(bool paused) { paused_ = paused; }
    double runSteps(int n) {
        const double start = emscripten_get_now();
        for (int i = 0; i < n && !world_.quitRequested(); ++i) stepOnce();
        return emscripten_get_now() - start;
    }
    Overlays overlays() {
        Overlays o;
        o.tilt = pageInput().tilt();
        o.caption = captions_.current();
        if (auto* services = dynamic_cast<WebDeviceServices*>(&world_.device()))
            o.toasts = services->liveToasts();
        return o;
    }
    unsigned long long steps() const { return steps_; }

private:
    // Returns true when the canvas's size changed (which also cleared it).
    bool fit() {
        int w = 0, h = 0;
        sprinkles_fit_canvas(&w, &h);
        if (w <= 0 || h <= 0) {
            w = 1280;
            h = 720;
        }
        if (w == width_ && h == height_) return false;
        width_ = w;
        height_ = h;
        world_.setScreenSize({float(w), float(h)});
        if (options_.drawer) options_.drawer->resize(w, h);
        return true;
    }

    // While the page covers the game (its prompt to turn the phone, or its card saying another
    // tab plays), the game waits as on a hidden page: no real-time steps, no sound, nothing held.
    void followCover() {
        const int cover = sprinkles_page_covered();
        if (cover == cover_) return;
        const int was = cover_;
        cover_ = cover;
        const bool covered = cover != 0;
        if (covered != covered_) {
            covered_ = covered;
            if (covered) pageInput().releaseAll();
            if (options_.sound) options_.sound->setCovered(covered);
        }
        if (cover == kCoverOtherTab)
            world_.log().write("The game is played in another tab: this one waits");
        else if (cover == kCoverUpright)
            world_.log().write("The game waits while the phone is held upright");
        else if (was == kCoverUpright)
            world_.log().write("The phone is turned back: the game goes on");
        else
            world_.log().write("The game goes on in this tab");
    }

    void frame() {
        const double now = emscripten_get_now();
        followCover();
        const int due = paused_ || covered_ ? 0 : clock_.advance((now - last_) / 1000.0);
        last_ = now;
        const bool resized = fit();
        for (int i = 0; i < due; ++i) stepOnce();
        if (world_.quitRequested()) {
            // A page cannot close itself: the loop stops and the page says goodbye.
            world_.log().write("The game has ended");
            emscripten_cancel_main_loop();
            sprinkles_game_ended();
            return;
        }
        announce();
        const bool changed = due > 0 || resized || steps_ != drawnAt_;
        drawnAt_ = steps_;
        if (changed && options_.drawer) {
            options_.drawer->draw(world_, overlays());
            if (!presented_) {
                presented_ = true;
                // The page's clock starts when the browser begins to load the page.
                world_.log().write("First frame on screen " +
                                   std::to_string(std::lround(emscripten_get_now())) + " ms after start");
            }
        }
    }

    // What the game says goes to the page's live region too, for a screen reader: each new
    // caption, and the words of the privacy card when its Accept button comes on screen (with the
    // key that accepts it).
    void announce() {
        const std::string& caption = captions_.current();
        if (caption != announcedCaption_) {
            announcedCaption_ = caption;
            if (!caption.empty()) sprinkles_announce(caption.c_str());
        }
        // Looking the button up walks every object: a few times a second is soon enough.
        if (acceptLookedAt_ != 0 && steps_ - acceptLookedAt_ < kAcceptLookEvery) return;
        acceptLookedAt_ = steps_;
        const eng::GameObject* accept = world_.find(kAccept);
        const eng::ObjectId id = accept ? accept->id() : eng::ObjectId{};
        if (id == announcedAccept_) return;
        announcedAccept_ = id;
        if (!accept || !accept->parent()) return;
        std::string words;
        for (const eng::GameObject* o : accept->parent()->subtree()) {
            const auto* text = o->getComponent<eng::Text>();
            if (!text || !o->activeInHierarchy() || text->text.empty()) continue;
            words += text->text;
            const char last = text->text.back();
            words += last == '.' || last == '!' || last == '?' || last == ',' ? " " : ". ";
        }
        words += "Press Enter to accept.";
        sprinkles_announce(words.c_str());
    }

    void stepOnce() {
        // The world drops untaken events when a step begins, so they are taken on both sides of
        // it: sounds started between steps (the first scene's music) count too.
        pageInput().step(static_cast<float>(eng::Clock::kStep), world_.input());
        playSounds();
        world_.step();
        playSounds();
        captions_.advance(static_cast<float>(eng::Clock::kStep));
        if (world_.input().cursorVisible != cursorShown_) {
            cursorShown_ = world_.input().cursorVisible;
            sprinkles_show_cursor(cursorShown_ ? 1 : 0);
        }
        ++steps_;
    }

    void playSounds() {
        std::vector<eng::AudioEvent> events = world_.audio().takeEvents();
        captions_.heard(events, world_.audio());
        if (options_.sound) options_.sound->process(world_, events);
    }

    void firstGesture() {
        if (options_.sound) options_.sound->userGesture();
    }

    // The captions file is fetched while the game starts; lines heard before it came have none.
    void loadCaptions() {
        emscripten_async_wget_data(
            "sounds/captions.tsv", this,
            [](void* self, void* data, int size) {
                static_cast<Loop*>(self)->captions_.parse(
                    std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size)));
            },
            [](void* self) {
                static_cast<Loop*>(self)->world_.log().write("No captions for the voice-overs");
            });
    }

    eng::World& world_;
    LoopOptions options_;
    platform::FixedStep clock_;
    platform::Captions captions_;
    double last_ = 0;
    int width_ = 0, height_ = 0;
    unsigned long long steps_ = 0;
    unsigned long long drawnAt_ = ~0ull;  // the step count of the last frame drawn
    bool paused_ = false;
    // What covers the game (sprinkles_page_covered): nothing, the prompt to turn the phone, or
    // the card saying the game is played in another tab.
    static constexpr int kCoverUpright = 1, kCoverOtherTab = 2;
    int cover_ = 0;
    bool covered_ = false;
    bool cursorShown_ = true;
    bool presented_ = false;
    std::string announcedCaption_;
    eng::ObjectId announcedAccept_{};                           // the Accept button whose card was read out
    static constexpr unsigned long long kAcceptLookEvery = 15;  // steps: a quarter of a second
    unsigned long long acceptLookedAt_ = 0;                     // the step of the last look
};

Loop* gLoop = nullptr;  // the page has one loop, alive for as long as the page

}  // namespace

void startMainLoop(eng::World& world, LoopOptions options) {
    gLoop = new Loop(world, std::move(options));  // lives as long as the page
    gLoop->start();
}

eng::World* pageWorld() { return gLoop ? &gLoop->world() : nullptr; }

}  // namespace web

// What the page's script and the browser tests can ask (wrapped as Module.sprinkles in hooks.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* sprinkles_scene() {
    static std::string name;
    name = web::gLoop ? web::gLoop->world().scenes().activeName() : std::string();
    return name.c_str();
}

EMSCRIPTEN_KEEPALIVE void sprinkles_set_paused(int paused) {
    if (web::gLoop) web::gLoop->setPaused(paused != 0);
}

// Runs n steps at once (input, sounds and all); returns the milliseconds they took.
EMSCRIPTEN_KEEPALIVE double sprinkles_run_steps(int n) { return web::gLoop ? web::gLoop->runSteps(n) : 0.0; }

// Loads a scene of the catalogue at the end of the next step; 0 for a name it does not have.
EMSCRIPTEN_KEEPALIVE int sprinkles_load_scene(const char* name) {
    if (!web::gLoop || !web::gLoop->world().scenes().has(name)) return 0;
    web::gLoop->world().scenes().load(std::string_view(name));
    return 1;
}

EMSCRIPTEN_KEEPALIVE double sprinkles_steps() { return web::gLoop ? double(web::gLoop->steps()) : 0.0; }

// Where the first active object of that name is on the canvas, in canvas pixels: the centre of a
// UI element, or the object's position in the world. 0 when there is no such object.
EMSCRIPTEN_KEEPALIVE int sprinkles_screen_point(const char* name, float* xy) {
    if (!web::gLoop) return 0;
    eng::World& world = web::gLoop->world();
    const eng::GameObject* o = world.find(name);
    if (!o) return 0;
    eng::Vec2 p;
    eng::Rect rect;
    if (o->getComponent<eng::RectTransform>() && eng::uiScreenRect(world, *o, rect))
        p = rect.center();
    else
        p = eng::worldToScreen(world, o->position());
    xy[0] = p.x;
    xy[1] = p.y;
    return 1;
}

// What the game is told of the page's input: [tilt in g, pointer down (0/1), x, y in canvas pixels].
EMSCRIPTEN_KEEPALIVE void sprinkles_input_state(float* out) {
    const platform::PointerInput& input = web::pageInput();
    out[0] = input.tilt();
    out[1] = input.pointerDown() ? 1.0f : 0.0f;
    out[2] = input.pointerPixels().x;
    out[3] = input.pointerPixels().y;
}

// Enter or Space on the page: the Accept button on screen (the privacy card's) is pressed as a
// tap at its centre would press it. 0 when there is none.
EMSCRIPTEN_KEEPALIVE int sprinkles_web_accept() {
    if (!web::gLoop) return 0;
    eng::World& world = web::gLoop->world();
    const eng::GameObject* accept = world.find(web::kAccept);
    eng::Rect rect;
    if (!accept || !eng::uiScreenRect(world, *accept, rect)) return 0;
    auto& input = web::pageInput();
    input.press(platform::PointerKind::Mouse, 0, 0, rect.center());
    input.release(platform::PointerKind::Mouse, 0, 0, rect.center());
    return 1;
}

EMSCRIPTEN_KEEPALIVE int sprinkles_log_count() {
    return web::gLoop ? int(web::gLoop->world().log().lines().size()) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* sprinkles_log_line(int index) {
    if (!web::gLoop) return "";
    const auto& lines = web::gLoop->world().log().lines();
    return index >= 0 && std::size_t(index) < lines.size() ? lines[std::size_t(index)].c_str() : "";
}

}  // extern "C"
