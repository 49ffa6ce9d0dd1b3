// Drawing one frame. Everything is drawn in frame pixels (y down) with cairo's image backend.
//
// Speed on the software path comes from copying pixels rather than sampling them: sprites come
// from rasters made at their on-screen pixel size, placed on whole pixels (pixman's fast copy); a
// turned sprite that holds its angle for a few frames gets a copy turned once; texts are drawn once
// into a picture of their own. Sprites in motion through sizes or angles are sampled bilinearly
// from their upright raster, which costs no memory. All these pictures live under the sprite
// library's one memory budget, and those of a scene that has gone are dropped after the next
// scene's first frame. Sprite
// masks are merged into one alpha surface (two when some sprite wants the outside), rebuilt only
// when a mask moved, appeared or went away: the cream spreading paints hundreds of mask copies and
// must not redraw them all every frame.
#include "render/renderer.hpp"

#include <pango/pangocairo.h>
#include <pixman.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <png.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "drawlist/drawlist.hpp"
#include "engine/world.hpp"
#include "render/file_in_folder.hpp"
#include "shapes.hpp"

namespace render {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFontFamilies = "Comic Neue,DejaVu Sans";
// A turned sprite gets a copy turned once after holding its angle this many frames.
constexpr int kFramesHeldBeforeBaking = 3;
// A sprite of a cached group joins its group's picture after standing still this many frames.
constexpr int kFramesStillBeforeCaching = 3;

using shapes::roundedRect;

// Bounding box of a raster of w x h pixels under m, in frame pixels.
struct Box {
    double x0, y0, x1, y1;
};
Box boundsOf(const cairo_matrix_t& m, double w, double h) {
    Box b{1e300, 1e300, -1e300, -1e300};
    const double pts[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    for (const auto& p : pts) {
        double x = p[0], y = p[1];
        cairo_matrix_transform_point(&m, &x, &y);
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
    }
    return b;
}

bool intersects(const Box& b, const WorldView& v) {
    return b.x1 > v.x && b.y1 > v.y && b.x0 < v.x + v.w && b.y0 < v.y + v.h;
}

void clipToBox(cairo_t* cr, const Box& b) {
    const double x0 = std::floor(b.x0), y0 = std::floor(b.y0);
    cairo_rectangle(cr, x0, y0, std::ceil(b.x1) - x0, std::ceil(b.y1) - y0);
    cairo_clip(cr);
}

// --- turned sprites --------------------------------------------------------------------------
// Premultiplied ARGB words, two channels at a time (red and blue, then alpha and green).

// a * (256 - w) + b * w, over 256, for w in 0..256.
inline std::uint32_t lerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t rb = ((a & 0xff00ffu) * (256 - w) + (b & 0xff00ffu) * w) >> 8;
    const std::uint32_t ag = (((a >> 8) & 0xff00ffu) * (256 - w) + ((b >> 8) & 0xff00ffu) * w) >> 8;
    return (rb & 0xff00ffu) | ((ag & 0xff00ffu) << 8);
}

// Each channel times k / 255, rounded.
inline std::uint32_t scalePixel(std::uint32_t p, std::uint32_t k) {
    std::uint32_t rb = (p & 0xff00ffu) * k + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    std::uint32_t ag = ((p >> 8) & 0xff00ffu) * k + 0x800080u;
    ag = ((ag + ((ag >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    return rb | (ag << 8);
}

// Source over destination, premultiplied, saturating as pixman does.
inline std::uint32_t overPixel(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t d = scalePixel(dst, 255 - (src >> 24));
    std::uint32_t rb = (src & 0xff00ffu) + (d & 0xff00ffu);
    rb = (rb | (0x1000100u - ((rb >> 8) & 0x10001u))) & 0xff00ffu;
    std::uint32_t ag = ((src >> 8) & 0xff00ffu) + ((d >> 8) & 0xff00ffu);
    ag = (ag | (0x1000100u - ((ag >> 8) & 0x10001u))) & 0xff00ffu;
    return rb | (ag << 8);
}

// The bilinear sample of four texels (weights wx, wy in 0..255 towards the second of each pair),
// times k / 255, over dst.
#if defined(__SSE2__)
inline std::uint32_t samplePixel(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                                 std::uint32_t wx, std::uint32_t wy, std::uint32_t k, std::uint32_t dst) {
    const __m128i zero = _mm_setzero_si128();
    // Low four lanes: the left texels, high four: the right ones; top row then bottom row.
    const __m128i top =
        _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(p10), static_cast<int>(p00)), zero);
    const __m128i bottom =
        _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(p11), static_cast<int>(p01)), zero);
    const __m128i wy16 = _mm_set1_epi16(static_cast<short>(wy));
    const __m128i wyInv = _mm_set1_epi16(static_cast<short>(256 - wy));
    __m128i col =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, wyInv), _mm_mullo_epi16(bottom, wy16)), 8);
    const __m128i wx16 = _mm_set1_epi16(static_cast<short>(wx));
    const __m128i wxInv = _mm_set1_epi16(static_cast<short>(256 - wx));
    __m128i c = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(col, wxInv), _mm_mullo_epi16(_mm_srli_si128(col, 8), wx16)), 8);
    const auto div255 = [](__m128i v) {  // v / 255 rounded, for v up to 255 * 255
        v = _mm_add_epi16(v, _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    if (k < 255) c = div255(_mm_mullo_epi16(c, _mm_set1_epi16(static_cast<short>(k))));
    const auto a = static_cast<std::uint32_t>(_mm_extract_epi16(c, 3));
    if (a == 0) return dst;
    if (a < 255) {
        const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dst)), zero);
        c = _mm_add_epi16(c, div255(_mm_mullo_epi16(d, _mm_set1_epi16(static_cast<short>(255 - a)))));
    }
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(c, zero)));
}

// Four pixels side by side, lane for lane the same sums as samplePixel, so the same result to the
// bit: each argument holds one value per pixel, the first pixel's lowest (the texels p00, p10, p01
// and p11, the weights and k). A transparent sample or k = 0 adds nothing, leaving the pixel as it
// was, as samplePixel's early returns do.
inline void sampleFour(__m128i p00, __m128i p10, __m128i p01, __m128i p11, __m128i wx, __m128i wy, __m128i k,
                       std::uint32_t* dst) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i all = _mm_set1_epi16(256);
    const auto lerp = [&](__m128i p, __m128i q, __m128i w) {  // (p * (256 - w) + q * w) / 256
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, _mm_sub_epi16(all, w)), _mm_mullo_epi16(q, w)),
                              8);
    };
    const auto div255 = [](__m128i v) {  // v / 255 rounded, for v up to 255 * 255
        v = _mm_add_epi16(v, _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    // One value a pixel -> each of two pixels' values in four 16-bit lanes (pixels 0 and 1, or 2 and 3).
    const auto spread = [](__m128i v, bool high) {
        __m128i h = _mm_packs_epi32(v, v);
        h = _mm_unpacklo_epi16(h, h);
        return high ? _mm_unpackhi_epi32(h, h) : _mm_unpacklo_epi32(h, h);
    };
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    __m128i out[2];
    for (int half = 0; half < 2; ++half) {
        const bool high = half == 1;
        const auto bytes = [&](__m128i v) {
            return high ? _mm_unpackhi_epi8(v, zero) : _mm_unpacklo_epi8(v, zero);
        };
        const __m128i wy16 = spread(wy, high);
        const __m128i left = lerp(bytes(p00), bytes(p01), wy16), right = lerp(bytes(p10), bytes(p11), wy16);
        __m128i c = div255(_mm_mullo_epi16(lerp(left, right, spread(wx, high)), spread(k, high)));
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xff), 0xff);
        out[half] =
            _mm_add_epi16(c, div255(_mm_mullo_epi16(bytes(d), _mm_sub_epi16(_mm_set1_epi16(255), alpha))));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(out[0], out[1]));
}

#else
inline std::uint32_t samplePixel(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                                 std::uint32_t wx, std::uint32_t wy, std::uint32_t k, std::uint32_t dst) {
    std::uint32_t c = lerpPixel(lerpPixel(p00, p01, wy), lerpPixel(p10, p11, wy), wx);
    if (k < 255) c = scalePixel(c, k);
    const std::uint32_t a = c >> 24;
    if (a == 0) return dst;
    return a == 255 ? c : overPixel(c, dst);
}
#endif

