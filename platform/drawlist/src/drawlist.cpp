// Building the draw list: the walk of the world, the view maths and the layout of the overlays.
// The numbers are worked out in the same order the desktop renderer always used, so its pictures
// stay the same to the pixel.
#include "drawlist/drawlist.hpp"

#include <algorithm>
#include <cmath>

#include "engine/view.hpp"
#include "engine/world.hpp"

namespace drawlist {

namespace {

// Turns one frame of the world into a list of painting commands. build() clears the list, gives
// the world the frame's size, works out the view and then runs a Builder through the background,
// the world, the UI and the overlays. Each step appends to the same list, so the order of these
// calls is the order of painting. The view has to be set before the Builder is made, because its
// world-to-frame mapping is computed from it once. The world step sorts components into separate
// lists that the later world steps read, while the UI step carries its transform and fading down
// the hierarchy by value.
constexpr double kPi = 3.14159265358979323846;

// The weights sum to 1, so white gives 1 and black 0. text() uses the result to choose between a
// light and a dark outline.
double luminance(const eng::Color& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
// With y running down, a positive angle turns clockwise on screen: at 90 degrees the point (1, 0)
// goes to (0, 1), which lies below the origin.
Affine rotation(double radians) {
    const double s = std::sin(radians), c = std::cos(radians);
    return {c, s, -s, c, 0, 0};
}

// The world-to-frame mapping of a view: frame = (k x + ox, -k y + oy).
struct ViewMap {
    double k, ox, oy;
    // The offsets are chosen so that the view's world centre lands in the middle of the viewport.
    // For a 1280 x 720 view at (0, 0), k = 72 and centre (1, 2), ox = 640 - 72 = 568 and oy = 360
    // + 144 = 504, so the point (1, 2) maps to (640, 360).
    explicit ViewMap(const WorldView& v)
        : k(v.pixelsPerUnit),
          ox(v.x + v.w / 2 - v.centerX * v.pixelsPerUnit),
          oy(v.y + v.h / 2 + v.centerY * v.pixelsPerUnit) {}
    double x(double wx, double wy) const { return k * wx + 0 * wy + ox; }
    double y(double wx, double wy) const { return 0 * wx + -k * wy + oy; }
};

// The state of one build() call. It is created there by aggregate initialization, so the data
// members must keep the order of that initializer. The pointers it gathers are borrowed from the
// world and are used only while the list is being built.
struct Builder {
    DrawList& out;
    eng::World& world;
    ViewMap map;

    // One sprite renderer with its sort keys. z is stored so that the sort does not have to ask
    // the object for its position at every comparison.
    struct Item {
        const eng::SpriteRenderer* sr;
        const eng::GameObject* obj;
        float z;
        std::size_t order;
    };
    std::vector<Item> items;
    std::vector<const eng::ParticleSystem*> particleSystems;
    std::vector<const eng::CachedGroup*> groups;  // enabled ones on active objects
    const eng::CachedGroup* groupOf(const eng::GameObject* o) const;

    void background();
    void worldLayer();
    void sprites();
    void worldImages();
    void particles();
    void ui();
    // What an element hands down to its children. It is passed by value, so a pressed or turned
    // element changes itself and everything below it but not its siblings.
    struct UiState {
        Affine m;
        double rgb = 1, alpha = 1, scale = 1;
    };
    void element(const eng::GameObject& o, UiState st);
    void image(const eng::Image& img, const eng::Rect& r, const UiState& st, Layer layer);
    void text(const eng::GameObject& o, const eng::Text& t, const eng::Rect& r, const UiState& st);
    void overlays(const Overlays& ov, const MeasureText& measure);

    template <class T>
    void add(Layer layer, T&& item) {
        // An lvalue is copied into the command, which lets callers such as background() change a
        // shape and add it again.
        out.commands.push_back({layer, std::forward<T>(item)});
    }
};

void Builder::background() {
    const WorldView& v = out.view;
    const eng::Camera* cam = eng::mainCamera(world);
    // Without a main camera the frame takes the background of a default-made camera. Its alpha is
    // not used: the fill below is opaque either way.
    const eng::Color bg = cam ? cam->background : eng::Camera{}.background;
    Shape s;
    s.w = out.width, s.h = out.height;
    // The bars are not shapes of their own. The whole frame is painted black first and the view's
    // rectangle goes over it, so what stays black is the bars.
    if (v.letterboxed()) {
        s.fill = {0, 0, 0, 1};
        add(Layer::Screen, s);
        s.x = v.x, s.y = v.y, s.w = v.w, s.h = v.h;
    }
    s.fill = {bg.r, bg.g, bg.b, 1};
    add(Layer::Screen, s);
}

// Sorts the components of live objects by kind in one pass, then draws. The masks are put into the
// list before sprites() runs, since that step counts them, and the images and particles follow so
// that they cover the sprites.
void Builder::worldLayer() {
    items.clear();
    particleSystems.clear();
    groups.clear();
    std::vector<const eng::SpriteMask*> masks;
    std::size_t order = 0;
    for (const eng::GameObject* o : world.allObjects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        // The depth is read at an object's first sprite renderer and shared by its others. Objects
        // without one never have it worked out here.
        bool placed = false;
        float z = 0;
        for (const auto& c : o->components()) {
            if (c->removed() || !c->enabled()) continue;
            if (const auto* sr = dynamic_cast<const eng::SpriteRenderer*>(c.get())) {
                if (!placed) z = o->position().z, placed = true;
                items.push_back({sr, o, z, order++});
            } else if (const auto* m = dynamic_cast<const eng::SpriteMask*>(c.get())) {
                masks.push_back(m);
            } else if (const auto* ps = dynamic_cast<const eng::ParticleSystem*>(c.get())) {
                if (!ps->particles().empty()) particleSystems.push_back(ps);
            } else if (const auto* g = dynamic_cast<const eng::CachedGroup*>(c.get())) {
                groups.push_back(g);
            }
        }
    }
    // Pairs of (sortingOrder, z) such as (0, 2), (1, 9), (0, 5) come out as (0, 5), (0, 2), (1,
    // 9): the depth only decides within one sorting order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.sr->sortingOrder != b.sr->sortingOrder) return a.sr->sortingOrder < b.sr->sortingOrder;
        if (a.z != b.z) return a.z > b.z;  // farther first
        return a.order < b.order;
    });
    const double k = map.k;
    for (const eng::SpriteMask* mk : masks) {
        const eng::GameObject& o = mk->gameObject();
        const eng::Vec3 sc = o.lossyScale();
        const double w = mk->size.x * sc.x * k, h = mk->size.y * sc.y * k;
        // Sizes are compared without their sign because a mirrored object has a negative one and
        // must still mask. A mask that is almost flat is left out altogether.
        if (mk->sprite.empty() || std::fabs(w) < 0.01 || std::fabs(h) < 0.01) continue;
        const eng::Vec3 p = o.position();
        Mask m{mk->sprite, map.x(p.x, p.y), map.y(p.x, p.y), w, h, o.rotationZ()};
        // Without a custom range the mask keeps its default limits, the lowest and highest int,
        // which is what reachesEveryOrder() tests for.
        if (mk->isCustomRangeActive) m.back = mk->backSortingOrder, m.front = mk->frontSortingOrder;
        out.masks.push_back(m);
    }
    sprites();
    worldImages();
    particles();
}

// The nearest cached group above an object (itself included), or null.
const eng::CachedGroup* Builder::groupOf(const eng::GameObject* o) const {
    // This is asked for each sprite that gets listed, so a frame without groups skips the climb
    // through the parents.
    if (groups.empty()) return nullptr;
    for (; o; o = o->parent())
        for (const eng::CachedGroup* g : groups)
            if (&g->gameObject() == o) return g;
    return nullptr;
}

void Builder::sprites() {
    const double k = map.k;
    bool anyMasked = false;
    for (const Item& it : items) {
        const eng::SpriteRenderer& sr = *it.sr;
        // A sprite that is nearly transparent or thinner than a twentieth of a pixel is not listed
        // and not counted, so a backend never sees it.
        if (sr.sprite.empty() || sr.color.a <= 0.002f) continue;
        const eng::Vec3 sc = it.obj->lossyScale();
        // A negative width means mirrored, so a flip and a negative scale cancel out: size 2,
        // scale -1, k = 72 and flipX give 2 * -1 * 72 * -1 = 144.
        const double w = sr.size.x * sc.x * k * (sr.flipX ? -1 : 1), h = sr.size.y * sc.y * k;
        if (std::fabs(w) < 0.05 || std::fabs(h) < 0.05) continue;
        const eng::Vec3 pos = it.obj->position();
        Sprite s;
        s.name = sr.sprite;
        s.cx = map.x(pos.x, pos.y), s.cy = map.y(pos.x, pos.y);
        s.w = w, s.h = h;
        s.rotation = it.obj->rotationZ();
        s.color = {sr.color.r, sr.color.g, sr.color.b, sr.color.a};
        s.mask = sr.maskInteraction;
        s.sortingOrder = sr.sortingOrder;
        s.id = &sr;
        s.group = groupOf(it.obj);
        anyMasked = anyMasked || s.mask != eng::MaskInteraction::None;
        ++out.stats.sprites;
        add(Layer::World, s);
    }
    // The masks stay in the list either way, but they are counted only when some listed sprite
    // interacts with them.
    if (anyMasked) out.stats.masks = static_cast<int>(out.masks.size());
}

// Images placed in the world rather than on a canvas (the splash logo's filling lines): their box
// is the RectTransform size in world units (1 x 1 without one) times the object's scale, centred
// on the object, drawn over the world's sprites.
void Builder::worldImages() {
    const WorldView& view = out.view;
    for (const eng::GameObject* o : world.allObjects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        const auto* img = o->getComponent<eng::Image>();
        if (!img || !img->enabled()) continue;
        // The search starts at the object itself and does not look at whether a canvas is enabled.
        // An image below a switched-off canvas therefore does not turn into a world image.
        bool onCanvas = false;
        for (const eng::GameObject* p = o; p && !onCanvas; p = p->parent())
            onCanvas = p->getComponent<eng::Canvas>();
        if (onCanvas) continue;
        const auto* rt = o->getComponent<eng::RectTransform>();
        const eng::Vec2 size = rt ? rt->size : eng::Vec2{1, 1};
        const eng::Vec3 sc = o->lossyScale();
        const eng::Vec3 pos = o->position();
        const double k = view.pixelsPerUnit;
        // The size is made positive because image() drops boxes without a positive width and
        // height. A negative scale thus does not mirror a world image, unlike a sprite.
        const double wpx = std::fabs(size.x * sc.x) * k, hpx = std::fabs(size.y * sc.y) * k;
        // The same mapping as ViewMap's, but the centre is subtracted before scaling, so the last
        // bits of the result can differ.
        const double cx = view.x + view.w / 2 + (pos.x - view.centerX) * k;
        const double cy = view.y + view.h / 2 - (pos.y - view.centerY) * k;
        image(*img,
              eng::Rect{static_cast<float>(cx - wpx / 2), static_cast<float>(cy - hpx / 2),
                        static_cast<float>(wpx), static_cast<float>(hpx)},
              UiState{}, Layer::World);
    }
}

void Builder::particles() {
    const WorldView& view = out.view;
    const double k = map.k;
    for (const eng::ParticleSystem* ps : particleSystems) {
        for (const auto& p : ps->particles()) {
            // t runs from 0 at birth to 1 at the end, and a particle without a positive life
            // counts as ended. The fade starts at t = 0.6, where (1 - 0.6) * 2.5 = 1; at t = 0.8
            // half the alpha is left and at t = 1 none, so the particle is skipped.
            const double t = p.life > 0 ? std::clamp(static_cast<double>(p.age / p.life), 0.0, 1.0) : 1.0;
            // Full brightness for most of the life, then a quick fade.
            const double a = p.color.a * std::min(1.0, (1 - t) * 2.5);
            if (a <= 0.01) continue;
            const double x = map.x(p.position.x, p.position.y), y = map.y(p.position.x, p.position.y);
            // The floor of 1.5 pixels keeps small particles visible when the view is scaled far
            // down.
            const double rad = std::max(1.5, p.size * k);
            // A particle is dropped only when it is three radii clear of the view, which leaves
            // room for a style that paints beyond its radius. Unlike sprites, particles off the
            // view are neither listed nor counted.
            if (x + rad * 3 < view.x || y + rad * 3 < view.y || x - rad * 3 > view.x + view.w ||
                y - rad * 3 > view.y + view.h)
                continue;
            ++out.stats.particles;
            add(Layer::World,
                Particle{ps->style, x, y, rad, p.rotation, t, Rgba{p.color.r, p.color.g, p.color.b, a}});
        }
    }
}

// --- UI ------------------------------------------------------------------------------------------

void Builder::ui() {
    std::vector<std::pair<const eng::Canvas*, const eng::GameObject*>> canvases;
    for (const eng::GameObject* o : world.allObjects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        const auto* canvas = o->getComponent<eng::Canvas>();
        if (!canvas || !canvas->enabled()) continue;
        bool nested = false;  // an inner canvas is drawn with its outer one
        for (const eng::GameObject* p = o->parent(); p && !nested; p = p->parent())
            nested = p->getComponent<eng::Canvas>() != nullptr;
        if (!nested) canvases.emplace_back(canvas, o);
    }
    // The sort is stable, so canvases with equal orders keep the world's object order. An inner
    // canvas's own sortingOrder plays no part, as it is reached through its outer one.
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        return a.first->sortingOrder < b.first->sortingOrder;
    });
    for (const auto& [canvas, root] : canvases) element(*root, UiState{});
}

