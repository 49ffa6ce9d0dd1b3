/*
 * Turns SDL events into the calls that `input_` understands: press, move, release, tilt keys and
 * back. Mouse positions arrive in window units and are scaled to frame pixels through the two
 * sizes that setWindowSize() stores, so those sizes must follow a resize before later pointer
 * events are handled. Finger positions take their own path through fromTouch(). The accelerometer
 * is read elsewhere and only converted here, by a free function that keeps no state.
 */
#include "sdl/input_mapper.hpp"

namespace sdl {

using platform::PointerKind;
using platform::TiltKey;

// Each size is taken only when both its sides are positive; otherwise the previous one stays. This
// keeps a zero from reaching the divisions in fromWindow().
void InputMapper::setWindowSize(eng::Vec2 windowSize, eng::Vec2 pixelSize) {
    if (windowSize.x > 0 && windowSize.y > 0) windowSize_ = windowSize;
    if (pixelSize.x > 0 && pixelSize.y > 0) pixelSize_ = pixelSize;
}

// On a high-DPI display the two sizes differ: with a window of 800x600 and 1600x1200 pixels, (100,
// 50) becomes (200, 100).
eng::Vec2 InputMapper::fromWindow(float x, float y) const {
    return {x * pixelSize_.x / windowSize_.x, y * pixelSize_.y / windowSize_.y};
}

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events SDL makes up from touches would press twice; the touch itself counts.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const eng::Vec2 pos = fromWindow(float(e.button.x), float(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input_.press(PointerKind::Mouse, 0, 0, pos);
            else
                input_.release(PointerKind::Mouse, 0, 0, pos);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input_.move(PointerKind::Mouse, 0, 0, fromWindow(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            // Finger ids are told apart per touch device, so both ids go along, and the later move
            // and release must carry the same pair.
            input_.press(PointerKind::Finger, e.tfinger.touchId, e.tfinger.fingerId,
                         fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            input_.move(PointerKind::Finger, e.tfinger.touchId, e.tfinger.fingerId,
                        fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            input_.release(PointerKind::Finger, e.tfinger.touchId, e.tfinger.fingerId,
                           fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // A held key sends repeated key-downs; only the first counts as a back press.
            if (down && !e.key.repeat &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                input_.backPressed();
            // Scancodes name the key's place rather than its letter, so the A and D pair stays
            // side by side on other keyboard layouts.
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_LEFT:
                    input_.setTiltKey(TiltKey::ArrowLeft, down);
                    break;
                case SDL_SCANCODE_RIGHT:
                    input_.setTiltKey(TiltKey::ArrowRight, down);
                    break;
                case SDL_SCANCODE_A:
                    input_.setTiltKey(TiltKey::A, down);
                    break;
                case SDL_SCANCODE_D:
                    input_.setTiltKey(TiltKey::D, down);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            // A release that happens outside a window without focus never reaches us.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.releaseAll();
            break;
        default:
            break;
    }
}

float tiltFromAccelerometer(const float values[3], SDL_DisplayOrientation orientation) {
    platform::ScreenTurn turn = platform::ScreenTurn::Portrait;
    switch (orientation) {
        case SDL_ORIENTATION_LANDSCAPE:  // the device's right side up
            turn = platform::ScreenTurn::LandscapeRightUp;
            break;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            turn = platform::ScreenTurn::LandscapeLeftUp;
            break;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            turn = platform::ScreenTurn::PortraitUpsideDown;
            break;
        // An unknown orientation is read as upright portrait.
        default:
            break;
    }
    // Only the x and y axes count. SDL reports them in m/s², hence gravity in the same unit.
    return platform::tiltFromAcceleration(values[0], values[1], turn, SDL_STANDARD_GRAVITY);
}

}  // namespace sdl
