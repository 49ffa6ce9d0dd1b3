/*
 * Receives the page's pointer, key, blur, motion and gesture events as exported C functions and
 * turns their plain numbers into calls on one shared PointerInput. The game's loop reads that same
 * object at each step, so events arriving between steps gather there. The gesture callback is kept
 * apart, in a single slot with its context.
 */
#include "web/page_input.hpp"

#include <emscripten.h>

#include <cstdint>

extern "C" void sprinkles_install_input();  // input.js

namespace web {

namespace {

// The standard gravity the browser's readings are in (m/s²).
constexpr float kGravity = 9.80665f;

// One slot: registering again replaces the callback. The context must stay valid as long as the
// page can report a gesture.
void (*gGestureCallback)(void*) = nullptr;
void* gGestureContext = nullptr;

}  // namespace

platform::PointerInput& pageInput() {
    static platform::PointerInput input;
    return input;
}

void installPageInput() { sprinkles_install_input(); }

void onFirstGesture(void (*callback)(void*), void* context) {
    gGestureCallback = callback;
    gGestureContext = context;
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE void sprinkles_web_pointer(int type, int kind, int id, double x, double y) {
    const auto k = kind == 0 ? platform::PointerKind::Mouse : platform::PointerKind::Finger;
    const eng::Vec2 pos{static_cast<float>(x), static_cast<float>(y)};
    auto& input = web::pageInput();
    // 0 presses, 1 moves, and every other type releases.
    if (type == 0)
        input.press(k, 0, id, pos);
    else if (type == 1)
        input.move(k, 0, id, pos);
    else
        input.release(k, 0, id, pos);
}

EMSCRIPTEN_KEEPALIVE void sprinkles_web_key(int code, int down) {
    auto& input = web::pageInput();
    switch (code) {
        // Back acts on the press alone, while the tilt keys need both edges, since they count as
        // held until their release arrives.
        case 0:
            if (down) input.backPressed();
            break;
        case 1:
            input.setTiltKey(platform::TiltKey::ArrowLeft, down != 0);
            break;
        case 2:
            input.setTiltKey(platform::TiltKey::ArrowRight, down != 0);
            break;
        case 3:
            input.setTiltKey(platform::TiltKey::A, down != 0);
            break;
        case 4:
            input.setTiltKey(platform::TiltKey::D, down != 0);
            break;
        default:
            break;
    }
}

EMSCRIPTEN_KEEPALIVE void sprinkles_web_blur() { web::pageInput().releaseAll(); }

EMSCRIPTEN_KEEPALIVE void sprinkles_web_motion(int has, double x, double y, int angle) {
    if (!has) {
        // No reading clears the sensor's value, which is not the same as reporting a level device
        // with a tilt of 0.
        web::pageInput().setSensorTilt(std::nullopt);
        return;
    }
    web::pageInput().setSensorTilt(platform::tiltFromAcceleration(
        float(x), float(y), platform::screenTurnFromAngle(angle), web::kGravity));
}

EMSCRIPTEN_KEEPALIVE void sprinkles_web_gesture() {
    if (web::gGestureCallback) web::gGestureCallback(web::gGestureContext);
}

}  // extern "C"
