// The game's renderer: draws one frame of a world with cairo, sprites from SVG art (librsvg) and
// texts with pango. The window shows what it draws and headless screenshots are written with the
// same code, so a screenshot is exactly what a player would see.
//
// What a frame shows and in which order is the draw list's (drawlist/drawlist.hpp); this renderer
// executes that list.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawlist/drawlist.hpp"
#include "render/sprites.hpp"

namespace eng {
class World;
}

namespace render {

// The overlays and the view are the draw list's (shared with the browser's renderer).
using Toast = drawlist::Toast;
using Overlays = drawlist::Overlays;
using WorldView = drawlist::WorldView;
using drawlist::worldViewOf;

struct RendererOptions {
    SpriteLibraryOptions sprites;  // art folder and disk cache (empty = found automatically)
    int threads = 0;               // bands of the world drawn at once; 0 = one per core, up to 4
    // Runs of still sprites in a cached group (eng::CachedGroup) kept as one picture; off, every
    // sprite is drawn every frame (the same picture, for comparing).
    bool cachedGroups = true;
};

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
    // The file is written as writeFileInFolder does (file_in_folder.hpp): the folder of pngPath, which must
    // exist, is taken as given, the file itself is never a link, a device or anything but a regular file.
    bool writeScreenshot(eng::World& world, const std::string& pngPath, int width = 1280, int height = 720,
                         const Overlays& overlays = {});
    // The same at `name` (relative, subfolders made as needed) inside `folder` (made when missing), with the
    // reason when it could not be written.
    bool writeScreenshotIn(eng::World& world, const std::string& folder, const std::string& name,
                           std::string& why, int width = 1280, int height = 720,
                           const Overlays& overlays = {});
    // The frame as the bytes of a PNG file.
    bool screenshotPng(eng::World& world, std::vector<unsigned char>& png, int width = 1280, int height = 720,
                       const Overlays& overlays = {});

    SpriteLibrary& sprites();

    struct FrameStats {
        int spritesDrawn = 0;
        int spritesCulled = 0;
        int masks = 0;
        int particles = 0;
        int uiElements = 0;
        int keptPictures = 0;  // runs of a cached group's sprites shown from their kept picture
    };
    const FrameStats& lastFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A screenshot of the world's current frame with the process-wide renderer (art found from the
// executable or $SPRINKLES_ART_DIR). No display needed. False if the PNG cannot be written.
bool writeScreenshot(eng::World& world, const std::string& pngPath, int width = 1280, int height = 720);
bool writeScreenshotIn(eng::World& world, const std::string& folder, const std::string& name,
                       std::string& why, int width = 1280, int height = 720);
// The renderer behind writeScreenshot, for callers (the window) that want to share its caches.
Renderer& sharedRenderer();
// The options the shared renderer is made with, on its first use: set them before that (the
// game puts the sprite cache inside the data folder it was given).
RendererOptions& sharedRendererOptions();

}  // namespace render
