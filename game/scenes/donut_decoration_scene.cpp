// "7_Donut_Making": decorating the donut with face items, sprinkles and candies, then eating it.
//
// The view is laid out for 16:9 (x -6.4..6.4, y -3.6..3.6 once MultiRez has fitted the camera);
// other shapes show more above and below, which the backdrop covers. Grid panels wait off-screen
// on the left and slide in; the side menus wait off the right edge. The donut sits at the
// centre on the counter, with every face item stacked on its 640 x 640 frame.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/idle_hint.hpp"
#include "engine/physics.hpp"
#include "recipes/donut/donut_making_7_main.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/decoration_locks.hpp"
#include "scenes/kit.hpp"
#include "scenes/star_popup.hpp"
#include "state/game_manager.hpp"

namespace game::scenes {

namespace {

constexpr eng::Vec3 kRootAt{-3.45f, 1.4f, 0};      // the donut root "7_Donut_Making"
constexpr eng::Vec3 kDonutLocal{4.25f, -1.6f, 0};  // the donut within it (the eating tap target's centre)
constexpr eng::Vec2 kFrame{7, 7};                  // the shared 640 x 640 frame: a ring 4.4 across
// "Sprinkle_Parent": the judges' table gathers every shower at local (0.2499997, 4.06, 3.57) at a
// third of its size (0.33, 0.33, 0.2579389); the parent is laid so that this place is the ring's
// own, the showers on the donut at their own size. Here the showers keep where they fall.
constexpr eng::Vec3 kShowersScale{1 / 0.33f, 1 / 0.33f, 1 / 0.2579389f};
constexpr eng::Vec3 kShowersAt{kDonutLocal.x - 0.2499997f * kShowersScale.x,
                               kDonutLocal.y - 4.06f * kShowersScale.y, -3.57f * kShowersScale.z};
constexpr eng::Vec2 kBite{1.3f, 1.3f};             // one bite
constexpr int kDoughOrder = 1;                     // the dough, under every picture of the donut
constexpr int kTopOfToppings = kOverToppings - 1;  // a bite reaches every picture and topping above the dough
constexpr float kPi = 3.14159265f;

// One face-item category: its grid number, sprite stem, number of looks and drawing order.
struct Category {
    int grid;
    const char* stem;  // looks are "<stem><n>", grid pictures "<stem><n>_icon"
    int looks;
    int sortingOrder;
};
// Back to front: wings, ears, horns, the donut (or a cream look), texture, eyes and mouth, paws;
// every topping comes after them (its order counts up from 21), so a candy put on the donut lies
// over the face.
constexpr std::array kCategories = {
    Category{3, "donut_cream_", 6, 5}, Category{4, "ear_", 7, 3},      Category{5, "eyes_", 8, 10},
    Category{6, "horn_", 8, 4},        Category{7, "wing_", 7, 2},     Category{8, "paw_", 6, 11},
    Category{9, "mouth_", 8, 10},      Category{10, "texture_", 8, 7},
};
// The world buttons, the eating faces and the hint hand stay over every topping (and the hand
// over the buttons): they draw from the kit's bands, under the ticket's and the book's popups.
constexpr int kSprinkles = 8;
constexpr int kCandies = 8;

std::string look(const char* stem, int n) { return std::string(stem) + std::to_string(n); }

// A donut sprite that a bite takes a piece out of.
eng::GameObject& donutSprite(eng::World& w, const layout::ObjectDef& def, const std::string& sprite,
                             int order, eng::Vec2 size = kFrame) {
    eng::GameObject& o = layout::sprite(w, def, sprite, order, size);
    o.getComponent<eng::SpriteRenderer>()->maskInteraction = eng::MaskInteraction::VisibleOutsideMask;
    return o;
}

// A gentle loop played by an animator: `pose` gets the time into the clip.
eng::Animator& loopAnimation(eng::GameObject& o, const char* clip, float length,
                             std::function<void(eng::GameObject&, float)> pose, bool enabled = true) {
    auto& a = o.addComponent<eng::Animator>();
    a.addClip({.name = clip, .length = length, .loop = true, .events = {}, .pose = std::move(pose)});
    a.setEnabled(enabled);
    return a;
}

// A grid cell: the tile, the look's picture on it and a tick in its corner.
struct Cell {
    eng::Button* button;
    eng::GameObject* tick;
};
Cell gridCell(eng::World& w, eng::GameObject& panel, const std::string& name, int index,
              const std::string& picture) {
    const float x = index % 2 == 0 ? -47.0f : 47.0f;
    const int row = index / 2;
    const float y = 150.0f - 100.0f * static_cast<float>(row);
    eng::Button& b = layout::button(w, {.name = name, .parent = &panel, .position = {x, y}, .size = {88, 88}},
                                    "grid_button");
    layout::image(w, {.name = name + "_Picture", .parent = &b.gameObject(), .size = {72, 72}}, picture)
        .raycastTarget = false;
    eng::Image& tick = layout::image(w,
                                     {.name = name + "_Tick",
                                      .parent = &b.gameObject(),
                                      .position = {30, 30},
                                      .size = {34, 34},
                                      .active = false},
                                     "tick");
    tick.raycastTarget = false;
    return {&b, &tick.gameObject()};
}

eng::GameObject& gridPanel(eng::World& w, eng::GameObject& canvas, int grid) {
    // Waiting off-screen on the left; grid 3 slides in when the scene starts.
    eng::Image& panel = layout::image(w,
                                      {.name = "Grid_" + std::to_string(grid),
                                       .parent = &canvas,
                                       .anchor = {0, 0.5f},
                                       .position = {-700, -10},
                                       .size = {200, 440},
                                       .active = grid == 3},
                                      "panel_popup");
    return panel.gameObject();
}

}  // namespace

GAME_SCENE_LAYOUT("7_Donut_Making", buildDonutDecoration) {
    // Tall enough for 4:3, where the fitted camera shows 9.6 units from top to bottom.
    const kit::Scene scene =
        kit::scene(w, {.sprite = "donut_decor_bg", .size = {13.4f, 9.8f}, .sortingOrder = -20});
    eng::GameObject& canvas = scene.canvas;

    // --- feedback: the effects voice, its bursts, the voice-overs and clicks -----------------------
    using P = eng::ParticleStyle;
    SoundManager_Own& sounds = kit::feedbackVoice(
        w, {{"star_side_right_P", &SoundManager_Own::star_side_right_P, {5.4f, -1.6f, 0}, P::Stars, 28},
            {"star_side_left_P", &SoundManager_Own::star_side_left_P, {-5.4f, -1.6f, 0}, P::Stars, 28},
            {"sprinkle_new_P", &SoundManager_Own::sprinkle_new_P, {0.8f, 2.4f, 0}, P::Sprinkles, 60},
            {"shine_1_down_P", &SoundManager_Own::shine_1_down_P, {0.8f, 3.4f, 0}, P::Sparkle, 60}});
    eng::GameObject& feedback = sounds.gameObject();

    // "What shall we add?" as the grid slides in.
    eng::AudioSource& voGrid = kit::sound(w, {.clip = "vo_grid", .playOnAwake = true});
    eng::AudioSource& voSprinkle = kit::sound(w, {.clip = "vo_sprinkle"});
    eng::AudioSource& voCandy = kit::sound(w, {.clip = "vo_candy"});
    // The grids do not scroll: the grid's own line asks the child to pick.
    eng::AudioSource& voScroll = kit::sound(w, {.name = "plz_scroll_bar", .clip = "vo_grid_item"});
    eng::AudioSource& click1 = kit::sound(w, {.name = "click_s_1", .clip = "click_1"});
    eng::AudioSource& click2 = kit::sound(w, {.name = "click_s_2", .clip = "click_2"});
    eng::AudioSource& bite = kit::sound(w, {.name = "tab_s", .clip = "bite_crunch"});

    // --- the donut ---------------------------------------------------------------------------------
    eng::GameObject& root = layout::object(w, {.name = "7_Donut_Making", .position = kRootAt, .tag = "eat"});
    // The tap target: no area until a sprinkle is chosen (and the whole donut when eating).
    root.addComponent<eng::BoxCollider>(eng::Vec3{0, 0.5f, 0}, kDonutLocal);
    // The inside of the donut, under all its pictures: only bites show it, so it is drawn from the
    // first bite on (before, it would only thicken the ring's antialiased edge).
    donutSprite(w, {.name = "Donut_Dough", .parent = &root, .position = kDonutLocal}, "donut_dough",
                kDoughOrder)
        .getComponent<eng::SpriteRenderer>()
        ->setEnabled(false);
    // Placed toppings stand still: the renderer keeps the donut's still pictures as one.
    root.addComponent<eng::CachedGroup>();
    eng::GameObject& body =
        donutSprite(w, {.name = "Donut_Main", .parent = &root, .position = kDonutLocal}, "donut_plain", 5);
    {
        std::vector<eng::Vec2> ring;
        for (int i = 0; i < 24; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / 24;
            ring.push_back({2.15f * std::cos(a), 2.15f * std::sin(a)});
        }
        body.addComponent<eng::PolygonCollider2D>(std::move(ring)).setEnabled(false);
    }
    body.addComponent<Donut_Candy_Active>();
    body.addComponent<Collider_Detect_Donut_Making_7>();
    std::vector<eng::ObjRef> creams;
    for (int n = 1; n <= 6; ++n)
        creams.push_back(
            &donutSprite(w, {.name = "Cream_Layer_" + std::to_string(n), .parent = &body, .active = false},
                         look("cream_", n), 6));

    eng::GameObject& faceItems =
        layout::object(w, {.name = "All_Face_Item_Active", .parent = &root, .position = kDonutLocal});
    std::array<std::vector<eng::ObjRef>, 11> itemsOfGrid;
    std::vector<eng::ObjRef> wings;
    for (const Category& c : kCategories) {
        for (int n = 1; n <= c.looks; ++n) {
            const std::string name = look(c.stem, n);
            if (c.grid == 7) {
                // A wing item flaps: its picture is its first child.
                eng::GameObject& item =
                    layout::object(w, {.name = name, .parent = &faceItems, .active = false});
                eng::GameObject& flap =
                    donutSprite(w, {.name = name + "_Flap", .parent = &item}, name, c.sortingOrder);
                loopAnimation(flap, "Flap", 0.9f, [](eng::GameObject& o, float t) {
                    const float s = 1 + 0.05f * std::sin(2 * kPi * t / 0.9f);
                    o.setLocalScale({s, 1, 1});
                });
                wings.push_back(&item);
                itemsOfGrid[7].push_back(&item);
            } else {
                itemsOfGrid[static_cast<std::size_t>(c.grid)].push_back(&donutSprite(
                    w, {.name = name, .parent = &faceItems, .active = false}, name, c.sortingOrder));
            }
        }
    }

    // Toppings: the sprinkle showers over the ring and the candies, as templates.
    eng::GameObject& sprinkleParent = layout::object(
        w, {.name = "Sprinkle_Parent", .parent = &root, .position = kShowersAt, .scale = kShowersScale});
    eng::GameObject& templates =
        layout::object(w, {.name = "Topping_Templates", .parent = &root, .position = kDonutLocal});
    std::vector<eng::ObjRef> showers, candies;
    for (int n = 1; n <= kSprinkles; ++n) {
        // The shower's picture is on its child: the book tells a sprinkle from a candy by it.
        eng::GameObject& shower =
            layout::object(w, {.name = look("sprinkle_", n), .parent = &templates, .active = false});
        donutSprite(w, {.name = "Shower", .parent = &shower}, look("sprinkle_", n), 20);
        showers.push_back(&shower);
    }
    for (int n = 1; n <= kCandies; ++n) {
        eng::GameObject& candy = donutSprite(
            w, {.name = look("candy_", n), .parent = &templates, .tag = "Candy_Donut", .active = false},
            look("candy_", n), 20, {1.1f, 1.1f});
        candy.addComponent<eng::PolygonCollider2D>(eng::PolygonCollider2D::box({0.9f, 0.9f}));
        candies.push_back(&candy);
    }
    eng::GameObject& tempParent = layout::object(w, {.name = "TempParent", .parent = &root});
    // The caption's place above the donut; the finish brings it down into view.
    eng::GameObject& captionPlace =
        layout::object(w, {.name = "Tab_To_Eat_Text", .parent = &root, .position = {4.12f, 12.49f, 0}});

    // A bite cuts the donut and never paints: its mask takes the donut's pictures away (toppings
    // too) but not the dough under them, and its smaller, ragged middle takes the dough away as
    // well, so the table shows through the hole with a band of crumbs round it. The dough is the
    // ring's own shape, so nothing shows outside the donut.
    eng::GameObject& biteTemplate = layout::object(w, {.name = "Bite_Template", .active = false});
    auto& biteMask = biteTemplate.addComponent<eng::SpriteMask>("bite_mask", kBite);
    biteMask.isCustomRangeActive = true;
    biteMask.backSortingOrder = kDoughOrder;
    biteMask.frontSortingOrder = kTopOfToppings;
    layout::object(w, {.name = "Bite_Core", .parent = &biteTemplate})
        .addComponent<eng::SpriteMask>("bite_core", kBite);
    eng::ParticleSystem& crumbs =
        layout::particles(w, {.name = "hit", .position = {0.8f, -0.2f, 0}}, eng::ParticleStyle::Sprinkles);
    crumbs.burstCount = 18;
    crumbs.speed = 2.2f;
    crumbs.lifetime = 0.7f;
    crumbs.gravity = -7;
    crumbs.palette = {
        {0.93f, 0.7f, 0.42f, 1}, {0.82f, 0.55f, 0.3f, 1}, {1, 0.55f, 0.75f, 1}, {1, 0.9f, 0.5f, 1}};

    // Hint hand on the donut, bobbing as it points.
    eng::GameObject& handDonut = kit::pointingHand(
        w, scene, {.name = "Hand_Donut", .shown = false, .size = 1.3f}, {1.5f, -1.5f, 0}, 0.18f);
    // Eating: a child who has taken no bite for a few seconds sees the tap and hears what to do.
    eng::GameObject& handEat = kit::pointingHand(w, scene, {.name = "Hand_Eat", .shown = false, .size = 1.3f},
                                                 {1.5f, -1.5f, 0}, 0.18f);
    auto& eatHint = layout::object(w, {.name = "Eat_Hint"}).addComponent<Tap_Hint>();
    eatHint.hint_hand = &handEat;
    eatHint.Voice = &kit::sound(w, {.name = "Eat_Vo", .clip = "vo_eat_donut"}).gameObject();
    eatHint.waiting = [] { return GameManager::Instance()._G_Eat == 1; };

    // --- world buttons: they slide out of view to the right or below ---------------------------------
    // Once in, they stand right of the banner along the bottom: the delete button beside the next
    // button, the eat-again button above the star button.
    eng::GameObject& nextPlace = layout::object(w, {.name = "Next_Btn_Place", .position = {5.5f, -2.8f, 0}});
    eng::PressButton& nextPress = kit::worldButton(w, {.name = "Next_Btn_click_Donut",
                                                       .parent = &nextPlace,
                                                       .position = {10, 0, 0},
                                                       .sprite = "btn_next",
                                                       .size = 1.25f});
    eng::GameObject& next = nextPress.gameObject();
    nextPress.bindPress<&Next_Btn_Donut_Making::_Next_Btn_Dont_Destroy>(&next);
    kit::aim(next.addComponent<Next_Btn_Donut_Making>(), {.sceneName = "Judge_Scene_Donut_Glaze_Donut"});
    eng::GameObject& dellPlace =
        layout::object(w, {.name = "Dell_Btn_Place", .position = {7.85f, -1.53f, 0}});
    eng::PressButton& dellPress = kit::worldButton(
        w,
        {.name = "Dell_Btn", .parent = &dellPlace, .position = {-3.62f, -12.02f, 0}, .sprite = "btn_delete"});
    dellPress.bindPress<&Donut_Making_7_Main::RemoveLastItem>(&root);
    eng::GameObject& dell = dellPress.gameObject();
    eng::GameObject& againPlace =
        layout::object(w, {.name = "Eat_Again_Place", .position = {5.5f, -1.25f, 0}});
    eng::PressButton& againPress = kit::worldButton(w, {.name = "Eat_Again_Btn",
                                                        .parent = &againPlace,
                                                        .position = {20, 0, 0},
                                                        .sprite = "btn_eat_again",
                                                        .size = 1.3f});
    againPress.bindPress<&Donut_Tab_To_Eat::Eat_Agin_Btn>(&root);
    eng::GameObject& again = againPress.gameObject();
    eng::GameObject& starPlace = layout::object(w, {.name = "Star_Pop_Place", .position = {5.5f, -2.75f, 0}});
    eng::PressButton& starPress = kit::worldButton(w, {.name = "Star_Pop_Btn",
                                                       .parent = &starPlace,
                                                       .position = {20, 0, 0},
                                                       .sprite = "btn_star",
                                                       .size = 1.3f});
    starPress.bindPress<&Donut_Tab_To_Eat::Star_Pop_Up_Show>(&root);
    eng::GameObject& starBtn = starPress.gameObject();

    // The faces that react to the bites, wobbling.
    auto face = [&](const char* name, const char* sprite) {
        eng::GameObject& f = layout::sprite(w, {.name = name, .position = {4.7f, 1.3f, 0}, .active = false},
                                            sprite, kWorldButtonOrder, {1.9f, 1.9f});
        loopAnimation(
            f, "Wobble", 1.2f,
            [](eng::GameObject& o, float t) { o.setLocalRotationZ(7 * std::sin(2 * kPi * t / 1.2f)); },
            false);
        return &f;
    };
    eng::GameObject* sad = face("Sad_Face", "face_sad");
    eng::GameObject* happy = face("Happy_Face", "face_happy");
    eng::GameObject* excited = face("Excited_Face", "face_excited");
    eng::GameObject& clockTicks = layout::object(w, {.name = "Clock_s", .active = false});
    eng::AudioSource& ticking = clockTicks.addComponent<eng::AudioSource>("clock_ticking", true);
    ticking.playOnAwake = true;

    // --- the screen layer: grids, side menus, the phase buttons, the timer and the caption -----------
    // Home, at the top left as in every donut scene: back to the mode selection.
    kit::homeButton<Next_Btn_Donut_Making>(w, scene);
    std::vector<eng::ObjRef> grids, faceGrids, sprinkleTicks, candyTicks;
    for (int grid = 1; grid <= 10; ++grid) {
        eng::GameObject& panel = gridPanel(w, canvas, grid);
        grids.push_back(&panel);
        const std::string cell = "Grid_" + std::to_string(grid) + "_Btn_";
        if (grid == 1) {
            for (int n = 1; n <= kSprinkles; ++n) {
                Cell c = gridCell(w, panel, cell + std::to_string(n), n - 1, look("sprinkle_", n) + "_icon");
                c.button->bind<&Donut_Making_7_Main::Particle_Select_F>(&root, n);
                sprinkleTicks.push_back(c.tick);
            }
            continue;
        }
        if (grid == 2) {
            for (int n = 1; n <= kCandies; ++n) {
                Cell c = gridCell(w, panel, cell + std::to_string(n), n - 1, look("candy_", n));
                c.button->bind<&Donut_Making_7_Main::Active_Candy_F>(&root, n);
                candyTicks.push_back(c.tick);
            }
            continue;
        }
        faceGrids.push_back(&panel);
        auto& script = panel.addComponent<Grid_Item_Active_Script>();
        script.Array_Item_Active = itemsOfGrid[static_cast<std::size_t>(grid)];
        const Category& c = kCategories[static_cast<std::size_t>(grid - 3)];
        for (int n = 1; n <= c.looks; ++n) {
            Cell cellOf = gridCell(w, panel, cell + std::to_string(n), n - 1, look(c.stem, n) + "_icon");
            cellOf.button->bind<&Grid_Item_Active_Script::Active_Item_Function>(&panel, n);
            script.Array_Tick.push_back(cellOf.tick);
        }
    }

    // A few looks wear a lock until bought with coins or opened with reward videos.
    lockDecorationItems(w, feedback);

    // The face-item menu: one button per grid, waiting off the right edge until the first pick.
    eng::GameObject& mainBtn = layout::uiElement(w, {.name = "Main_btn",
                                                     .parent = &canvas,
                                                     .anchor = {1, 0.5f},
                                                     .position = {90, 0},
                                                     .size = {100, 640}});
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        const Category& c = kCategories[i];
        eng::Button& b = layout::button(w,
                                        {.name = "Grid_Btn_" + std::to_string(c.grid),
                                         .parent = &mainBtn,
                                         .position = {0, 273 - 78 * static_cast<float>(i)},
                                         .size = {74, 74}},
                                        "grid_button");
        layout::image(w,
                      {.name = "Grid_Btn_" + std::to_string(c.grid) + "_Picture",
                       .parent = &b.gameObject(),
                       .size = {60, 60}},
                      look(c.stem, 1) + "_icon")
            .raycastTarget = false;
        b.bind<&Donut_Making_7_Main::Grid_btn>(&root, c.grid);
    }
    eng::GameObject& toppingMenu = layout::uiElement(w, {.name = "Main_Btn_Sprinkle_Candy",
                                                         .parent = &canvas,
                                                         .anchor = {1, 0.5f},
                                                         .position = {90, 130},
                                                         .size = {110, 230}});
    layout::button(w,
                   {.name = "Sprinkle_Btn", .parent = &toppingMenu, .position = {0, 55}, .size = {100, 100}},
                   "btn_sprinkles")
        .bind<&Donut_Making_7_Main::Grid_btn>(&root, 1);
    layout::button(w, {.name = "Candy_Btn", .parent = &toppingMenu, .position = {0, -55}, .size = {100, 100}},
                   "btn_candies")
        .bind<&Donut_Making_7_Main::Grid_btn>(&root, 2);

