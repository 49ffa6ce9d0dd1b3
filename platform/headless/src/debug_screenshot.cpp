// Debug frame: flat shapes drawn in software and written as a PNG through zlib.
#include "platform/debug_screenshot.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "engine/world.hpp"

namespace platform {

namespace {

using eng::Color;
using eng::Vec2;

// Paints a simplified frame into an RGB byte buffer and saves it as a PNG. writeDebugScreenshot()
// gives the world the picture's size, fills a Picture with the background, lets the sprites and
// then the UI blend onto it, and puts the size back before the file is written. Later shapes cover
// earlier ones, so the sorting and the order of the walks decide what is seen. Shapes are painted
// through fillBox(), which clips to the picture; blend() relies on that and does no bounds check
// of its own.
struct Picture {
    int w, h;
    std::vector<std::uint8_t> rgb;

    // Three bytes per pixel, row by row from the top. The width is widened before the
    // multiplication, so the product is not worked out in int.
    Picture(int width, int height, Color bg) : w(width), h(height), rgb(std::size_t(width) * height * 3) {
        const std::uint8_t c[3] = {toByte(bg.r), toByte(bg.g), toByte(bg.b)};
        for (std::size_t i = 0; i < rgb.size(); i += 3) std::copy(c, c + 3, rgb.begin() + std::ptrdiff_t(i));
    }

    // Values outside 0..1 are clamped first, as a tint can leave that range. 0.5 becomes 127.5 and
    // rounds to 128.
    static std::uint8_t toByte(float v) {
        return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }

    // x and y must lie inside the picture. The buffer has no alpha: the colour is mixed into what
    // is there, so white at alpha 0.5 over black leaves 128.
    void blend(int x, int y, Color c) {
        std::uint8_t* p = &rgb[(std::size_t(y) * w + x) * 3];
        const float a = std::clamp(c.a, 0.0f, 1.0f);
        const float src[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i)
            p[i] = toByte(p[i] / 255.0f * (1 - a) + std::clamp(src[i], 0.0f, 1.0f) * a);
    }

    // Every pixel whose centre lies inside the box and passes `keep`.
    template <class Keep>
    void fillBox(float x0, float y0, float x1, float y1, Color c, Keep keep) {
        if (c.a <= 0) return;
        // The ranges are cut to the picture and rounded outwards, so they may hold a pixel too
        // many on each side; the exact test in the loop decides. A box wholly outside gives an
        // empty range.
        const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
        const int ix1 = std::min(w - 1, int(std::ceil(x1))), iy1 = std::min(h - 1, int(std::ceil(y1)));
        for (int y = iy0; y <= iy1; ++y)
            for (int x = ix0; x <= ix1; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                // The lower edges count and the upper ones do not, so two boxes sharing an edge
                // never both paint the same pixel: a box from 10 to 20 covers the pixels 10 to 19.
                if (p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1 && keep(p)) blend(x, y, c);
            }
    }

