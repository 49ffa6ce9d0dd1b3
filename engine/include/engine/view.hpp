// Where the world shows on the screen: the main camera's view, pointer pixels to world points and
// back, and the screen rectangles of UI elements laid out on their canvases. Pure reads of the
// world's objects and screen size; the world itself keeps no camera or layout state.
#pragma once

#include "engine/math.hpp"
#include "engine/ui.hpp"

namespace eng {

class Camera;
class GameObject;
class World;

// A camera whose aspect is held narrower than the screen still has the scene drawn beside its
// view, at its scale, on screens up to this wide (width : height); past that come bars.
constexpr float kWidestFilled = 2.2f;

// The first enabled camera on an active object tagged "MainCamera".
Camera* mainCamera(const World& world);

// Where the main camera's view lies on a screen of that size (pixels, y down). A forced aspect
// narrower than the screen leaves bars at the sides, a wider one bars above and below.
struct Viewport {
    float x = 0, y = 0, w = 0, h = 0;
    Vec2 center{};    // world point at the middle of the view
    float halfH = 5;  // world units from the middle to the top
};
Viewport cameraViewport(const World& world, Vec2 screen);

// Pointer pixels (y down) on the world's screen to the world point at depth 0, and back.
Vec3 screenToWorld(const World& world, Vec2 screen);
Vec2 worldToScreen(const World& world, Vec3 point);
Vec3 pointerWorld(const World& world);

// The screen rectangle (pixels, y down: x, y = top-left) of a UI element, if it is one.
bool uiScreenRect(const World& world, const GameObject& element, Rect& out);
// Canvas-space rectangle of a UI element (y up) and its canvas.
bool uiCanvasRect(const World& world, const GameObject& element, Rect& out, const Canvas** canvas = nullptr);
float canvasScale(const World& world, const Canvas& canvas);  // pixels per canvas unit
// The topmost UI graphic (a raycast-target image, or a button) a tap at this screen point lands
// on; null when the tap goes through to the world.
const GameObject* uiGraphicAt(const World& world, Vec2 screen);

}  // namespace eng
