// "Judge_Scene_Donut_Glaze_Donut": the carried treat on the judges' table, five judges who eat,
// raise their boards with the marks and smile or frown, and the star button that opens the stars.
#include <string>

#include "audio/sound_manager_own.hpp"
#include "effects/idle_hint.hpp"
#include "engine/physics.hpp"
#include "engine/pointer.hpp"
#include "modes/judge.hpp"
#include "modes/marks.hpp"
#include "recipes/donut/next_btn_donut_making.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/coin_bar.hpp"
#include "scenes/layout.hpp"
#include "scenes/menu_parts.hpp"
#include "scenes/star_popup.hpp"

namespace game::scenes {

namespace {

constexpr float kPxPerUnit = 100;  // canvas units per world unit

struct JudgeDef {
    const char* suffix;  // 1a, 1b, 2a, 2b, 3
    float x;
    bool blinks;
};
constexpr JudgeDef kJudges[] = {
    {"1a", -5.6f, true}, {"1b", -3.5f, true}, {"3", 1.0f, false}, {"2a", 3.4f, true}, {"2b", 5.5f, true}};
constexpr float kJudgeY = 2.0f;
constexpr eng::Vec2 kJudgeSize{2.0f, 2.5f};

}  // namespace

GAME_SCENE_LAYOUT("Judge_Scene_Donut_Glaze_Donut", buildJudgeScene) {
    // On taller screens the valance's yellow runs on above the stage and a copy of the stage
    // carries the curtains on below it.
    layout::mainCamera(w).getComponent<eng::Camera>()->background = {1.0f, 0.784f, 0.239f, 1};
    eng::GameObject& feedback = menu::feedback(w).gameObject();
    layout::backdrop(w, {.name = "Judge_Bg"}, "judge_bg", -20, {12.8f, 7.2f});
    layout::backdrop(w, {.name = "Judge_Bg_Below", .position = {0, -1.2f, 0.1f}}, "judge_bg", -21,
                     {12.8f, 7.2f});
    layout::sprite(w, {.name = "Judge_Table", .position = {0, -0.55f, 0}}, "judge_table", 10, {12.8f, 3.2f});

    eng::GameObject& director = layout::object(w, {.name = "Judge_Scene_Donut_Glaze_Donut"});
    auto& judge = director.addComponent<Judge_Scene_Donut_Glaze_Donut_Script>();
    for (const JudgeDef& j : kJudges) {
        const std::string s = j.suffix;
        eng::GameObject& body = layout::sprite(w, {.name = "Ch_" + s, .position = {j.x, kJudgeY, 0}},
                                               "judge_" + s, 0, kJudgeSize);
        const eng::Vec3 mouth{0, -0.31f, 0};
        const eng::Vec2 lipSize{1.0f, 0.5f};
        judge.Normal_Lips.push_back(
            &layout::sprite(w, {.name = "Ch_" + s + "_Normal_Lip", .parent = &body, .position = mouth},
                            "judge_lip_normal", 2, lipSize));
        judge.Happy_Lips.push_back(&layout::sprite(
            w, {.name = "Ch_" + s + "_Happy_Lip", .parent = &body, .position = mouth, .active = false},
            "judge_lip_happy", 3, lipSize));
        judge.Sad_Lips.push_back(&layout::sprite(
            w, {.name = "Ch_" + s + "_Sad_Lip", .parent = &body, .position = mouth, .active = false},
            "judge_lip_sad", 3, lipSize));
        judge.Eat_Anims.push_back(&layout::sprite(
            w, {.name = "Ch_" + s + "_Eat_Anim", .parent = &body, .position = mouth, .active = false},
            "judge_lip_chew", 4, lipSize));
        if (j.blinks)
            layout::sprite(w,
                           {.name = "Ch_" + s + "_Eyes_Closed", .parent = &body, .position = {0, 0.12f, 0}},
                           "judge_" + s + "_eyes_closed", 5, lipSize)
                .addComponent<Close_Eyes_Script>();
        judge.Hands.push_back(&layout::sprite(
            w, {.name = "Ch_" + s + "_Hand", .position = {j.x + 0.45f, -2.75f, 0}, .active = false},
            "judge_hand", 30, {0.6f, 0.8f}));
    }

    // The three boards with their marks; the texts sit on a canvas over them.
    eng::GameObject& canvas = layout::canvas(w, "Marks_Canvas", 5);
    auto& marks = director.addComponent<No_Count>();
    const float boardX[] = {-4.55f, 4.45f, 1.0f};
    eng::CompRef<eng::Text>* texts[] = {&marks.Marks_Text_Ch_1, &marks.Marks_Text_Ch_2,
                                        &marks.Marks_Text_Ch_3};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        eng::GameObject& board = layout::sprite(
            w, {.name = "Ch_" + n + "_Points_Board", .position = {boardX[i], -1.75f, 0}, .scale = {0, 0, 0}},
            "points_board", 31, {4.2f, 3.8f});
        judge.Points_Boards.push_back(&board);
        eng::Text& t = layout::text(w,
                                    {.name = "Marks_Text_Ch_" + n,
                                     .parent = &canvas,
                                     .position = {boardX[i] * kPxPerUnit, -1.55f * kPxPerUnit},
                                     .size = {150, 70},
                                     .active = false},
                                    "", 44);
        *texts[i] = &t.gameObject();
        judge.Board_Texts.push_back(&t.gameObject());
    }
    const char* praise[] = {"good", "better", "best"};
    eng::CompRef<eng::AudioSource>* sounds[] = {&marks.good, &marks.better, &marks.best};
    for (int i = 0; i < 3; ++i)
        *sounds[i] = &layout::object(w, {.name = praise[i]})
                          .addComponent<eng::AudioSource>(std::string("praise_") + praise[i])
                          .gameObject();

