// Marking an Order-mode donut: the face categories, the placed toppings with their once-flags,
// the count-up on the three boards, the judges' own marks and the praise sound.
#include "modes/marks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "modes/judge.hpp"
#include "modes/order.hpp"
#include "recipes/donut/decoration_calls.hpp"
#include "recipes/donut/donut_making_7_main.hpp"
#include "recipes/glazed_donut/glaze_donut_5_main.hpp"
#include "state/game_manager.hpp"

namespace game {
namespace {

// Fills the cream, the looks and all five topping slots, so a test sets up a miss through the made
// record or the placed toppings. Used as both order and record it earns 7 before toppings: Cream,
// Ear, Horn, Texture, Eyes and Wing give 5.5, Paw and Mouth the other 1.5.
Donut_Creat fullOrder() {
    Donut_Creat o;
    o.Cream = "cream_3";
    o.Ear = "ear_2";
    o.Horn = "horn_5";
    o.Texture = "texture_1";
    o.Eyes = "eyes_4";
    o.Wing = "wing_6";
    o.Paw = "paw_2";
    o.Mouth = "mouth_7";
    // Position matters: the first four entries are the candy slots and the fifth is the sprinkle.
    // The sprinkle is written without the "(Clone)" that a placed shower carries in its name.
    o.Toppings = {"candy_1", "candy_4", "candy_6", "candy_8", "Sprinkle_3"};
    return o;
}

// A judge scene in miniature: the ticket with its order and made record, the decoration's list of
// placed toppings, and the marking behaviour with its three boards and sounds.
struct Judging {
    eng::World w;
    Donut_Controller_Comparison* ticket = nullptr;
    Donut_Making_7_Main* deco = nullptr;
    No_Count* marks = nullptr;
    eng::Text* boards[3] = {};
    eng::AudioSource* sounds[3] = {};  // good, better, best

    Glaze_Donut_5_Main* glazed = nullptr;

    // The carried treat is the donut, or with `glazedTreat` the glazed donut.
    Judging(const Donut_Creat& order, const Donut_Creat& made, bool glazedTreat = false) {
        // Comes first because the GameManager fields set below live in statics that outlast a
        // single test.
        eng::resetStatics();
        GameManager& gm = GameManager::Instance();
        gm._G_Donut_Select = glazedTreat ? 0 : 1;
        gm._G_Glaze_Donut_Select = glazedTreat ? 1 : 0;
        ticket = &w.create("Donut_Controller").addComponent<Donut_Controller_Comparison>();
        ticket->order_taking.donut_order_generate = {order};
        ticket->order_taking.order_making = made;
        if (glazedTreat)
            glazed = &w.create("5_Glaze_Donut").addComponent<Glaze_Donut_5_Main>();
        else
            deco = &w.create("7_Donut_Making").addComponent<Donut_Making_7_Main>();
    }
    // The ticket hooks its made record into this static when it starts. The static outlives the
    // world, so it is emptied before the ticket goes away with `w`.
    ~Judging() { decoration::Receivers::madeRecord = {}; }

    // Just one of `glazed` and `deco` is built, so a null `glazed` selects the decoration's list.
    // Place toppings before destroying the controller, since neither pointer is cleared.
    std::vector<eng::ObjRef>& placed() {
        return glazed ? glazed->Book_checking_List : deco->Book_checking_List;
    }
    // The sprite is what identifies a candy; the object name is the same for all of them.
    void candy(const std::string& sprite) {
        eng::GameObject& c = w.create("Candy(Clone)");
        c.addComponent<eng::SpriteRenderer>(sprite);
        placed().push_back(&c);
    }
    // No sprite is added: that is what tells a shower from a candy, so its object name is compared
    // with the order instead.
    void sprinkle(const std::string& objectName) { placed().push_back(&w.create(objectName)); }