// Draws a raster turned (and scaled) by inv's inverse onto frame rows [by0, by1) and columns [bx0, bx1),
// sampled bilinearly at each pixel's centre with transparent outside the raster, as pixman
// samples, optionally through an A8 mask the size of the frame and faded by `fade` (0..255).
// Only the pixels the turned raster reaches are visited, not its whole box, which is why this is
// done here rather than through pixman: a turned box is up to twice the picture.
void drawTurned(cairo_surface_t* raster, const cairo_matrix_t& inv, unsigned char* frame, int stride,
                const unsigned char* mask, int maskStride, std::uint32_t fade, int bx0, int bx1, int by0,
                int by1) {
    const int sw = cairo_image_surface_get_width(raster), sh = cairo_image_surface_get_height(raster);
    const int ss = cairo_image_surface_get_stride(raster);
    const unsigned char* src = cairo_image_surface_get_data(raster);
    const auto texel = [&](int i, int j) -> std::uint32_t {
        if (i < 0 || j < 0 || i >= sw || j >= sh) return 0;
        return reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(j) * ss)[i];
    };
    constexpr double kOne = 65536.0;
    const auto du = static_cast<std::int64_t>(std::llround(inv.xx * kOne));
    const auto dv = static_cast<std::int64_t>(std::llround(inv.yx * kOne));
    for (int y = by0; y < by1; ++y) {
        // The columns whose centres map inside the raster widened by half a pixel (where a
        // bilinear sample still reaches an edge texel).
        const double cy = y + 0.5;
        double lo = bx0, hi = bx1;
        const auto keep = [&](double a, double b, double limit) {  // a * (x + 0.5) + b in (-0.5, limit + 0.5)
            if (std::fabs(a) < 1e-12) {
                if (b <= -0.5 || b >= limit + 0.5) lo = hi;
                return;
            }
            double x0 = (-0.5 - b) / a - 0.5, x1 = (limit + 0.5 - b) / a - 0.5;
            if (x0 > x1) std::swap(x0, x1);
            lo = std::max(lo, std::floor(x0)), hi = std::min(hi, std::ceil(x1) + 1);
        };
        keep(inv.xx, inv.xy * cy + inv.x0, sw);
        keep(inv.yx, inv.yy * cy + inv.y0, sh);
        if (lo >= hi) continue;
        const int x0 = static_cast<int>(lo), x1 = static_cast<int>(hi);
        auto* row = reinterpret_cast<std::uint32_t*>(frame + static_cast<std::ptrdiff_t>(y) * stride);
        const unsigned char* mrow = mask ? mask + static_cast<std::ptrdiff_t>(y) * maskStride : nullptr;
        // 16.16 sample positions less half a texel: texel (i, j) has its centre at (i + 0.5, j + 0.5).
        std::int64_t u = std::llround(((inv.xx * (x0 + 0.5) + inv.xy * cy + inv.x0) - 0.5) * kOne);
        std::int64_t v = std::llround(((inv.yx * (x0 + 0.5) + inv.yy * cy + inv.y0) - 0.5) * kOne);
        // The four texels of the sample at (u, v): top left, top right, then the bottom pair.
        const auto fetch = [&](std::int64_t su, std::int64_t sv, std::uint32_t* top, std::uint32_t* bottom) {
            const int i = static_cast<int>(su >> 16), j = static_cast<int>(sv >> 16);
            if (i >= 0 && j >= 0 && i + 1 < sw && j + 1 < sh) {
                const auto* t =
                    reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(j) * ss) + i;
                const auto* b =
                    reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(t) + ss);
                top[0] = t[0], top[1] = t[1], bottom[0] = b[0], bottom[1] = b[1];
            } else {
                top[0] = texel(i, j), top[1] = texel(i + 1, j);
                bottom[0] = texel(i, j + 1), bottom[1] = texel(i + 1, j + 1);
            }
        };
        const auto weight = [](std::int64_t t) { return static_cast<std::uint32_t>((t >> 8) & 0xff); };
        const auto fadeAt = [&](int x) { return mrow ? (fade * mrow[x] + 127) / 255 : fade; };
        int x = x0;
#if defined(__SSE2__)
        // Four pixels a step.
        for (; x + 3 < x1; x += 4, u += 4 * du, v += 4 * dv) {
            std::uint32_t t[4][2], b[4][2];
            fetch(u, v, t[0], b[0]);
            fetch(u + du, v + dv, t[1], b[1]);
            fetch(u + 2 * du, v + 2 * dv, t[2], b[2]);
            fetch(u + 3 * du, v + 3 * dv, t[3], b[3]);
            std::uint32_t any = 0;
            for (int n = 0; n < 4; ++n) any |= t[n][0] | t[n][1] | b[n][0] | b[n][1];
            if (any == 0) continue;
            const std::uint32_t k0 = fadeAt(x), k1 = fadeAt(x + 1), k2 = fadeAt(x + 2), k3 = fadeAt(x + 3);
            if ((k0 | k1 | k2 | k3) == 0) continue;
            const auto lanes = [](std::uint32_t p0, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3) {
                return _mm_set_epi32(static_cast<int>(p3), static_cast<int>(p2), static_cast<int>(p1),
                                     static_cast<int>(p0));
            };
            sampleFour(lanes(t[0][0], t[1][0], t[2][0], t[3][0]), lanes(t[0][1], t[1][1], t[2][1], t[3][1]),
                       lanes(b[0][0], b[1][0], b[2][0], b[3][0]), lanes(b[0][1], b[1][1], b[2][1], b[3][1]),
                       lanes(weight(u), weight(u + du), weight(u + 2 * du), weight(u + 3 * du)),
                       lanes(weight(v), weight(v + dv), weight(v + 2 * dv), weight(v + 3 * dv)),
                       lanes(k0, k1, k2, k3), row + x);
        }
#endif
        for (; x < x1; ++x, u += du, v += dv) {
            std::uint32_t top[2], bottom[2];
            fetch(u, v, top, bottom);
            if ((top[0] | top[1] | bottom[0] | bottom[1]) == 0) continue;
            const std::uint32_t k = fadeAt(x);
            if (k == 0) continue;
            row[x] = samplePixel(top[0], top[1], bottom[0], bottom[1], weight(u), weight(v), k, row[x]);
        }
    }
}

// The world-to-frame matrix of a view.
cairo_matrix_t viewMatrix(const WorldView& v) {
    const double k = v.pixelsPerUnit, ox = v.x + v.w / 2, oy = v.y + v.h / 2;
    cairo_matrix_t m;
    cairo_matrix_init(&m, k, 0, 0, -k, ox - v.centerX * k, oy + v.centerY * k);
    return m;
}

// Raster pixels -> frame pixels for a picture stretched over a draw-list box (w x h pixels centred
// on cx, cy, turned by rotDeg counter-clockwise as seen).
cairo_matrix_t spriteMatrix(double cx, double cy, double w, double h, double rotDeg, int rw, int rh) {
    cairo_matrix_t local, r, t, m;
    cairo_matrix_init(&local, w / rw, 0, 0, h / rh, -w / 2.0, -h / 2.0);
    cairo_matrix_init_rotate(&r, -rotDeg * kPi / 180.0);
    cairo_matrix_init_translate(&t, cx, cy);
    cairo_matrix_multiply(&m, &local, &r);
    cairo_matrix_multiply(&m, &m, &t);
    return m;
}

// Where a raster goes in the frame and how it is sampled. A raster made at its shown size and
// not turned is a whole-pixel copy (the fast path); anything else is sampled bilinearly.
cairo_matrix_t placement(double cx, double cy, double w, double h, float rotDeg, const SpriteRaster& r,
                         cairo_filter_t& filter) {
    cairo_matrix_t m = spriteMatrix(cx, cy, w, h, rotDeg, r.width, r.height);
    filter = CAIRO_FILTER_BILINEAR;
    if (r.exact && std::fabs(eng::normalizeDegrees(rotDeg + 180.0f) - 180.0f) < 1e-3f) {
        const double sx = m.xx < 0 ? -1 : 1, sy = m.yy < 0 ? -1 : 1;
        const double x0 = std::round(cx - r.width / 2.0), y0 = std::round(cy - r.height / 2.0);
        cairo_matrix_init(&m, sx, 0, 0, sy, sx < 0 ? x0 + r.width : x0, sy < 0 ? y0 + r.height : y0);
        filter = CAIRO_FILTER_FAST;
    }
    return m;
}