    // The star button slides in from the right once the judges have eaten.
    eng::GameObject& place = layout::object(w, {.name = "Star_Btn_Place", .position = {5.5f, -2.7f, 0}});
    eng::GameObject& starBtn = layout::sprite(
        w, {.name = "Star_Pop_Btn", .parent = &place, .position = {10, 0, 0}}, "btn_star", 60, {1.6f, 1.6f});
    starBtn.addComponent<eng::BoxCollider>(eng::Vec3{1.6f, 1.6f, 0.2f});
    starBtn.addComponent<eng::PressButton>()
        .bindPress<&SoundManager_Own::Click_s>(&feedback)
        .bindPress<&Judge_Scene_Donut_Glaze_Donut_Script::Show_Star_Pop_Up_F>(&director);
    judge.Star_Pop_Btn = &starBtn;

    eng::GameObject& panel = menu::loadingPanel(w, "0_Order_Mode_Simple_Mode");
    StarPopup popup = starPopup(
        w, "The judges loved it!",
        eng::operation<&Next_Btn_Donut_Making::_Next_Btn_Judges_New_Loading_Panel_Active>, &panel, &feedback);
    judge.Star_Pop_Up = popup.root;

    eng::GameObject& hand =
        layout::sprite(w, {.name = "Hint_Hand_Star", .position = {5.9f, -2.3f, 0}, .active = false},
                       "hint_hand", 70, {1.2f, 1.2f});
    layout::object(w, {.name = "Wating_for_hint_script"}).addComponent<Wating_for_hint_script>().hint_hand =
        &hand;
    // At the right edge over the table, between the last judge and the star button: the judges
    // fill the top and the banner the bottom.
    const CoinBar coins =
        coinBar(w, canvas, {.anchor = {1, 0.5f}, .coins = {-112, 0}, .skill = {-112, -51}, .scale = 0.75f});
    levelCompleteCoins(w, coins, *popup.next);
}

}  // namespace game::scenes
