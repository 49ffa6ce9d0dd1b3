/*
 * Works out which parts of the screen stay clear of the bottom banner and the top bar, and builds
 * the shared parts of a cooking scene on that basis. A call to scene() comes first: it makes the
 * camera, backdrop and canvas and measures the safe area, and the Scene it returns is passed on to
 * the builders of buttons and hint hands. Screen elements get their place from cornerSlot in
 * canvas units, while world hands are lifted by riseOffBanner, which goes through the camera's
 * view. Looping motion mostly goes through clip, which wraps a pose function in an Animator. The
 * builders hand back references to objects owned by the world, for the caller to bind or adjust.
 */
#include "scenes/kit.hpp"

#include <algorithm>
#include <cmath>

#include "effects/arrow_effects.hpp"
#include "effects/idle_hint.hpp"
#include "effects/multi_rez.hpp"
#include "engine/physics.hpp"
#include "engine/view.hpp"

namespace game::scenes::kit {

namespace {

constexpr float kCanvasHeight = 720;        // the main canvas matches the screen's height
constexpr eng::Vec2 kBannerSize{728, 96};   // the bottom banner, canvas units
constexpr float kBannerLift = 4;            // its gap above the bottom edge
// The bar's 364 units plus 8 each side make 380; reaching 100 down from the top edge leaves 12
// under the bar's lower end at 88.
constexpr eng::Vec2 kTopBarSize{380, 100};  // the book's score bar (364 x 52, 36 to 88 down), with room
constexpr float kAsideMargin = 8;           // from the side edge, for a corner button moved aside
constexpr float kPi = 3.14159265f;
constexpr float kTouching = 0.01f;  // canvas units of overlap that count as touching
constexpr float kBobDepth = 0.2f;   // how far a bobbing hand dips (DownArrowEffect)

// Strict comparisons: rectangles that merely share an edge do not overlap, so an element placed
// exactly on the band's top counts as clear.
bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// --- the safe area ------------------------------------------------------------------------------

eng::Rect SafeArea::onCanvas(const eng::Rect& r) const {
    // Scales world units to canvas units and moves the origin from the view's corner to the
    // screen's corner. Width and height scale separately, and both sides of worldView must be
    // nonzero.
    const float sx = view.w / worldView.w, sy = view.h / worldView.h;
    return {view.x + (r.x - worldView.x) * sx, view.y + (r.y - worldView.y) * sy, r.w * sx, r.h * sy};
}

float SafeArea::riseOffBanner(const eng::Rect& r) const {
    // A hand that just touches the band's top at the lowest of its dip keeps its place.
    eng::Rect c = onCanvas(r);
    // Trims 0.01 off the bottom while the top stays put, so rounding in the conversion cannot turn
    // a mere touch into an overlap and nudge the hand.
    c.y += kTouching;
    c.h -= kTouching;
    if (!overlaps(c, banner)) return 0;
    // The way back from onCanvas, for the band's top edge alone. On a 2:1 screen the view is 720
    // high and shows 7.2 world units from -3.6, so a band top of 100 lies at -3.6 + 100 * 7.2 /
    // 720 = -2.6, and a hand reaching down to -3 must rise 0.4.
    const float bandTop = worldView.y + (banner.y + banner.h - view.y) * worldView.h / view.h;
    return std::max(0.0f, bandTop - r.y);
}

SafeArea safeAreaOn(const eng::World& w, const eng::Canvas& canvas) {
    SafeArea s = safeArea(w.screenSize());
    const float perUnit = eng::canvasScale(w, canvas);
    // Converts main canvas units to this canvas's units by way of pixels. On a screen 720 pixels
    // tall a main unit is 1 pixel; if this canvas has 0.75 pixels to the unit, k is 1.33 and the
    // 728 wide banner measures about 971. A scale of zero leaves the units unchanged.
    const float k = perUnit > 0 ? (w.screenSize().y / kCanvasHeight) / perUnit : 1;
    // worldView is left out on purpose: it is in world units, which do not depend on the canvas.
    // The view is scaled with the rest, so onCanvas and riseOffBanner still agree.
    for (eng::Rect* r : {&s.screen, &s.banner, &s.topBar, &s.view})
        *r = {r->x * k, r->y * k, r->w * k, r->h * k};
    return s;
}

eng::Vec2 SafeArea::clearOfBanner(eng::Vec2 position, eng::Vec2 size, float gap) const {
    // Positions count from the middle of the canvas but the band from its bottom-left corner,
    // hence half the screen is added here and taken off again in the result. On a 1280 x 720
    // canvas an element 100 tall at y = -300 spans 10 to 110 and meets the band; with a gap of 10
    // it moves to 100 + 10 + 50 - 360 = -200.
    const eng::Vec2 centre{screen.w / 2 + position.x, screen.h / 2 + position.y};
    const eng::Rect r{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    if (!overlaps(r, banner)) return position;
    return {position.x, banner.y + banner.h + gap + size.y / 2 - screen.h / 2};
}

SafeArea safeArea(eng::Vec2 screenPixels) {
    // A screen without height would divide by zero, so it is treated as 16:9.
    const float ratio = screenPixels.y > 0 ? screenPixels.x / screenPixels.y : 16.0f / 9;
    const float width = kCanvasHeight * ratio;
    SafeArea s;
    s.screen = {0, 0, width, kCanvasHeight};
    // The band starts at the screen's edge rather than under the banner, so the 4 units of lift
    // are part of it: 0 to 100 high. At 16:9 it runs from 276 to 1004 across, at 4:3 from 116 to
    // 844 of only 960.
    s.banner = {(width - kBannerSize.x) / 2, 0, kBannerSize.x, kBannerSize.y + kBannerLift};
    s.topBar = {(width - kTopBarSize.x) / 2, kCanvasHeight - kTopBarSize.y, kTopBarSize.x, kTopBarSize.y};
    // The camera as MultiRez fits it: by bands of the screen's ratio up to 1.9, wider screens see
    // a 16:9 view between bars at the sides.
    const int hundredths = static_cast<int>(std::lround(static_cast<double>(ratio) * 100.0));
    // These starting values serve the wide screens, from 190 hundredths up; the branch below
    // replaces them for the rest. They must follow what MultiRez does to the real camera, or world
    // hands would be measured against the wrong view.
    float halfH = 3.6f, aspect = MultiRez::kForcedAspect, centreX = 0;
    if (hundredths < 190) {
        halfH = MultiRez::sizeForRatio(hundredths);
        aspect = ratio;
        // Below 1.30, as on a 5:4 screen (125 hundredths), the view's centre lies 0.65 world units
        // to the right, which shifts worldView but not its size.
        if (hundredths < 130) centreX = 0.65f;
    }
    // Narrower than the screen only where the forced aspect applies: at 2:1 the canvas is 1440
    // wide and the view 1280, leaving a bar of 80 on each side.
    const float viewW = std::min(width, kCanvasHeight * aspect);
    s.view = {(width - viewW) / 2, 0, viewW, kCanvasHeight};
    s.worldView = {centreX - halfH * aspect, -halfH, 2 * halfH * aspect, 2 * halfH};
    return s;
}

eng::Vec2 cornerAnchor(Corner corner) {
    switch (corner) {
        case Corner::BottomLeft:
            return {0, 0};
        case Corner::BottomRight:
            return {1, 0};
        case Corner::TopLeft:
            return {0, 1};
        case Corner::TopRight:
            return {1, 1};
    }
    // Reached only by a value outside the enumerators, which is then treated as the bottom left.
    return {0, 0};
}

eng::Vec2 cornerSlot(const SafeArea& safe, Corner corner, eng::Vec2 size, eng::Vec2 inset, Clear clear) {
    const eng::Vec2 anchor = cornerAnchor(corner);
    // Offsets point inwards from the corner, so they are negative from the right and top edges and
    // positive from the left and bottom ones.
    const float right = anchor.x > 0 ? -1.0f : 1.0f, up = anchor.y > 0 ? -1.0f : 1.0f;
    eng::Vec2 at{right * inset.x, up * inset.y};  // from the corner
    // Turns an offset from the corner, which is what the function returns, into a rectangle from
    // the screen's bottom-left, the frame the band and bar are kept in.
    const auto rectAt = [&](eng::Vec2 p) {
        const float cx = anchor.x * safe.screen.w + p.x, cy = anchor.y * safe.screen.h + p.y;
        return eng::Rect{cx - size.x / 2, cy - size.y / 2, size.x, size.y};
    };
    const eng::Rect& keepOff = anchor.y > 0 ? safe.topBar : safe.banner;
    if (clear == Clear::Aside && overlaps(rectAt(at), keepOff)) {
        const eng::Vec2 aside{right * (kAsideMargin + size.x / 2), at.y};
        // Taken only if the move sideways is enough. A 170 wide button at the bottom right of a
        // 4:3 screen would still start at 960 - 8 - 170 = 782, inside the band that ends at 844,
        // so it goes on to be raised with its original x.
        if (!overlaps(rectAt(aside), keepOff)) return aside;
    }
    // The same gap from the band or bar as from the edge it would have kept.
    const float gap = inset.y - size.y / 2;
    // At 4:3 a 170 button inset by 120 spans 755 to 925 across and 35 to 205 up, so it meets the
    // band; its gap is 120 - 85 = 35 and its centre goes to 100 + 35 + 85 = 220. At 16:9 it starts
    // at 1075, past the band's end at 1004, and stays at 120.
    if (anchor.y == 0 && overlaps(rectAt(at), safe.banner))
        at.y = safe.banner.y + safe.banner.h + gap + size.y / 2;
    // The same step mirrored: the offset is measured down from the top edge, so the bar's depth,
    // the gap and half the height are all subtracted.
    if (anchor.y > 0 && overlaps(rectAt(at), safe.topBar))
        at.y = -(safe.screen.h - safe.topBar.y) - gap - size.y / 2;
    return at;
}

// --- the scene's frame ------------------------------------------------------------------------

Scene scene(eng::World& w, const Backdrop& backdrop) {
    eng::GameObject& camera = layout::mainCamera(w);
    layout::backdrop(w, {.name = "Background", .position = {0, 0, 5}}, backdrop.sprite, backdrop.sortingOrder,
                     backdrop.size);
    if (backdrop.wall) {
        camera.getComponent<eng::Camera>()->background = *backdrop.wall;
        // The copy stands slightly farther back and one sorting order lower, so the main picture
        // covers it where they overlap and it shows just below.
        layout::backdrop(w, {.name = "Background_Counter", .position = {0, -1.2f, 5.1f}}, backdrop.sprite,
                         backdrop.sortingOrder - 1, backdrop.size);
    }
    eng::GameObject& canvas = layout::canvas(w, "Canvas", 5);
    // The safe area is measured once, here. Whatever is placed from this Scene keeps its spot if
    // the screen changes shape afterwards.
    return {camera, canvas, safeArea(w.screenSize())};
}

// --- sound ----------------------------------------------------------------------------------------

SoundManager_Own& feedbackVoice(eng::World& w, const std::vector<Burst>& bursts) {
    eng::GameObject& voice = layout::object(w, {.name = "SoundManager_Own"});
    voice.addComponent<eng::AudioSource>();
    auto& sounds = voice.addComponent<SoundManager_Own>();
    sounds.clickSound = {"click_1", "click_2", "click_3", "click_4"};
    sounds.particleSounds = {"particle_1", "particle_2", "particle_3", "particle_4"};
    sounds.celebrationSounds = {"celebration_1", "celebration_2", "celebration_3",
                                "celebration_4", "celebration_5", "celebration_6"};
    for (const Burst& b : bursts) {
        auto& p = layout::particles(w, {.name = b.name, .parent = &voice, .position = b.at}, b.style);
        p.burstCount = b.count;
        p.speed = b.speed;
        p.lifetime = b.lifetime;
        p.gravity = b.gravity;
        // The field is a pointer to member, so each burst names the slot of the voice it fills. If
        // two bursts name the same field, the later one takes it and the earlier is no longer
        // reachable through it.
        sounds.*b.field = eng::CompRef<eng::ParticleSystem>(&p.gameObject());
    }
    return sounds;
}

std::vector<Burst> kitchenBursts() {
    using P = eng::ParticleStyle;
    // The values are positional, in the order of Burst's fields: after the style come count,
    // speed, lifetime and gravity. A field added in the middle of Burst would shift them.
    return {{"shine_1_down", &SoundManager_Own::shine_1_down_P, {0, 3.4f, -2}, P::Sparkle, 40, 4, 1.4f, -5},
            {"shine_3_down", &SoundManager_Own::shine_3_down_P, {0, 3.4f, -2}, P::Confetti, 40, 4, 1.4f, -5},
            {"star_mid", &SoundManager_Own::star_mid_P, {0, 0, -2}, P::Stars, 40, 4, 1.4f, -1}};
}

std::vector<Burst> dishBursts(eng::Vec3 sprinkleAt) {
    using P = eng::ParticleStyle;
    // The sprinkles give no gravity and so take Burst's default of -2.
    return {
        {"ConFetty_new_P", &SoundManager_Own::ConFetty_new_P, {0, 3.9f, -3}, P::Confetti, 90, 4.5f, 2.4f, -3},
        {"sprinkle_new_P", &SoundManager_Own::sprinkle_new_P, sprinkleAt, P::Sprinkles, 60, 3.5f, 1.4f}};
}

eng::AudioSource& sound(eng::World& w, const Sound& def) {
    eng::GameObject& o = layout::object(
        w, {.name = def.name.empty() ? def.clip : def.name, .parent = def.parent, .active = def.active});
    auto& source = o.addComponent<eng::AudioSource>(def.clip, def.loop);
    source.playOnAwake = def.playOnAwake;
    return source;
}

// --- buttons --------------------------------------------------------------------------------------

eng::Button& cornerButton(eng::World& w, const Scene& s, const CornerButton& def) {
    // The anchor and the slot must come from the same corner, since cornerSlot's result is an
    // offset from that anchor.
    return layout::button(w,
                          {.name = def.name,
                           .parent = &s.canvas,
                           .anchor = cornerAnchor(def.corner),
                           .position = cornerSlot(s.safe, def.corner, def.size, def.inset, def.clear),
                           .size = def.size,
                           .active = def.active},
                          def.sprite);
}

namespace detail {
// Sets `arriving` on both paths, which nextButton relies on when it dereferences it. The holder
// keeps the slot in the corner, so the step can slide its child to (0, 0) without knowing where on
// the screen that is.
eng::Button& nextButtonParts(eng::World& w, const Scene& s, const NextButton& def,
                             eng::GameObject*& arriving) {
    constexpr eng::Vec2 kSize{170, 170};
    eng::GameObject& holder =
        layout::uiElement(w, {.name = "Next_Btn_Holder",
                              .parent = &s.canvas,
                              .anchor = {1, 0},
                              .position = cornerSlot(s.safe, Corner::BottomRight, kSize, {120, 120}),
                              .size = kSize});
    // With the default waitingX of 420 the button's left edge lies 420 - 120 - 85 = 215 units past
    // the right edge of the screen.
    const layout::UiDef waiting{.parent = &holder, .position = {def.waitingX, 0}, .size = kSize};
    if (def.pressable == "Next_Btn") {
        layout::UiDef d = waiting;
        d.name = "Next_Btn";
        eng::Button& b = layout::button(w, d, "btn_next");
        arriving = &b.gameObject();
        return b;
    }
    // The pressable has a name of its own here, so "Next_Btn" is a plain element that slides and
    // carries the button at its middle.
    layout::UiDef d = waiting;
    d.name = "Next_Btn";
    arriving = &layout::uiElement(w, d);
    return layout::button(w, {.name = def.pressable, .parent = arriving, .size = kSize}, "btn_next");
}
}  // namespace detail

eng::PressButton& worldButton(eng::World& w, const WorldButton& def) {
    // The picture and the press box get the same size, so the area that takes the press matches
    // what is seen.
    eng::GameObject& b = layout::sprite(w, {.name = def.name, .parent = def.parent, .position = def.position},
                                        def.sprite, kWorldButtonOrder, {def.size, def.size});
    return pressable(b, {def.size, def.size});
}

// Returns the control unbound: a press does nothing here until the caller binds it.
eng::PressButton& pressable(eng::GameObject& o, eng::Vec2 size) {
    o.addComponent<eng::BoxCollider>(eng::Vec3{size.x, size.y, 0.2f});
    return o.addComponent<eng::PressButton>();
}

// --- hint hands -----------------------------------------------------------------------------------

eng::GameObject& hand(eng::World& w, const Scene& s, const Hand& def) {
    // From its lowest dip to its fingertip.
    const float rise =
        s.safe.riseOffBanner({def.fingertip.x - def.size / 2, def.fingertip.y - def.size - kBobDepth,
                              def.size, def.size + kBobDepth});
    // The middle of the picture is half its size below the fingertip: for a tip at -0.5 and size
    // 1.1 it is at -1.05. The rectangle tested above reaches from the tip down to -1.8, the
    // picture plus its dip of 0.2. The depth is fixed at -1, whatever the fingertip's z.
    eng::GameObject& h =
        layout::sprite(w,
                       {.name = def.name,
                        .parent = def.parent,
                        .position = {def.fingertip.x, def.fingertip.y + rise - def.size / 2, -1},
                        .active = def.shown},
                       "hint_hand", kHintHandOrder, {def.size, def.size});
    // This effect does the bobbing that kBobDepth allowed for above; the two must change together
    // or the dip could reach into the band.
    h.addComponent<DownArrowEffect>();
    hintHand(h);
    return h;
}

eng::GameObject& pointingHand(eng::World& w, const Scene& s, const Hand& def, eng::Vec3 at, float amplitude) {
    // Tests the whole sweep, amplitude above and below, and raises `at` itself before the clip
    // captures it, so the motion runs about the raised place.
    at.y += s.safe.riseOffBanner(
        {at.x - def.size / 2, at.y - def.size / 2 - amplitude, def.size, def.size + 2 * amplitude});
    eng::GameObject& h =
        layout::sprite(w, {.name = def.name, .parent = def.parent, .position = at, .active = def.shown},
                       "hint_hand", kHintHandOrder, {def.size, def.size});
    // Sets the position outright from the clip's time, so any other move of this object is
    // overwritten while it plays. The hand goes down first, and the one second length is one full
    // sine wave, so the loop has no jump.
    clip(h, "Point", 1.0f, true, [at, amplitude](eng::GameObject& o, float t) {
        o.setLocalPosition({at.x, at.y - amplitude * std::sin(2 * kPi * t), at.z});
    });
    hintHand(h);
    return h;
}

eng::GameObject& glidingHand(eng::World& w, const Scene& s, const std::string& name,
                             std::vector<eng::Key<eng::Vec3>> path, bool shown) {
    constexpr float kSize = 1.1f;
    // Along every stretch of the path (easing changes the pace, not the way).
    float rise = 0;
    // Two stops may both be clear while the line between them crosses the band, so nine points are
    // tested on each stretch. The last stop is paired with itself, which also covers a path of one
    // stop. The path must not be empty: its first and last keys are read below.
    for (std::size_t i = 0; i < path.size(); ++i) {
        const eng::Vec3 from = path[i].value, to = path[i + 1 < path.size() ? i + 1 : i].value;
        for (int step = 0; step <= 8; ++step) {
            const eng::Vec3 p = from + (to - from) * (static_cast<float>(step) / 8);
            rise = std::max(rise, s.safe.riseOffBanner({p.x - kSize / 2, p.y - kSize / 2, kSize, kSize}));
        }
    }
    // The greatest rise found is given to every stop alike, which keeps the shape of the path.
    for (eng::Key<eng::Vec3>& k : path) k.value.y += rise;
    for (std::size_t i = 1; i < path.size(); ++i) path[i].ease = eng::Ease::InOutSine;
    // The 0.3 seconds after the last stop leave time to finish the press and fade out. With the
    // last stop at 2.0 the clip lasts 2.3, the second press starts at 1.6 and is deepest at 1.8,
    // and the fade runs from 2.15.
    const float length = path.back().time + 0.3f;
    eng::GameObject& h = layout::sprite(w, {.name = name, .position = path.front().value}, "hint_hand",
                                        kHintHandOrder, {kSize, kSize});
    // The scale keys are in time order only if this is at least 0.4, so the last stop should come
    // at 0.8 seconds or later.
    const float arrive = path.back().time - 0.4f;
    // The path is moved into the clip here, so its first and last keys have to be read before
    // this. Alpha is zero at both ends, which hides the jump back to the start.
    h.addComponent<eng::Animator>().addClip(
        {.name = "Hint",
         .length = length,
         .loop = true,
         .tracks = {{.position = std::move(path),
                     .scale = {{0, {1, 1, 1}},
                               {0.2f, {0.88f, 0.88f, 1}},
                               {0.4f, {1, 1, 1}},
                               {arrive, {1, 1, 1}},
                               {arrive + 0.2f, {0.88f, 0.88f, 1}},
                               {length, {1, 1, 1}}},
                     .alpha = {{0, 0}, {0.15f, 1}, {length - 0.15f, 1}, {length, 0}}}}});
    hintHand(h);
    if (!shown) h.setActive(false);
    return h;
}

void hintHand(eng::GameObject& hand, bool reminder) {
    // A second call changes nothing, so the `reminder` given first is the one that counts.
    if (hand.getComponent<Hint_Hand>()) return;
    hand.addComponent<Hint_Hand>().reminder = reminder;
}

eng::GameObject& dragHand(eng::World& w, const Scene& s, const DragHand& def) {
    constexpr float kSize = 1.1f;
    eng::GameObject& h = layout::sprite(w, {.name = def.name, .position = {0, 0, -2}}, "hint_hand",
                                        kHintHandOrder, {kSize, kSize});
    h.getComponent<eng::SpriteRenderer>()->color.a = 0;  // until it has found what to show
    auto& drag = h.addComponent<Drag_Hint_Hand>();
    // Items and targets are dereferenced here, so the pointers must not be null and the objects
    // must exist before the hand is built.
    for (eng::GameObject* o : def.items) drag.Items.push_back(o->ref());
    for (eng::GameObject* o : def.targets) drag.Targets.push_back(o->ref());
    drag.Item_Offset = def.itemOffset;
    drag.Target_Offset = def.targetOffset;
    drag.Size = kSize;
    // The banner's band in the world, through the camera's view.
    const eng::Rect& v = s.safe.view;
    const eng::Rect& wv = s.safe.worldView;
    const eng::Rect& b = s.safe.banner;
    // This hand is not raised in advance, because its route depends on which item it picks while
    // playing; it gets the band's left, right and top in world units instead. On a 2:1 screen
    // these are -3.64, 3.64 and -2.6. A view without size leaves the component's own default.
    if (v.w > 0 && v.h > 0)
        drag.Banner_Band = {wv.x + (b.x - v.x) * wv.w / v.w, wv.x + (b.x + b.w - v.x) * wv.w / v.w,
                            wv.y + (b.y + b.h - v.y) * wv.h / v.h};
    hintHand(h);
    if (!def.shown) h.setActive(false);
    return h;
}

eng::Image& screenHand(eng::World& w, const layout::UiDef& def, eng::Animator::Clip motion) {
    eng::Image& h = layout::image(w, def, "hint_hand");
    // Lets a tap pass through the picture to the control it points at.
    h.raycastTarget = false;
    h.gameObject().addComponent<eng::Animator>().addClip(std::move(motion));
    hintHand(h.gameObject());
    return h;
}

// --- coins and popups -----------------------------------------------------------------------------

CoinBar coinBar(eng::World& w, const Scene& s, const CoinBarPlace& place) {
    // Qualified because this function has the same name as the one it forwards to.
    return scenes::coinBar(w, s.canvas, place);
}

eng::GameObject& popupCanvas(eng::World& w) { return layout::canvas(w, "Popup_Canvas", 30); }

// The order matters at the end: the handler is given the objects it drives, so the prompt, slider
// and text are made first. The arrow is a child of the prompt and so appears and disappears with
// it.
LoadingHandeler& fillLoadingPanel(eng::World& w, eng::GameObject& panel, const std::string& target) {
    eng::GameObject& picture =
        layout::image(w,
                      {.name = "LoadingPicture", .parent = &panel, .position = {0, 90}, .size = {360, 240}},
                      "loading_donut_picture")
            .gameObject();
    eng::GameObject& prompt = layout::text(w,
                                           {.name = "TapToContinue",
                                            .parent = &panel,
                                            .position = {0, 200},
                                            .size = {700, 80},
                                            .active = false},
                                           "Tap to continue!", 48)
                                  .gameObject();
    // The words are for grown-ups: a child sees the game's big "go on" arrow, beating like a heart.
    eng::GameObject& arrow =
        layout::image(
            w, {.name = "TapToContinue_Arrow", .parent = &prompt, .position = {0, -135}, .size = {190, 190}},
            "btn_next")
            .gameObject();
    arrow.getComponent<eng::Image>()->raycastTarget = false;  // the whole panel takes the tap
    clip(arrow, "Pulse", 0.9f, true, [](eng::GameObject& o, float t) {
        // One full wave in 0.9 seconds, the clip's length, so the beat loops smoothly between 0.86
        // and 1.14 of full size.
        const float s = 1 + 0.14f * std::sin(2 * kPi * t / 0.9f);
        o.setLocalScale({s, s, 1});
    });
    layout::image(w, {.name = "SliderFrame", .parent = &panel, .position = {0, -120}, .size = {720, 56}},
                  "loading_bar_frame");
    // Centred on the frame and smaller than it, which leaves a border of 10 at the sides and 8
    // above and below.
    eng::Image& slider =
        layout::image(w, {.name = "Slider", .parent = &panel, .position = {0, -120}, .size = {700, 40}},
                      "loading_bar_fill", {0.45f, 0.75f, 1.0f, 1});
    slider.fillMethod = eng::FillMethod::Horizontal;
    slider.setFillAmount(0);
    eng::Text& sliderText = layout::text(
        w, {.name = "SliderText", .parent = &panel, .position = {0, -190}, .size = {300, 60}}, "0%", 36);

    auto& handler = panel.addComponent<LoadingHandeler>();
    handler.sceneUnloking = SceneUnlocking::FromSceneString;
    handler.sceneName = target;
    handler.slider = &slider.gameObject();
    handler.sliderText = &sliderText.gameObject();
    handler.loadingImage = &picture;
    handler.tapToContinue = &prompt;
    // Continue is bound to the panel's own object, so the handler has to sit on this same panel.
    panel.addComponent<eng::Button>().bind<&LoadingHandeler::Continue>(&panel);
    return handler;
}

eng::GameObject& loadingPanel(eng::World& w, eng::GameObject& canvas, const std::string& name,
                              const std::string& target) {
    eng::GameObject& panel =
        layout::backdropImage(w, {.name = name, .parent = &canvas, .size = {1600, 900}, .active = false},
                              "loading_panel_bg", {1.0f, 0.93f, 0.8f, 1})
            .gameObject();
    // The contents are built while the panel is still switched off.
    fillLoadingPanel(w, panel, target);
    return panel;
}

// --- animation ------------------------------------------------------------------------------------

eng::Animator& clip(eng::GameObject& o, const std::string& name, float length, bool loop,
                    std::function<void(eng::GameObject&, float)> pose,
                    std::vector<eng::Animator::Event> events) {
    auto& a = o.addComponent<eng::Animator>();
    a.addClip(
        {.name = name, .length = length, .loop = loop, .events = std::move(events), .pose = std::move(pose)});
    return a;
}

void alpha(eng::GameObject& o, float a) {
    // An object without a sprite renderer is left as it is, and children are not touched.
    if (auto* s = o.getComponent<eng::SpriteRenderer>()) s->color.a = a;
}

}  // namespace game::scenes::kit
