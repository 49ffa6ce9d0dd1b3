// The scene kit: what every cooking scene of every recipe is built with. The camera and backdrop,
// the main canvas, the feedback voice and its bursts, sound loops and voice-overs, the next and
// home buttons of the recipe's chain, hint hands, the coin bar and the popups' canvas.
//
// Everything the kit places on the screen stays inside one safe area on every screen shape: the
// screen less the bottom banner's band and the top bar (the recipe book's score bar). Buttons go
// to corner slots that keep their place beside the band where the screen is wide enough and rise
// above it where it is not (4:3). World buttons, hint hands and popups draw from the bands of
// draw_order.hpp.
//
// A new scene of a chain, with one controller, a press button and a next button, is its
// controller's header and .cpp, one row in catalogue.hpp and this file in game/scenes:
//
//   // "2_Shake_Making": the blender waits for a press.
//   #include "recipes/milkshake/shake_blend.hpp"
//   #include "scenes/catalogue.hpp"
//   #include "scenes/kit.hpp"
//
//   namespace game::scenes {
//   GAME_SCENE_LAYOUT("2_Shake_Making", buildShakeBlending) {
//       const kit::Scene scene = kit::scene(w, {.sprite = "shake_bg"});
//       kit::feedbackVoice(w);
//       kit::homeButton<Next_Btn_Shake>(w, scene, {.sceneName = "Machine_Selection_Shake"});
//       const auto next = kit::nextButton<&Next_Btn_Shake::Next_Btn_Add_Coin>(
//           w, scene, {.to = {.sceneName = "3_Shake_Making"}});
//       auto& main = layout::object(w, {.name = "Shake_Blend"}).addComponent<Shake_Blend>();
//       main.Next_Btn = next.arriving.ref();  // the step slides it to local (0, 0)
//       eng::GameObject& blender = layout::sprite(w, {.name = "Blender"}, "blender", 10, {2, 3});
//       kit::pressable(blender, {2, 3}).bindPress<&Shake_Blend::Blend>(&main.gameObject());
//       kit::hand(w, scene, {.name = "Hand_Blender", .fingertip = {0, -0.5f, 0}});
//       kit::coinBar(w, scene);
//   }
//   }  // namespace game::scenes
//
// A chain that loads by number takes it from the catalogue by scene name:
// `.to = {sceneNumber("3_Donut_Making")}`, worked out and checked when the game is compiled.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/sound_manager_own.hpp"
#include "engine/animator.hpp"
#include "engine/audio.hpp"
#include "engine/pointer.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "recipes/donut/next_btn_donut_making.hpp"
#include "recipes/glazed_donut/next_btn_glaze_donut_making.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/coin_bar.hpp"
#include "scenes/draw_order.hpp"
#include "scenes/layout.hpp"
#include "state/loaders.hpp"
#include "state/next_buttons.hpp"

namespace game::scenes::kit {

// --- the safe area ------------------------------------------------------------------------------

// Rectangles in canvas units of the main canvas (it matches the height: 720 units tall), y up
// from the screen's bottom-left corner.
struct SafeArea {
    eng::Rect screen;  // the whole screen
    eng::Rect banner;  // the bottom banner's band: 728 x 96 at the bottom middle, 4 up, and below it
    eng::Rect topBar;  // the recipe book's score bar along the top middle, with a little room round it
    // What the main camera shows once fitted to this screen's shape (as MultiRez fits it when the
    // scene starts): its rectangle on the canvas and in the world.
    eng::Rect view;
    eng::Rect worldView;