cairo_matrix_t toCairo(const drawlist::Affine& a) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, a.xx, a.yx, a.xy, a.yy, a.x0, a.y0);
    return m;
}

// Paints a raster under m (raster pixels -> user space), clipped to its box, with an alpha.
void paintRaster(cairo_t* cr, cairo_surface_t* surface, const cairo_matrix_t& m, double alpha,
                 cairo_filter_t filter = CAIRO_FILTER_BILINEAR) {
    cairo_matrix_t inv = m;
    if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS) return;
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_matrix(pat, &inv);
    cairo_pattern_set_filter(pat, filter);
    cairo_set_source(cr, pat);
    if (alpha >= 0.999)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_pattern_destroy(pat);
}

struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        if constexpr (std::is_pointer_v<T>) {
            const auto address = reinterpret_cast<std::uintptr_t>(v);  // identity of the source
            bytes(&address, sizeof address);
        } else {
            bytes(&v, sizeof v);
        }
    }
};

// Star-like outline: `points` tips of radius `outer`, notches of radius `inner`, tip up.
void starPath(cairo_t* cr, int points, double outer, double inner) {
    for (int i = 0; i < points * 2; ++i) {
        const double a = -kPi / 2 + i * kPi / points;
        const double rad = (i % 2 == 0) ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, rad * std::cos(a), rad * std::sin(a));
        else
            cairo_line_to(cr, rad * std::cos(a), rad * std::sin(a));
    }
    cairo_close_path(cr);
}

// Threads that stay for the renderer's life and each run one part of a job at a time.
class WorkerPool {
public:
    explicit WorkerPool(int workers) {
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this, i] { loop(i + 1); });
    }
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs part(0) .. part(parts - 1), part 0 on the calling thread; returns when all are done.
    void run(int parts, const std::function<void(int)>& part) {
        parts = std::min(parts, static_cast<int>(threads_.size()) + 1);
        {
            std::lock_guard lock(mutex_);
            job_ = &part;
            parts_ = parts;
            pending_ = parts - 1;
            ++generation_;
        }
        wake_.notify_all();
        part(0);
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
        job_ = nullptr;
    }

private:
    void loop(int index) {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
            if (quit_) return;
            seen = generation_;
            if (index >= parts_) continue;
            const std::function<void(int)>* job = job_;
            lock.unlock();
            (*job)(index);
            lock.lock();
            if (--pending_ == 0) done_.notify_one();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int parts_ = 0, pending_ = 0;
    std::uint64_t generation_ = 0;
    bool quit_ = false;
};

// Writes an ARGB32 image surface as an 8-bit PNG the way cairo would (RGB when every pixel is
// opaque, else RGBA with the colours unpremultiplied), but at zlib's fastest level: a screenshot
// run should spend its time drawing, not squeezing bytes. The file is made in memory: it is
// written in one piece (file_in_folder.hpp) only once it is whole.
bool encodePng(cairo_surface_t* surface, std::vector<unsigned char>& bytes) {
    bytes.clear();
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || w <= 0 || h <= 0) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool opaque = true;
    for (int y = 0; y < h && opaque; ++y) {
        const auto* px =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w && opaque; ++x) opaque = (px[x] >> 24) == 255;
    }
    const int channels = opaque ? 3 : 4;
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * static_cast<std::size_t>(channels));
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_set_write_fn(
            png, &bytes,
            [](png_structp p, png_bytep chunk, png_size_t n) {
                auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
                out->insert(out->end(), chunk, chunk + n);
            },
            [](png_structp) {});
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                     opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) {
            const auto* px =
                reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            unsigned char* out = row.data();
            for (int x = 0; x < w; ++x, out += channels) {
                const std::uint32_t v = px[x], a = v >> 24;
                if (opaque) {
                    out[0] = static_cast<unsigned char>(v >> 16), out[1] = static_cast<unsigned char>(v >> 8);
                    out[2] = static_cast<unsigned char>(v);
                    continue;
                }
                if (a == 0) {
                    out[0] = out[1] = out[2] = out[3] = 0;
                    continue;
                }
                const std::uint32_t r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
                out[0] = static_cast<unsigned char>(a == 255 ? r : (r * 255 + a / 2) / a);
                out[1] = static_cast<unsigned char>(a == 255 ? g : (g * 255 + a / 2) / a);
                out[2] = static_cast<unsigned char>(a == 255 ? b : (b * 255 + a / 2) / a);
                out[3] = static_cast<unsigned char>(a);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return ok;
}

}  // namespace

struct Renderer::Impl {
    explicit Impl(const RendererOptions& o) : sprites(o.sprites), cachedGroups(o.cachedGroups) {
        threadCount = o.threads > 0
                          ? o.threads
                          : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
        sprites.onMissing = [this](const std::string& msg) {
            if (world)
                world->log().write(msg);
            else
                std::fprintf(stderr, "%s\n", msg.c_str());
        };
        measure = [this](std::string_view text, double px, double wrap, eng::TextAlign align) {
            PangoLayout* l = layoutFor(std::string(text), px, wrap, align);
            PangoRectangle ink, logical;
            pango_layout_get_pixel_extents(l, &ink, &logical);
            return drawlist::TextExtent{static_cast<double>(logical.x), static_cast<double>(logical.width),
                                        static_cast<double>(logical.height)};
        };
    }
    ~Impl() {
        dropLayers(true);
        for (MaskPair& p : maskPairs) p.release();
        for (auto& [k, l] : layouts) g_object_unref(l.layout);
        if (pango) g_object_unref(pango);
        if (font) pango_font_description_free(font);
    }

    SpriteLibrary sprites;
    eng::World* world = nullptr;
    FrameStats stats;

    // --- per frame ---------------------------------------------------------------------------
    drawlist::DrawList list;
    drawlist::MeasureText measure;
    std::string name;  // the sprite being drawn, kept to spare an allocation per sprite
    WorldView view;
    cairo_matrix_t viewM{};
    int frameW = 0, frameH = 0;

    // Merged masks, one pair for each choice of masks that some sprite's sorting order sees
    // (nearly always all of them), kept while nothing about those masks changes.
    struct MaskPair {
        std::uint64_t choice = 0;  // which of the frame's masks: 0 = all of them
        cairo_surface_t* inside = nullptr;
        cairo_surface_t* outside = nullptr;
        std::vector<std::uint64_t> sigs;  // one per mask painted into them, in order
        bool ready = false;               // built for this frame
        std::uint64_t lastFrame = 0;
        int w = 0, h = 0;
        void release() {
            if (inside) cairo_surface_destroy(inside);
            if (outside) cairo_surface_destroy(outside);
            inside = outside = nullptr;
        }
    };
    std::vector<MaskPair> maskPairs;
    std::vector<std::size_t> chosenMasks;   // the masks a sprite sees, while its pair is picked
    bool anyMaskRanged = false;             // this frame: some mask reaches only some orders
    cairo_surface_t* spriteMask = nullptr;  // the mask of the sprite being drawn

    // --- text --------------------------------------------------------------------------------
    PangoContext* pango = nullptr;
    PangoFontDescription* font = nullptr;
    struct CachedLayout {
        PangoLayout* layout;
        std::uint64_t lastUse;
    };
    std::unordered_map<std::string, CachedLayout> layouts;
    std::uint64_t layoutClock = 0;

    // --- baked pictures: turned sprites and drawn texts, so that a frame only copies pixels ----
    // They are kept by the sprite library; the anchor point is the sprite centre or text origin.
    using Baked = DerivedPicture;
    // How long each turned sprite has held its angle; entries not drawn lately are dropped.
    struct Held {
        long tenth = 0;  // angle in tenths of a degree
        int frames = 0;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<const void*, Held> held;
    std::uint64_t frameNo = 0;
    int sceneId = -1;
    const Baked* findBaked(const std::string& key) { return sprites.derived(key); }
    const Baked& addBaked(const std::string& key, cairo_surface_t* s, double ox, double oy) {
        return *sprites.keepDerived(key, s, ox, oy);
    }
    void paintBaked(cairo_t* cr, const Baked& b, double ax, double ay, double alpha);

