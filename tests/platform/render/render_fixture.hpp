// A small world, a folder of test pictures and a renderer drawing into an image surface whose
// pixels the tests read back.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/view.hpp"
#include "engine/world.hpp"
#include "render/renderer.hpp"

namespace rtest {

// Lets a test place sprites in a world, draw a frame and compare single pixels with expected
// colours. SetUp() fills a throwaway folder with SVG art and adds a camera, and renderer() builds
// the renderer from that folder when first needed. draw() replaces frame_, which at() and
// atWorld() read, so a draw has to come before either of them.
struct Rgba {
    int r, g, b, a;
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}
// Within a few steps per channel: bilinear edges and 8-bit rounding.
inline bool near(const Rgba& a, const Rgba& b, int tol = 6) {
    // Alpha is not compared: a fully transparent pixel, which pixel() returns as all zeros, counts
    // as near to black.
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Needs a 32-bit ARGB image surface and a point inside it. The flush makes pending cairo drawing
// reach the memory read below.
inline Rgba pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const std::uint32_t v = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    const int a = static_cast<int>(v >> 24);
    // Cairo stores colours multiplied by alpha, and this divides it out with rounding: 64 stored
    // at alpha 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 returns 0 instead of dividing by
    // zero.
    auto un = [a](std::uint32_t c) { return a ? static_cast<int>((c * 255 + a / 2) / a) : 0; };
    return {un((v >> 16) & 255), un((v >> 8) & 255), un(v & 255), a};
}

inline void writeText(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // renderer looks for it.
    std::ofstream(p) << text;
}

inline std::string squareSvg(const std::string& fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
           "<rect width=\"64\" height=\"64\" fill=\"" +
           fill + "\"/></svg>";
}

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place.
        char tmpl[] = "/tmp/render-test-XXXXXX";
        dir_ = mkdtemp(tmpl);
        art_ = dir_ / "art";
        writeText(art_ / "red.svg", squareSvg("#ff0000"));
        writeText(art_ / "blue.svg", squareSvg("#0000ff"));
        writeText(art_ / "shapes" / "white.svg", squareSvg("#ffffff"));  // found in a subfolder
        // Left half red, right half blue: shows flips and turns.
        writeText(
            art_ / "halves.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
            "<rect width=\"32\" height=\"64\" fill=\"#ff0000\"/>"
            "<rect x=\"32\" width=\"32\" height=\"64\" fill=\"#0000ff\"/></svg>");
        cam_ = &world_.create("Main Camera");
        cam_->setTag("MainCamera");
        camera_ = &cam_->addComponent<eng::Camera>();
        // Half the view's height in units: 720 px over 10 units gives 72 px a unit.
        camera_->orthographicSize = 5;
        camera_->background = {0.5f, 1.0f, 0.5f, 1};  // a green no test sprite uses
        cam_->setLocalPosition({0, 0, -10});
    }
    void TearDown() override {
        // The renderer goes before the folder that holds its art and cache.
        renderer_.reset();
        if (frame_) cairo_surface_destroy(frame_);
        std::error_code ec;
        // With an error code passed in, a failed removal does not throw out of the teardown.
        std::filesystem::remove_all(dir_, ec);
    }

    // After renderer_.reset() the next call builds a new renderer that sees art added since, while
    // the disk cache in dir_ stays.
    render::Renderer& renderer() {
        if (!renderer_) {
            render::RendererOptions o;
            o.sprites.artDir = art_.string();
            o.sprites.cacheDir = (dir_ / "cache").string();
            renderer_ = std::make_unique<render::Renderer>(o);
        }
        return *renderer_;
    }
    // Draws the world into a fresh frame and keeps it for pixel reads.
    cairo_surface_t* draw(int w = 1280, int h = 720, const render::Overlays& ov = {}) {
        // The fixture owns the returned surface, and the next draw releases it, so keep no pointer
        // to it across draws.
        if (frame_) cairo_surface_destroy(frame_);
        frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(frame_);
        renderer().draw(world_, cr, w, h, ov);
        cairo_destroy(cr);
        return frame_;
    }
    Rgba at(int x, int y) { return pixel(frame_, x, y); }
    // The frame pixel of a world point at 1280x720 with the camera at its defaults (72 px a unit).
    Rgba atWorld(float x, float y) {
        // World y points up and pixel y down: (2, 1) lands on (640 + 144, 360 - 72) = (784, 288).
        const eng::Vec2 p = eng::worldToScreen(world_, {x, y, 0});
        return at(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Rounded to 8 bits as a drawn pixel would be: 0.5 * 255 = 127.5 becomes 128.
    Rgba background() const {
        return {static_cast<int>(std::lround(camera_->background.r * 255)),
                static_cast<int>(std::lround(camera_->background.g * 255)),
                static_cast<int>(std::lround(camera_->background.b * 255)), 255};
    }

    eng::GameObject& sprite(const std::string& name, const std::string& picture, eng::Vec3 pos, int order = 0,
                            eng::Vec2 size = {2, 2}) {
        auto& o = world_.create(name);
        o.setLocalPosition(pos);
        auto& sr = o.addComponent<eng::SpriteRenderer>(picture, order);
        sr.size = size;
        return o;
    }

    std::filesystem::path dir_, art_;
    eng::World world_;
    eng::GameObject* cam_ = nullptr;
    // Belongs to cam_'s object, so once a test destroys that object or loads another scene,
    // background() must not be called until this points at a live camera.
    eng::Camera* camera_ = nullptr;
    std::unique_ptr<render::Renderer> renderer_;
    cairo_surface_t* frame_ = nullptr;
};

}  // namespace rtest
