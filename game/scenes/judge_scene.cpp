// "Judge_Scene_Donut_Glaze_Donut": the carried treat on the judges' table, five judges who eat,
// raise their boards with the marks and smile or frown, and the star button that opens the stars.
#include <string>
#include <vector>

#include "audio/sound_manager_own.hpp"
#include "effects/idle_hint.hpp"
#include "effects/rotation_manager.hpp"
#include "effects/share_screen.hpp"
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

// Ties the marks, which are canvas texts, to the boards, which are world sprites. A board at x
// -4.55 gets its text at -455.
constexpr float kPxPerUnit = 100;  // canvas units per world unit

struct JudgeDef {
    const char* suffix;  // 1a, 1b, 2a, 2b, 3
    int index;           // in the controller's order 1a, 1b, 2a, 2b, 3
    float x;
    bool blinks;
};
constexpr JudgeDef kJudges[] = {{"1a", 0, -5.6f, true},
                                {"1b", 1, -3.5f, true},
                                {"3", 4, 1.0f, false},
                                {"2a", 2, 3.4f, true},
                                {"2b", 3, 5.5f, true}};
// The judges sit behind the table, the carried treat stands on it: the table's wooden top runs
// from 0.15 down to -0.45, under the donut placed at its described spot (its ring's foot at about
// -0.07), and it is drawn over the judges and under every piece of the treat.
constexpr float kTableY = -1.05f;
constexpr int kTableOrder = 0;
constexpr float kJudgeY = 1.38f;
constexpr int kJudgeOrder = -6;  // bodies; their mouths and eyes up to -1
constexpr eng::Vec2 kJudgeSize{2.0f, 2.5f};

// Puts the carried treat on the scene's turntable once the judges' table has placed it: the
// turntable goes under the treat's middle, inside the treat, and takes the treat's pieces where
// they stand, so a finger turns the donut round its own centre while the treat itself keeps its
// place on the table.
class Turntable_Treat : public eng::Behaviour {
    ENG_BEHAVIOUR(Turntable_Treat)
public:
    void start() override { startSequence(seat()); }

private:
    eng::Task seat() {
        co_await eng::nextFrame();  // after the judges' scene has placed the treat
        eng::GameObject& table = gameObject();
        for (const char* name : {"7_Donut_Making", "5_Glaze_Donut"}) {
            eng::GameObject* treat = world().find(name);
            if (!treat) continue;
            const eng::GameObject* middle = treat->findChild("Donut_Main");
            const eng::Vec3 at = middle ? middle->position() : treat->position();
            table.setPosition({at.x, at.y, treat->position().z});
            std::vector<eng::ObjRef> pieces = treat->children();
            table.setParent(treat);
            for (const eng::ObjRef& r : pieces)
                if (eng::GameObject* piece = r.get()) piece->setParent(&table);
            break;
        }
    }
};
ENG_REGISTER_BEHAVIOUR(Turntable_Treat);

}  // namespace

