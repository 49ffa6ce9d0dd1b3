/*
 * Converts between screen, world and canvas coordinates, and finds the UI element under a screen
 * point. World conversions go through cameraViewport, which fits the main camera's aspect into the
 * screen. UI rectangles are laid out from the canvas down in canvas units with y upwards, then
 * scaled and flipped to screen pixels with y downwards; uiGraphicAt tests the point against those.
 */
#include "engine/view.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/object.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace eng {

Camera* mainCamera(const World& world) {
    Camera* cam = nullptr;
    world.forEachTagged("MainCamera", [&](GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        auto* c = o.getComponent<Camera>();
        if (c && c->enabled()) cam = c;
        return cam != nullptr;
    });
    return cam;
}

Viewport cameraViewport(const World& world, Vec2 screen) {
    const Camera* cam = mainCamera(world);
    Viewport v;
    const float W = std::max(screen.x, 1.0f), H = std::max(screen.y, 1.0f);
    // Without a camera, or with a size that is not positive, the view is 5 units from centre to
    // top edge.
    v.halfH = cam && cam->orthographicSize > 0 ? cam->orthographicSize : 5.0f;
    const float aspect = cam && cam->aspect > 0 ? cam->aspect : W / H;
    const float wantW = H * aspect;
    // Bars go at the sides when the camera is narrower than the screen, above and below when it is
    // wider. On 1920x1080, aspect 4:3 wants 1440 pixels, leaving 240 each side; aspect 2 gives a
    // height of 960 with 60 above and below. Differences within half a pixel fill the screen.
    if (wantW < W - 0.5f) {
        v = {(W - wantW) / 2, 0, wantW, H, {}, v.halfH};
    } else if (wantW > W + 0.5f) {
        v = {0, (H - W / aspect) / 2, W, W / aspect, {}, v.halfH};
    } else {
        v = {0, 0, W, H, {}, v.halfH};
    }
    if (cam) v.center = cam->gameObject().position().xy();
    return v;
}

Vec3 screenToWorld(const World& world, Vec2 screen) {
    const Viewport v = cameraViewport(world, world.screenSize());
    const float halfW = v.halfH * v.w / v.h;
    // Maps the viewport to -1..1 on each axis, with y flipped. In a full 1920x1080 view with halfH
    // 5, screen y 270 gives 1 - 0.5 = 0.5, so 2.5 units above the centre. Points in the bars map
    // outside the view; nothing is clamped.
    return {v.center.x + ((screen.x - v.x) / v.w * 2 - 1) * halfW,
            v.center.y + (1 - (screen.y - v.y) / v.h * 2) * v.halfH, 0};
}

Vec2 worldToScreen(const World& world, Vec3 point) {
    const Viewport v = cameraViewport(world, world.screenSize());
    const float halfW = v.halfH * v.w / v.h;
    return {v.x + ((point.x - v.center.x) / halfW + 1) / 2 * v.w,
            v.y + (1 - (point.y - v.center.y) / v.halfH) / 2 * v.h};
}

Vec3 pointerWorld(const World& world) { return screenToWorld(world, world.input().pointerScreen()); }

float canvasScale(const World& world, const Canvas& canvas) {
    const Vec2 screen = world.screenSize();
    const float sw = canvas.referenceResolution.x > 0 ? screen.x / canvas.referenceResolution.x : 1;
    const float sh = canvas.referenceResolution.y > 0 ? screen.y / canvas.referenceResolution.y : 1;
    // Blend in log space, as canvas scalers do, so "match height" keeps heights exact.
    return std::exp2(std::lerp(std::log2(sw), std::log2(sh), canvas.matchWidthOrHeight));
}