    // --- cached groups: runs of still sprites of one group kept as one picture ------------------
    // A run is drawn into a picture of its own (transparent where nothing is) and that picture is
    // copied onto the frame on whole pixels, while every sprite of the run stays as it was. Only
    // sprites that show the same without masks are kept: no mask interaction, or outside the
    // masks in a frame without any (a bite's mask cuts a kept picture differently at its edges).
    bool cachedGroups = true;
    struct Still {
        std::uint64_t sig = 0;
        int frames = 0;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<const void*, Still> still;  // by sprite, how long it has stood still
    struct Layer {
        cairo_surface_t* surface = nullptr;  // owned
        int x0 = 0, y0 = 0;                  // where it goes in the frame
        std::uint64_t sig = 0;               // of the run it shows
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<std::uint64_t, Layer> layers;  // by group and first sprite of the run
    std::vector<drawlist::Sprite> runSprites;
    std::vector<std::uint64_t> runSigs;
    std::size_t drawGroupRun(std::size_t first);
    void drawLayer(const drawlist::Sprite* sprites, const std::uint64_t* sigs, std::size_t count);
    void dropLayers(bool all);

    void frame(eng::World& w, cairo_t* cr, int width, int height, const Overlays& overlays);
    void execute(cairo_t* cr);
    void drawSprite(const drawlist::Sprite& s);
    // A sprite ready to be drawn: its pixels, where they go, and through which mask.
    struct Op {
        cairo_surface_t* surface;  // referenced until drawn
        cairo_matrix_t m;          // raster pixels -> frame pixels
        Box box;
        cairo_filter_t filter;
        double alpha;
        cairo_surface_t* mask;  // null, or the inside or outside mask of this frame
    };
    std::vector<Op> ops;
    int threadCount = 1;
    std::unique_ptr<WorkerPool> pool;  // made at the first frame drawn in bands
    void queue(cairo_surface_t* surface, const cairo_matrix_t& m, const Box& b, cairo_filter_t filter,
               const drawlist::Sprite& s);
    void drawOp(cairo_t* cr, const Op& op);
    void flushOps(cairo_t* cr);
    static void compositeBand(const std::vector<Op>& ops, unsigned char* frame, int stride, int width,
                              const WorldView& view, int y0, int y1);
    MaskPair& masksFor(int sortingOrder);
    void prepareMasks(MaskPair& pair, int width, int height);
    void drawParticle(cairo_t* cr, const drawlist::Particle& p);
    void drawImage(cairo_t* cr, const drawlist::Image& img);
    void drawText(cairo_t* cr, const drawlist::Text& t);
    void drawShape(cairo_t* cr, const drawlist::Shape& s);