// Draws an element before its children, so children cover their parent and later siblings cover
// earlier ones. An inactive element ends the walk for its whole branch.
void Builder::element(const eng::GameObject& o, UiState st) {
    if (!o.activeInHierarchy() || o.destroying()) return;
    eng::Rect r;
    // An element without a rectangle draws nothing itself, but its children are still visited.
    const bool hasRect = eng::uiScreenRect(world, o, r);
    if (const auto* btn = o.getComponent<eng::Button>(); btn && btn->enabled() && hasRect) {
        // This is tested before the press, so a button that cannot be used never takes the pressed
        // look. The dimming reaches its label and icons through st.
        if (!btn->interactable) {
            st.rgb *= 0.72, st.alpha *= 0.55;
        } else if (btn->pressed()) {
            // Pressed: a touch smaller about its centre, and darker.
            const double s = 0.93, cx = r.x + r.w / 2, cy = r.y + r.h / 2;
            // The offset cx * (1 - s) holds the centre in place: with cx = 100, x = 100 gives 93 +
            // 7 = 100 and x = 150 gives 139.5 + 7 = 146.5. The shrink goes before the inherited
            // transform because the rectangle is given in coordinates that transform has not
            // touched yet.
            st.m = multiply(Affine{s, 0, 0, s, cx * (1 - s), cy * (1 - s)}, st.m);
            st.scale *= s;
            st.rgb *= 0.8;
        }
    }
    if (hasRect && o.localRotationZ() != 0) {
        // A turned element (a spinner, a swinging sign) turns about its centre, with its children;
        // the frame's y runs down, so a turn counter-clockwise in the world is clockwise here.
        const double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        // multiply() applies its left side first: the centre moves to the origin, the turn happens
        // there, and the centre moves back. Any other order would swing the element around the
        // frame's corner.
        const Affine turn =
            multiply(multiply(translation(-cx, -cy), rotation(-o.localRotationZ() * kPi / 180.0)),
                     translation(cx, cy));
        st.m = multiply(turn, st.m);
    }
    if (hasRect) {
        if (const auto* img = o.getComponent<eng::Image>(); img && img->enabled()) {
            ++out.stats.uiElements;
            image(*img, r, st, Layer::Screen);
        }
        // The text comes after the image of the same object, so a label lies on its own panel.
        if (const auto* txt = o.getComponent<eng::Text>(); txt && txt->enabled() && !txt->text.empty()) {
            ++out.stats.uiElements;
            text(o, *txt, r, st);
        }
    }
    for (const eng::ObjRef& ch : o.children())
        if (const eng::GameObject* c = ch.get()) element(*c, st);
}