    // A world rectangle on the canvas, through the camera's view.
    eng::Rect onCanvas(const eng::Rect& world) const;
    // How far a world rectangle must rise for its bottom to meet the top of the banner's band (0
    // when it is clear of the band, or only touches it).
    float riseOffBanner(const eng::Rect& world) const;
    // Where an element of `size` anchored to the middle of the canvas at `position` keeps clear of
    // the banner's band: the same place when it is clear, else raised to `gap` above the band.
    eng::Vec2 clearOfBanner(eng::Vec2 position, eng::Vec2 size, float gap = 10) const;
};
// The safe area of a screen of that many pixels.
SafeArea safeArea(eng::Vec2 screenPixels);
// The safe area of the world's screen in the units of `canvas` (a menu's canvas matches the width,
// not the height, so its units differ from the main canvas's where the screen is not 16:9).
SafeArea safeAreaOn(const eng::World& w, const eng::Canvas& canvas);

enum class Corner { BottomLeft, BottomRight, TopLeft, TopRight };
// How an element in a corner keeps clear of the banner's band or the top bar where the screen
// leaves too little room beside them: it rises above the band (falls below the bar) by the gap
// it kept from the edge, or first tries closer to the side edge (8 units from it).
enum class Clear { Across, Aside };
// The anchored position of an element of `size` anchored to `corner` of the canvas, its centre
// `inset` in from both edges, clear of the band and the bar.
eng::Vec2 cornerSlot(const SafeArea& safe, Corner corner, eng::Vec2 size, eng::Vec2 inset,
                     Clear clear = Clear::Across);
// The anchor point of a corner, 0..1.
eng::Vec2 cornerAnchor(Corner corner);

// --- the scene's frame ------------------------------------------------------------------------

struct Backdrop {
    std::string sprite{};
    // A picture tall enough for 4:3 (the camera shows 12.8 units across and up to 9.6 top to bottom);
    // a 16:9 screen sees its middle.
    eng::Vec2 size{17.07f, 9.6f};
    int sortingOrder = -10;
    // A 16:9 picture instead: the camera's own colour is the wall above it on taller screens, and a
    // copy behind it, shifted down, carries the counter on below.
    std::optional<eng::Color> wall{};
};

struct Scene {
    eng::GameObject& camera;  // "Main Camera", fitted to the screen's shape
    eng::GameObject& canvas;  // "Canvas", the scene's main screen layer
    SafeArea safe;            // of the screen the scene was built for
};
// The camera, the backdrop and the main canvas.
Scene scene(eng::World& w, const Backdrop& backdrop);

// --- sound ----------------------------------------------------------------------------------------

// A particle burst of the feedback voice, put in the voice's field `field` when it plays.
struct Burst {
    const char* name;
    eng::CompRef<eng::ParticleSystem> SoundManager_Own::*field;
    eng::Vec3 at;
    eng::ParticleStyle style;
    int count = 24;
    float speed = 2.5f;
    float lifetime = 1.0f;
    float gravity = -2.0f;
};
// The scene's feedback voice "SoundManager_Own" with the game's click, particle and celebration
// clips and the scene's bursts under its object.
SoundManager_Own& feedbackVoice(eng::World& w, const std::vector<Burst>& bursts = {});
// The kitchen scenes' bursts: sparkles and confetti from the top, stars in the middle.
std::vector<Burst> kitchenBursts();
// The frying and cream scenes' bursts: confetti from the top, sprinkles over `sprinkleAt`.
std::vector<Burst> dishBursts(eng::Vec3 sprinkleAt = {0, 0, -3});

struct Sound {
    std::string name{};
    std::string clip{};  // also the name when `name` is empty
    eng::GameObject* parent = nullptr;
    bool loop = false;
    bool playOnAwake = false;
    bool active = true;
};
// An audio source on an object of its own: a voice-over, a sound effect or a loop.
eng::AudioSource& sound(eng::World& w, const Sound& def);

// --- buttons --------------------------------------------------------------------------------------

// The chain's button behaviour: where its buttons lead.
template <class Buttons>
struct Chain;
template <>
struct Chain<Next_Btn_Donut_Making> {
    static constexpr auto home = &Next_Btn_Donut_Making::Home_Btn_Donut;  // the mode selection
};
template <>
struct Chain<Next_Btn_Glaze_Donut_Making> {
    static constexpr auto home = &Next_Btn_Glaze_Donut_Making::Home_Btn_Glaze_Donut;
};
template <>
struct Chain<Next_Btn_Shake> {
    static constexpr auto home = &Next_Btn_Shake::Home_Btn;  // loads its `Scene_Name`
};

// Where a button leads: a number of the loading scene's table (from `sceneNumber`) or a scene by
// name, as the chain's behaviour reads them.
struct Target {
    int loadingNumber = 0;
    std::string sceneName{};
};

template <class Buttons>
void aim(Buttons& b, const Target& to) {
    if constexpr (requires { b.Loading_Scene_No; }) b.Loading_Scene_No = to.loadingNumber;
    b.Scene_Name = to.sceneName;
}

// A screen button: its picture, its button, placed in a corner slot of the safe area.
struct CornerButton {
    std::string name{};
    std::string sprite{};
    Corner corner = Corner::BottomRight;
    eng::Vec2 inset{120, 120};  // of its centre from the corner's two edges
    eng::Vec2 size{170, 170};
    bool active = true;
    Clear clear = Clear::Across;
};
eng::Button& cornerButton(eng::World& w, const Scene& s, const CornerButton& def);

struct NextButton {
    Target to{};
    // The name of the pressable: "Next_Btn". The first donut steps' play scripts press it by its
    // behaviour's name ("Next_Btn_Donut_Making"); given that, the pressable takes it and
    // "Next_Btn" is the button-sized object that carries it, exactly under it.
    std::string pressable = "Next_Btn";
    float waitingX = 420;  // how far right of its place it waits, off the screen
};
template <class Buttons>
struct NextButtonParts {
    eng::GameObject& arriving;  // "Next_Btn": the steps bring it to local (0, 0)
    eng::Button& button;
    Buttons& behaviour;
};
namespace detail {
// "Next_Btn_Holder" in the bottom-right slot, "Next_Btn" waiting off screen in it and the pressable.
eng::Button& nextButtonParts(eng::World& w, const Scene& s, const NextButton& def,
                             eng::GameObject*& arriving);
}  // namespace detail

// The next button of a step: in the bottom-right slot of the safe area, waiting off screen to the
// right until the step slides "Next_Btn" to local (0, 0). A press runs `Op` of the chain's button
// behaviour on the pressable.
template <auto Op>
auto nextButton(eng::World& w, const Scene& s, const NextButton& def = {}) {
    using Buttons = eng::detail::OpClass<Op>;
    eng::GameObject* arriving = nullptr;
    eng::Button& button = detail::nextButtonParts(w, s, def, arriving);
    auto& behaviour = button.gameObject().addComponent<Buttons>();
    aim(behaviour, def.to);
    button.template bind<Op>(&button.gameObject());
    return NextButtonParts<Buttons>{*arriving, button, behaviour};
}

// The home button "Home_Btn" in the top-left corner: out of the game, where the chain goes home.
template <class Buttons>
eng::Button& homeButton(eng::World& w, const Scene& s, const Target& to = {}) {
    eng::Button& b = cornerButton(w, s,
                                  {.name = "Home_Btn",
                                   .sprite = "btn_home",
                                   .corner = Corner::TopLeft,
                                   .inset = {85, 85},
                                   .size = {120, 120}});
    aim(b.gameObject().addComponent<Buttons>(), to);
    b.template bind<Chain<Buttons>::home>(&b.gameObject());
    return b;
}

// A button in the world: its picture (over every topping), a box to press and a press control
// for the caller to bind.
struct WorldButton {
    std::string name{};
    eng::GameObject* parent = nullptr;
    eng::Vec3 position{};  // local
    std::string sprite{};
    float size = 1;
};
eng::PressButton& worldButton(eng::World& w, const WorldButton& def);
// Makes a scene sprite pressable: a box of that size and a press control to bind.
eng::PressButton& pressable(eng::GameObject& o, eng::Vec2 size);

// --- hint hands -----------------------------------------------------------------------------------

struct Hand {
    std::string name{};
    eng::Vec3 fingertip{};  // where it points: its picture hangs below, fingertip at the top middle
    bool shown = true;
    eng::GameObject* parent = nullptr;
    float size = 1.1f;
};
// World hands stay above the banner's band: one that would reach into it, bobbing or gliding,
// points a little higher at what it shows. (A hand under a group that slides in is placed as if
// the group stood at the origin, where such groups end up.)
//
// A hint hand bobbing towards what it points at.
eng::GameObject& hand(eng::World& w, const Scene& s, const Hand& def);
// A hint hand whose picture's middle is at `at`, pressing up and down `amplitude` once a second.
eng::GameObject& pointingHand(eng::World& w, const Scene& s, const Hand& def, eng::Vec3 at, float amplitude);
// A hint hand (its picture's middle on the path) that glides through `path` again and again,
// pressing down a little at the first and last stop.
eng::GameObject& glidingHand(eng::World& w, const Scene& s, const std::string& name,
                             std::vector<eng::Key<eng::Vec3>> path, bool shown = true);
// A hint hand that shows a drag: from the first of `items` that can be taken now to its target
// (`targets`[i], or the last one) and back, again and again (Drag_Hint_Hand), clear of the banner.
struct DragHand {
    std::string name{};
    std::vector<eng::GameObject*> items{};
    std::vector<eng::GameObject*> targets{};
    eng::Vec3 itemOffset{};    // where the finger takes an item, from its middle
    eng::Vec3 targetOffset{};  // where it lets go, from the target's middle
    bool shown = true;
};
eng::GameObject& dragHand(eng::World& w, const Scene& s, const DragHand& def);
// Marks a hint made by hand for the one-hand-at-a-time rule (Hint_Hand); a reminder stands back
// while another hint shows.
void hintHand(eng::GameObject& hand, bool reminder = false);
// A hint hand on the screen layer, moved by `motion`; it takes no presses.
eng::Image& screenHand(eng::World& w, const layout::UiDef& def, eng::Animator::Clip motion);

// --- coins and popups -----------------------------------------------------------------------------

// The coin bar in the top-right corner, small, right of the recipe book's hint button and clear
// of the score bar along the top; or at `place`.
CoinBar coinBar(eng::World& w, const Scene& s, const CoinBarPlace& place = kKitchenCoinBar);

// The canvas of the scene's popups, over the star popup's.
eng::GameObject& popupCanvas(eng::World& w);
// Fills an in-scene loading panel: its picture, the tap prompt, the bar with its percentage and the
// handler that loads `target` by name once the child taps (the panel itself is the tap target).
LoadingHandeler& fillLoadingPanel(eng::World& w, eng::GameObject& panel, const std::string& target);
// A loading panel on `canvas`, switched off until it is opened.
eng::GameObject& loadingPanel(eng::World& w, eng::GameObject& canvas, const std::string& name,
                              const std::string& target);

// --- animation ------------------------------------------------------------------------------------

// An animation controller with one clip that poses its object; `events` at set times.
eng::Animator& clip(eng::GameObject& o, const std::string& name, float length, bool loop,
                    std::function<void(eng::GameObject&, float)> pose,
                    std::vector<eng::Animator::Event> events = {});
// Sets the alpha of the object's sprite.
void alpha(eng::GameObject& o, float a);

}  // namespace game::scenes::kit
