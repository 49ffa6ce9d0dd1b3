// The draw list: what one frame shows, in the order it is painted, in frame pixels (y down), with
// no drawing library behind it. The desktop renderer (cairo) and the browser's (Canvas2D) both
// execute the same list, so the view maths and the draw order live in one place.
//
// A frame, in order:
//   1. background: the main camera's background colour; black bars around a camera whose aspect
//      is forced wider than the screen's (or narrower, on screens wider than eng::kWidestFilled : 1),
//      with the world view centred between them;
//   2. world (clipped to the view): enabled sprite renderers of active objects, by sortingOrder,
//      then depth (larger z farther, drawn first), then creation order; images placed in the world;
//      then the particle effects. Sprites with a mask interaction show inside (or outside) the
//      union of the frame's sprite masks that reach their sorting order. A sprite under an
//      enabled eng::CachedGroup names it: a backend may keep a run of such sprites that stand
//      still as one picture;
//   3. UI: canvases by sortingOrder, elements in hierarchy order (images, fills, texts, buttons);
//   4. overlays passed in by the window: toasts, a caption line and the tilt indicator.
//
// Texts carry their box, not their lines: each backend wraps and measures with its own fonts
// (pango on the desktop, measureText in the browser). Where the layout of the overlays depends on
// a text's size, the list asks the backend through a measuring callback.
//
// Names and texts are borrowed from the world's components and the overlays: use the list before
// either changes.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/render.hpp"
#include "engine/ui.hpp"

namespace eng {
class World;
}

namespace drawlist {

// Things the window shows over the game that are not part of the world.
struct Toast {
    std::string text;
    float age = 0;       // seconds since it appeared
    float duration = 2;  // seconds it stays in all (short 2 s, long 3.5 s)
};

// The top of the bottom banner's band, in units of a 720-unit-tall frame (the banner is 96 tall,
// 4 up from the bottom edge): the caption line keeps above it.
inline constexpr double kBannerBandTop = 100;
// The widest the caption line grows, in the same units: clear of the bottom corners' buttons on
// every screen shape from 4:3 on.
inline constexpr double kCaptionWidest = 600;

struct Overlays {
    std::vector<Toast> toasts;  // oldest first; the newest is drawn lowest
    std::string caption;        // one line for a voice-over; empty = none
    float tilt = 0;             // current sideways tilt in g; the indicator shows when not 0
};

// Where the world is drawn inside a frame and how world units map to its pixels.
struct WorldView {
    double x = 0, y = 0, w = 0, h = 0;  // viewport in frame pixels (y down)
    double centerX = 0, centerY = 0;    // world point at the viewport's centre
    double pixelsPerUnit = 1;
    bool letterboxed() const { return w > 0 && h > 0 && (x > 0.5 || y > 0.5); }
};
// The view of the world's main camera in a frame of width x height pixels. Where the camera's
// aspect is forced narrower than the frame's, the world is shown beside the camera's view too, at
// its scale, up to a frame of eng::kWidestFilled : 1 (the scenes' backdrops reach that far); bars
// fill only what lies beyond.
WorldView worldViewOf(const eng::World& world, int width, int height);

// x' = xx * x + xy * y + x0, y' = yx * x + yy * y + y0 (the layout cairo and Canvas2D use).
struct Affine {
    double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
    bool identity() const { return xx == 1 && yx == 0 && xy == 0 && yy == 1 && x0 == 0 && y0 == 0; }
};
// a, then b.
Affine multiply(const Affine& a, const Affine& b);

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};

enum class Layer : std::uint8_t {
    World,  // clipped to the view
    Screen,
};

// A sprite in the world: its picture stretched over |w| x |h| pixels centred on (cx, cy), turned
// by `rotation` degrees (counter-clockwise as seen), mirrored across its vertical axis when w < 0
// and across its horizontal one when h < 0. The colour multiplies the picture's (a tint) and
// `color.a` fades it. Sprites off the view are listed too: a backend skips them, or makes their
// pictures ahead so that one sliding in is ready (see onView).
struct Sprite {
    std::string_view name;
    double cx = 0, cy = 0, w = 0, h = 0;
    float rotation = 0;
    Rgba color;
    eng::MaskInteraction mask = eng::MaskInteraction::None;
    int sortingOrder = 0;         // which masks reach it
    const void* id = nullptr;     // the same from frame to frame for one sprite renderer
    const void* group = nullptr;  // its object's cached group (eng::CachedGroup), or null
};

