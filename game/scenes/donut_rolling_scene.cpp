// "3_Donut_Making": the dough from the mixer on the pastry board, the rolling pin above it and the
// progress bar along the top. A few seconds of real rolling roll the dough out.
#include <algorithm>

#include "engine/physics.hpp"
#include "recipes/donut/donut_making_3.hpp"
#include "recipes/donut/donut_members.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/kit.hpp"

namespace game::scenes {

namespace {
constexpr float kRollingSeconds = 4.0f;  // of pin movement
constexpr eng::Vec2 kBarAt{0, -130};     // the progress bar, from the top middle of the screen
constexpr float kBarWidth = 320;
}  // namespace

GAME_SCENE_LAYOUT("3_Donut_Making", buildDonutRolling) {
    const kit::Scene scene = kit::scene(w, {.sprite = "donut_roll_bg"});
    eng::GameObject& c = scene.canvas;
    kit::feedbackVoice(w, kit::kitchenBursts());
    kit::homeButton<Next_Btn_Donut_Making>(w, scene);
    const auto next = kit::nextButton<&Next_Btn_Donut_Making::_Next_Btn>(
        w, scene,
        {.to = {sceneNumber("4_Donut_Making")}, .pressable = "Next_Btn_Donut_Making", .waitingX = 500});
    layout::object(w, {.name = "Donut_Making_3_Main"}).addComponent<Donut_Making_3_Main>();
    kit::sound(w, {.clip = "vo_pin_rolling", .playOnAwake = true});

    layout::sprite(w, {.name = "Roll_Board", .position = {0, -1.0f, 1}}, "roll_board", 1, {7.5f, 4.5f});
    eng::GameObject& dough =
        layout::sprite(w, {.name = "Dough_1", .position = {0, -1.0f, 0}, .scale = {0.55f, 0.55f, 1}},
                       "dough_ball", 5, {5.6f, 3.5f});
    eng::GameObject& doughChange =
        layout::sprite(w, {.name = "Dough_Change", .position = {0, -1.0f, 0}, .active = true},
                       "dough_rolled_1", 4, {5.6f, 3.5f});
    doughChange.getComponent<eng::SpriteRenderer>()->setEnabled(false);  // only lends its look
    // The rolling clip: the ball spreads into a sheet; at its end the pin leaves.
    auto& rolling = kit::clip(dough, "Rolling", kRollingSeconds, false,
                              [](eng::GameObject& o, float t) {
                                  const float p = std::clamp(t / kRollingSeconds, 0.0f, 1.0f);
                                  o.setLocalScale({0.55f + 0.45f * p, 0.55f + 0.45f * p, 1});
                                  if (p >= 0.6f)
                                      if (auto* s = o.getComponent<eng::SpriteRenderer>())
                                          s->sprite = "dough_sheet";
                              },
                              {{kRollingSeconds, "Stop_Rolling", ""}});
    rolling.setEnabled(false);
    dough.addComponent<Wave_Effect>().setEnabled(false);

    eng::GameObject& pin = layout::sprite(w, {.name = "Rolling_Pin", .position = {0.3f, 1.1f, -0.5f}},
                                          "rolling_pin", 20, {4.6f, 1.15f});
    pin.setLocalRotationZ(-12);
    pin.setLocalScale({0.9f, 0.9f, 1});
    pin.addComponent<eng::BoxCollider>(eng::Vec3{4.4f, 1.1f, 1});
    // The pin's own animation: a little squash as it rolls.
    kit::clip(pin, "Pin_Roll", 0.4f, true, [](eng::GameObject& o, float t) {
        const float q = 0.04f * std::sin(t / 0.4f * 6.2831853f);
        o.setLocalScale({1, 1 + q, 1});
    }).setEnabled(false);

    // Both hints roll the pin over the dough and back: the first until the pin first moves, the
    // other whenever the pin is let go before the dough is rolled out.
    const kit::DragHand rollHint{.items = {&pin},
                                 .targets = {&dough},
                                 .itemOffset = {0.2f, -0.1f, 0},
                                 .targetOffset = {0.2f, 0.1f, 0}};
    kit::DragHand first = rollHint, again = rollHint;
    first.name = "Hand_1";
    again.name = "Hand";
    again.shown = false;
    eng::GameObject& hand1 = kit::dragHand(w, scene, first);
    eng::GameObject& handBoard = kit::dragHand(w, scene, again);

    // The progress bar near the top, under the line of the recipe book's score bar (Book mode) and
    // narrow enough to stay left of the book's hint button on 4:3 screens.
    layout::image(w,
                  {.name = "Loading_Frame",
                   .parent = &c,
                   .anchor = {0.5f, 1},
                   .position = kBarAt,
                   .size = {kBarWidth, 48}},
                  "loading_bar_frame");
    eng::Image& front = layout::image(w,
                                      {.name = "Front_Loading",
                                       .parent = &c,
                                       .anchor = {0.5f, 1},
                                       .position = kBarAt,
                                       .size = {kBarWidth - 20, 34}},
                                      "loading_bar_fill", {1.0f, 0.55f, 0.75f, 1});
    front.fillMethod = eng::FillMethod::Horizontal;
    front.setFillAmount(0);
    kit::clip(front.gameObject(), "Bar", kRollingSeconds, false, [](eng::GameObject& o, float t) {
        if (auto* img = o.getComponent<eng::Image>()) img->setFillAmount(t / kRollingSeconds);
    }).setEnabled(false);

    auto& drag = pin.addComponent<Drag_Generic_Rolling_Pin_Donut>();
    drag.min_x = -2.4f;
    drag.max_x = 2.4f;
    drag.min_y = -2.4f;
    drag.max_y = 1.1f;
    drag.Dough_1 = dough.ref();
    drag.Dough_Change = doughChange.ref();
    drag.Hand_1 = hand1.ref();
    drag.Hand = handBoard.ref();
    drag.Front_Loading = front.gameObject().ref();

    auto& done = dough.addComponent<Dough_Making_Complete_Anim_Donut>();
    done.Rolling_Pin = pin.ref();
    done.Dough_1 = dough.ref();
    done.Next_Btn = next.arriving.ref();
    done.Hand = handBoard.ref();
    kit::coinBar(w, scene);
}

}  // namespace game::scenes
