// "6_Donut_Making": the fried donut on its plate in the middle, the cream grid sliding in from
// the left, the bowl and the scraper coming in at the right once a cream is picked. The cream
// layers are painted in through sprite masks where the scraper rubs.
#include <cmath>
#include <string>

#include "engine/physics.hpp"
#include "recipes/donut/cream.hpp"
#include "recipes/donut/donut_mask_detect.hpp"
#include "recipes/donut/donut_members.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/kit.hpp"

namespace game::scenes {

namespace {

// Each number from 1 to kCreams must have its own cream, bowl and scraper picture, because the
// layout loop builds the sprite names from it. The grid panel also has room for exactly three rows
// of two.
constexpr int kCreams = 6;  // 1 strawberry, 2 chocolate, 3 blueberry, 4 mint, 5 lavender, 6 lemon
constexpr eng::Vec3 kDonutAt{0.2f, -0.35f, 0};
constexpr float kDonutSize = 4.6f;  // donut_plain's ring: outer radius 200 of 640 px
// Works out to 4.6 * 200 / 640 = 1.4375 units, so the ring follows if kDonutSize changes.
constexpr float kRingRadius = kDonutSize * 200.0f / 640.0f;
constexpr float kDabSize = 1.05f;  // how much one paint step uncovers

// The cream layer's outline: the donut's ring, as a circle.
std::vector<eng::Vec2> ring() {
    // Twenty points 18 degrees apart, counter-clockwise from (1.4375, 0); the last stands at 342
    // degrees and the first is not repeated. The points are relative to the layer's own centre.
    // The outline is filled, so the donut's hole counts as inside.
    std::vector<eng::Vec2> points;
    for (int i = 0; i < 20; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 20.0f;
        points.push_back({kRingRadius * std::cos(a), kRingRadius * std::sin(a)});
    }
    return points;
}

// Used for object names and sprite names alike, with n counted from 1.
std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

}  // namespace

// Builds the scene from the back forward, because later parts take the addresses of earlier ones.
// The controller, the mask holder, the dab and the next button must exist before the loop over the
// creams, which hands them to each layer. The hints and sounds come after it, and the controller's
// single-object fields are filled last.
GAME_SCENE_LAYOUT("6_Donut_Making", buildDonutCream) {
    const kit::Scene scene = kit::scene(
        w, {.sprite = "donut_cream_bg", .size = {12.8f, 7.2f}, .wall = eng::Color{0.937f, 0.894f, 1.0f, 1}});
    eng::GameObject& c = scene.canvas;

    eng::GameObject& controllerObject = layout::object(w, {.name = "Donut_Making_6"});
    auto& controller = controllerObject.addComponent<Donut_Making_6>();

    // --- the donut and its cream layers --------------------------------------------------------------
    layout::sprite(w, {.name = "Plate", .position = {kDonutAt.x, kDonutAt.y - 1.45f, 2}}, "plate", 1,
                   {5.6f, 2.8f});
    // The plain donut, the cream layers and the mask holder hang from this object, so moving it
    // keeps them lined up.
    eng::GameObject& donut = layout::object(w, {.name = "Donut", .position = kDonutAt});
    layout::sprite(w, {.name = "Donut_Main", .parent = &donut}, "donut_plain", 5, {kDonutSize, kDonutSize});
    eng::GameObject& masks = layout::object(w, {.name = "Cream_Masks", .parent = &donut});
    // The one dab that the six layers share as their pattern. It stays inactive because an active
    // mask would itself uncover a patch of cream wherever it stood.
    eng::GameObject& dab = layout::object(w, {.name = "Cream_Mask", .active = false});
    dab.addComponent<eng::SpriteMask>("cream_mask_dab", eng::Vec2{kDabSize, kDabSize});

    // --- the grid of creams ------------------------------------------------------------------------------
    eng::GameObject& gridHolder = layout::uiElement(w, {.name = "Cream_Grid_Holder",
                                                        .parent = &c,
                                                        .anchor = {0, 0.5f},
                                                        .position = {215, -45},
                                                        .size = {320, 520}});
    // Waits off-screen inside its holder: the holder's centre is 215 from the left edge, so at
    // -640 the panel's centre is at -425 and its right edge at -265. At x = 0 in the holder it
    // would span 55 to 375.
    eng::GameObject& grid =
        layout::image(
            w, {.name = "Cream_Grid", .parent = &gridHolder, .position = {-640, 0}, .size = {320, 520}},
            "panel_popup")
            .gameObject();

    // --- the bowls, the scraper and the re-do button --------------------------------------------------
    eng::GameObject& emptyBowl =
        layout::sprite(w, {.name = "Empty_Cream_Bowl", .position = {12.94f, -0.33f, 1}}, "cream_bowl_empty",
                       8, {2.7f, 1.8f});
    // An empty parent for the six filled-bowl pictures, starting exactly where the empty bowl
    // does. Moving it carries whichever picture is switched on.
    eng::GameObject& bowl = layout::object(w, {.name = "Cream_Bowl", .position = {12.94f, -0.33f, 1}});
    // The scraper waits above the view until a cream is picked: clear of the top of a 4:3 screen
    // too, whose camera shows up to 4.8 above the middle.
    eng::GameObject& tool = layout::sprite(w, {.name = "tool_scrapper_cream", .position = {4.95f, 6.2f, 0}},
                                           "scraper", 30, {1.2f, 1.8f});
    // Matches the picture's size. The scraper is 1.8 high, so its lower edge waits at 6.2 - 0.9 =
    // 5.3, clear of that 4.8.
    tool.addComponent<eng::BoxCollider>(eng::Vec3{1.2f, 1.8f, 1});
    tool.addComponent<Drag_Donut_6>();
    auto& scraperPress = tool.addComponent<Scrapper_Collider_Donut>();
    // The pictures under it are left active themselves; only this inactive parent hides them. The
    // bowl pictures work the other way, each switched off on its own.
    eng::GameObject& looks = layout::object(w, {.name = "Scrapper_Looks", .active = false});

    eng::GameObject& redo = layout::sprite(w, {.name = "Re_Do_Btn", .position = {2.15f, 1.65f, -1}},
                                           "btn_redo", 40, {1.1f, 1.1f});
    redo.addComponent<eng::BoxCollider>(eng::Vec3{1.1f, 1.1f, 1});
    redo.addComponent<eng::PressButton>().bindPress<&Donut_Making_6::Redo_Btn_F>(&controllerObject);

    eng::GameObject& next =
        kit::nextButton<&Next_Btn_Donut_Making::_Next_Btn>(w, scene, {.to = {sceneNumber("7_Donut_Making")}})
            .arriving;

    // One pass per cream fills four controller lists in step, so cream n sits at index n - 1 in
    // each. Skipping or reordering a push would pair a button with another cream's layer, bowl,
    // scraper or tick.
    for (int n = 1; n <= kCreams; ++n) {
        eng::GameObject& layer = layout::sprite(w,
                                                {.name = numbered("Cream_Layer_", n),
                                                 .parent = &donut,
                                                 .position = {0, 0, -0.1f},
                                                 .active = false},
                                                numbered("cream_", n), 6, {kDonutSize, kDonutSize});
        // Switching a layer on shows no cream by itself: only the parts under a mask appear.
        // Without this the whole cream would show at once.
        layer.getComponent<eng::SpriteRenderer>()->maskInteraction = eng::MaskInteraction::VisibleInsideMask;
        layer.addComponent<eng::PolygonCollider2D>(ring());
        auto& paint = layer.addComponent<Donut_MaskDetect>();
        // All six layers get the same dab, mask holder and next button. Masks are not tied to one
        // cream, so any left in the holder would also uncover another layer shown later.
        paint.prefa = &dab;
        paint.ParentObj = &masks;
        paint.Next_Btn = &next;
        controller.Active_Cream_On_Donut.push_back(&layer);

        // Same size and drawing order as the empty bowl, so a filled picture fits its outline.
        controller.Active_Cream_in_Bowl.push_back(
            &layout::sprite(w, {.name = numbered("Cream_In_Bowl_", n), .parent = &bowl, .active = false},
                            numbered("cream_bowl_", n), 8, {2.7f, 1.8f}));
        controller.Active_Scrapper.push_back(
            &layout::sprite(w, {.name = numbered("Scrapper_", n), .parent = &looks}, numbered("scraper_", n),
                            30, {1.2f, 1.8f}));

        // Two columns, three rows, the last clear of the banner along the bottom.
        const int row = (n - 1) / 2;
        // Cream 1 lands at (-75, 160), cream 4 at (75, 10) and cream 6 at (75, -140), with gaps of
        // 10 between the 140-wide cells. The last row ends at -210, inside the panel's lower edge
        // at -260; a seventh cream would be centred at -290, outside it.
        const eng::Vec2 at{(n % 2 == 1) ? -75.0f : 75.0f, 160.0f - 150.0f * static_cast<float>(row)};
        eng::Button& cell = layout::button(
            w, {.name = numbered("Cream_Btn_", n), .parent = &grid, .position = at, .size = {140, 140}},
            "grid_button");
        // Passes n counted from 1, while the controller's lists count from 0.
        cell.bind<&Donut_Making_6::Cream_Grid_F>(&controllerObject, n);
        // The picture takes no presses, so a tap on it reaches the cell beneath; the tick is set
        // the same way.
        layout::image(w,
                      {.name = numbered("Cream_Btn_Picture_", n),
                       .parent = &cell.gameObject(),
                       .position = {0, -4},
                       .size = {120, 80}},
                      numbered("cream_bowl_", n))
            .raycastTarget = false;
        // Overhangs the cell's corner by 8: its centre at 50 plus half its 56 makes 78, against
        // the cell's 70.
        eng::Image& tick = layout::image(w,
                                         {.name = numbered("Tick_", n),
                                          .parent = &cell.gameObject(),
                                          .position = {50, 50},
                                          .size = {56, 56},
                                          .active = false},
                                         "tick");
        tick.raycastTarget = false;
        controller.Tick.push_back(&tick.gameObject());
    }

    // --- hints and sounds
    // ------------------------------------------------------------------------------------
    eng::GameObject& toolHand = kit::glidingHand(w, scene, "Hand_Tool",
                                                 {{0, {5.0f, -0.6f, -2}},
                                                  {0.4f, {5.0f, -0.6f, -2}},
                                                  {1.4f, {0.6f, -1.2f, -2}},
                                                  {1.9f, {-0.4f, -0.9f, -2}},
                                                  {2.3f, {0.4f, -1.3f, -2}}},
                                                 false);
    // Set only now because the hand is built after the scraper. The controller's Hand_Tool points
    // at this same hand, so showing or hiding it through one affects the other.
    scraperPress.hand = &toolHand;

    // Over the grid: a little push up and down, as if to scroll it.
    eng::Image& gridHandImage =
        kit::screenHand(w,
                        {.name = "Hand_Scroll_Bar",
                         .parent = &gridHolder,
                         .position = {60, 60},
                         .size = {110, 110},
                         .active = false},
                        {.name = "Scroll",
                         .length = 1.6f,
                         .loop = true,
                         .tracks = {{.position = {{0, {60, 40, 0}},
                                                  {0.8f, {60, -90, 0}, eng::Ease::InOutSine},
                                                  {1.6f, {60, 40, 0}, eng::Ease::InOutSine}}}}});

    eng::GameObject& askToScroll =
        kit::sound(w, {.name = "Plz_Scroll_bar_Vo", .clip = "plz_scroll_bar"}).gameObject();
    // Loops, so once started it sounds until something stops it.
    eng::GameObject& scraping =
        kit::sound(w, {.name = "cream_s", .clip = "cream_spread", .loop = true}).gameObject();

    // The inner panel is handed over, not its holder, so its positions are measured from the
    // holder's centre.
    controller.Cream_Grid = &grid;
    controller.Cream_Bowl = &bowl;
    controller.Empty_Cream_Bowl = &emptyBowl;
    controller.Main_Scapper = &tool;
    controller.Re_Do_Btn = &redo;
    controller.Hand_Tool = &toolHand;
    // This hand hangs from the holder, so it does not travel with the panel as that slides.
    controller.Hand_Scroll_Bar = &gridHandImage.gameObject();
    controller.Plz_Scroll_bar_Vo = &askToScroll;
    controller.cream_s = &scraping;

    kit::homeButton<Next_Btn_Donut_Making>(w, scene);
    // Centres the bursts a little above the donut's middle, at (0.2, 0.25, -3).
    kit::feedbackVoice(w, kit::dishBursts({kDonutAt.x, kDonutAt.y + 0.6f, -3}));
    kit::coinBar(w, scene);
}

}  // namespace game::scenes
