// The browser's renderer: each frame the world becomes a draw list (drawlist/drawlist.hpp, the
// same as the desktop's) and the page's script paints it on the canvas with Canvas2D (canvas.js):
// sprites from the game's SVGs, rasterised by the browser and kept as bitmaps per size and tint,
// masks and tints by compositing, texts in Comic Neue wrapped with measureText.
//
// The draw list goes to the page's script as one block of numbers a frame: a header, the masks,
// then one fixed-size record per command (the layout is read by canvas.js, which must agree).
// Names and texts are sent once each and then referred to by number. A sprite of a cached group
// carries the group's number and its own, which canvas.js needs to keep still runs as one picture.
#include <emscripten.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "drawlist/drawlist.hpp"
#include "engine/world.hpp"
#include "web/main_loop.hpp"

namespace web {

namespace {

// clang-format off
EM_JS(void, jsDefineString, (int id, const char* text, int length), {
    Module['sprinklesCanvas'].defineString(id, UTF8ToString(text, length));
});
EM_JS(void, jsForgetStrings, (), { Module['sprinklesCanvas'].forgetStrings(); });
EM_JS(void, jsMeasure, (int id, double px, double wrap, int align, double* out), {
    const e = Module['sprinklesCanvas'].measure(id, px, wrap, align);
    HEAPF64[out >> 3] = e[0];
    HEAPF64[(out >> 3) + 1] = e[1];
    HEAPF64[(out >> 3) + 2] = e[2];
});
EM_JS(void, jsDrawFrame, (const double* data, int count), {
    Module['sprinklesCanvas'].drawFrame(HEAPF64.subarray(data >> 3, (data >> 3) + count));
});
// clang-format on

// Record layout, shared with canvas.js.
constexpr int kHeader = 8;      // width, height, view x, y, w, h, masks, commands
constexpr int kMaskRecord = 8;  // name, cx, cy, w, h, rotation, the orders it reaches (back, front]
constexpr int kRecord = 26;     // kind, layer, then the kind's fields
enum Kind { kSprite = 1, kImage = 2, kText = 3, kShape = 4, kParticle = 5 };
constexpr std::size_t kMostStrings = 4096;  // past this the table starts again

class CanvasDrawer : public FrameDrawer {
public:
    CanvasDrawer() {
        measure_ = [this](std::string_view text, double px, double wrap, eng::TextAlign align) {
            double e[3] = {0, 0, 0};
            jsMeasure(idOf(text), px, wrap, static_cast<int>(align), e);
            return drawlist::TextExtent{e[0], e[1], e[2]};
        };
    }

    void resize(int width, int height) override { width_ = width, height_ = height; }

    void draw(eng::World& world, const Overlays& overlays) override {
        if (width_ <= 0 || height_ <= 0) return;
        ov_.caption = overlays.caption;
        ov_.tilt = overlays.tilt;
        ov_.toasts.clear();
        for (const auto& t : overlays.toasts) ov_.toasts.push_back({t.text, t.age, t.duration});
        if (strings_.size() > kMostStrings) {
            strings_.clear();
            jsForgetStrings();
        }
        drawlist::build(list_, world, width_, height_, ov_, measure_);
        encode();
        jsDrawFrame(data_.data(), static_cast<int>(data_.size()));
    }

private:
    int idOf(std::string_view s) {
        key_.assign(s);
        auto it = strings_.find(key_);
        if (it != strings_.end()) return it->second;
        const int id = static_cast<int>(strings_.size());
        strings_.emplace(key_, id);
        jsDefineString(id, s.data(), static_cast<int>(s.size()));
        return id;
    }

    // A number for a group or a sprite that stays the same from frame to frame (0 = none).
    int idOfObject(const void* p) {
        if (objects_.size() > kMostStrings * 4) objects_.clear();
        return objects_.try_emplace(p, static_cast<int>(objects_.size()) + 1).first->second;
    }

    double* record(drawlist::Layer layer, int kind) {
        data_.resize(data_.size() + kRecord, 0.0);
        double* r = data_.data() + data_.size() - kRecord;
        r[0] = kind;
        r[1] = layer == drawlist::Layer::World ? 0 : 1;
        ++commands_;
        return r;
    }
    static void affine(double* r, const drawlist::Affine& a) {
        r[0] = a.xx, r[1] = a.yx, r[2] = a.xy, r[3] = a.yy, r[4] = a.x0, r[5] = a.y0;
    }
    static void rgba(double* r, const drawlist::Rgba& c) { r[0] = c.r, r[1] = c.g, r[2] = c.b, r[3] = c.a; }

