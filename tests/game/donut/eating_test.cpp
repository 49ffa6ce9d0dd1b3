// Eating the decorated donut after the Free and Book finishes: bites, the countdown, the faces,
// the two buttons and eating again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "ads/ads_manager.hpp"
#include "ads/house_ad_network.hpp"
#include "decoration_fixture.hpp"
#include "economy/coin_handler.hpp"
#include "engine/physics.hpp"
#include "engine/prefs.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "recipes/donut/next_btn_donut_making.hpp"
#include "render/renderer.hpp"

namespace game {
namespace {

using testing::DecorationWorld;
using testing::Mode;

// Decorated with one sprinkle shower, then finished: the scene is the eating step.
struct Eating : DecorationWorld {
    // Plays the decoration in order: choose a shower, tap the donut with it, let 2.6 s pass, then
    // press the next button. No bite is taken here, so the eating turn has not begun when a test
    // gets the scene.
    explicit Eating(Mode mode = Mode::Free) : DecorationWorld(mode) {
        d().Particle_Select_F(2);
        tap(donut());
        seconds(2.6f);
        tap(obj("Next_Btn_click_Donut").position());
    }
    // The taps cycle through five places, x -0.6, -0.3, 0, 0.3 and 0.6 from the donut's centre, so
    // the sixth lands on the first again. A repeated place still counts as a bite.
    void bites(int n) {
        for (int i = 0; i < n; ++i)
            tap(donut() + eng::Vec3{0.3f * static_cast<float>(i % 5) - 0.6f, 1.5f, 0});
    }
    // The count runs on from the start of the scene, so a test that needs the plays of one turn
    // subtracts an earlier reading.
    int playsOf(const char* burst) { return obj(burst).getComponent<eng::ParticleSystem>()->playCount(); }
};

TEST(DonutEating, TapsBeforeTheFinishAndAfterTheTimeTakeNoBite) {
    DecorationWorld s(Mode::Free);
    // Calls the handler directly, so the refusal has to come from the eating step itself and not
    // from a tap that missed.
    s.eat().onPointerDown();  // the tap-to-eat sees a press before eating is allowed
    EXPECT_EQ(s.eat().eat_count, 0);
    EXPECT_EQ(s.w().findAllWithTag("finish").size(), 0u);

    Eating e;
    e.bites(3);
    // Runs past the 10 s turn; the two taps that follow must change neither the count nor the
    // number of bite marks.
    e.seconds(10.5f);
    EXPECT_EQ(GameManager::Instance()._G_Eat, 0);
    e.bites(2);
    EXPECT_EQ(e.eat().eat_count, 3);
    EXPECT_EQ(e.w().findAllWithTag("finish").size(), 3u);
}

TEST(DonutEating, ABiteIsACopyAtTheFingerWithTheDonutsTurnAndCrumbsBurstThere) {
    Eating e;
    // A turn other than zero shows that the bite copies the donut's angle and does not just keep a
    // default.
    e.obj("7_Donut_Making").setLocalRotationZ(12);
    const eng::Vec3 at = e.donut() + eng::Vec3{1.1f, 0.8f, 0};
    e.tap(at);
    // Bites are found by the tag "finish", which the other tests also use to count them.
    const std::vector<eng::GameObject*> bites = e.w().findAllWithTag("finish");
    ASSERT_EQ(bites.size(), 1u);
    EXPECT_NEAR(bites[0]->position().x, at.x, 0.02f);
    EXPECT_NEAR(bites[0]->position().y, at.y, 0.02f);
    EXPECT_FLOAT_EQ(bites[0]->localRotationZ(), 12);
    EXPECT_TRUE(bites[0]->getComponent<eng::SpriteMask>());
    EXPECT_EQ(e.playsOf("hit"), 1);
    EXPECT_NEAR(e.obj("hit").position().x, at.x, 0.02f);
    EXPECT_TRUE(e.obj("tab_s").getComponent<eng::AudioSource>()->isPlaying());
    EXPECT_TRUE(e.obj("Time_Item").activeSelf());
    EXPECT_TRUE(e.obj("Clock_s").activeSelf());
    EXPECT_EQ(e.obj("countdown").getComponent<eng::Text>()->text, "9");
}

// A turn lasts 10 s from the first bite; the face follows the bites (10 counts as happy and
// 21 as excited), with its burst.
TEST(DonutEating, TheFaceFollowsTheBitesOfATenSecondTurn) {
    struct Case {
        int bites;
        const char* face;
        const char* burst;  // null: none
    };
    // The rows sit on both sides of each change of face: 9 and 10 for happy, 20 and 21 for
    // excited.
    const Case cases[] = {{0, "Sad_Face", nullptr},
                          {9, "Sad_Face", nullptr},
                          {10, "Happy_Face", "sprinkle_new_P"},
                          {15, "Happy_Face", "sprinkle_new_P"},
                          {20, "Happy_Face", "sprinkle_new_P"},
                          {21, "Excited_Face", "shine_1_down_P"},
                          {30, "Excited_Face", "shine_1_down_P"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bites);
        // The clock starts with the first bite, so a turn with no bites never ends and cannot be
        // played. The rule is asked directly instead.
        if (c.bites == 0) {
            EXPECT_EQ(Donut_Tab_To_Eat::reactionFor(0), 0);
            continue;
        }
        Eating e;
        const int sprinkles = e.playsOf("sprinkle_new_P"), shines = e.playsOf("shine_1_down_P");
        e.bites(c.bites);
        // The taps use up part of the turn: 30 bites take 60 frames, or 1 s, which leaves 8.9 s to
        // wait until 9.9 s. The next 0.2 s then crosses the end at 10 s.
        const float eaten = static_cast<float>(c.bites) * 2 / 60;  // two frames a bite
        e.seconds(9.9f - eaten);
        EXPECT_EQ(GameManager::Instance()._G_Eat, 1);
        EXPECT_FALSE(e.obj(c.face).activeSelf());
        e.seconds(0.2f);
        EXPECT_EQ(GameManager::Instance()._G_Eat, 0);
        for (const char* f : {"Sad_Face", "Happy_Face", "Excited_Face"})
            EXPECT_EQ(e.obj(f).activeSelf(), std::string(f) == c.face) << f;
        EXPECT_TRUE(e.obj(c.face).getComponent<eng::Animator>()->enabled());
        // The bool counts as 0 or 1, so the burst must play exactly once or not at all. Testing
        // for null first keeps std::string from being built from a null pointer.
        EXPECT_EQ(e.playsOf("sprinkle_new_P") - sprinkles,
                  c.burst && std::string(c.burst) == "sprinkle_new_P");
        EXPECT_EQ(e.playsOf("shine_1_down_P") - shines, c.burst && std::string(c.burst) == "shine_1_down_P");
        EXPECT_FALSE(e.obj("Time_Item").activeSelf());
        EXPECT_FALSE(e.obj("Clock_s").activeSelf());
        EXPECT_FALSE(e.obj("Fill_Circle").getComponent<eng::Animator>()->enabled());
        // Both buttons slide in after the face appears and need this time to reach x 0.
        e.seconds(1.6f);
        EXPECT_NEAR(e.obj("Eat_Again_Btn").localPosition().x, 0, 1e-3);
        EXPECT_NEAR(e.obj("Star_Pop_Btn").localPosition().x, 0, 1e-3);
    }
}

TEST(DonutEating, EatAgainRestoresTheDonutAndGivesElevenSeconds) {
    Eating e;
    e.bites(12);
    e.seconds(10.5f);
    ASSERT_TRUE(e.obj("Happy_Face").activeSelf());
    // The button has to finish sliding in before a tap at its position can be relied on.
    e.seconds(1.6f);
    e.tap(e.obj("Eat_Again_Btn").position());
    e.seconds(0.15f);
    EXPECT_EQ(e.w().findAllWithTag("finish").size(), 0u);  // the donut is whole again
    EXPECT_FALSE(e.obj("Happy_Face").activeSelf());
    EXPECT_EQ(GameManager::Instance()._G_Eat, 1);
    EXPECT_EQ(e.eat().eat_count, 0);
    // Still the full 11 after 0.15 s, because the new turn also waits for its first bite.
    EXPECT_EQ(e.eat().timeLeft, 11);
    EXPECT_EQ(e.obj("countdown").getComponent<eng::Text>()->text, "11");
    EXPECT_FLOAT_EQ(e.obj("Fill_Circle").getComponent<eng::Image>()->fillAmount(), 1);
    e.seconds(1.6f);
    EXPECT_NEAR(e.obj("Eat_Again_Btn").localPosition().x, 20, 1e-3);
    EXPECT_NEAR(e.obj("Star_Pop_Btn").localPosition().x, 20, 1e-3);

    e.bites(25);
    // The 25 bites take 50 frames, so this ends 10.9 s after the first of them. More than 12 s
    // have passed since the button was pressed, which shows that the clock did not start there.
    e.seconds(10.9f - 50.0f / 60);
    EXPECT_EQ(GameManager::Instance()._G_Eat, 1);  // an 11 s turn
    e.seconds(0.2f);
    EXPECT_EQ(GameManager::Instance()._G_Eat, 0);
    EXPECT_TRUE(e.obj("Excited_Face").activeSelf());
}

TEST(DonutEating, StarButtonOpensThePopupAndEndsEating) {
    Eating e;
    e.bites(4);
    e.seconds(12);
    e.tap(e.obj("Star_Pop_Btn").position());
    e.seconds(0.15f);
    EXPECT_TRUE(e.obj("Star_Pop_Up").activeSelf());
    EXPECT_EQ(GameManager::Instance()._G_Eat, 0);
    e.seconds(1.6f);
    EXPECT_NEAR(e.obj("Star_Pop_Btn").localPosition().x, 10, 1e-3);
    EXPECT_NEAR(e.obj("Eat_Again_Btn").localPosition().x, 20, 1e-3);
    // The Free game ends with the level-complete coins, then the loading panel to the mode
    // selection.
    e.seconds(4);  // the stars light, then the popup's next button comes
    e.w().prefs().setInt("TotalCoin", 10);
    e.click("Next_Scene_Btn");
    EXPECT_FALSE(e.obj("Star_Pop_Up").activeSelf());
    EXPECT_TRUE(e.obj("LevelComplete_CoinPopUp").activeSelf());
    EXPECT_TRUE(e.obj("DisableBtnObj").activeSelf());
    EXPECT_FALSE(e.obj("Loading_Panel_New").activeSelf());
    e.seconds(1.5f);  // the coins fall in
    const int dropped = CoinHandler::live()->_CoinRange;
    int collected = 0;
    for (eng::GameObject* o : e.w().allObjects())
        if (auto* coin = o->getComponent<CoinMethod>(); coin && o->activeInHierarchy() && !o->destroying()) {
            o->getComponent<eng::Button>()->click();  // the child taps each coin
            ++collected;
        }
    EXPECT_EQ(collected, dropped);
    e.seconds(4);  // the coins fly to the bar, the counter counts them
    EXPECT_EQ(e.w().prefs().getInt("TotalCoin"), 10 + dropped);
    EXPECT_EQ(e.obj("CoinText").getComponent<eng::Text>()->text, std::to_string(10 + dropped));
    EXPECT_EQ(e.obj("EarnCoinText").getComponent<eng::Text>()->text, std::to_string(dropped));
    e.click("LevelComplete_Next_Btn");
    EXPECT_FALSE(e.obj("LevelComplete_CoinPopUp").activeSelf());
    EXPECT_FALSE(e.obj("DisableBtnObj").activeSelf());
    EXPECT_TRUE(e.obj("Loading_Panel_New").activeSelf());
    EXPECT_EQ(e.w().findAllWithTag("finish").size(), 0u);
    EXPECT_EQ(e.obj("Loading_Panel_New").getComponent<LoadingHandeler>()->sceneName,
              "0_Order_Mode_Simple_Mode");
}

// The x2 video of the level-complete counter: it pays twice the coins earned, the counter then
// shows all the game gave, and the button rests.
TEST(DonutEating, AfterTheX2VideoTheCounterShowsTheCoinsItGave) {
    Eating e;
    auto& ads = e.w().create("AdsManager").addComponent<AdsManager>();
    ads.direct().initialise();
    ads.mediation().initialise();
    e.bites(4);
    e.seconds(12);
    e.tap(e.obj("Star_Pop_Btn").position());
    e.seconds(5.8f);
    e.w().prefs().setInt("TotalCoin", 10);
    e.click("Next_Scene_Btn");
    e.seconds(1.5f);
    const int dropped = CoinHandler::live()->_CoinRange;
    for (eng::GameObject* o : e.w().allObjects())
        if (auto* coin = o->getComponent<CoinMethod>(); coin && o->activeInHierarchy() && !o->destroying())
            o->getComponent<eng::Button>()->click();
    e.seconds(4);
    ASSERT_EQ(e.obj("EarnCoinText").getComponent<eng::Text>()->text, std::to_string(dropped));
    e.click("Double_Coins_Btn");
    eng::GameObject* card = e.w().find("HouseAd_RewardVideo");
    ASSERT_TRUE(card);
    e.seconds(HouseAdCard::kVideoLength + 0.2f);
    card->findChild("HouseAd_Close")->getComponent<eng::Button>()->click();
    e.seconds(2.5f);
    const int total = 10 + 3 * dropped;
    EXPECT_EQ(e.w().prefs().getInt("TotalCoin"), total);
    EXPECT_EQ(e.obj("CoinText").getComponent<eng::Text>()->text, std::to_string(total));
    EXPECT_EQ(e.obj("EarnCoinText").getComponent<eng::Text>()->text, std::to_string(3 * dropped));
    EXPECT_FALSE(e.obj("Double_Coins_Btn").getComponent<eng::Button>()->interactable);
}

// Eating starts with the decoration's grid panels and the face step's buttons gone, however the
// face step went: face items never looked at (the first face grid still in), skipped with the
// no-face button, or a face grid and then the candy grid opened.
TEST(DonutEating, NoGridPanelIsLeftOnScreenWhenEatingStarts) {
    const struct {
        const char* path;
        Mode mode;
        std::function<void(DecorationWorld&)> decorate;
    } cases[] = {
        {"face items never opened", Mode::Free, [](DecorationWorld&) {}},
        {"face items never opened (Book)", Mode::Book, [](DecorationWorld&) {}},
        {"no-face button", Mode::Free, [](DecorationWorld& s) { s.d().No_Face_Btn_Function(); }},
        {"a face grid, then the candies", Mode::Free,
         [](DecorationWorld& s) {
             s.d().Grid_btn(5);
             s.seconds(1.2f);
             s.d().Grid_btn(2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        DecorationWorld s(c.mode);
        s.seconds(1.2f);  // the first face grid has slid in
        c.decorate(s);
        s.d().Particle_Select_F(2);
        s.tap(s.donut());
        s.seconds(2.6f);
        s.tap(s.obj("Next_Btn_click_Donut").position());
        ASSERT_EQ(GameManager::Instance()._G_Eat, 1);
        s.seconds(1.6f);
        for (int grid = 1; grid <= 10; ++grid) {
            const eng::GameObject& panel = s.obj("Grid_" + std::to_string(grid));
            EXPECT_FALSE(panel.activeInHierarchy() && panel.localScale().x > 0)
                << "Grid_" << grid << " is still on screen";
        }
        for (const char* button : {"No_Face_Btn", "Next_Btn_After_Face_Item"})
            EXPECT_FALSE(s.obj(button).activeInHierarchy()) << button << " is still on screen";
    }
}

// A pre-reader is shown how to eat, not told in words: while the donut waits for its first bite
// and while the bites count down, nothing on the screen is written in letters (the countdown and
// the coins are numbers), and the cue over the donut is a picture.
TEST(DonutEating, TheCueToEatIsAPictureAndNoWordsAreShown) {
    for (Mode mode : {Mode::Free, Mode::Book}) {
        SCOPED_TRACE(mode == Mode::Free ? "Free" : "Book");
        Eating e(mode);
        for (int turn = 0; turn < 2; ++turn) {
            e.seconds(1.6f);
            for (const eng::GameObject* o : e.w().allObjects()) {
                const auto* text = o->getComponent<eng::Text>();
                if (!text || !o->activeInHierarchy() || !text->enabled()) continue;
                const bool letters = std::any_of(text->text.begin(), text->text.end(),
                                                 [](unsigned char ch) { return std::isalpha(ch) != 0; });
                EXPECT_FALSE(letters) << o->name() << " shows \"" << text->text << "\"";
            }
            e.bites(1);  // the second look: the countdown runs
        }
        const eng::GameObject& cue = e.obj("Tab_To_Eat_Picture");
        const auto* picture = cue.getComponent<eng::Image>();
        ASSERT_TRUE(picture) << "the cue is not a picture";
        EXPECT_FALSE(picture->sprite.empty());
        EXPECT_FALSE(picture->raycastTarget) << "the cue would take the taps meant for the donut";
    }
}

TEST(DonutEating, FirstBiteSendsTheCaptionAndTheNextButtonAway) {
    Eating e;
    // Lets the caption arrive at its resting height first, so that the later check proves it left
    // from there.
    e.seconds(1.6f);
    EXPECT_NEAR(e.obj("Tab_To_Eat_Text").localPosition().y, 1.71f, 1e-3);
    e.bites(1);
    e.seconds(1.6f);
    EXPECT_NEAR(e.obj("Tab_To_Eat_Text").localPosition().y, 12.49f, 1e-3);
    EXPECT_NEAR(e.obj("Next_Btn_click_Donut").localPosition().x, 10, 1e-3);
}

TEST(DonutEating, ToppingsThatSlideOffTheEatenDonutAreGone) {
    Eating e;
    eng::GameObject& topping = e.w().create("Loose_Candy");
    topping.setTag("topping");
    topping.setPosition(e.donut());
    topping.addComponent<eng::BoxCollider>(eng::Vec3{0.5f, 0.5f, 0.5f});
    eng::GameObject& crumb = e.w().create("Crumb");  // untagged: stays
    crumb.setPosition(e.donut());
    crumb.addComponent<eng::BoxCollider>(eng::Vec3{0.5f, 0.5f, 0.5f});
    // Both objects must first be registered as touching the donut, since it is leaving it that
    // removes a topping.
    e.frames(2);
    topping.setPosition({-6, 3, 0});
    crumb.setPosition({-6, 3, 0});
    // Taken while both objects exist; an ObjRef turns false once its object is destroyed. The two
    // make the same move, so the tag alone decides which one goes.
    const eng::ObjRef t = &topping, c = &crumb;
    e.frames(2);
    EXPECT_FALSE(t);
    EXPECT_TRUE(c);
}

// What the eating step looks like, drawn: the donut's own pixels (where it differs from the
// scene without its pictures), and whether two frames agree at a pixel.
struct Frames {
    static constexpr int kW = 1280, kH = 720;
    render::Renderer renderer;
    std::vector<std::uint32_t> draw(eng::World& w) {
        std::vector<std::uint32_t> px(static_cast<std::size_t>(kW) * kH);
        renderer.draw(w, px.data(), kW, kH, kW * 4);
        return px;
    }
    static bool same(std::uint32_t a, std::uint32_t b, int tol = 3) {
        for (int s = 0; s < 32; s += 8)
            if (std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)) > tol)
                return false;
        return true;
    }
};

// Bites cut the donut and its sprinkles and paint nothing: outside the donut no pixel changes,
// the middle of every bite shows what lies behind the donut, and crumbs ring the hole.
TEST(DonutEating, ABiteCutsTheDonutAndNeverPaintsOutsideIt) {
    Eating e;
    e.seconds(2);
    e.w().setScreenSize({Frames::kW, Frames::kH});
    Frames f;
    const std::vector<std::uint32_t> whole = f.draw(e.w());
    // Behind the donut: the same frame with none of the donut's pictures.
    std::vector<eng::SpriteRenderer*> pictures;
    for (eng::GameObject* o : e.w().allObjects())
        for (const eng::GameObject* p = o; p; p = p->parent())
            if (p->name() == "7_Donut_Making")
                if (auto* sr = o->getComponent<eng::SpriteRenderer>(); sr && sr->enabled()) {
                    pictures.push_back(sr);
                    break;
                }
    for (eng::SpriteRenderer* sr : pictures) sr->setEnabled(false);
    const std::vector<std::uint32_t> behind = f.draw(e.w());
    for (eng::SpriteRenderer* sr : pictures) sr->setEnabled(true);

    // Bites as the game makes them (copies of the template), drawn without time passing: on the
    // ring, over its outer edge above the table, over the edge at the side, in the hole, and two
    // that overlap.
    const eng::Vec3 c = e.donut();
    const std::vector<eng::Vec3> at = {{1.5f, 1.0f, 0}, {0.3f, -1.95f, 0}, {-2.1f, 0.3f, 0},
                                       {0, 0, 0},       {-1.2f, -1.3f, 0}, {-0.9f, -0.9f, 0}};
    eng::GameObject& tmpl = e.obj("Bite_Template");
    for (const eng::Vec3& d : at) {
        eng::GameObject& bite = e.w().instantiate(tmpl);
        bite.setActive(true);
        bite.setPosition(c + d);
        bite.setTag("finish");
    }
    e.obj("Donut_Dough").getComponent<eng::SpriteRenderer>()->setEnabled(true);  // from the first bite on
    const std::vector<std::uint32_t> bitten = f.draw(e.w());

    // The donut's pixels, one pixel wider for the smoothing of its edge.
    const auto idx = [](int x, int y) { return static_cast<std::size_t>(y) * Frames::kW + x; };
    std::vector<char> donut(whole.size(), 0);
    for (int y = 1; y < Frames::kH - 1; ++y)
        for (int x = 1; x < Frames::kW - 1; ++x)
            if (!Frames::same(whole[idx(x, y)], behind[idx(x, y)], 0))
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) donut[idx(x + dx, y + dy)] = 1;
    int changedOutside = 0, changedInside = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i] == bitten[i]) continue;
        (donut[i] ? changedInside : changedOutside) += 1;
    }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(changedInside, 5000);

    // Pixels per world unit, from the view.
    const eng::Vec2 o = eng::worldToScreen(e.w(), c), o1 = eng::worldToScreen(e.w(), c + eng::Vec3{1, 0, 0});
    const float k = o1.x - o.x;
    ASSERT_GT(k, 50);
    for (const eng::Vec3& d : at) {
        SCOPED_TRACE(::testing::Message() << "bite at " << d.x << ", " << d.y);
        const eng::Vec2 p = eng::worldToScreen(e.w(), c + d);
        int middle = 0, showsBehind = 0;
        for (int y = static_cast<int>(p.y - 0.35f * k); y <= static_cast<int>(p.y + 0.35f * k); ++y)
            for (int x = static_cast<int>(p.x - 0.35f * k); x <= static_cast<int>(p.x + 0.35f * k); ++x) {
                if (std::hypot(x - p.x, y - p.y) > 0.35f * k || !donut[idx(x, y)]) continue;
                ++middle;
                showsBehind += Frames::same(bitten[idx(x, y)], behind[idx(x, y)]);
            }
        EXPECT_EQ(showsBehind, middle);
    }
    // Round the bite that lies wholly on the ring: a band that is neither donut nor table.
    const eng::Vec2 p = eng::worldToScreen(e.w(), c + at[4]);
    int band = 0, crumbs = 0;
    for (int a = 0; a < 360; a += 3) {
        const double r = 0.53 * k, t = a * 3.14159265 / 180;
        const int x = static_cast<int>(p.x + r * std::cos(t)), y = static_cast<int>(p.y + r * std::sin(t));
        if (std::hypot(x - eng::worldToScreen(e.w(), c + at[5]).x,
                       y - eng::worldToScreen(e.w(), c + at[5]).y) < 0.7 * k)
            continue;  // inside the overlapping bite
        ++band;
        crumbs += !Frames::same(bitten[idx(x, y)], whole[idx(x, y)], 8) &&
                  !Frames::same(bitten[idx(x, y)], behind[idx(x, y)], 8);
    }
    ASSERT_GT(band, 30);
    EXPECT_GT(crumbs, band / 2);
}

}  // namespace
}  // namespace game