    PangoLayout* layoutFor(const std::string& text, double px, double width, eng::TextAlign align);
    void showLayout(cairo_t* cr, PangoLayout* layout, double x, double y, const drawlist::Rgba& fill,
                    double alpha, double outlineWidth, const drawlist::Rgba& outline);
};

// --- frame ---------------------------------------------------------------------------------------

void Renderer::Impl::frame(eng::World& w, cairo_t* cr, int width, int height, const Overlays& overlays) {
    world = &w;
    sprites.beginFrame();
    ++frameNo;
    // A new scene: what the last one used and this frame does not is dropped once it is drawn.
    const bool newScene = w.scenes().activeSceneId() != sceneId;
    const std::uint64_t sceneMark = sprites.usageMark();
    sceneId = w.scenes().activeSceneId();

    drawlist::build(list, w, width, height, overlays, measure);
    stats = {};
    frameW = width, frameH = height;
    view = list.view;
    viewM = viewMatrix(view);
    anyMaskRanged = false;
    for (const drawlist::Mask& m : list.masks) anyMaskRanged = anyMaskRanged || !m.reachesEveryOrder();
    for (MaskPair& p : maskPairs) p.ready = false;
    // A choice no sprite has used for a while goes.
    for (MaskPair& p : maskPairs)
        if (p.lastFrame + 120 < frameNo) p.release();
    std::erase_if(maskPairs, [](const MaskPair& p) { return !p.inside; });

    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    execute(cr);
    cairo_restore(cr);

    const drawlist::Stats& ls = list.stats;
    stats.masks = ls.masks, stats.particles = ls.particles, stats.uiElements = ls.uiElements;
    world = nullptr;
    if (newScene) {
        sprites.releaseUnusedSince(sceneMark);
#ifdef __GLIBC__
        malloc_trim(0);  // hand the freed pictures' pages back rather than keep them for later
#endif
    }
    dropLayers(false);
    if (frameNo % 256 == 0) {
        std::erase_if(held, [this](const auto& h) { return h.second.lastFrame + 1 < frameNo; });
        std::erase_if(still, [this](const auto& h) { return h.second.lastFrame + 1 < frameNo; });
    }
}

// Pictures of runs this frame did not show go.
void Renderer::Impl::dropLayers(bool all) {
    for (auto it = layers.begin(); it != layers.end();) {
        if (!all && it->second.lastFrame == frameNo) {
            ++it;
            continue;
        }
        if (it->second.surface) cairo_surface_destroy(it->second.surface);
        it = layers.erase(it);
    }
}

// Runs the draw list: the world's sprites are queued and drawn together (by pixman, in bands),
// everything else is drawn with cairo as it comes.
void Renderer::Impl::execute(cairo_t* cr) {
    bool clipped = false;
    for (std::size_t n = 0; n < list.commands.size(); ++n) {
        const drawlist::Command& c = list.commands[n];
        const bool inWorld = c.layer == drawlist::Layer::World;
        if (inWorld != clipped) {
            flushOps(cr);
            if (inWorld) {
                cairo_save(cr);
                cairo_rectangle(cr, view.x, view.y, view.w, view.h);
                cairo_clip(cr);
            } else {
                cairo_restore(cr);
            }
            clipped = inWorld;
        }
        if (const auto* s = std::get_if<drawlist::Sprite>(&c.item)) {
            if (s->group && cachedGroups && inWorld)
                n = drawGroupRun(n) - 1;
            else
                drawSprite(*s);
            continue;
        }
        flushOps(cr);
        std::visit(
            [&](const auto& item) {
                using T = std::decay_t<decltype(item)>;
                if constexpr (std::is_same_v<T, drawlist::Image>)
                    drawImage(cr, item);
                else if constexpr (std::is_same_v<T, drawlist::Text>)
                    drawText(cr, item);
                else if constexpr (std::is_same_v<T, drawlist::Shape>)
                    drawShape(cr, item);
                else if constexpr (std::is_same_v<T, drawlist::Particle>)
                    drawParticle(cr, item);
            },
            c.item);
    }
    flushOps(cr);
    if (clipped) cairo_restore(cr);
}

// --- world ---------------------------------------------------------------------------------------

// The pair of merged masks a sprite of that sorting order is drawn through.
Renderer::Impl::MaskPair& Renderer::Impl::masksFor(int sortingOrder) {
    chosenMasks.clear();
    std::uint64_t choice = 0;
    if (anyMaskRanged) {
        Hasher h;
        bool all = true;
        for (std::size_t i = 0; i < list.masks.size(); ++i) {
            if (list.masks[i].reaches(sortingOrder)) {
                chosenMasks.push_back(i);
                h.add(static_cast<std::uint64_t>(i));
            } else {
                all = false;
            }
        }
        if (!all) choice = h.h | 1;  // never 0, which stands for all of them
    }
    if (choice == 0) {
        chosenMasks.resize(list.masks.size());
        for (std::size_t i = 0; i < chosenMasks.size(); ++i) chosenMasks[i] = i;
    }
    auto it = std::find_if(maskPairs.begin(), maskPairs.end(),
                           [&](const MaskPair& p) { return p.choice == choice; });
    if (it == maskPairs.end()) {
        maskPairs.push_back({});
        maskPairs.back().choice = choice;
        it = maskPairs.end() - 1;
    }
    it->lastFrame = frameNo;
    return *it;
}

void Renderer::Impl::prepareMasks(MaskPair& pair, int width, int height) {
    if (pair.ready) return;
    pair.ready = true;
    // Each mask's raster and placement, and a signature of each.
    struct Placed {
        SpriteRaster raster;
        cairo_matrix_t m;
        cairo_filter_t filter;
    };
    std::vector<Placed> placed;
    std::vector<std::uint64_t> sigs;
    placed.reserve(chosenMasks.size());
    sigs.reserve(chosenMasks.size());
    struct Release {
        std::vector<Placed>& p;
        ~Release() {
            for (auto& e : p) cairo_surface_destroy(e.raster.surface);
        }
    } release{placed};
    for (const std::size_t i : chosenMasks) {
        const drawlist::Mask& mk = list.masks[i];
        name.assign(mk.name);
        const SpriteRaster r = sprites.raster(name, std::fabs(mk.w), std::fabs(mk.h));
        if (!r.surface) continue;
        cairo_filter_t filter;
        const cairo_matrix_t m = placement(mk.cx, mk.cy, mk.w, mk.h, mk.rotation, r, filter);
        placed.push_back({r, m, filter});
        cairo_surface_reference(r.surface);  // held while later masks' rasters are made
        Hasher h;
        h.add(r.surface), h.add(m), h.add(filter);
        sigs.push_back(h.h);
    }
    // Unchanged: keep the surfaces. Only new masks after the old ones (cream being spread):
    // paint just those. Anything else: paint them all again.
    std::size_t from = 0;
    const bool sameFrame = pair.inside && pair.w == width && pair.h == height;
    if (sameFrame && sigs.size() >= pair.sigs.size() &&
        std::equal(pair.sigs.begin(), pair.sigs.end(), sigs.begin())) {
        from = pair.sigs.size();
        if (from == sigs.size()) return;
    }
    pair.sigs = std::move(sigs);
    if (!sameFrame) {
        pair.release();
        pair.inside = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
        pair.outside = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
        pair.w = width, pair.h = height;
    }
    cairo_t* in = cairo_create(pair.inside);
    cairo_t* out = cairo_create(pair.outside);
    if (from == 0) {
        cairo_set_operator(in, CAIRO_OPERATOR_CLEAR);
        cairo_paint(in);
        cairo_set_source_rgba(out, 0, 0, 0, 1);
        cairo_set_operator(out, CAIRO_OPERATOR_SOURCE);
        cairo_paint(out);
    }
    cairo_set_operator(in, CAIRO_OPERATOR_OVER);
    cairo_set_operator(out, CAIRO_OPERATOR_DEST_OUT);
    for (std::size_t i = from; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        const Box b = boundsOf(p.m, p.raster.width, p.raster.height);
        for (cairo_t* cr : {in, out}) {
            cairo_save(cr);
            clipToBox(cr, b);
            paintRaster(cr, p.raster.surface, p.m, 1.0, p.filter);
            cairo_restore(cr);
        }
    }
    cairo_destroy(in);
    cairo_destroy(out);
    cairo_surface_flush(pair.inside);
    cairo_surface_flush(pair.outside);
}

// A baked picture with its anchor at (ax, ay) in user space, on whole pixels.
void Renderer::Impl::paintBaked(cairo_t* cr, const Baked& b, double ax, double ay, double alpha) {
    const double x0 = std::round(ax - b.ox), y0 = std::round(ay - b.oy);
    const int w = cairo_image_surface_get_width(b.surface), h = cairo_image_surface_get_height(b.surface);
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_clip(cr);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, x0, y0);
    paintRaster(cr, b.surface, m, alpha, CAIRO_FILTER_FAST);
    cairo_restore(cr);
}

void Renderer::Impl::drawSprite(const drawlist::Sprite& s) {
    // Masks first: making their rasters may evict others from the library.
    spriteMask = nullptr;
    if (s.mask != eng::MaskInteraction::None) {
        MaskPair& pair = masksFor(s.sortingOrder);
        prepareMasks(pair, frameW, frameH);
        spriteMask = s.mask == eng::MaskInteraction::VisibleInsideMask ? pair.inside : pair.outside;
    }
    name.assign(s.name);
    const SpriteRaster r = sprites.tinted(name, std::fabs(s.w), std::fabs(s.h), static_cast<float>(s.color.r),
                                          static_cast<float>(s.color.g), static_cast<float>(s.color.b));
    if (!r.surface) return;
    const float rot = s.rotation;
    cairo_filter_t filter;
    cairo_matrix_t m = placement(s.cx, s.cy, s.w, s.h, rot, r, filter);
    if (filter != CAIRO_FILTER_FAST && r.exact) {
        // Turned: a sprite that turns all the time is sampled from its upright raster; one that
        // holds an angle for a few frames gets a copy turned once (to a tenth of a degree),
        // then just copied.
        const long tenth = std::lround(eng::normalizeDegrees(rot) * 10.0f);
        Held& h = held[s.id];
        h.frames = h.lastFrame + 1 == frameNo && h.tenth == tenth ? h.frames + 1 : 1;
        h.tenth = tenth, h.lastFrame = frameNo;
        char key[128];
        std::snprintf(key, sizeof key, "\x1f%dx%d/%.3f,%.3f,%.3f/%ld/%d%d", r.width, r.height, s.color.r,
                      s.color.g, s.color.b, tenth, (s.w < 0) != (s.h < 0), s.h < 0);
        std::string bakeKey = name + key;
        const Baked* bk = findBaked(bakeKey);
        if (!bk && h.frames >= kFramesHeldBeforeBaking && intersects(boundsOf(m, r.width, r.height), view)) {
            const cairo_matrix_t exact =
                spriteMatrix(s.cx, s.cy, s.w, s.h, static_cast<float>(tenth) / 10.0f, r.width, r.height);
            const Box eb = boundsOf(exact, r.width, r.height);
            const int bw = static_cast<int>(std::ceil(eb.x1 - eb.x0)) + 2,
                      bh = static_cast<int>(std::ceil(eb.y1 - eb.y0)) + 2;
            // A turned copy only saves time: it is made when it fits the budget as it is, never
            // at the cost of the rasters this frame draws.
            const std::size_t bytes =
                static_cast<std::size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, bw)) *
                static_cast<std::size_t>(bh);
            if (sprites.stats().memoryBytes + bytes <= sprites.memoryBudget()) {
                cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bw, bh);
                cairo_t* bc = cairo_create(surface);
                cairo_matrix_t local = exact;  // centred in the new surface
                local.x0 += bw / 2.0 - s.cx, local.y0 += bh / 2.0 - s.cy;
                paintRaster(bc, r.surface, local, 1.0, CAIRO_FILTER_BILINEAR);
                cairo_destroy(bc);
                bk = &addBaked(bakeKey, surface, bw / 2.0, bh / 2.0);
            }
        }
        if (bk) {
            cairo_matrix_init_translate(&m, std::round(s.cx - bk->ox), std::round(s.cy - bk->oy));
            const int bw = cairo_image_surface_get_width(bk->surface),
                      bh = cairo_image_surface_get_height(bk->surface);
            const Box b = {m.x0, m.y0, m.x0 + bw, m.y0 + bh};
            if (!intersects(b, view)) {
                ++stats.spritesCulled;
                return;
            }
            ++stats.spritesDrawn;
            queue(bk->surface, m, b, CAIRO_FILTER_FAST, s);
            return;
        }
    }
    // Off the view: its raster is made all the same, ready for when it slides in.
    const Box b = boundsOf(m, r.width, r.height);
    if (!intersects(b, view)) {
        ++stats.spritesCulled;
        return;
    }
    ++stats.spritesDrawn;
    queue(r.surface, m, b, filter, s);
}

// The run of sprites of one cached group from list.commands[first], the still ones that show the
// same without masks kept as pictures (two or more in a row), the others drawn one by one.
// Returns the index past the run.
std::size_t Renderer::Impl::drawGroupRun(std::size_t first) {
    const auto& cmds = list.commands;
    const void* group = std::get<drawlist::Sprite>(cmds[first].item).group;
    const bool noMasks = list.masks.empty();
    runSprites.clear();
    runSigs.clear();
    const auto flush = [&] {
        if (runSprites.size() >= 2) {
            drawLayer(runSprites.data(), runSigs.data(), runSprites.size());
        } else {
            for (const drawlist::Sprite& s : runSprites) drawSprite(s);
        }
        runSprites.clear();
        runSigs.clear();
    };
    std::size_t n = first;
    for (; n < cmds.size(); ++n) {
        const drawlist::Command& c = cmds[n];
        const auto* s = c.layer == drawlist::Layer::World ? std::get_if<drawlist::Sprite>(&c.item) : nullptr;
        if (!s || s->group != group) break;
        Hasher h;
        h.bytes(s->name.data(), s->name.size());
        h.add(s->cx), h.add(s->cy), h.add(s->w), h.add(s->h), h.add(s->rotation);
        h.add(s->color.r), h.add(s->color.g), h.add(s->color.b), h.add(s->color.a), h.add(s->mask);
        Still& st = still[s->id];
        st.frames = st.lastFrame + 1 == frameNo && st.sig == h.h ? st.frames + 1 : 1;
        st.sig = h.h, st.lastFrame = frameNo;
        const bool unmasked = s->mask == eng::MaskInteraction::None ||
                              (s->mask == eng::MaskInteraction::VisibleOutsideMask && noMasks);
        if (unmasked && st.frames >= kFramesStillBeforeCaching) {
            drawlist::Sprite plain = *s;
            plain.mask = eng::MaskInteraction::None;  // the same pixels: outside no mask is everywhere
            runSprites.push_back(plain);
            runSigs.push_back(h.h);
        } else {
            flush();
            drawSprite(*s);
        }
    }
    flush();
    return n;
}