    void encode() {
        data_.assign(kHeader, 0.0);
        commands_ = 0;
        const drawlist::WorldView& v = list_.view;
        data_[0] = list_.width, data_[1] = list_.height;
        data_[2] = v.x, data_[3] = v.y, data_[4] = v.w, data_[5] = v.h;
        data_[6] = static_cast<double>(list_.masks.size());
        for (const drawlist::Mask& m : list_.masks) {
            const double rec[kMaskRecord] = {static_cast<double>(idOf(m.name)),
                                             m.cx,
                                             m.cy,
                                             m.w,
                                             m.h,
                                             m.rotation,
                                             static_cast<double>(m.back),
                                             static_cast<double>(m.front)};
            data_.insert(data_.end(), rec, rec + kMaskRecord);
        }
        for (const drawlist::Command& c : list_.commands) {
            if (const auto* s = std::get_if<drawlist::Sprite>(&c.item)) {
                if (!drawlist::onView(*s, v)) continue;  // the browser makes no bitmap for it
                const int name = idOf(s->name);
                double* r = record(c.layer, kSprite);
                r[2] = name, r[3] = s->cx, r[4] = s->cy, r[5] = s->w, r[6] = s->h, r[7] = s->rotation;
                rgba(r + 8, s->color);
                r[12] = static_cast<double>(s->mask);
                r[13] = s->sortingOrder;
                if (s->group) r[14] = idOfObject(s->group), r[15] = idOfObject(s->id);
            } else if (const auto* i = std::get_if<drawlist::Image>(&c.item)) {
                const int name = i->sprite.empty() ? -1 : idOf(i->sprite);
                double* r = record(c.layer, kImage);
                r[2] = name, r[3] = i->x, r[4] = i->y, r[5] = i->w, r[6] = i->h;
                affine(r + 7, i->transform);
                r[13] = i->scale;
                rgba(r + 14, i->color);
                const drawlist::FillClip& f = i->fill;
                r[18] = static_cast<double>(f.kind);
                if (f.kind == drawlist::FillClip::Kind::Rect)
                    r[19] = f.x, r[20] = f.y, r[21] = f.w, r[22] = f.h;
                else if (f.kind == drawlist::FillClip::Kind::Pie)
                    r[19] = f.cx, r[20] = f.cy, r[21] = f.radius, r[22] = f.startAngle, r[23] = f.sweep;
            } else if (const auto* t = std::get_if<drawlist::Text>(&c.item)) {
                const int text = idOf(t->text);
                double* r = record(c.layer, kText);
                r[2] = text, r[3] = t->x, r[4] = t->y, r[5] = t->w, r[6] = t->h;
                affine(r + 7, t->transform);
                r[13] = t->fontPx;
                rgba(r + 14, t->color);
                r[18] = static_cast<double>(t->align);
                r[19] = t->outlineWidth;
                rgba(r + 20, t->outlineColor);
                r[24] = t->steady ? 1 : 0;
                r[25] = t->scale;
            } else if (const auto* sh = std::get_if<drawlist::Shape>(&c.item)) {
                double* r = record(c.layer, kShape);
                r[2] = static_cast<double>(sh->kind), r[3] = sh->x, r[4] = sh->y, r[5] = sh->w, r[6] = sh->h;
                r[7] = sh->radius;
                affine(r + 8, sh->transform);
                rgba(r + 14, sh->fill);
                rgba(r + 18, sh->stroke);
                r[22] = sh->strokeWidth;
            } else if (const auto* p = std::get_if<drawlist::Particle>(&c.item)) {
                double* r = record(c.layer, kParticle);
                r[2] = static_cast<double>(p->style), r[3] = p->cx, r[4] = p->cy, r[5] = p->radius;
                r[6] = p->rotation, r[7] = p->life;
                rgba(r + 8, p->color);
            }
        }
        data_[7] = commands_;
    }

    int width_ = 0, height_ = 0;
    drawlist::DrawList list_;
    drawlist::Overlays ov_;
    drawlist::MeasureText measure_;
    std::unordered_map<std::string, int> strings_;
    std::unordered_map<const void*, int> objects_;
    std::string key_;
    std::vector<double> data_;
    int commands_ = 0;
};

}  // namespace

std::unique_ptr<FrameDrawer> makeCanvasDrawer(eng::World&) { return std::make_unique<CanvasDrawer>(); }

}  // namespace web