    eng::Button& noFace = kit::cornerButton(w, scene,
                                            {.name = "No_Face_Btn",
                                             .sprite = "btn_no_face",
                                             .corner = kit::Corner::BottomLeft,
                                             .inset = {110, 62},
                                             .size = {100, 100},
                                             .active = false,
                                             .clear = kit::Clear::Aside});
    noFace.bind<&Donut_Making_7_Main::No_Face_Btn_Function>(&root);
    eng::Button& afterFace = kit::cornerButton(w, scene,
                                               {.name = "Next_Btn_After_Face_Item",
                                                .sprite = "btn_next",
                                                .corner = kit::Corner::BottomRight,
                                                .inset = {190, 72},
                                                .size = {108, 108},
                                                .active = false});
    afterFace.bind<&Donut_Making_7_Main::After_Face_Btn_Function>(&root);
    eng::Image& handGrid = kit::screenHand(
        w,
        {.name = "Hand_Scroll_Bar",
         .parent = &canvas,
         .anchor = {0, 0.5f},
         .position = {160, 40},
         .size = {90, 90}},
        {.name = "Point", .length = 1.0f, .loop = true, .pose = [](eng::GameObject& o, float t) {
             o.setLocalPosition({160, 40 - 14 * std::sin(2 * kPi * t), 0});
         }});

