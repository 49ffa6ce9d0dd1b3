/*
 * Fits the camera once: the screen becomes a ratio in hundredths, and below 190 sizeForRatio gives
 * the size and nothing else is touched. From 190 up, either the black layer comes on or the camera
 * takes a fixed size and aspect, and then the canvases are set.
 */
#include "effects/multi_rez.hpp"

#include <cmath>

#include "engine/render.hpp"
#include "engine/view.hpp"

namespace game {

// A 4:3 screen gives 133 and so 4.8, a 16:9 one gives 178 and so 3.6. The edges 150 and 160 belong
// to the lower band, 170 and 180 to the upper.
float MultiRez::sizeForRatio(int r) {
    if (r < 130) return 4.7f;
    if (r < 140) return 4.8f;
    if (r <= 150) return 4.2f;
    if (r <= 160) return 4.0f;
    if (r < 170) return 3.8f;
    if (r < 180) return 3.6f;
    return 3.5f;
}

bool MultiRez::widerThanView(eng::Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return false;
    return std::lround(static_cast<double>(screen.x) / screen.y * 100.0) >= 190;
}

void MultiRez::start() {
    const eng::Vec2 screen = world().screenSize();
    if (screen.x <= 0 || screen.y <= 0) return;  // no screen yet: nothing to fit
    // Compared in hundredths so that a ratio on a band's edge lands in the same band every time.
    const int r = static_cast<int>(std::lround(static_cast<double>(screen.x) / screen.y * 100.0));
    eng::Camera* cam = eng::mainCamera(world());

    if (r < 190) {
        if (cam) {
            cam->orthographicSize = sizeForRatio(r);
            if (r < 130) cam->gameObject().setPosition({0.65f, 0, -10});
        }
        return;
    }
    if (notstreach) {
        if (auto* layer = blackLayer.get()) layer->setActive(true);
    } else if (cam) {
        cam->orthographicSize = 3.6f;
        cam->aspect = kForcedAspect;
    }
    for (auto* canvas : {canvasObj1.get(), canvasObj2.get()})
        if (canvas) canvas->matchWidthOrHeight = 1;
}

ENG_REGISTER_BEHAVIOUR(MultiRez);

}  // namespace game