    // The marking starts, scans and counts up; returns every text board 1 showed, in order.
    std::vector<std::string> judge(float seconds = 12) {
        // Toppings have to be placed before this call, since the scan runs in the steps below.
        eng::GameObject& o = w.create("No_Count");
        const char* sound[] = {"good", "better", "best"};
        for (int i = 0; i < 3; ++i) {
            boards[i] = &w.create("Marks_Text_Ch_" + std::to_string(i + 1)).addComponent<eng::Text>();
            sounds[i] =
                &w.create(sound[i]).addComponent<eng::AudioSource>(std::string("praise_") + sound[i], true);
        }
        marks = &o.addComponent<No_Count>();
        marks->Marks_Text_Ch_1 = &boards[0]->gameObject();
        marks->Marks_Text_Ch_2 = &boards[1]->gameObject();
        marks->Marks_Text_Ch_3 = &boards[2]->gameObject();
        marks->good = &sounds[0]->gameObject();
        marks->better = &sounds[1]->gameObject();
        marks->best = &sounds[2]->gameObject();
        std::vector<std::string> shown;
        // Sixty frames make a second, so the default of 12 seconds runs 720 frames.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            w.step();
            // A text held over several frames is entered once, so an index in `shown` counts
            // changes of the board, not frames.
            if (shown.empty() || shown.back() != boards[0]->text) shown.push_back(boards[0]->text);
        }
        return shown;
    }
    // The judges' own marks, out of 10.
    std::vector<int> judgeMarks() const {
        // stoi stops at the slash, so "9/10" gives 9. A failed suffix check does not end the loop,
        // and a board with no leading number would then make stoi throw.
        std::vector<int> m;
        for (const eng::Text* t : boards) {
            EXPECT_TRUE(t->text.ends_with("/10")) << t->text;
            m.push_back(std::stoi(t->text));
        }
        return m;
    }
    // Index into `sounds`, or -1 when none plays; if several play, the highest index wins.
    int praise() const {
        int playing = -1;
        for (int i = 0; i < 3; ++i)
            if (sounds[i]->isPlaying()) playing = i;
        return playing;
    }
};

// The looks give 7, the sprinkle 1 and the four candies 0.5 each. The default run has to last
// through a hundred count-up texts before the judges' marks replace them.
TEST(OrderMarks, EverythingMatchingGivesTenCountedUpTo9Point9) {
    Judging j(fullOrder(), fullOrder());
    for (const char* c : {"candy_1", "candy_4", "candy_6", "candy_8"}) j.candy(c);
    j.sprinkle("Sprinkle_3(Clone)");
    const std::vector<std::string> shown = j.judge();
    EXPECT_FLOAT_EQ(j.marks->marks_total, 10);
    // 0, 0.1 ... 9.9 without a skipped or repeated step, then the judges' marks.
    ASSERT_GE(shown.size(), 101u);
    // Entry 0 is the text from before the count-up, so n tenths sit at index n + 1: 3 is 30 tenths
    // at index 31, and 9.9 is at index 100.
    EXPECT_EQ(shown[1], "0");
    EXPECT_EQ(shown[2], "0.1");
    EXPECT_EQ(shown[31], "3");
    EXPECT_EQ(shown[100], "9.9");
    // The count-up stops one step short of the total. A judge's "10/10" is a different string, so
    // it does not disturb this count.
    EXPECT_EQ(std::ranges::count(shown, "10"), 0);
    for (int m : j.judgeMarks()) EXPECT_TRUE(m == 9 || m == 10) << m;
    EXPECT_TRUE(j.w.log().contains("noadd greater 9 "));
    EXPECT_EQ(j.praise(), 2);
}

// The empty made record misses the looks and neither topping was ordered. One second is enough
// because there is no count-up to wait for.
TEST(OrderMarks, NothingMatchingSkipsTheCountUpAndPlaysGood) {
    Judging j(fullOrder(), Donut_Creat{});
    j.candy("candy_2");
    j.sprinkle("Sprinkle_1(Clone)");
    const std::vector<std::string> shown = j.judge(1);
    EXPECT_FLOAT_EQ(j.marks->marks_total, 0);
    EXPECT_EQ(std::ranges::count(shown, "0"), 0);  // no count-up step was shown
    for (int m : j.judgeMarks()) EXPECT_TRUE(m >= 0 && m <= 2) << m;
    EXPECT_TRUE(j.w.log().contains("noadd lessthan 1 "));
    EXPECT_EQ(j.praise(), 0);
}

TEST(OrderMarks, FivePointFiveDrawsAroundItAndPlaysBetter) {
    // Cream, Ear, Horn, Texture, Eyes (0.5) and Wing: 5.5, with nothing placed.
    Donut_Creat made = fullOrder();
    made.Paw = "paw_1";
    made.Mouth = "mouth_1";
    // The judges' marks are drawn at random, so eight seeds, 3 to 10, are tried to catch a draw
    // outside 4 to 6.
    for (std::uint64_t run = 0; run < 8; ++run) {
        Judging j(fullOrder(), made);
        j.w.random().reseed(run + 3);
        j.judge(6);
        EXPECT_FLOAT_EQ(j.marks->marks_total, 5.5f);
        for (int m : j.judgeMarks()) EXPECT_TRUE(m >= 4 && m <= 6) << m;
        EXPECT_TRUE(j.w.log().contains("noadd bw 9 and 1"));
        EXPECT_EQ(j.praise(), 1);
    }
    EXPECT_EQ(Judge_Scene_Donut_Glaze_Donut_Script::moodFor(5.5f), 0);
}

// Calls the topping marks without a world, at 1 for the sprinkle and 0.5 for a candy slot. One c1
// candy fills both c1 slots, 2 × 0.5 = 1, but a slot pays once, so two c1 candies against a single
// c1 slot give 0.5.
TEST(OrderMarks, ToppingsCountOncePerOrderSlot) {
    struct Case {
        const char* what;
        std::vector<std::string> order;  // candies 1-4, sprinkle
        std::vector<marks::Placed> placed;
        float expected;
    };
    const auto candy = [](const char* s) { return marks::Placed{.sprite = s, .objectName = "Candy(Clone)"}; };
    const auto shower = [](const char* n) { return marks::Placed{.sprite = std::nullopt, .objectName = n}; };
    const Case cases[] = {
        {"one candy, two slots asking for it", {"c1", "c1", "c2", "c3", "s1"}, {candy("c1")}, 1},
        {"the same candy placed twice", {"c1", "c2", "c3", "c4", "s1"}, {candy("c1"), candy("c1")}, 0.5f},
        {"shower matched without its copy suffix", {"c1", "c2", "c3", "c4", "s1"}, {shower("s1(Clone)")}, 1},
        {"two showers of the ordered sprinkle",
         {"c1", "c2", "c3", "c4", "s1"},
         {shower("s1(Clone)"), shower("s1(Clone)")},
         1},
        {"a shower never counts as a candy", {"s1", "c2", "c3", "c4", "s1"}, {shower("s1(Clone)")}, 1},
        {"an empty list", {"c1", "c2", "c3", "c4", "s1"}, {}, 0},
        {"missing order entries match nothing", {"c1"}, {candy("c1"), shower("(Clone)"), candy("")}, 0.5f},
    };
    // In the last row a bare "(Clone)" strips to an empty name and one candy has an empty sprite;
    // neither may pair with a slot the order lacks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Donut_Creat order;
        order.Toppings = c.order;
        // A new Found for each row, so that slots counted in one row do not stay counted in the
        // next.
        marks::Found found;
        EXPECT_FLOAT_EQ(marks::toppingMarks(c.placed, order, found, 1, 0.5f), c.expected);
    }
}