// Shared by canvas images and world images, which differ only in the layer and the state passed
// in.
void Builder::image(const eng::Image& img, const eng::Rect& r, const UiState& st, Layer layer) {
    const double alpha = img.color.a * st.alpha;
    if (alpha <= 0.002 || r.w <= 0 || r.h <= 0) return;
    const float fill = img.fillAmount();
    // An empty bar or dial adds no command at all, so backends do not get a clip without any area.
    if (img.fillMethod != eng::FillMethod::None && fill <= 0) return;
    Image out;
    out.sprite = img.sprite;
    out.x = r.x, out.y = r.y, out.w = r.w, out.h = r.h;
    out.transform = st.m;
    out.scale = st.scale;
    out.color = {img.color.r * st.rgb, img.color.g * st.rgb, img.color.b * st.rgb, alpha};
    // The filled part: from the origin side for bars, clockwise from the top (or bottom) for dials.
    FillClip& c = out.fill;
    switch (img.fillMethod) {
        case eng::FillMethod::None:
            break;
        // For x = 10, width 200 and fill 0.25 the clip is 50 wide. It starts at 10 for origin 0
        // and at 10 + 200 - 50 = 160 for the other origin.
        case eng::FillMethod::Horizontal: {
            const double fw = r.w * fill;
            c = {FillClip::Kind::Rect, img.fillOrigin == 0 ? r.x : r.x + r.w - fw, r.y, fw, r.h};
            break;
        }
        // Since y runs down, origin 0 (the bottom) needs the shifted start: y = 20, height 100 and
        // fill 0.25 give a clip from 95 to 120.
        case eng::FillMethod::Vertical: {
            const double fh = r.h * fill;
            c = {FillClip::Kind::Rect, r.x, img.fillOrigin == 0 ? r.y + r.h - fh : r.y, r.w, fh};
            break;
        }
        // A full dial keeps the clip kind None and shows the whole picture, corners included.
        case eng::FillMethod::Radial360:
            if (fill < 1) {
                c.kind = FillClip::Kind::Pie;
                // The radius is the box's full diagonal, so the pie's arc never cuts into the
                // corners: a 40 x 30 box gets 50, while its corners lie 25 from the centre.
                c.cx = r.x + r.w / 2, c.cy = r.y + r.h / 2, c.radius = std::hypot(r.w, r.h);
                c.startAngle = img.fillOrigin == 0 ? -kPi / 2 : kPi / 2;
                c.sweep = 2 * kPi * fill;
            }
            break;
    }
    add(layer, out);
}

