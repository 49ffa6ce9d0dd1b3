// The game's renderer: draws one frame of a world with cairo, sprites from SVG art (librsvg) and
// texts with pango. The window shows what it draws and headless screenshots are written with the
// same code, so a screenshot is exactly what a player would see.
//
// A frame, in order:
//   1. background: the main camera's background colour; black bars around a camera whose aspect
//      is forced narrower (or wider) than the screen's, with the world view centred between them;
//   2. world: enabled sprite renderers of active objects, by sortingOrder, then depth (larger z
//      farther, drawn first), then creation order; sprite masks; then the particle effects;
//   3. UI: canvases by sortingOrder, elements in hierarchy order (images, fills, texts, buttons);
//   4. overlays passed in by the window: toasts, a caption line and the tilt indicator.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/sprites.hpp"

namespace eng {
class World;
}

namespace render {

// Things the window shows over the game that are not part of the world.
struct Toast {
    std::string text;
    float age = 0;       // seconds since it appeared
    float duration = 2;  // seconds it stays in all (short 2 s, long 3.5 s)
};

struct Overlays {
    std::vector<Toast> toasts;  // oldest first; the newest is drawn lowest
    std::string caption;        // one line for a voice-over; empty = none
    float tilt = 0;             // current sideways tilt in g; the indicator shows when not 0
};

struct RendererOptions {
    SpriteLibraryOptions sprites;  // art folder and disk cache (empty = found automatically)
    int threads = 0;               // bands of the world drawn at once; 0 = one per core, up to 4
};

// Where the world is drawn inside a frame and how world units map to its pixels.
struct WorldView {
    double x = 0, y = 0, w = 0, h = 0;  // viewport in frame pixels (y down)
    double centerX = 0, centerY = 0;    // world point at the viewport's centre
    double pixelsPerUnit = 1;
    bool letterboxed() const { return w > 0 && h > 0 && (x > 0.5 || y > 0.5); }
};
// The view of the world's main camera in a frame of width x height pixels.
WorldView worldViewOf(const eng::World& world, int width, int height);

class Renderer {
public:
    Renderer() : Renderer(RendererOptions{}) {}
    explicit Renderer(RendererOptions options);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws a frame of width x height pixels into `cr`, whose user space must be its pixels.
    // The world's screen size is set to the frame size while drawing and put back afterwards.
    void draw(eng::World& world, cairo_t* cr, int width, int height, const Overlays& overlays = {});
    // Draws into caller-owned pixels: cairo ARGB32, premultiplied, one native-endian 32-bit word
    // per pixel (the same layout as SDL_PIXELFORMAT_ARGB8888 on little-endian machines).
    void draw(eng::World& world, std::uint32_t* pixels, int width, int height, int strideBytes,
              const Overlays& overlays = {});
    // Draws into an image surface and writes it as PNG. False if the file cannot be written.
    bool writeScreenshot(eng::World& world, const std::string& pngPath, int width = 1280, int height = 720,
                         const Overlays& overlays = {});

    SpriteLibrary& sprites();

    struct FrameStats {
        int spritesDrawn = 0;
        int spritesCulled = 0;
        int masks = 0;
        int particles = 0;
        int uiElements = 0;
    };
    const FrameStats& lastFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A screenshot of the world's current frame with the process-wide renderer (art found from the
// executable or $SPRINKLES_ART_DIR). No display needed. False if the PNG cannot be written.
bool writeScreenshot(eng::World& world, const std::string& pngPath, int width = 1280, int height = 720);
// The renderer behind writeScreenshot, for callers (the window) that want to share its caches.
Renderer& sharedRenderer();

}  // namespace render