// Still sprites drawn one after another, as one picture: the kept one while none of them changed.
void Renderer::Impl::drawLayer(const drawlist::Sprite* run, const std::uint64_t* sigs, std::size_t count) {
    Hasher key;
    key.add(run[0].group), key.add(run[0].id);
    Hasher sig;
    sig.add(view.x), sig.add(view.y), sig.add(view.w), sig.add(view.h), sig.add(frameW), sig.add(frameH);
    sig.bytes(sigs, count * sizeof *sigs);
    Layer& layer = layers[key.h];
    if (layer.sig != sig.h || layer.lastFrame + 1 != frameNo) {
        if (layer.surface) cairo_surface_destroy(layer.surface);
        layer = {};
        layer.sig = sig.h;
        // The sprites' pixels, as they would go onto the frame.
        const std::size_t mark = ops.size();
        const FrameStats before = stats;
        for (std::size_t i = 0; i < count; ++i) drawSprite(run[i]);
        stats = before;
        std::vector<Op> own(ops.begin() + static_cast<std::ptrdiff_t>(mark), ops.end());
        ops.resize(mark);
        const int vx0 = static_cast<int>(std::ceil(view.x - 1e-6)),
                  vx1 = static_cast<int>(std::floor(view.x + view.w + 1e-6));
        const int vy0 = std::max(0, static_cast<int>(std::ceil(view.y - 1e-6)));
        const int vy1 = std::min(frameH, static_cast<int>(std::floor(view.y + view.h + 1e-6)));
        int x0 = vx1, y0 = vy1, x1 = vx0, y1 = vy0;
        for (const Op& op : own) {
            x0 = std::min(x0, std::max(vx0, static_cast<int>(std::floor(op.box.x0))));
            y0 = std::min(y0, std::max(vy0, static_cast<int>(std::floor(op.box.y0))));
            x1 = std::max(x1, std::min(vx1, static_cast<int>(std::ceil(op.box.x1))));
            y1 = std::max(y1, std::min(vy1, static_cast<int>(std::ceil(op.box.y1))));
        }
        if (x0 < x1 && y0 < y1) {
            for (Op& op : own) {  // into the picture's own pixels
                op.m.x0 -= x0, op.m.y0 -= y0;
                op.box = {op.box.x0 - x0, op.box.y0 - y0, op.box.x1 - x0, op.box.y1 - y0};
                cairo_surface_flush(op.surface);
            }
            layer.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
            layer.x0 = x0, layer.y0 = y0;
            WorldView local;
            local.w = x1 - x0, local.h = y1 - y0;
            compositeBand(own, cairo_image_surface_get_data(layer.surface),
                          cairo_image_surface_get_stride(layer.surface), x1 - x0, local, 0, y1 - y0);
            cairo_surface_mark_dirty(layer.surface);
        }
        for (const Op& op : own) cairo_surface_destroy(op.surface);
    } else if (layer.surface) {
        ++stats.keptPictures;
    }
    layer.lastFrame = frameNo;
    stats.spritesDrawn += static_cast<int>(count);
    if (!layer.surface) return;
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, layer.x0, layer.y0);
    const Box b{static_cast<double>(layer.x0), static_cast<double>(layer.y0),
                static_cast<double>(layer.x0 + cairo_image_surface_get_width(layer.surface)),
                static_cast<double>(layer.y0 + cairo_image_surface_get_height(layer.surface))};
    ops.push_back({cairo_surface_reference(layer.surface), m, b, CAIRO_FILTER_FAST, 1.0, nullptr});
}

// One sprite's pixels, alone or through the masks, with cairo.
void Renderer::Impl::drawOp(cairo_t* cr, const Op& op) {
    cairo_save(cr);
    clipToBox(cr, op.box);
    if (!op.mask) {
        paintRaster(cr, op.surface, op.m, op.alpha, op.filter);
    } else {
        const bool faded = op.alpha < 0.999;
        if (faded) cairo_push_group(cr);
        cairo_matrix_t inv = op.m;
        if (cairo_matrix_invert(&inv) == CAIRO_STATUS_SUCCESS) {
            cairo_pattern_t* pat = cairo_pattern_create_for_surface(op.surface);
            cairo_pattern_set_matrix(pat, &inv);
            cairo_pattern_set_filter(pat, op.filter);
            cairo_set_source(cr, pat);
            cairo_mask_surface(cr, op.mask, 0, 0);  // the sprite through the masks, in one pass
            cairo_pattern_destroy(pat);
        }
        if (faded) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, op.alpha);
        }
    }
    cairo_restore(cr);
}

void Renderer::Impl::queue(cairo_surface_t* surface, const cairo_matrix_t& m, const Box& b,
                           cairo_filter_t filter, const drawlist::Sprite& s) {
    cairo_surface_t* mask = s.mask == eng::MaskInteraction::None ? nullptr : spriteMask;
    // Held until drawn: later sprites' rasters may push this one out of the caches.
    ops.push_back({cairo_surface_reference(surface), m, b, filter, s.color.a, mask});
}

// Composites ops into the rows [y0, y1) of an ARGB32 frame with pixman alone: each band has its
// own images, so bands can be drawn at the same time. Sources are only read.
void Renderer::Impl::compositeBand(const std::vector<Op>& ops, unsigned char* frame, int stride, int width,
                                   const WorldView& view, int y0, int y1) {
    pixman_image_t* dst = pixman_image_create_bits(
        PIXMAN_a8r8g8b8, width, y1 - y0,
        reinterpret_cast<uint32_t*>(frame + static_cast<std::ptrdiff_t>(y0) * stride), stride);
    const int vx0 = static_cast<int>(std::ceil(view.x - 1e-6)),
              vx1 = static_cast<int>(std::floor(view.x + view.w + 1e-6));
    const int vy0 = std::max(y0, static_cast<int>(std::ceil(view.y - 1e-6)));
    const int vy1 = std::min(y1, static_cast<int>(std::floor(view.y + view.h + 1e-6)));
    std::vector<uint32_t> scratch;
    for (const auto& op : ops) {
        const int bx0 = std::max(vx0, static_cast<int>(std::floor(op.box.x0)));
        const int bx1 = std::min(vx1, static_cast<int>(std::ceil(op.box.x1)));
        const int by0 = std::max(vy0, static_cast<int>(std::floor(op.box.y0)));
        const int by1 = std::min(vy1, static_cast<int>(std::ceil(op.box.y1)));
        if (bx0 >= bx1 || by0 >= by1) continue;
        cairo_matrix_t inv = op.m;
        if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS) continue;
        if ((inv.xy != 0 || inv.yx != 0) && op.filter != CAIRO_FILTER_FAST) {
            const std::uint32_t fade =
                static_cast<std::uint32_t>(std::lround(std::clamp(op.alpha, 0.0, 1.0) * 255));
            drawTurned(op.surface, inv, frame, stride,
                       op.mask ? cairo_image_surface_get_data(op.mask) : nullptr,
                       op.mask ? cairo_image_surface_get_stride(op.mask) : 0, fade, bx0, bx1, by0, by1);
            continue;
        }
        pixman_image_t* src =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, cairo_image_surface_get_width(op.surface),
                                     cairo_image_surface_get_height(op.surface),
                                     reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(op.surface)),
                                     cairo_image_surface_get_stride(op.surface));
        const bool moved = !(inv.xx == 1 && inv.yx == 0 && inv.xy == 0 && inv.yy == 1 &&
                             inv.x0 == std::round(inv.x0) && inv.y0 == std::round(inv.y0));
        int sx = bx0, sy = by0;
        if (moved) {
            // Frame pixel (x, y) samples the source at inv(x + 0.5, y + 0.5), as cairo does.
            pixman_transform_t t;
            pixman_transform_init_identity(&t);
            t.matrix[0][0] = pixman_double_to_fixed(inv.xx);
            t.matrix[0][1] = pixman_double_to_fixed(inv.xy);
            t.matrix[0][2] = pixman_double_to_fixed(inv.x0);
            t.matrix[1][0] = pixman_double_to_fixed(inv.yx);
            t.matrix[1][1] = pixman_double_to_fixed(inv.yy);
            t.matrix[1][2] = pixman_double_to_fixed(inv.y0);
            pixman_image_set_transform(src, &t);
            pixman_image_set_filter(
                src, op.filter == CAIRO_FILTER_FAST ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr,
                0);
        } else {  // a whole-pixel copy
            sx = bx0 + static_cast<int>(inv.x0), sy = by0 + static_cast<int>(inv.y0);
        }
        pixman_image_t* mask = nullptr;
        if (op.mask)
            mask = pixman_image_create_bits(
                PIXMAN_a8, cairo_image_surface_get_width(op.mask), cairo_image_surface_get_height(op.mask),
                reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(op.mask)),
                cairo_image_surface_get_stride(op.mask));
        pixman_image_t* fade = nullptr;
        if (op.alpha < 0.999) {
            const auto a = static_cast<uint16_t>(std::lround(std::clamp(op.alpha, 0.0, 1.0) * 0xffff));
            const pixman_color_t c{a, a, a, a};
            fade = pixman_image_create_solid_fill(&c);
        }
        const int w = bx1 - bx0, h = by1 - by0;
        if (mask && fade) {  // through the masks and faded: masked into a scratch picture first
            scratch.assign(static_cast<std::size_t>(w) * h, 0);
            pixman_image_t* tmp = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, scratch.data(), w * 4);
            pixman_image_composite32(PIXMAN_OP_SRC, src, mask, tmp, sx, sy, bx0, by0, 0, 0, w, h);
            pixman_image_composite32(PIXMAN_OP_OVER, tmp, fade, dst, 0, 0, 0, 0, bx0, by0 - y0, w, h);
            pixman_image_unref(tmp);
        } else {
            pixman_image_composite32(PIXMAN_OP_OVER, src, mask ? mask : fade, dst, sx, sy, bx0, by0, bx0,
                                     by0 - y0, w, h);
        }
        if (fade) pixman_image_unref(fade);
        if (mask) pixman_image_unref(mask);
        pixman_image_unref(src);
    }
    pixman_image_unref(dst);
}

