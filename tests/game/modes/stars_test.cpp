// The star popup: the stars of each mode's result, their timing, the finish and the report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/world.hpp"
#include "modes/marks.hpp"
#include "modes/star_controller.hpp"
#include "state/game_manager.hpp"

namespace game {
namespace {

TEST(Stars, OrderTotalsAndBookFillsFallInBandsWithoutAGap) {
    const std::pair<float, int> orders[] = {{0, 1}, {4, 1}, {4.5f, 2}, {7, 2}, {7.5f, 3}, {10, 3}};
    for (auto [m, n] : orders) EXPECT_EQ(stars::forOrderTotal(m), n) << m;
    const std::pair<float, int> fills[] = {{0.4f, 1},  {0.41f, 2}, {0.65f, 2},
                                           {0.68f, 2}, {0.7f, 3},  {0.75f, 3}};
    for (auto [f, n] : fills) EXPECT_EQ(stars::forBookFill(f), n) << f;
    EXPECT_EQ(stars::ratingForBookFill(0.4f), stars::BookRating::Fair);
    EXPECT_EQ(stars::ratingForBookFill(0.41f), stars::BookRating::Good);
    EXPECT_EQ(stars::ratingForBookFill(0.7f), stars::BookRating::Excellent);
    EXPECT_FLOAT_EQ(stars::bookReport(0.505f), 5.05f);
}

struct Popup {
    eng::World w;
    Star_Controller* stars = nullptr;
    std::vector<eng::GameObject*> star, sparkle;
    eng::GameObject* next = nullptr;
    std::vector<std::string> reports;

    explicit Popup(float orderTotal) {
        eng::resetStatics();
        GameManager::Instance()._G_Order_Mode = 1;
        No_Count& marks = w.create("No_Count").addComponent<No_Count>();
        marks.claimInstance();
        marks.marks_total = orderTotal;
        stars::Hooks::achievementAdd = [this](const std::string& name, float v) {
            reports.push_back(name + "=" + std::to_string(static_cast<int>(v * 10)));
        };
        eng::GameObject& p = w.create("Star_Pop_Up");
        p.setActive(false);
        stars = &p.addComponent<Star_Controller>();
        for (int i = 0; i < 3; ++i) {
            star.push_back(&w.create("Star" + std::to_string(i)));
            sparkle.push_back(&w.create("Sparkle" + std::to_string(i)));
            star.back()->setActive(false);
            sparkle.back()->setActive(false);
            stars->Star.push_back(star.back());
            stars->StarParticle.push_back(sparkle.back());
        }
        next = &w.create("Next_Scene_Btn");
        next->setLocalPosition({10, 0, 0});
        stars->Next_Scene_Btn = next;
        p.setActive(true);
    }
    ~Popup() { stars::Hooks::achievementAdd = {}; }
    void seconds(float s) { w.steps(static_cast<int>(std::lround(s * 60.0f))); }
    int lit() const {
        int n = 0;
        for (auto* s : star) n += s->activeSelf();
        return n;
    }
};

TEST(Stars, OrderStarsComeOneByOneWithTheirSparklesThenReportAndFinish) {
    Popup p(7.5f);
    p.seconds(1.15f);
    EXPECT_EQ(p.lit(), 0);
    p.seconds(0.1f);  // 1.25 s
    EXPECT_EQ(p.lit(), 1);
    EXPECT_FALSE(p.sparkle[0]->activeSelf());
    p.seconds(0.4f);  // 1.65 s: the first sparkle, the second star is due at 1.7 s
    EXPECT_TRUE(p.sparkle[0]->activeSelf());
    EXPECT_EQ(p.lit(), 1);
    p.seconds(0.1f);
    EXPECT_EQ(p.lit(), 2);
    p.seconds(0.5f);
    EXPECT_EQ(p.lit(), 3);
    EXPECT_EQ(p.reports, (std::vector<std::string>{"BronzeOrder=75", "SilverOrder=75", "GoldOrder=75"}));
    p.seconds(1.5f);
    EXPECT_TRUE(p.sparkle[2]->activeSelf());
    EXPECT_NEAR(p.next->localPosition().x, 0, 1e-3);
}

TEST(Stars, WithoutAnAchievementUpdaterThePopupStillFinishesAndTheProgressIsKept) {
    Popup p(4);
    stars::Hooks::achievementAdd = {};
    p.seconds(4);
    EXPECT_EQ(p.lit(), 1);
    EXPECT_NEAR(p.next->localPosition().x, 0, 1e-3);
    EXPECT_FLOAT_EQ(p.w.prefs().getFloat("GoldOrder"), 4);
}

}  // namespace
}  // namespace game