void Builder::text(const eng::GameObject& o, const eng::Text& t, const eng::Rect& r, const UiState& st) {
    const double alpha = t.color.a * st.alpha;
    if (alpha <= 0.002) return;
    eng::Rect cr;
    const eng::Canvas* canvas = nullptr;
    // The canvas pointer is filled by the first call, so the test of it has to come second. A text
    // without a canvas keeps its font size in pixels as it is.
    const double scale =
        eng::uiCanvasRect(world, o, cr, &canvas) && canvas ? eng::canvasScale(world, *canvas) : 1.0;
    // The shrink of a pressed button is not part of this size. It travels in the transform and in
    // out.scale, so the text is laid out the same whether pressed or not.
    const double px = t.fontSize * scale;
    if (px < 1) return;
    Text out;
    out.text = t.text;
    out.fontPx = px;
    out.x = r.x, out.y = r.y, out.w = r.w, out.h = r.h;
    out.align = t.align;
    out.transform = st.m;
    out.scale = st.scale;
    const eng::Color fill{static_cast<float>(t.color.r * st.rgb), static_cast<float>(t.color.g * st.rgb),
                          static_cast<float>(t.color.b * st.rgb), 1};
    out.color = {fill.r, fill.g, fill.b, alpha};
    // A soft outline in a contrasting colour, so it reads on any background.
    out.outlineWidth = px * 0.16;
    // The choice uses the colour after dimming, so it can change with the button's state: a grey
    // of 0.6 gets the dark outline, but pressed it is 0.6 * 0.8 = 0.48 and gets the light one.
    out.outlineColor = luminance(fill) < 0.55 ? Rgba{1, 1, 1, 0.9} : Rgba{0.28, 0.14, 0.26, 0.85};
    add(Layer::Screen, out);
}

