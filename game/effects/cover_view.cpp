/*
 * Sizes and centres a backdrop once, at start, from the main camera and the screen shape; later
 * changes to either are not followed.
 */
#include "effects/cover_view.hpp"

#include <algorithm>

#include "engine/render.hpp"
#include "engine/view.hpp"

namespace game {

eng::Vec2 CoverView::coverSize(eng::Vec2 view, float pictureAspect) {
    if (pictureAspect <= 0) return view;
    // At 16:9, a 10 x 10 view needs width 17.78 for height 10, while a 20 x 10 view takes width 20
    // and height 11.25.
    const float w = std::max(view.x, view.y * pictureAspect);
    return {w, w / pictureAspect};
}

void CoverView::start() {
    auto* sprite = gameObject().getComponent<eng::SpriteRenderer>();
    const eng::Camera* cam = eng::mainCamera(world());
    const eng::Vec2 screen = world().screenSize();
    if (!sprite || !cam || screen.x <= 0 || screen.y <= 0) return;
    const float halfH = cam->orthographicSize;
    // A camera held narrower than the screen still has the scene drawn beside it (up to a limit).
    const float aspect = cam->aspect > 0
                             ? std::max(cam->aspect, std::min(screen.x / screen.y, eng::kWidestFilled))
                             : screen.x / screen.y;
    const eng::Vec3 scale = gameObject().lossyScale();
    if (scale.x == 0 || scale.y == 0) return;
    const eng::Vec2 cover = coverSize({2 * halfH * aspect, 2 * halfH}, pictureAspect);
    // The sprite's size is multiplied by the object's scale when drawn, so it is divided out here;
    // hence the early return on a zero scale.
    sprite->size = {cover.x / scale.x, cover.y / scale.y};
    const eng::Vec3 centre = cam->gameObject().position();
    gameObject().setPosition({centre.x, centre.y, gameObject().position().z});
}

ENG_REGISTER_BEHAVIOUR(CoverView);

}  // namespace game