bool uiCanvasRect(const World& world, const GameObject& element, Rect& out, const Canvas** canvasOut) {
    // Walk up to the canvas, then lay out downwards.
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    for (const GameObject* o = &element; o; o = o->parent()) {
        if (auto* c = o->getComponent<Canvas>()) {
            canvas = c;
            break;
        }
        chain.push_back(o);
    }
    if (!canvas || !element.getComponent<RectTransform>()) return false;
    const float scale = canvasScale(world, *canvas);
    // The screen in canvas units: 1920x1080 at scale 2 is a 960x540 root rectangle.
    Rect parent{0, 0, world.screenSize().x / scale, world.screenSize().y / scale};
    Vec2 parentScale{1, 1};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject* o = *it;
        const auto* rt = o->getComponent<RectTransform>();
        const Vec3 lp = o->localPosition();
        const Vec3 ls = o->localScale();
        if (!rt) {  // a plain grouping object: moves and scales its children
            // Only the origin shifts; width and height stay, so anchors below still measure
            // against the enclosing rectangle.
            parent.x += lp.x * parentScale.x;
            parent.y += lp.y * parentScale.y;
            parentScale = {parentScale.x * ls.x, parentScale.y * ls.y};
            continue;
        }
        // In an 800x600 parent at unit scale, anchor (0.5, 0.5) is (400, 300). A local position of
        // (10, 0) puts the pivot at (410, 300), and a 200x100 size with a centred pivot gives a
        // rectangle from (310, 250).
        const Vec2 anchorPoint{parent.x + rt->anchor.x * parent.w, parent.y + rt->anchor.y * parent.h};
        const Vec2 pivotPos{anchorPoint.x + lp.x * parentScale.x, anchorPoint.y + lp.y * parentScale.y};
        const Vec2 size{rt->size.x * parentScale.x * ls.x, rt->size.y * parentScale.y * ls.y};
        parent = {pivotPos.x - rt->pivot.x * size.x, pivotPos.y - rt->pivot.y * size.y, size.x, size.y};
        parentScale = {parentScale.x * ls.x, parentScale.y * ls.y};
    }
    out = parent;
    if (canvasOut) *canvasOut = canvas;
    return true;
}

bool uiScreenRect(const World& world, const GameObject& element, Rect& out) {
    Rect r;
    const Canvas* canvas = nullptr;
    if (!uiCanvasRect(world, element, r, &canvas)) return false;
    const float s = canvasScale(world, *canvas);
    // The top edge, r.y + r.h, becomes the screen y: at scale 2 on a 1080-high screen, y 50 and
    // height 100 give 1080 - 300 = 780.
    out = {r.x * s, world.screenSize().y - (r.y + r.h) * s, r.w * s, r.h * s};
    return true;
}

const GameObject* uiGraphicAt(const World& world, Vec2 screen) {
    struct Hit {
        const GameObject* graphic;
        int canvasOrder;
        std::size_t drawIndex;
    };
    std::optional<Hit> best;
    std::size_t drawIndex = 0;
    for (const GameObject* root : world.allObjects()) {
        if (!root || root->destroying() || !root->activeInHierarchy()) continue;
        const Canvas* canvas = root->getComponent<Canvas>();
        if (!canvas) continue;
        if (root->parent()) {
            bool nested = false;
            for (const GameObject* p = root->parent(); p; p = p->parent())
                if (p->getComponent<Canvas>()) nested = true;
            if (nested) continue;  // laid out with its outer canvas
        }
        std::vector<const GameObject*> stack{root};
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            // Skipping here also drops the whole subtree, as the children are not pushed yet.
            if (!o->activeInHierarchy() || o->destroying()) continue;
            ++drawIndex;
            const auto* img = o->getComponent<Image>();
            const bool target =
                (img && img->enabled() && img->raycastTarget) || o->getComponent<Button>() != nullptr;
            Rect r;
            if (target && uiScreenRect(world, *o, r) && screen.x >= r.x && screen.x <= r.x + r.w &&
                screen.y >= r.y && screen.y <= r.y + r.h) {
                // Higher sorting order wins; within the same order the element visited later does,
                // so a child beats its parent.
                if (!best || canvas->sortingOrder > best->canvasOrder ||
                    (canvas->sortingOrder == best->canvasOrder && drawIndex > best->drawIndex))
                    best = Hit{o, canvas->sortingOrder, drawIndex};
            }
            // Pushed in reverse so the first child is popped first, which makes drawIndex rise
            // parent first, then children in list order.
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
                if (const GameObject* co = it->get()) stack.push_back(co);
        }
    }
    return best ? best->graphic : nullptr;
}

}  // namespace eng