// --- overlays --------------------------------------------------------------------------------------

void Builder::overlays(const Overlays& ov, const MeasureText& measure) {
    const int width = out.width, height = out.height;
    // All overlay sizes are multiples of this unit, so they grow with the frame's height: at 1080
    // pixels u is 1.5 and the caption's font is 45 pixels.
    const double u = height / 720.0;
    // The lower edge for the next toast. It moves up past the caption and then past each toast
    // that is drawn.
    double bottom = height - 24 * u;
    const Rgba white{1, 1, 1, 1};
    // An empty callback is allowed: the caption and the toasts are then left out, while the tilt
    // indicator still shows.
    if (!ov.caption.empty() && measure) {
        // A pill in the middle above the bottom banner's band (728 x 96, 4 up from the edge), with
        // a little gap: the line never covers the banner, nor the banner the line, and it stays
        // clear of the buttons in the bottom corners, which stand beside the band or above it.
        const double px = 30 * u, wrap = std::min(width * 0.86, kCaptionWidest * u);
        const TextExtent e = measure(ov.caption, px, wrap, eng::TextAlign::Center);
        const double padX = 24 * u, padY = 10 * u;
        const double pw = e.width + 2 * padX, ph = e.height + 2 * padY;
        // The pill's lower edge stays 108 units above the frame's bottom whatever its height, so a
        // caption of several lines grows upwards.
        const double x = (width - pw) / 2, y = height - (kBannerBandTop + 8) * u - ph;
        Shape band;
        band.kind = Shape::Kind::RoundedRect;
        band.x = x, band.y = y, band.w = pw, band.h = ph, band.radius = std::min(ph / 2, 24 * u);
        band.fill = {0.1, 0.07, 0.12, 0.62};
        add(Layer::Screen, band);
        Text t;
        t.text = ov.caption;
        t.fontPx = px;
        // The text's box is as wide as the wrap width, not as the pill. With a wrap of 600 and a
        // centred text 200 wide, e.x is 200, and moving the box left by that much makes the
        // letters start right at the padding.
        t.x = static_cast<float>(x + padX - e.x), t.y = static_cast<float>(y + padY);
        t.w = static_cast<float>(wrap), t.h = static_cast<float>(e.height);
        t.color = white;
        t.steady = false;
        add(Layer::Screen, t);
        bottom = y - 16 * u;
    }
    // Going from the newest to the oldest puts the newest at the bottom and stacks the older ones
    // above it.
    for (auto it = ov.toasts.rbegin(); it != ov.toasts.rend() && measure; ++it) {
        const Toast& toast = *it;
        if (toast.text.empty()) continue;
        // Both fades run at once and the smaller wins. With a duration of 2, an age of 0.075 gives
        // 0.5 on the way in and an age of 1.75 gives 0.5 on the way out.
        const double fadeIn = std::clamp(toast.age / 0.15, 0.0, 1.0);
        const double fadeOut = std::clamp((toast.duration - toast.age) / 0.5, 0.0, 1.0);
        const double a = std::min(fadeIn, fadeOut);
        // A toast skipped here leaves `bottom` alone, so it holds no empty place in the stack.
        if (a <= 0.01) continue;
        const double px = 26 * u, wrap = width * 0.7;
        const TextExtent e = measure(toast.text, px, wrap, eng::TextAlign::Center);
        const double padX = 26 * u, padY = 12 * u;
        const double pw = e.width + 2 * padX, ph = e.height + 2 * padY;
        const double x = (width - pw) / 2, y = bottom - ph;
        Shape pill;
        pill.kind = Shape::Kind::RoundedRect;
        pill.x = x, pill.y = y, pill.w = pw, pill.h = ph, pill.radius = ph / 2;
        pill.fill = {0.16, 0.12, 0.2, 0.86 * a};
        add(Layer::Screen, pill);
        Text t;
        t.text = toast.text;
        t.fontPx = px;
        t.x = static_cast<float>(x + padX - e.x), t.y = static_cast<float>(y + padY);
        t.w = static_cast<float>(wrap), t.h = static_cast<float>(e.height);
        t.color = {1, 1, 1, a};
        t.steady = false;
        add(Layer::Screen, t);
        bottom = y - 10 * u;
    }
    if (std::fabs(ov.tilt) > 1e-4f) {
        // A little phone, leaning the way the device leans.
        const double cx = 64 * u, cy = height - 96 * u;
        const Rgba ink{0.3, 0.18, 0.32, 1};
        Shape disc;
        disc.kind = Shape::Kind::Circle;
        disc.x = cx, disc.y = cy, disc.radius = 46 * u;
        disc.fill = {0.16, 0.12, 0.2, 0.45};
        add(Layer::Screen, disc);
        // The sideways part of gravity is the sine of the lean, so 0.5 g gives 30 degrees. The
        // clamp keeps asin defined when a shake reads more than 1 g. The turn comes before the
        // move because the phone's parts are laid out around (0, 0).
        const Affine lean = multiply(rotation(std::asin(std::clamp(static_cast<double>(ov.tilt), -1.0, 1.0))),
                                     translation(cx, cy));
        Shape body;
        body.kind = Shape::Kind::RoundedRect;
        body.x = -17 * u, body.y = -30 * u, body.w = 34 * u, body.h = 60 * u, body.radius = 7 * u;
        body.transform = lean;
        body.fill = white;
        body.stroke = ink;
        body.strokeWidth = 2.5 * u;
        add(Layer::Screen, body);
        Shape screen;
        screen.x = -12 * u, screen.y = -22 * u, screen.w = 24 * u, screen.h = 40 * u;
        screen.transform = lean;
        screen.fill = {0.55, 0.82, 1.0, 1};
        add(Layer::Screen, screen);
        Shape button;
        button.kind = Shape::Kind::Circle;
        // The button sits between the screen's lower edge, at -22 + 40 = 18 units, and the body's,
        // at 30.
        button.x = 0, button.y = 25 * u, button.radius = 2.5 * u;
        button.transform = lean;
        button.fill = ink;
        add(Layer::Screen, button);
    }
}

}  // namespace