TEST(OrderMarks, AnEmptyPlacedListLeavesTheCategoryMarks) {
    Judging j(fullOrder(), fullOrder());
    j.judge(9);
    EXPECT_FLOAT_EQ(j.marks->marks_total, 7);
    // These flags read true after a scan that found nothing, so true must not be taken to mean
    // that the topping was found.
    EXPECT_TRUE(j.marks->sprinkle_find_cheak);
    EXPECT_TRUE(j.marks->candy_1_find_cheak && j.marks->candy_4_find_cheak);
}

TEST(OrderMarks, AGoneDecorationOrTicketIsSkipped) {
    Judging j(fullOrder(), fullOrder());
    j.candy("candy_1");
    j.w.destroy(&j.deco->gameObject());
    j.w.destroy(&j.ticket->gameObject());
    // The step carries out the destruction before the marking starts. With both objects alive, the
    // matching looks alone would have given 7.
    j.w.step();
    j.judge(1);
    EXPECT_FLOAT_EQ(j.marks->marks_total, 0);
    EXPECT_EQ(j.praise(), 0);
}

TEST(OrderMarks, TheGlazedScanGivesTwoForTheSprinkleAndOneAndAHalfPerCandySlot) {
    // The glazed chain writes no made record: a glazed order scores on its toppings alone.
    struct Case {
        const char* what;
        std::vector<const char*> candies;
        std::vector<const char*> showers;
        float expected;
    };
    // The totals are 2 + 4 × 1.5 = 8, 2 + 2 × 1.5 = 5 and 2 + 1.5 = 3.5. In the last row the
    // shower named after candy_1 earns nothing, because a shower is not matched against candy
    // slots.
    const Case cases[] = {
        {"everything ordered", {"candy_1", "candy_4", "candy_6", "candy_8"}, {"Sprinkle_3(Clone)"}, 8},
        {"the sprinkle and two candies", {"candy_6", "candy_1"}, {"Sprinkle_3(Clone)"}, 5},
        {"each counted once", {"candy_4", "candy_4"}, {"Sprinkle_3(Clone)", "Sprinkle_3(Clone)"}, 3.5f},
        {"nothing that was ordered", {"candy_2", "candy_3"}, {"Sprinkle_1(Clone)", "candy_1(Clone)"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Judging j(fullOrder(), Donut_Creat{}, true);
        for (const char* candy : c.candies) j.candy(candy);
        for (const char* shower : c.showers) j.sprinkle(shower);
        const std::vector<std::string> shown = j.judge(9);
        EXPECT_FLOAT_EQ(j.marks->marks_total, c.expected);
        if (c.expected > 0) {
            // The count-up ran to the last step below the total, then the judges marked.
            EXPECT_NE(std::ranges::find(shown, marks::shownText(c.expected - 0.1f)), shown.end());
            // Whole marks around a half total need rounded bounds: 3.5 allows floor(2.5) = 2 up to
            // ceil(4.5) = 5.
            for (int m : j.judgeMarks()) {
                EXPECT_GE(m, std::floor(c.expected - 1));
                EXPECT_LE(m, std::ceil(c.expected + 1));
            }
        } else {
            EXPECT_EQ(j.praise(), 0);
        }
    }
}

// The ticket stays alive here and both toppings were ordered, so with the glazing still there they
// would earn 1.5 + 2 = 3.5.
TEST(OrderMarks, TheGlazedScanSkipsAGoneGlazingController) {
    Judging j(fullOrder(), Donut_Creat{}, true);
    j.candy("candy_1");
    j.sprinkle("Sprinkle_3(Clone)");
    j.w.destroy(&j.glazed->gameObject());
    j.w.step();
    j.judge(1);
    EXPECT_FLOAT_EQ(j.marks->marks_total, 0);
    EXPECT_EQ(j.praise(), 0);
    for (int m : j.judgeMarks()) EXPECT_TRUE(m >= 0 && m <= 2) << m;
}

// Ties go to the even neighbour, so 6.5 gives 6 while 7.5 gives 8; 4.51 is past the tie and goes
// up to 5.
TEST(OrderMarks, JudgesRoundHalvesToEven) {
    EXPECT_EQ(marks::roundHalfEven(6.5f), 6);
    EXPECT_EQ(marks::roundHalfEven(7.5f), 8);
    EXPECT_EQ(marks::roundHalfEven(4.5f), 4);
    EXPECT_EQ(marks::roundHalfEven(4.51f), 5);
}

// Starts from an empty made record, so the final 3 can come only from the picks: Ear, Cream and
// Wing at 1 each. The first step is needed because picks reach the ticket through the hook it sets
// on starting.
TEST(OrderMarks, TheTicketRecordsWhatTheDecorationPicks) {
    Judging j(fullOrder(), Donut_Creat{});
    j.w.step();  // the ticket starts and takes the made record
    decoration::recordOrderPick(decoration::FaceSlot::Ear, "ear_2");
    decoration::recordOrderPick(decoration::FaceSlot::Cream, "cream_3");
    decoration::recordOrderPick(decoration::FaceSlot::Wing, "wing_6");
    EXPECT_EQ(j.ticket->order_taking.order_making.Ear, "ear_2");
    EXPECT_EQ(j.ticket->order_taking.order_making.Cream, "cream_3");
    j.judge(4);
    EXPECT_FLOAT_EQ(j.marks->marks_total, 3);
}

}  // namespace
}  // namespace game