    // A convex quad, corners in order (either winding).
    void fillQuad(const std::array<Vec2, 4>& q, Color c) {
        float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
        for (const Vec2& v : q) {
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
        // Each cross product tells on which side of an edge the point lies. Inside a convex quad
        // the signs agree, all positive or all negative depending on the winding, so only a mix of
        // both means outside.
        fillBox(x0, y0, x1, y1, c, [&](Vec2 p) {
            bool pos = false, neg = false;
            for (int i = 0; i < 4; ++i) {
                const Vec2 a = q[i], b = q[(i + 1) % 4];
                const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                pos |= cross > 0;
                neg |= cross < 0;
            }
            return !(pos && neg);
        });
    }
};

// A stable colour per sprite name, so the same look is the same colour in every picture.
Color nameColor(std::string_view name) {
    // The FNV-1a hash. The bytes are taken as unsigned, so names outside ASCII get the same colour
    // whether char is signed or not.
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    // The hash picks the hue and a saturation from 0.45 to 0.74, while the brightness is fixed.
    // The hue is in sixths of the circle: 90 degrees gives 1.5, so row 1 of the table is used and
    // x is half of c.
    const float hue = float(h % 360) / 60.0f, s = 0.45f + float((h >> 9) % 30) / 100.0f, v = 0.9f;
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
    const float rgb[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const float* k = rgb[int(hue) % 6];
    return {k[0] + m, k[1] + m, k[2] + m, 1};
}

// The alpha comes from the tint alone, as the base colours made from names are opaque.
Color tint(Color base, Color by) { return {base.r * by.r, base.g * by.g, base.b * by.b, by.a}; }

void drawSprites(eng::World& world, Picture& pic) {
    struct Item {
        const eng::SpriteRenderer* sprite;
        float z;
    };
    std::vector<Item> items;
    for (eng::GameObject* o : world.allObjects()) {
        if (o->destroying() || !o->activeInHierarchy()) continue;
        for (const eng::SpriteRenderer* s : o->getComponents<eng::SpriteRenderer>())
            if (s->enabled() && !s->sprite.empty()) items.push_back({s, o->position().z});
    }
    // Lower sorting orders first; within one, the far (larger z) first. Ties keep creation order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.sprite->sortingOrder != b.sprite->sortingOrder)
            return a.sprite->sortingOrder < b.sprite->sortingOrder;
        return a.z > b.z;
    });
    for (const Item& it : items) {
        const eng::GameObject& o = it.sprite->gameObject();
        const eng::Vec3 p = o.position(), s = o.lossyScale();
        // A mirrored object looks the same as a flat rectangle, so only the size of the scale
        // matters here.
        const float hx = it.sprite->size.x * std::fabs(s.x) / 2, hy = it.sprite->size.y * std::fabs(s.y) / 2;
        const float rot = o.rotationZ();
        std::array<Vec2, 4> q;
        const Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        // The corners are turned in world space and mapped to the screen one by one. Flipping y on
        // the way would reverse their winding, which fillQuad() accepts.
        for (int i = 0; i < 4; ++i) {
            const Vec2 c = eng::rotate(corners[i], rot);
            q[i] = eng::worldToScreen(world, {p.x + c.x, p.y + c.y, p.z});
        }
        pic.fillQuad(q, tint(nameColor(it.sprite->sprite), it.sprite->color));
    }
}

// Whether a point of an image's rectangle shows at its fill amount (screen pixels, y down).
bool filled(const eng::Image& img, const eng::Rect& r, Vec2 p) {
    const float f = img.fillAmount();
    if (img.fillMethod == eng::FillMethod::None || f >= 1) return true;
    switch (img.fillMethod) {
        case eng::FillMethod::Horizontal:
            // With x = 0, width 100 and a fill of 0.25, origin 0 shows the points below 25 and the
            // other origin those from 75 on.
            return img.fillOrigin == 0 ? p.x < r.x + r.w * f : p.x >= r.x + r.w * (1 - f);
        case eng::FillMethod::Vertical:  // origin 0 fills from the bottom
            return img.fillOrigin == 0 ? p.y >= r.y + r.h * (1 - f) : p.y < r.y + r.h * f;
        case eng::FillMethod::Radial360: {
            // Clockwise from the top (origin 0) or from the bottom (origin 1).
            float dx = p.x - (r.x + r.w / 2), up = (r.y + r.h / 2) - p.y;
            // Negating both offsets is a half turn, so a dial that starts at the bottom goes
            // through the same steps as one that starts at the top.
            if (img.fillOrigin != 0) dx = -dx, up = -up;
            // The arguments are swapped from the usual (y, x) so that 0 points up and the angle
            // grows clockwise. A point straight to the left gives -pi/2, becomes 3/2 pi below and
            // shows only once the fill is over 0.75.
            float a = std::atan2(dx, up);
            if (a < 0) a += 2 * eng::kPi;
            return a < f * 2 * eng::kPi;
        }
        case eng::FillMethod::None:
            break;
    }
    return true;
}

std::size_t codePoints(std::string_view s) {
    std::size_t n = 0;
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. Leaving them out
    // counts a two-byte letter once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void drawElement(eng::World& world, const eng::GameObject& o, Picture& pic) {
    eng::Rect r;
    // Only this element is skipped; drawUi() goes on to its children all the same.
    if (!eng::uiScreenRect(world, o, r)) return;
    if (const auto* img = o.getComponent<eng::Image>(); img && img->enabled()) {
        const Color base = img->sprite.empty() ? Color::white() : nameColor(img->sprite);
        pic.fillBox(r.x, r.y, r.x + r.w, r.y + r.h, tint(base, img->color),
                    [&](Vec2 p) { return filled(*img, r, p); });
    }
    if (const auto* text = o.getComponent<eng::Text>(); text && text->enabled() && !text->text.empty()) {
        eng::Rect cr;
        const eng::Canvas* canvas = nullptr;
        const float px = eng::uiCanvasRect(world, o, cr, &canvas) && canvas
                             ? text->fontSize * eng::canvasScale(world, *canvas)
                             : text->fontSize;
        // Counts half the font size for each character and never goes past the box: 10 characters
        // at 20 pixels make a bar 100 wide and, by the next line, 4 high.
        const float bw = std::min(r.w, float(codePoints(text->text)) * px * 0.5f);
        const float bh = std::min(r.h, std::max(2.0f, px * 0.2f));
        const float x = text->align == eng::TextAlign::Left    ? r.x
                        : text->align == eng::TextAlign::Right ? r.x + r.w - bw
                                                               : r.x + (r.w - bw) / 2;
        const float y = r.y + (r.h - bh) / 2;
        const Color c = text->color;
        pic.fillBox(x, y, x + bw, y + bh, {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a},
                    [](Vec2) { return true; });
    }
}

void drawUi(eng::World& world, Picture& pic) {
    std::vector<const eng::GameObject*> roots;
    for (eng::GameObject* o : world.allObjects()) {
        const auto* canvas = o->getComponent<eng::Canvas>();
        if (!canvas || !canvas->enabled() || o->destroying() || !o->activeInHierarchy()) continue;
        bool nested = false;
        for (const eng::GameObject* p = o->parent(); p && !nested; p = p->parent())
            nested = p->getComponent<eng::Canvas>() != nullptr;
        if (!nested) roots.push_back(o);
    }
    // Every root was added because it has a canvas, so the comparison can use the pointers without
    // a test.
    std::stable_sort(roots.begin(), roots.end(), [](const eng::GameObject* a, const eng::GameObject* b) {
        return a->getComponent<eng::Canvas>()->sortingOrder < b->getComponent<eng::Canvas>()->sortingOrder;
    });
    // Parents before children, children in order: later elements cover earlier ones.
    for (const eng::GameObject* root : roots) {
        std::vector<const eng::GameObject*> stack{root};
        while (!stack.empty()) {
            const eng::GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy() || o->destroying()) continue;
            drawElement(world, *o, pic);
            // The stack hands back the last one pushed, so the children go on in reverse. The
            // first child and everything below it is then drawn before the second.
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
                if (const eng::GameObject* c = it->get()) stack.push_back(c);
        }
    }
}

// PNG stores its numbers with the highest byte first, whatever the machine's own order.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}

// The length counts only the data, while the checksum covers the type and the data but not the
// length. That is why `start` is taken after the length has been written.
void chunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, std::size_t n) {
    putU32(out, std::uint32_t(n));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + n);
    const uLong crc = crc32(0, out.data() + start, uInt(out.size() - start));
    putU32(out, std::uint32_t(crc));
}

