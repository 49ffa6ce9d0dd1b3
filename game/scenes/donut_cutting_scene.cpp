// "4_Donut_Making": the rolled sheet on the board with two marked spots, the ring mould resting
// at the top right. An opening card says what to do, then slides away.
#include <algorithm>
#include <cmath>

#include "engine/physics.hpp"
#include "engine/pointer.hpp"
#include "recipes/donut/donut_making_4.hpp"
#include "recipes/donut/donut_members.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/kit.hpp"

namespace game::scenes {

namespace {
constexpr float kPanelSeconds = 2.2f;
}  // namespace

GAME_SCENE_LAYOUT("4_Donut_Making", buildDonutCutting) {
    const kit::Scene scene = kit::scene(w, {.sprite = "donut_cut_bg"});
    eng::GameObject& c = scene.canvas;
    kit::feedbackVoice(w, kit::kitchenBursts());
    kit::homeButton<Next_Btn_Donut_Making>(w, scene);
    const auto next = kit::nextButton<&Next_Btn_Donut_Making::_Next_Btn>(
        w, scene,
        {.to = {sceneNumber("4_Donut_Making_1")}, .pressable = "Next_Btn_Donut_Making", .waitingX = 500});

    eng::GameObject& controllerObject = layout::object(w, {.name = "Donut_Making_4"});
    auto& main = controllerObject.addComponent<Donut_Making_4>();
    main.Donut_Click =
        &kit::sound(w, {.name = "Donut_Click", .clip = "mould_click", .parent = &controllerObject})
             .gameObject();

    layout::sprite(w, {.name = "Roll_Board", .position = {-0.6f, -0.55f, 1}}, "roll_board", 1, {7.5f, 4.5f});
    eng::GameObject& sheet = layout::sprite(w, {.name = "Full_Dough", .position = {-0.6f, -0.45f, 0}},
                                            "dough_sheet", 5, {5.6f, 3.5f});
    main.Full_Dough = sheet.ref();

    // The two spots: a dashed ring where to cut, and the cut donut shown once it is cut.
    const eng::Vec3 spotAt[] = {{-2.0f, -0.05f, 0}, {0.8f, -0.05f, 0}};
    eng::GameObject* spots[2] = {};
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        layout::sprite(w, {.name = "Cut_Mark_" + n, .position = spotAt[i]}, "cut_mark", 6, {1.9f, 1.9f});
        eng::GameObject& spot = layout::sprite(w, {.name = "Active_Dough_" + n, .position = spotAt[i]},
                                               "donut_raw", 7, {1.8f, 1.8f});
        spot.getComponent<eng::SpriteRenderer>()->setEnabled(false);
        spot.addComponent<eng::BoxCollider>(eng::Vec3{1.0f, 1.0f, 1}).setEnabled(i == 0);
        spots[i] = &spot;
    }
    main.Active_Dough_1 = spots[0]->ref();
    main.Active_Dough_2 = spots[1]->ref();

    // The mould waits above the board, off to the right, until the card has gone.
    eng::GameObject& mould =
        layout::sprite(w, {.name = "Mold_Drag", .position = {7.5f, 1.19f, -0.5f}}, "mould", 20, {2.0f, 2.0f});
    mould.addComponent<eng::BoxCollider>(eng::Vec3{1.0f, 1.0f, 1});
    // Its press control stays off until the mould has settled on a spot.
    auto& press = mould.addComponent<eng::PressButton>();
    press.setEnabled(false);
    press.bindPress<&Donut_Making_4::On_Down>(&controllerObject)
        .bindRelease<&Donut_Making_4::On_Up>(&controllerObject);
    main.Mold_Drag = mould.ref();

    // Each drag hint carries the mould to the spot it cuts next.
    eng::GameObject& handDrag = kit::dragHand(w, scene,
                                              {.name = "Hand_Mold_Drag",
                                               .items = {&mould},
                                               .targets = {spots[0]},
                                               .itemOffset = {0.1f, -0.2f, 0},
                                               .shown = false});
    main.Hand_Mold_Drag = handDrag.ref();
    eng::GameObject& handBtn =
        kit::hand(w, scene, {.name = "Hand_Mold_Btn", .fingertip = {0, 0, 0}, .shown = false});
    main.Hand_Mold_Btn = handBtn.ref();
    eng::GameObject& handSpot2 = kit::dragHand(w, scene,
                                               {.name = "Hand_Spot_2",
                                                .items = {&mould},
                                                .targets = {spots[1]},
                                                .itemOffset = {0.1f, -0.2f, 0},
                                                .shown = false});

    for (int i = 0; i < 2; ++i) {
        auto& target = spots[i]->addComponent<Donut_Collider_Shape_Making>();
        target._Game_Object = spots[i]->name();
        target._Col_Game_Object = "Mold_Drag";
        target.Pose_X = spotAt[i].x;
        target.Pose_y = spotAt[i].y + 0.05f;
        target.Hand = i == 0 ? handDrag.ref() : handSpot2.ref();
        target.Hand_Mold_Btn = handBtn.ref();
    }
    // After the first cut the drag hint is the one on spot 2.
    main.Hand_Mold_Drag = handSpot2.ref();
    // The press hint follows the mould onto each spot.
    handBtn.setParent(&mould, false);
    handBtn.setLocalPosition({0.25f, -0.75f, -0.5f});

    // The opening card: drops in, stays a moment, goes up and away.
    eng::Image& card = layout::image(
        w, {.name = "Loading_Panel", .parent = &c, .position = {0, 800}, .size = {760, 460}}, "panel_popup");
    layout::image(
        w, {.name = "Panel_Mould", .parent = &card.gameObject(), .position = {-200, -20}, .size = {240, 240}},
        "mould");
    layout::image(
        w, {.name = "Panel_Donut", .parent = &card.gameObject(), .position = {170, -20}, .size = {240, 240}},
        "donut_raw");
    layout::text(
        w, {.name = "Panel_Text", .parent = &card.gameObject(), .position = {0, 160}, .size = {700, 80}},
        "Let's cut two donuts!", 46);
    eng::GameObject& opening = layout::object(w, {.name = "Opening_Anim"});
    kit::clip(opening, "Opening", kPanelSeconds, false,
              [card = card.gameObject().ref()](eng::GameObject&, float t) {
                  eng::GameObject* o = card.get();
                  if (!o) return;
                  float y = 0;
                  if (t < 0.6f) {
                      const float p = t / 0.6f;
                      y = 800 * (1 - p) * (1 - p);
                  } else if (t > 1.8f) {
                      const float p = (t - 1.8f) / 0.4f;
                      y = 800 * p * p;
                  }
                  o->setLocalPosition({0, y, 0});
              },
              {{kPanelSeconds, "Complete_Anim", ""}});
    auto& done = opening.addComponent<Loading_Complete_Donut_4_Anim>();
    done.Loading_Panel = card.gameObject().ref();
    done.Mold_Drag = mould.ref();
    done.Hand = handDrag.ref();
    main.Next_Btn = next.arriving.ref();

    kit::sound(w, {.clip = "vo_cut_donut", .playOnAwake = true});
    kit::coinBar(w, scene);
}

}  // namespace game::scenes