    // The eating clock: shown with its ring and count once the first bite starts the time.
    eng::GameObject& timeItem = layout::uiElement(w, {.name = "Time_Item",
                                                      .parent = &canvas,
                                                      .anchor = {0, 1},
                                                      .position = {330, -215},  // under the coin bar
                                                      .size = {260, 160},
                                                      .active = false});
    layout::image(w, {.name = "Clock", .parent = &timeItem, .position = {-62, 0}, .size = {130, 130}},
                  "clock");
    layout::image(w,
                  {.name = "Fill_Circle_Back", .parent = &timeItem, .position = {62, 0}, .size = {130, 130}},
                  "timer_ring_back");
    eng::Image& ring = layout::image(
        w, {.name = "Fill_Circle", .parent = &timeItem, .position = {62, 0}, .size = {130, 130}},
        "timer_ring", {1.0f, 0.45f, 0.7f, 1});
    ring.fillMethod = eng::FillMethod::Radial360;
    {
        // The ring empties over the ten seconds of a turn.
        auto& a = ring.gameObject().addComponent<eng::Animator>();
        a.addClip({.name = "Countdown",
                   .length = 10,
                   .loop = false,
                   .events = {},
                   .pose = [](eng::GameObject& o, float t) {
                       if (auto* img = o.getComponent<eng::Image>()) img->setFillAmount(1 - t / 10);
                   }});
        a.setEnabled(false);
    }
    eng::Text& count = layout::text(
        w, {.name = "countdown", .parent = &timeItem, .position = {62, 0}, .size = {110, 80}}, "10", 52);
    loopAnimation(
        count.gameObject(), "Pulse", 1.0f,
        [](eng::GameObject& o, float t) {
            const float s = 1 + 0.15f * std::abs(std::sin(kPi * t));
            o.setLocalScale({s, s, 1});
        },
        false);
    // The tap-to-eat cue: a bitten donut beside the donut, bobbing gently, where a pre-reader sees
    // what comes next (the hand shows the tap and the voice says it). It follows the caption's
    // place, so the first bite sends it away; it takes no taps.
    eng::GameObject& cueHolder =
        layout::uiElement(w, {.name = "Tab_To_Eat_Caption", .parent = &canvas, .size = {0, 0}});
    cueHolder.addComponent<Donut_Caption_Follow>().Target = &captionPlace;
    eng::Image& cue = layout::image(
        w, {.name = "Tab_To_Eat_Picture", .parent = &cueHolder, .position = {330, -300}, .size = {130, 130}},
        "eat_bitten_donut");
    cue.raycastTarget = false;
    loopAnimation(cue.gameObject(), "Bob", 1.2f, [](eng::GameObject& o, float t) {
        const float s = 1 + 0.08f * std::sin(2 * kPi * t / 1.2f);
        o.setLocalScale({s, s, 1});
        o.setLocalRotationZ(6 * std::sin(2 * kPi * t / 1.2f));
    });