// A sprite mask: its picture's alpha over the same kind of box as a sprite's. It reaches the
// sprites whose sorting order is above `back` and up to `front`.
struct Mask {
    std::string_view name;
    double cx = 0, cy = 0, w = 0, h = 0;
    float rotation = 0;
    int back = std::numeric_limits<int>::min(), front = std::numeric_limits<int>::max();
    bool reachesEveryOrder() const {
        return back == std::numeric_limits<int>::min() && front == std::numeric_limits<int>::max();
    }
    bool reaches(int sortingOrder) const { return sortingOrder > back && sortingOrder <= front; }
};

// What of an image shows: all of it, a rectangle of it (bars) or a pie slice (dials), in the
// image's own pixels before its transform.
struct FillClip {
    enum class Kind : std::uint8_t { None, Rect, Pie };
    Kind kind = Kind::None;
    double x = 0, y = 0, w = 0, h = 0;                             // Rect
    double cx = 0, cy = 0, radius = 0, startAngle = 0, sweep = 0;  // Pie, radians clockwise on screen
};

// A UI image (or one placed in the world): the picture stretched over the rectangle, under the
// transform (a pressed button is a touch smaller). An empty sprite name is a plain rounded panel of
// the colour with a darker rim. `scale` is how much the transform scales, for picking a raster.
struct Image {
    std::string_view sprite;
    float x = 0, y = 0, w = 0, h = 0;  // single precision, as the UI's rectangles are
    Affine transform;
    double scale = 1;
    Rgba color;
    FillClip fill;
};

// A text wrapped to the box's width (none when w <= 0), each line aligned within [x, x + w], the
// block centred vertically in [y, y + h]. An outline of `outlineWidth` pixels in `outlineColor`
// goes under the fill. `color.a` fades the whole text, outline included. A steady text (UI
// labels) is worth keeping as a picture from frame to frame; a passing one (toasts) is not.
struct Text {
    std::string_view text;
    double fontPx = 0;
    float x = 0, y = 0, w = 0, h = 0;
    eng::TextAlign align = eng::TextAlign::Center;
    Affine transform;
    double scale = 1;
    Rgba color;
    double outlineWidth = 0;
    Rgba outlineColor;
    bool steady = true;
};

// A filled (and optionally stroked) shape under a transform.
struct Shape {
    enum class Kind : std::uint8_t {
        Rect,         // x, y, w, h
        RoundedRect,  // x, y, w, h, corners of `radius`
        Circle,       // centre x, y, `radius`
    };
    Kind kind = Kind::Rect;
    double x = 0, y = 0, w = 0, h = 0, radius = 0;
    Affine transform;
    Rgba fill;
    Rgba stroke{0, 0, 0, 0};
    double strokeWidth = 0;  // 0 = no stroke
};

// One particle, drawn in its effect's style around (cx, cy).
struct Particle {
    eng::ParticleStyle style = eng::ParticleStyle::Sparkle;
    double cx = 0, cy = 0;
    double radius = 1;
    double rotation = 0;  // degrees, counter-clockwise as seen
    double life = 0;      // 0 at birth .. 1 at the end (smoke grows with it)
    Rgba color;           // alpha already faded by age
};

struct Command {
    Layer layer = Layer::Screen;
    std::variant<Sprite, Image, Text, Shape, Particle> item;
};

struct Stats {
    int sprites = 0;  // on the view or not
    int masks = 0;
    int particles = 0;
    int uiElements = 0;
};

struct DrawList {
    int width = 0, height = 0;
    WorldView view;
    std::vector<Mask> masks;  // the frame's sprite masks, for sprites with a mask interaction
    std::vector<Command> commands;
    Stats stats;
    void clear();
};

// The logical extent of a text laid out in a box of wrapWidth (none when <= 0) with an alignment:
// its left edge from the box's left (alignment moves it), its width and height, in pixels.
struct TextExtent {
    double x = 0, width = 0, height = 0;
};
using MeasureText =
    std::function<TextExtent(std::string_view text, double fontPx, double wrapWidth, eng::TextAlign align)>;

// Whether a sprite's box reaches into the view.
bool onView(const Sprite& s, const WorldView& view);

// Fills `out` with the frame of width x height pixels. The world's screen size is the frame's
// while building and is put back afterwards. `measure` is asked only when there are overlays.
void build(DrawList& out, eng::World& world, int width, int height, const Overlays& overlays,
           const MeasureText& measure);

}  // namespace drawlist