WorldView worldViewOf(const eng::World& world, int width, int height) {
    WorldView v;
    // The size is raised to at least 1 x 1, so that a frame without any area still gives the
    // viewport a shape to work with.
    const auto vp = eng::cameraViewport(
        world, {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))});
    v.x = vp.x, v.y = vp.y, v.w = vp.w, v.h = vp.h;
    // halfH is half the view's height in world units: 720 pixels and a halfH of 5 give 72 pixels
    // per unit.
    v.pixelsPerUnit = v.h / (2 * vp.halfH);
    v.centerX = vp.center.x, v.centerY = vp.center.y;
    // A camera held narrower than a wide phone: the scene goes on beside its view, at the same
    // scale, as far as the widest screen its backdrops are drawn for; only past that come bars.
    if (v.x > 0.5 && v.y < 0.5) {
        // In a 2400 x 1080 frame with a 1920-wide view, x is 240. Were the limit 2, w would become
        // 2160 and x 120, leaving bars of 120. The widening is the same on both sides, so the
        // centre and the scale still hold.
        const double w = std::min(static_cast<double>(width), v.h * eng::kWidestFilled);
        if (w > v.w) v.x -= (w - v.w) / 2, v.w = w;
    }
    return v;
}

// Tests the upright box around the turned sprite, so it can say yes for a sprite whose corners
// only come near the view. A 100 x 20 sprite turned by 90 degrees has half sizes 10 and 50. Sizes
// lose their sign because mirrored sprites have negative ones, and a box that only touches the
// edge counts as off.
bool onView(const Sprite& s, const WorldView& v) {
    const double a = s.rotation * kPi / 180.0, c = std::fabs(std::cos(a)), n = std::fabs(std::sin(a));
    const double hw = (std::fabs(s.w) * c + std::fabs(s.h) * n) / 2,
                 hh = (std::fabs(s.w) * n + std::fabs(s.h) * c) / 2;
    return s.cx + hw > v.x && s.cy + hh > v.y && s.cx - hw < v.x + v.w && s.cy - hh < v.y + v.h;
}