    // --- popups: the closing panel of a Free game and the loading panel it opens -----------------------
    // Above the star popup's own canvas, so its loading panel covers the popup.
    eng::GameObject& popups = kit::popupCanvas(w);
    // The in-scene loading panel that ends a Free game and leads to the mode selection.
    eng::GameObject& loading = kit::loadingPanel(w, popups, "Loading_Panel_New", "0_Order_Mode_Simple_Mode");
    const StarPopup star =
        starPopup(w, kDonutWords, eng::operation<&Next_Btn_Donut_Making::_Next_Btn_New_Loading_Panel_Active>,
                  &loading, &feedback);
    eng::GameObject& starPopUp = *star.root;

    // --- the controller and the eating, on the donut root --------------------------------------------
    auto& d = root.addComponent<Donut_Making_7_Main>();
    d.Donut_Making_Main = &root;
    d.Donut_Main = &body;
    d.Active_Cream_On_Donut = creams;
    d.Grid_Array = grids;
    d.Grid_Array_Face_Item = faceGrids;
    d.Main_btn = &mainBtn;
    d.Main_Btn_Sprinkle_Candy = &toppingMenu;
    d.No_Face_Btn = &noFace.gameObject();
    d.Next_Btn_After_Face_Item = &afterFace.gameObject();
    d.All_Face_Item_Active = &faceItems;
    d.Donut_Particle = showers;
    d.Active_Candy = candies;
    d.Sprinkle_Tick = sprinkleTicks;
    d.Candy_Tick = candyTicks;
    d.Sprinkle_Parent = &sprinkleParent;
    d.Next_Btn = &next;
    d.Dell_Btn = &dell;
    d.Hand_Scroll_Bar = &handGrid.gameObject();
    d.Hand_Donut = &handDonut;
    d.vo_grid = &voGrid.gameObject();
    d.vo_sprinkle = &voSprinkle.gameObject();
    d.vo_candy = &voCandy.gameObject();
    d.plz_scroll_bar = &voScroll.gameObject();
    d.click_s = {&click1.gameObject(), &click2.gameObject()};
    d.Tab_To_Eat_Text = &captionPlace;
    d.Array_Wings = wings;
    d.Loading_Panel_New = &loading;

    auto& eat = root.addComponent<Donut_Tab_To_Eat>();
    eat.Bite_Template = &biteTemplate;
    eat.hit = &crumbs.gameObject();
    eat.tab_s = &bite.gameObject();
    eat.countdown = &count.gameObject();
    eat.Fill_Circle = &ring.gameObject();
    eat.Time_Item = &timeItem;
    eat.Clock_s = &clockTicks;
    eat.Sad_Face = sad;
    eat.Happy_Face = happy;
    eat.Excited_Face = excited;
    eat.Eat_Again_Btn = &again;
    eat.Star_Pop_Btn = &starBtn;
    eat.Star_Pop_Up = &starPopUp;
    eat.Next_Btn_1 = &next;
    eat.Tab_To_Eat_Text = &captionPlace;
    eat.TempParent = &tempParent;
    // Small, beside the home button: the donut, the grids, the side menus, the banner along the
    // bottom and in Book mode the score bar along the top keep the rest.
    const CoinBar coins =
        kit::coinBar(w, scene, {.anchor = {0, 1}, .coins = {218, -34}, .skill = {218, -77}, .scale = 0.57f});
    levelCompleteCoins(w, coins, *star.next);
}

}  // namespace game::scenes