bool writePng(const Picture& pic, const std::string& path) {
    std::vector<std::uint8_t> raw;
    // Each row takes one byte more than its pixels, for the filter type that PNG expects in front
    // of it.
    raw.reserve(std::size_t(pic.h) * (pic.w * 3 + 1));
    for (int y = 0; y < pic.h; ++y) {
        raw.push_back(0);  // no filter
        const auto row = pic.rgb.begin() + std::ptrdiff_t(std::size_t(y) * pic.w * 3);
        raw.insert(raw.end(), row, row + pic.w * 3);
    }
    // compressBound() gives the largest size the result can have. compress2() then sets packedSize
    // to the real one, so the IDAT chunk must use packedSize and not packed.size().
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), Z_BEST_SPEED) != Z_OK)
        return false;

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    putU32(ihdr, std::uint32_t(pic.w));
    putU32(ihdr, std::uint32_t(pic.h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter method, no interlace
    chunk(png, "IHDR", ihdr.data(), ihdr.size());
    chunk(png, "IDAT", packed.data(), packedSize);
    chunk(png, "IEND", nullptr, 0);

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool wrote = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose() stands first so that the file is closed even after a short write. Its result counts
    // too, as buffered bytes may reach the disk only then.
    return std::fclose(f) == 0 && wrote;
}

}  // namespace

bool writeDebugScreenshot(eng::World& world, const std::string& pngPath, int width, int height) {
    // The upper limit bounds the pixel buffer: 8192 x 8192 x 3 is 201326592 bytes, which also
    // still fits an int.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return false;
    // Lay the frame out for a screen of the picture's size, then put the real size back.
    const Vec2 screen = world.screenSize();
    world.setScreenSize({float(width), float(height)});
    const eng::Camera* cam = eng::mainCamera(world);
    Picture pic(width, height, cam ? cam->background : Color{0, 0, 0, 1});
    if (cam) drawSprites(world, pic);  // without a camera only the UI shows
    drawUi(world, pic);
    // The picture is complete by now and writePng() reads nothing else, so a failed write leaves
    // the world's size as it was.
    world.setScreenSize(screen);
    return writePng(pic, pngPath);
}

}  // namespace platform
