// "4_Donut_Making_1": the two cut donuts wait on a board beside the pan of hot oil; each fries
// while its bar fills above the pan, then goes onto the plate at the left. The next button
// waits off screen to the right of the bottom right corner.
#include "effects/idle_hint.hpp"
#include "engine/physics.hpp"
#include "recipes/donut/donut_members.hpp"
#include "recipes/donut/frying.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/kit.hpp"

namespace game::scenes {

namespace {

// Scene data of the two donuts: where each waits raw, where it fries and where it lands.
struct DonutSpot {
    int number;
    eng::Vec3 raw;
    eng::Vec2 inOil;
    eng::Vec2 onPlate;
};
constexpr DonutSpot kSpots[] = {
    {1, {-5.3f, 1.2f, 0}, {-1.35f, -1.05f}, {-5.32f, -1.4f}},
    {2, {-3.7f, 1.2f, 0}, {0.75f, -1.05f}, {-4.08f, -1.4f}},
};
// The plate sits on the counter at the left, under the board, its rim clear of the banner's band;
// the bottom right corner is the next button's.
constexpr eng::Vec2 kPlateAt{-4.7f, -1.75f};
constexpr float kDonutSize = 1.45f;
constexpr float kFryingSeconds = 5.0f;  // the donut turns golden (from the moment it shows in the oil)
constexpr float kBarSeconds = 6.0f;     // the bar ends after the donut is done (it shows 0.5 s earlier)

// A frying bar above the donut's place in the oil; its clip ends with the done event.
eng::GameObject& fryBar(eng::World& w, const DonutSpot& s, const char* doneEvent) {
    const char* name = s.number == 1 ? "loading_first" : "loading_second";
    eng::GameObject& bar =
        layout::object(w, {.name = name, .position = {s.inOil.x, s.inOil.y + 2.05f, -0.5f}, .active = false});
    layout::sprite(w, {.name = "Bar_Frame", .parent = &bar}, "loading_bar_frame", 40, {1.9f, 0.3f});
    auto& fill = layout::sprite(w, {.name = "Bar_Fill", .parent = &bar, .scale = {0, 1, 1}},
                                "loading_bar_fill", 41, {1.78f, 0.19f});
    fill.getComponent<eng::SpriteRenderer>()->color = {1.0f, 0.62f, 0.2f, 1};
    auto& anim = bar.addComponent<eng::Animator>();
    anim.addClip({.name = "Fill",
                  .length = kBarSeconds,
                  .tracks = {{.path = "Bar_Fill",
                              .position = {{0, {-0.89f, 0, 0}}, {kBarSeconds, {0, 0, 0}}},
                              .scale = {{0, {0, 1, 1}}, {kBarSeconds, {1, 1, 1}}}}},
                  .events = {{kBarSeconds, doneEvent}}});
    bar.addComponent<After_Frie_Complete_Anim_5_Donut>();
    return bar;
}

// The donut in the oil: it bobs in the bubbles while the fried look fades in over it.
eng::GameObject& fryingDonut(eng::World& w, const DonutSpot& s) {
    const std::string name = "Donut_" + std::to_string(s.number) + "_in_Stove";
    eng::GameObject& d =
        layout::sprite(w, {.name = name, .position = {s.inOil.x, s.inOil.y, 0}, .active = false},
                       "donut_frying", 10, {kDonutSize, kDonutSize});
    auto& fried = layout::sprite(w, {.name = "Fried_Look", .parent = &d}, "donut_fried", 11,
                                 {kDonutSize * 0.92f, kDonutSize * 0.92f});
    fried.getComponent<eng::SpriteRenderer>()->color = {1, 1, 1, 0};
    auto& box = d.addComponent<eng::BoxCollider>(eng::Vec3{1.2f, 1.2f, 1});
    box.setEnabled(false);  // lifted only once its bar is full
    d.addComponent<Drag_Donut_Shape_5>();
    auto& target = d.addComponent<Donut_Fry_Collider_5>();
    target._Game_Object = name;
    target._Col_Game_Object = "Plate";
    target.pose_x = s.onPlate.x;
    target.pose_y = s.onPlate.y;

    auto& look = d.addComponent<eng::Animator>();
    const float t = kFryingSeconds;
    look.addClip(
        {.name = "Frying",
         .length = t,
         .tracks = {{.rotation = {{0, 0},
                                  {t * 0.25f, -5, eng::Ease::InOutSine},
                                  {t * 0.5f, 4, eng::Ease::InOutSine},
                                  {t * 0.75f, -3, eng::Ease::InOutSine},
                                  {t, 0, eng::Ease::InOutSine}},
                     .scale = {{0, {0.9f, 0.9f, 1}},
                               {t * 0.5f, {1.04f, 0.98f, 1}, eng::Ease::InOutSine},
                               {t, {1, 1, 1}, eng::Ease::InOutSine}}},
                    {.path = "Fried_Look", .alpha = {{0, 0}, {t * 0.3f, 0}, {t, 1, eng::Ease::InOutSine}}}}});
    return d;
}

}  // namespace

GAME_SCENE_LAYOUT("4_Donut_Making_1", buildDonutFrying) {
    const kit::Scene scene = kit::scene(
        w, {.sprite = "donut_fry_bg", .size = {12.8f, 7.2f}, .wall = eng::Color{1.0f, 0.886f, 0.824f, 1}});

    // The pan of hot oil; the oil is the raw donuts' target.
    layout::sprite(w, {.name = "Frying_Pan", .position = {0.1f, -1.25f, 1}}, "frying_pan", 2, {6.2f, 3.72f});
    eng::GameObject& oil = layout::object(w, {.name = "Hot_Oil", .position = {-0.3f, -1.1f, 0.4f}});
    oil.addComponent<eng::BoxCollider>(eng::Vec3{3.9f, 2.0f, 1});
    // The plate, the fried donuts' target.
    eng::GameObject& plate = layout::sprite(w, {.name = "Plate", .position = {kPlateAt.x, kPlateAt.y, 0.4f}},
                                            "plate", 2, {3.1f, 1.55f});
    plate.addComponent<eng::BoxCollider>(eng::Vec3{2.8f, 1.1f, 1});
    // The board the cut donuts wait on.
    layout::sprite(w, {.name = "Donut_Board", .position = {-4.5f, 1.15f, 1}}, "roll_board", 1, {3.5f, 2.1f});

    eng::GameObject& controllerObject = layout::object(w, {.name = "Donut_Making_5"});
    auto& controller = controllerObject.addComponent<Donut_Making_5>();

    // Each carries a donut that can be taken now: a raw one to its place in the oil, a fried one
    // to the plate.
    eng::GameObject& rawHand = kit::dragHand(w, scene, {.name = "Hand_Simple_Donut"});
    eng::GameObject& friedHand = kit::dragHand(w, scene, {.name = "Hand_Fry_Donut", .shown = false});
    std::vector<eng::ObjRef> rawDonuts;

    eng::GameObject* bars[2] = {};
    eng::GameObject* fried[2] = {};
    for (const DonutSpot& s : kSpots) {
        const int i = s.number - 1;
        bars[i] = &fryBar(w, s, s.number == 1 ? "Deactive_First_Loading" : "Deactive_Second_Loading");
        fried[i] = &fryingDonut(w, s);

        const std::string name = "Raw_Donut_" + std::to_string(s.number);
        eng::GameObject& raw =
            layout::sprite(w, {.name = name, .position = s.raw}, "donut_raw", 12, {kDonutSize, kDonutSize});
        raw.addComponent<eng::BoxCollider>(eng::Vec3{1.2f, 1.2f, 1});
        raw.addComponent<Drag_Donut_Shape_5>();
        eng::GameObject& sizzle =
            kit::sound(w, {.name = "Fry_s", .clip = "frying_loop", .parent = &raw, .loop = true})
                .gameObject();
        auto& target = raw.addComponent<Donut_Collider_5>();
        target._Game_Object = name;
        target._Col_Game_Object = "Hot_Oil";
        target.pose_x = s.inOil.x;
        target.pose_y = s.inOil.y;
        target.Active_Item = fried[i];
        target.Hand_Simple_Donut = &rawHand;
        rawDonuts.push_back(raw.ref());
        target.count_loading = s.number;
        target.Fry_s = &sizzle;
    }

    eng::GameObject& next =
        kit::nextButton<&Next_Btn_Donut_Making::_Next_Btn_For_Frie_Scene>(w, scene).arriving;
    controller.loading_first = bars[0];
    controller.loading_second = bars[1];
    controller.Donut_1_in_Stove = fried[0];
    controller.Donut_2_in_Stove = fried[1];
    controller.Hand_Fry_Donut = &friedHand;
    if (auto* drag = rawHand.getComponent<Drag_Hint_Hand>()) {
        drag->Items = rawDonuts;
        drag->Targets = {fried[0]->ref(), fried[1]->ref()};  // where each goes in the oil
    }
    if (auto* drag = friedHand.getComponent<Drag_Hint_Hand>()) {
        drag->Items = {fried[0]->ref(), fried[1]->ref()};
        drag->Targets = {plate.ref()};
    }
    controller.Next_Btn = &next;

    kit::homeButton<Next_Btn_Donut_Making>(w, scene);
    kit::feedbackVoice(w, kit::dishBursts());
    // "Put the donuts in the pan!"
    kit::sound(w, {.name = "Fry_Vo", .clip = "vo_fry_donut", .playOnAwake = true});
    kit::coinBar(w, scene);
}

}  // namespace game::scenes