// The offset of a passes through b, so the order matters: moving by 10 and then doubling gives an
// offset of 20, doubling and then moving gives 10.
Affine multiply(const Affine& a, const Affine& b) {
    Affine r;
    r.xx = a.xx * b.xx + a.yx * b.xy;
    r.yx = a.xx * b.yx + a.yx * b.yy;
    r.xy = a.xy * b.xx + a.yy * b.xy;
    r.yy = a.xy * b.yx + a.yy * b.yy;
    r.x0 = a.x0 * b.xx + a.y0 * b.xy + b.x0;
    r.y0 = a.x0 * b.yx + a.y0 * b.yy + b.y0;
    return r;
}

// Clearing the vectors keeps their memory, so a list reused from frame to frame seldom has to
// allocate.
void DrawList::clear() {
    width = height = 0;
    view = {};
    masks.clear();
    commands.clear();
    stats = {};
}

void build(DrawList& out, eng::World& world, int width, int height, const Overlays& overlays,
           const MeasureText& measure) {
    out.clear();
    out.width = width, out.height = height;
    const eng::Vec2 oldSize = world.screenSize();
    // The UI helpers are handed the world and no size, so the world itself has to carry the
    // frame's size until the last step is done.
    world.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    out.view = worldViewOf(world, width, height);
    Builder b{out, world, ViewMap(out.view), {}, {}, {}};
    b.background();
    b.worldLayer();
    b.ui();
    b.overlays(overlays, measure);
    world.setScreenSize(oldSize);
}

}  // namespace drawlist