// Draws the queued sprites: with pixman (in bands on several threads when there are) when the
// frame is a plain image in memory, else one by one with cairo.
void Renderer::Impl::flushOps(cairo_t* cr) {
    cairo_surface_t* target = cairo_get_target(cr);
    const bool image = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
                       cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32 &&
                       cairo_image_surface_get_data(target) != nullptr;
    double dx = 0, dy = 0;
    cairo_surface_get_device_offset(target, &dx, &dy);
    const int threads = std::min(threadCount, std::max(1, frameH / 64));
    if (image && dx == 0 && dy == 0 && !ops.empty()) {
        for (const Op& op : ops) {
            cairo_surface_flush(op.surface);
            if (op.mask) cairo_surface_flush(op.mask);
        }
        cairo_surface_flush(target);
        unsigned char* data = cairo_image_surface_get_data(target);
        const int stride = cairo_image_surface_get_stride(target);
        if (threads > 1 && ops.size() > 1) {
            if (!pool) pool = std::make_unique<WorkerPool>(threadCount - 1);
            pool->run(threads, [&](int i) {
                compositeBand(ops, data, stride, frameW, view, frameH * i / threads,
                              frameH * (i + 1) / threads);
            });
        } else {
            compositeBand(ops, data, stride, frameW, view, 0, frameH);
        }
        cairo_surface_mark_dirty(target);
    } else {
        for (const Op& op : ops) drawOp(cr, op);
    }
    for (const Op& op : ops) cairo_surface_destroy(op.surface);
    ops.clear();
}

void Renderer::Impl::drawParticle(cairo_t* cr, const drawlist::Particle& p) {
    const double rad = p.radius, t = p.life, a = p.color.a;
    const drawlist::Rgba& c = p.color;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_translate(cr, p.cx, p.cy);
    cairo_rotate(cr, -p.rotation * kPi / 180.0);
    switch (p.style) {
        case eng::ParticleStyle::Sparkle:
            starPath(cr, 4, rad * 1.2, rad * 0.28);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
            cairo_fill(cr);
            cairo_arc(cr, 0, 0, rad * 0.25, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 1, 1, 1, a);
            cairo_fill(cr);
            break;
        case eng::ParticleStyle::Confetti:
            cairo_rectangle(cr, -rad, -rad * 0.45, rad * 2, rad * 0.9);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
            cairo_fill(cr);
            break;
        case eng::ParticleStyle::Stars:
            starPath(cr, 5, rad * 1.1, rad * 0.48);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, a * 0.6);
            cairo_set_line_width(cr, std::max(1.0, rad * 0.12));
            cairo_stroke(cr);
            break;
        case eng::ParticleStyle::Sprinkles:
            cairo_move_to(cr, -rad * 0.8, 0);
            cairo_line_to(cr, rad * 0.8, 0);
            cairo_set_line_width(cr, std::max(1.5, rad * 0.55));
            cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
            cairo_stroke(cr);
            break;
        case eng::ParticleStyle::Smoke: {
            const double grow = rad * (1.2 + 1.8 * t);
            cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, grow);
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a * 0.7);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, 0, 0, grow, 0, 2 * kPi);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            break;
        }
        case eng::ParticleStyle::Bubbles:
            cairo_arc(cr, 0, 0, rad, 0, 2 * kPi);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, a * 0.35);
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, a * 0.9);
            cairo_set_line_width(cr, std::max(1.0, rad * 0.14));
            cairo_stroke(cr);
            cairo_arc(cr, -rad * 0.35, -rad * 0.35, rad * 0.22, 0, 2 * kPi);
            cairo_fill(cr);
            break;
    }
    cairo_restore(cr);
}

// --- UI ------------------------------------------------------------------------------------------

void Renderer::Impl::drawImage(cairo_t* cr, const drawlist::Image& img) {
    const double alpha = img.color.a;
    cairo_save(cr);
    const cairo_matrix_t tm = toCairo(img.transform);
    cairo_set_matrix(cr, &tm);
    const drawlist::FillClip& f = img.fill;
    if (f.kind == drawlist::FillClip::Kind::Rect) {
        cairo_rectangle(cr, f.x, f.y, f.w, f.h);
        cairo_clip(cr);
    } else if (f.kind == drawlist::FillClip::Kind::Pie) {
        cairo_move_to(cr, f.cx, f.cy);
        cairo_arc(cr, f.cx, f.cy, f.radius, f.startAngle, f.startAngle + f.sweep);
        cairo_close_path(cr);
        cairo_clip(cr);
    }
    const double rr = img.color.r, gg = img.color.g, bb = img.color.b;
    const float x = img.x, y = img.y, w = img.w, h = img.h;
    if (img.sprite.empty()) {
        // A plain rounded panel with a soft darker rim, so it reads on a panel of the same colour.
        roundedRect(cr, x, y, w, h, std::min(w, h) * 0.18);
        cairo_set_source_rgba(cr, rr, gg, bb, alpha);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, rr * 0.75, gg * 0.75, bb * 0.75, alpha * 0.6);
        cairo_set_line_width(cr, std::max(1.0, std::min(w, h) * 0.03));
        cairo_stroke(cr);
    } else {
        name.assign(img.sprite);
        const SpriteRaster ras = sprites.tinted(name, w * img.scale, h * img.scale, static_cast<float>(rr),
                                                static_cast<float>(gg), static_cast<float>(bb));
        if (ras.surface) {
            cairo_rectangle(cr, std::floor(x), std::floor(y), std::ceil(x + w) - std::floor(x),
                            std::ceil(y + h) - std::floor(y));
            cairo_clip(cr);
            cairo_matrix_t m;
            cairo_filter_t filter = CAIRO_FILTER_BILINEAR;
            if (ras.exact && img.scale == 1) {  // a whole-pixel copy
                cairo_matrix_init_translate(&m, std::round(x + (w - ras.width) / 2),
                                            std::round(y + (h - ras.height) / 2));
                filter = CAIRO_FILTER_FAST;
            } else {
                cairo_matrix_init(&m, w / ras.width, 0, 0, h / ras.height, x, y);
            }
            paintRaster(cr, ras.surface, m, alpha, filter);
        }
    }
    cairo_restore(cr);
}