GAME_SCENE_LAYOUT("Judge_Scene_Donut_Glaze_Donut", buildJudgeScene) {
    // On taller screens the valance's yellow runs on above the stage and a copy of the stage
    // carries the curtains on below it.
    layout::mainCamera(w).getComponent<eng::Camera>()->background = {1.0f, 0.784f, 0.239f, 1};
    eng::GameObject& feedback = menu::feedback(w).gameObject();
    layout::backdrop(w, {.name = "Judge_Bg"}, "judge_bg", -20, {12.8f, 7.2f});
    layout::backdrop(w, {.name = "Judge_Bg_Below", .position = {0, -1.2f, 0.1f}}, "judge_bg", -21,
                     {12.8f, 7.2f});
    layout::sprite(w, {.name = "Judge_Table", .position = {0, kTableY, 0}}, "judge_table", kTableOrder,
                   {12.8f, 3.2f});

    eng::GameObject& director = layout::object(w, {.name = "Judge_Scene_Donut_Glaze_Donut"});
    auto& judge = director.addComponent<Judge_Scene_Donut_Glaze_Donut_Script>();
    using Part = Judge_Scene_Donut_Glaze_Donut_Script::Part;
    for (const JudgeDef& j : kJudges) {
        const std::string s = j.suffix;
        const auto at = static_cast<std::size_t>(j.index);
        eng::GameObject& body = layout::sprite(w, {.name = "Ch_" + s, .position = {j.x, kJudgeY, 0}},
                                               "judge_" + s, kJudgeOrder, kJudgeSize);
        const eng::Vec3 mouth{0, -0.31f, 0};
        const eng::Vec2 lipSize{1.0f, 0.5f};
        *judge.judges(Part::Normal_Lip)[at] =
            &layout::sprite(w, {.name = "Ch_" + s + "_Normal_Lip", .parent = &body, .position = mouth},
                            "judge_lip_normal", kJudgeOrder + 2, lipSize);
        *judge.judges(Part::Happy_Lip)[at] = &layout::sprite(
            w, {.name = "Ch_" + s + "_Happy_Lip", .parent = &body, .position = mouth, .active = false},
            "judge_lip_happy", kJudgeOrder + 3, lipSize);
        *judge.judges(Part::Sad_Lip)[at] = &layout::sprite(
            w, {.name = "Ch_" + s + "_Sad_Lip", .parent = &body, .position = mouth, .active = false},
            "judge_lip_sad", kJudgeOrder + 3, lipSize);
        *judge.judges(Part::Eat_Anim)[at] = &layout::sprite(
            w, {.name = "Ch_" + s + "_Eat_Anim", .parent = &body, .position = mouth, .active = false},
            "judge_lip_chew", kJudgeOrder + 4, lipSize);
        if (j.blinks)
            layout::sprite(w,
                           {.name = "Ch_" + s + "_Eyes_Closed", .parent = &body, .position = {0, 0.12f, 0}},
                           "judge_" + s + "_eyes_closed", kJudgeOrder + 5, lipSize)
                .addComponent<Close_Eyes_Script>();
        *judge.judges(Part::Hand)[at] = &layout::sprite(
            w, {.name = "Ch_" + s + "_Hand", .position = {j.x + 0.45f, -2.75f, 0}, .active = false},
            "judge_hand", 30, {0.6f, 0.8f});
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
        *judge.boards()[static_cast<std::size_t>(i)] = &board;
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
        w, kJudgesWords, eng::operation<&Next_Btn_Donut_Making::_Next_Btn_Judges_New_Loading_Panel_Active>,
        &panel, &feedback);
    judge.Star_Pop_Up = popup.root;

    eng::GameObject& hand =
        layout::sprite(w, {.name = "Hint_Hand_Star", .position = {5.9f, -2.3f, 0}, .active = false},
                       "hint_hand", 70, {1.2f, 1.2f});
    hand.addComponent<Hint_Hand>();
    layout::object(w, {.name = "Wating_for_hint_script"}).addComponent<Wating_for_hint_script>().hint_hand =
        &hand;
    // Side by side along the top-right edge, over the judges' heads: the judges sit behind the table
    // down to its top, the boards stand on its cloth and the banner takes the bottom.
    const CoinBar coins =
        coinBar(w, canvas, {.anchor = {1, 1}, .coins = {-112, -40}, .skill = {-300, -40}, .scale = 0.75f});
    levelCompleteCoins(w, coins, *popup.next);

    // The treat on a turntable the finger spins, with zoom buttons, and a share button that
    // takes a picture of it; a coin bar pops up beside the share button for a moment.
    eng::GameObject& turntable = layout::object(w, {.name = "Turntable", .position = {0.18f, 0.68f, 0}});
    auto& spinner = layout::object(w, {.name = "RotationManager"}).addComponent<RotationManager>();
    spinner.object_to_be_rotated = &turntable;
    spinner._IsRotate = true;
    turntable.addComponent<Turntable_Treat>();
    eng::GameObject& effects = layout::canvas(w, "Share_Canvas", 6);
    eng::Button& share = layout::button(w,
                                        {.name = "Share_Btn",
                                         .parent = &effects,
                                         .anchor = {0, 0.5f},
                                         .position = {70, -10},
                                         .size = {100, 100}},
                                        "btn_share");
    eng::Image& shareCoins = layout::image(w,
                                           {.name = "Share_Coin_Bar",
                                            .parent = &effects,
                                            .anchor = {0, 0.5f},
                                            .position = {215, -10},
                                            .size = {150, 50}},
                                           "coin_bar");
    shareCoins.raycastTarget = false;
    shareCoins.gameObject().setLocalScale({0, 0, 0});
    share.gameObject().addComponent<ShareScreenScript>();
    auto& coinPop = share.gameObject().addComponent<Share_Btn_Coin_bar_Canvas>();
    coinPop.Coin_Bar = &shareCoins.gameObject();
    coinPop.scale = 1;
    share.bind<&SoundManager_Own::Click_s>(&feedback);
    share.bind<&Share_Btn_Coin_bar_Canvas::Coin_Bar_scale>(&share.gameObject());
    share.bind<&ShareScreenScript::ShareScreenShot>(&share.gameObject());
    eng::Button& zoomIn = layout::button(w,
                                         {.name = "Zoom_In_Btn",
                                          .parent = &effects,
                                          .anchor = {0, 0.5f},
                                          .position = {60, -125},
                                          .size = {90, 90}},
                                         "btn_zoom_in");
    eng::Button& zoomOut = layout::button(w,
                                          {.name = "Zoom_Out_Btn",
                                           .parent = &effects,
                                           .anchor = {0, 0.5f},
                                           .position = {60, -230},
                                           .size = {90, 90}},
                                          "btn_zoom_out");
    zoomIn.bind<&RotationManager::zoom_in>(&spinner.gameObject());
    zoomOut.bind<&RotationManager::zoom_out>(&spinner.gameObject());
}

}  // namespace game::scenes
