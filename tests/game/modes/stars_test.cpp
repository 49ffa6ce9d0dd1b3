// The star popup: the stars of each mode's result, their timing, the finish and the report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio.hpp"
#include "engine/prefs.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "fixture.hpp"
#include "modes/marks.hpp"
#include "modes/star_controller.hpp"
#include "state/game_manager.hpp"

namespace game {
namespace {

// Samples both sides of the band edges: an order total of 4 still earns one star and 4.5 two, 7
// earns two and 7.5 three. The book rating changes at the same fills as its stars, and the report
// scales a fill to tenths, so 0.505 becomes 5.05.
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

// An Order-mode popup on its own, with the total handed in instead of marked. The constructor
// leaves it open but not yet stepped, so a test can still change the hooks before time runs.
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
        // Makes this the live marking object, which is where the popup gets the order total from.
        marks.claimInstance();
        marks.marks_total = orderTotal;
        // The value is kept in whole tenths, so 7.5 is recorded as "=75" and the reports compare
        // as plain strings. The lambda holds `this`, so a Popup must not be copied or moved.
        stars::Hooks::achievementAdd = [this](const std::string& name, float v) {
            reports.push_back(name + "=" + std::to_string(static_cast<int>(v * 10)));
        };
        eng::GameObject& p = w.create("Star_Pop_Up");
        // Kept inactive until the stars, sparkles and button are filled in; activating it at the
        // end opens it with its fields complete.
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
        // Starts 10 units off, so that reaching x = 0 shows the finish has run.
        next->setLocalPosition({10, 0, 0});
        stars->Next_Scene_Btn = next;
        p.setActive(true);
    }
    // The hook is static and would otherwise keep pointing at this destroyed Popup.
    ~Popup() { stars::Hooks::achievementAdd = {}; }
    // Rounds instead of truncating: a product such as 1.15 × 60 may land just under 69, and a
    // plain cast would then drop a frame.
    void seconds(float s) { w.steps(static_cast<int>(std::lround(s * 60.0f))); }
    int lit() const {
        int n = 0;
        for (auto* s : star) n += s->activeSelf();
        return n;
    }
};

// The waits add up, so the checks fall at 1.15, 1.25, 1.65, 1.75, 2.25 and 3.75 seconds after
// opening. They sit between the expected events, which leaves a few frames of slack.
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
    // All three order achievements get the same total, and by the time the third star is lit they
    // have been reported.
    EXPECT_EQ(p.reports, (std::vector<std::string>{"BronzeOrder=75", "SilverOrder=75", "GoldOrder=75"}));
    p.seconds(1.5f);
    EXPECT_TRUE(p.sparkle[2]->activeSelf());
    EXPECT_NEAR(p.next->localPosition().x, 0, 1e-3);
}

TEST(Stars, WithoutAnAchievementUpdaterThePopupStillFinishesAndTheProgressIsKept) {
    Popup p(4);
    // Removes the hook the constructor installed, before the first step. The total then has to
    // reach the saved preferences without it.
    stars::Hooks::achievementAdd = {};
    p.seconds(4);
    EXPECT_EQ(p.lit(), 1);
    EXPECT_NEAR(p.next->localPosition().x, 0, 1e-3);
    EXPECT_FLOAT_EQ(p.w.prefs().getFloat("GoldOrder"), 4);
}

// Book mode: the rating comes with the last star and goes when the popup makes way for the
// level-complete coins.
TEST(Stars, TheBookRatingGoesWithThePopup) {
    eng::World w;
    eng::resetStatics();
    GameManager::Instance()._G_Book_Mode = 1;
    w.create("front_Loading_bar").addComponent<eng::Image>().setFillAmount(0.8f);
    eng::GameObject& rating = w.create("Excellent");
    rating.setActive(false);
    // Returns an object for Excellent alone, so the rating can only light up if the 0.8 fill was
    // judged to be in the top band.
    stars::Hooks::bookRating = [&rating](stars::BookRating r) {
        return r == stars::BookRating::Excellent ? &rating : nullptr;
    };
    eng::GameObject& popup = w.create("Star_Pop_Up");
    popup.setActive(false);
    auto& stars = popup.addComponent<Star_Controller>();
    for (int i = 0; i < 3; ++i) stars.Star.emplace_back(&w.create("Star" + std::to_string(i)));
    popup.setActive(true);
    w.steps(3 * 60);
    EXPECT_TRUE(rating.activeSelf());
    popup.setActive(false);  // the next button drops the coins
    EXPECT_FALSE(rating.activeSelf());
    // The lambda refers to the local `rating`, so it must not stay in the static hook after this
    // test.
    stars::Hooks::bookRating = {};
}

// The star popup of the scenes that end a game says what its stars show, on the popup and aloud:
// the judges' words by the Order total, the donut's words in Free mode (always three stars).
TEST(StarWords, ThePopupSaysWhatItsStarsShow) {
    struct Case {
        const char* scene;
        bool order;
        float total;
        int stars;
        const char* words;
    };
    const Case cases[] = {
        {"Judge_Scene_Donut_Glaze_Donut", true, 2, 1, "The judges want another try!"},
        {"Judge_Scene_Donut_Glaze_Donut", true, 5, 2, "The judges liked it!"},
        {"Judge_Scene_Donut_Glaze_Donut", true, 9, 3, "The judges loved it!"},
        {"7_Donut_Making", false, 0, 3, "What a yummy donut!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.total));
        // The conditional yields a reference to one of the two mode flags, and that one is set to
        // 1 before the scene is entered.
        testing::GameWorld g;
        (c.order ? GameManager::Instance()._G_Order_Mode : GameManager::Instance()._G_Simple_Mode) = 1;
        g.enter(c.scene);
        g.seconds(1);
        // Replaces the total after the scene has run for a second and before the popup opens.
        // Where no marking object is live this is skipped, and the total in the table goes unused.
        if (No_Count* marks = No_Count::live()) marks->marks_total = c.total;
        eng::GameObject& popup = *g.world.findIncludingInactive("Star_Pop_Up");
        popup.setActive(true);
        Star_Controller& stars = *popup.getComponent<Star_Controller>();
        ASSERT_EQ(stars.Star_Words.size(), 3u);
        const auto said = [&]() -> eng::GameObject* {
            for (const eng::ObjRef& w : stars.Star_Words)
                if (w.get() && w.get()->activeSelf()) return w.get();
            return nullptr;
        };
        // Waits at most 300 frames and stops on the frame the words appear. The star count below
        // is taken on that same frame, which is how the words are tied to the last star.
        int frames = 0;
        while (!said() && frames++ < 5 * 60) g.world.step();
        eng::GameObject* words = said();
        // Has to end the test on failure, because the lines below dereference `words`.
        ASSERT_TRUE(words) << "no words";
        EXPECT_EQ(words->getComponent<eng::Text>()->text, c.words);
        EXPECT_TRUE(words->getComponent<eng::AudioSource>()->isPlaying()) << "spoken as they show";
        int lit = 0;
        for (const eng::ObjRef& s : stars.Star) lit += s.get()->activeSelf();
        EXPECT_EQ(lit, c.stars) << "the words come with the last star";
        g.seconds(2);
        EXPECT_EQ(said(), words) << "one line, which stays";
    }
}

}  // namespace
}  // namespace game