PangoLayout* Renderer::Impl::layoutFor(const std::string& text, double px, double width,
                                       eng::TextAlign align) {
    if (!pango) {
        pango = pango_font_map_create_context(pango_cairo_font_map_get_default());
        font = pango_font_description_from_string(kFontFamilies);
        pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    }
    char key[64];
    std::snprintf(key, sizeof key, "\x1f%.2f\x1f%d\x1f%d", px, static_cast<int>(std::lround(width)),
                  static_cast<int>(align));
    std::string k = text + key;
    if (auto it = layouts.find(k); it != layouts.end()) {
        it->second.lastUse = ++layoutClock;
        return it->second.layout;
    }
    if (layouts.size() >= 512) {  // drop the older half
        std::vector<std::pair<std::uint64_t, std::string>> order;
        for (const auto& [kk, l] : layouts) order.emplace_back(l.lastUse, kk);
        std::sort(order.begin(), order.end());
        for (std::size_t i = 0; i < order.size() / 2; ++i) {
            g_object_unref(layouts[order[i].second].layout);
            layouts.erase(order[i].second);
        }
    }
    PangoLayout* layout = pango_layout_new(pango);
    pango_font_description_set_absolute_size(font, std::max(1.0, px) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    if (width > 0) {
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout, align == eng::TextAlign::Left    ? PANGO_ALIGN_LEFT
                                       : align == eng::TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                        : PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    layouts.emplace(std::move(k), CachedLayout{layout, ++layoutClock});
    return layout;
}

// A laid-out text at (x, y), its outline (when wide enough to show) under its fill.
void Renderer::Impl::showLayout(cairo_t* cr, PangoLayout* layout, double x, double y,
                                const drawlist::Rgba& fill, double alpha, double outlineWidth,
                                const drawlist::Rgba& outline) {
    const bool group = alpha < 0.999;
    if (group) cairo_push_group(cr);
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    if (outlineWidth > 0) {
        cairo_set_source_rgba(cr, outline.r, outline.g, outline.b, outline.a);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_fill(cr);
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
}

void Renderer::Impl::drawText(cairo_t* cr, const drawlist::Text& t) {
    name.assign(t.text);
    PangoLayout* layout = layoutFor(name, t.fontPx, t.w, t.align);
    int lw = 0, lh = 0;
    pango_layout_get_pixel_size(layout, &lw, &lh);
    const double ax = t.x, ay = t.y + (t.h - lh) / 2;
    cairo_save(cr);
    const cairo_matrix_t tm = toCairo(t.transform);
    cairo_set_matrix(cr, &tm);
    if (!t.steady) {
        showLayout(cr, layout, ax, ay, t.color, t.color.a, t.outlineWidth, t.outlineColor);
        cairo_restore(cr);
        return;
    }
    // Drawn once into a picture of its own (outline included), then copied each frame.
    char key[112];
    std::snprintf(key, sizeof key, "\x1ftext/%.2f/%d/%d/%.3f,%.3f,%.3f/%.2f", t.fontPx,
                  static_cast<int>(std::lround(t.w)), static_cast<int>(t.align), t.color.r, t.color.g,
                  t.color.b, t.outlineWidth);
    const std::string k = name + key;
    const Baked* b = findBaked(k);
    if (!b) {
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        const double margin = std::ceil(t.outlineWidth / 2) + 2;
        const int bw = static_cast<int>(ink.width + 2 * margin),
                  bh = static_cast<int>(ink.height + 2 * margin);
        if (bw <= 0 || bh <= 0 || ink.width <= 0) {
            cairo_restore(cr);
            return;
        }
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bw, bh);
        cairo_t* tc = cairo_create(s);
        showLayout(tc, layout, margin - ink.x, margin - ink.y, t.color, 1, t.outlineWidth, t.outlineColor);
        cairo_destroy(tc);
        b = &addBaked(k, s, margin - ink.x, margin - ink.y);
    }
    if (t.scale == 1) {
        paintBaked(cr, *b, ax, ay, t.color.a);
    } else {
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, ax - b->ox, ay - b->oy);
        paintRaster(cr, b->surface, m, t.color.a, CAIRO_FILTER_BILINEAR);
    }
    cairo_restore(cr);
}

void Renderer::Impl::drawShape(cairo_t* cr, const drawlist::Shape& s) {
    cairo_save(cr);
    if (!s.transform.identity()) {
        const cairo_matrix_t tm = toCairo(s.transform);
        cairo_transform(cr, &tm);
    }
    switch (s.kind) {
        case drawlist::Shape::Kind::Rect:
            cairo_rectangle(cr, s.x, s.y, s.w, s.h);
            break;
        case drawlist::Shape::Kind::RoundedRect:
            roundedRect(cr, s.x, s.y, s.w, s.h, s.radius);
            break;
        case drawlist::Shape::Kind::Circle:
            cairo_arc(cr, s.x, s.y, s.radius, 0, 2 * kPi);
            break;
    }
    cairo_set_source_rgba(cr, s.fill.r, s.fill.g, s.fill.b, s.fill.a);
    if (s.strokeWidth > 0) {
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, s.stroke.r, s.stroke.g, s.stroke.b, s.stroke.a);
        cairo_set_line_width(cr, s.strokeWidth);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// --- public --------------------------------------------------------------------------------------

Renderer::Renderer(RendererOptions options) : impl_(std::make_unique<Impl>(options)) {}
Renderer::~Renderer() = default;

void Renderer::draw(eng::World& world, cairo_t* cr, int width, int height, const Overlays& overlays) {
    if (!cr || width <= 0 || height <= 0) return;
    impl_->frame(world, cr, width, height, overlays);
}

void Renderer::draw(eng::World& world, std::uint32_t* pixels, int width, int height, int strideBytes,
                    const Overlays& overlays) {
    if (!pixels || width <= 0 || height <= 0 || strideBytes < width * 4) return;
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                             CAIRO_FORMAT_ARGB32, width, height, strideBytes);
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_t* cr = cairo_create(s);
        impl_->frame(world, cr, width, height, overlays);
        cairo_destroy(cr);
        cairo_surface_flush(s);
    }
    cairo_surface_destroy(s);
}

bool Renderer::writeScreenshot(eng::World& world, const std::string& pngPath, int width, int height,
                               const Overlays& overlays) {
    const std::filesystem::path path(pngPath);
    std::vector<unsigned char> png;
    std::string why;
    return screenshotPng(world, png, width, height, overlays) &&
           writeFileInFolder(path.has_parent_path() ? path.parent_path().string() : ".",
                             path.filename().string(), png, why, false);
}

bool Renderer::writeScreenshotIn(eng::World& world, const std::string& folder, const std::string& name,
                                 std::string& why, int width, int height, const Overlays& overlays) {
    std::vector<unsigned char> png;
    if (!screenshotPng(world, png, width, height, overlays)) {
        why = "the picture could not be made";
        return false;
    }
    return writeFileInFolder(folder, name, png, why);
}

bool Renderer::screenshotPng(eng::World& world, std::vector<unsigned char>& png, int width, int height,
                             const Overlays& overlays) {
    png.clear();
    if (width <= 0 || height <= 0) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_t* cr = cairo_create(s);
    impl_->frame(world, cr, width, height, overlays);
    cairo_destroy(cr);
    const bool ok = encodePng(s, png);
    cairo_surface_destroy(s);
    return ok;
}

SpriteLibrary& Renderer::sprites() { return impl_->sprites; }
const Renderer::FrameStats& Renderer::lastFrame() const { return impl_->stats; }

RendererOptions& sharedRendererOptions() {
    static RendererOptions options;
    return options;
}

Renderer& sharedRenderer() {
    static Renderer renderer(sharedRendererOptions());
    return renderer;
}

bool writeScreenshot(eng::World& world, const std::string& pngPath, int width, int height) {
    return sharedRenderer().writeScreenshot(world, pngPath, width, height);
}

bool writeScreenshotIn(eng::World& world, const std::string& folder, const std::string& name,
                       std::string& why, int width, int height) {
    return sharedRenderer().writeScreenshotIn(world, folder, name, why, width, height);
}

}  // namespace render
