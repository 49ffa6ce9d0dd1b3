// The hints a child who cannot read follows through the donut chain: every drag hint carries the
// item that can be taken now to where it goes and back, one hand shows at a time (in Order mode
// too, where the ticket has a hand of its own), and eating that waits for a bite shows the tap and
// says what to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "kitchen_fixture.hpp"
#include "modes/order.hpp"

namespace game {
namespace {

// A hint hand is drawn when it is on, its picture enabled and not faded out.
bool handDrawn(const eng::GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (auto* s = o.getComponent<eng::SpriteRenderer>())
        return s->sprite == "hint_hand" && s->enabled() && s->color.a > 0.05f;
    if (auto* i = o.getComponent<eng::Image>())
        return i->sprite == "hint_hand" && i->enabled() && i->color.a > 0.05f;
    return false;
}

int handsDrawn(const eng::World& w) {
    int n = 0;
    for (const eng::GameObject* o : w.allObjects())
        if (!o->destroying() && handDrawn(*o)) ++n;
    return n;
}

// The fingertip of a world hand: the top middle of its picture.
eng::Vec3 fingertip(const eng::GameObject& hand) {
    const auto* s = hand.getComponent<eng::SpriteRenderer>();
    const float half = s ? s->size.y * hand.lossyScale().y / 2 : 0;
    return hand.position() + eng::Vec3{0, half, 0};
}

float distance2D(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class Hints : public testing::DonutScene {
public:
    // For the cases' set-up steps.
    using DonutScene::drag;
    using DonutScene::seconds;
    using DonutScene::where;

    // Watches `hand` for `secs`: whether its fingertip was on the item, then on the target, then
    // back on the item, in that order.
    enum class Glide { NeverShown, Shown, AtItem, AtTarget, BackAtItem };
    Glide follow(const std::string& hand, const std::string& item, const std::string& target,
                 float secs = 8) {
        constexpr float kAt = 0.6f;  // a finger's width
        Glide g = Glide::NeverShown;
        for (int f = 0; f < static_cast<int>(secs * 60) && g != Glide::BackAtItem; ++f) {
            w.step();
            const eng::GameObject& h = at(hand);
            if (!handDrawn(h)) continue;
            const eng::Vec3 tip = fingertip(h);
            const bool onItem = distance2D(tip, where(item)) < kAt,
                       onTarget = distance2D(tip, where(target)) < kAt;
            if (g == Glide::NeverShown) g = Glide::Shown;
            if (g == Glide::Shown && onItem) g = Glide::AtItem;
            if (g == Glide::AtItem && onTarget) g = Glide::AtTarget;
            if (g == Glide::AtTarget && onItem) g = Glide::BackAtItem;
        }
        return g;
    }
    void tapAt(eng::Vec3 p) {
        press(p);
        release(p);
    }
    // Runs frames until `name` is on (at most `secs`).
    bool until(const std::string& name, float secs) {
        for (int f = 0; f < static_cast<int>(secs * 60); ++f) {
            if (active(name)) return true;
            w.step();
        }
        return active(name);
    }
    // The mixing scene played up to its eggs, as a child does: each ingredient dragged onto the
    // bowl (and tapped, to pour), then `opened` eggs dropped and opened.
    void eggsOpened(int opened) {
        for (const char* item : {"milk_pack", "Sugar_coll", "Flour_Spoon_Coll", "Baking_Soda_coll",
                                 "Flour_Box_Coll", "Peanut_Bottle_Coll"}) {
            seconds(0.5f);
            drag(where(item), where("Bowl"));
            seconds(0.2f);
            tapAt(where(item));
            seconds(1);
            ASSERT_TRUE(until("Hand_Main", 12)) << "no hint after " << item;
        }
        for (const char* item : {"Butter", "Salt_Bottle"}) {
            seconds(0.5f);
            drag(where(item), where("Bowl"));
            seconds(0.5f);
            ASSERT_TRUE(until("Hand_Main", 6)) << "no hint after " << item;
        }
        for (int i = 1; i <= opened; ++i) {
            seconds(0.5f);
            drag(where("Egg_" + std::to_string(i)), where("Bowl"));
            ASSERT_TRUE(until("Hand_Egg_Btn", 2));
            tapAt(where("Egg_Button"));
            ASSERT_TRUE(until(i < 3 ? "Hand_Main" : "Hand_Bowl", 3));
        }
    }
};

struct DragCase {
    const char* name;
    const char* scene;
    std::function<void(Hints&)> setUp;
    const char* hand;
    const char* item;
    const char* target;
};
const std::vector<DragCase>& dragCases() {
    static const std::vector<DragCase> cases = {
        {"milk first", "2_Donut_Making", [](Hints&) {}, "Hand_Main", "milk_pack", "Bowl"},
        // After the first egg the hand takes the egg that can be dragged now, not the empty slot.
        {"second egg", "2_Donut_Making", [](Hints& h) { h.eggsOpened(1); }, "Hand_Main", "Egg_2", "Bowl"},
        {"third egg", "2_Donut_Making", [](Hints& h) { h.eggsOpened(2); }, "Hand_Main", "Egg_3", "Bowl"},
        {"bowl to mixer", "2_Donut_Making", [](Hints& h) { h.eggsOpened(3); }, "Hand_Bowl", "Bowl",
         "blender_machine"},
        {"rolling", "3_Donut_Making", [](Hints&) {}, "Hand_1", "Rolling_Pin", "Dough_1"},
        {"first cut", "4_Donut_Making", [](Hints& h) { h.seconds(3.5f); }, "Hand_Mold_Drag", "Mold_Drag",
         "Active_Dough_1"},
        // After the first cut the hand takes the cutter to the second circle.
        {"second cut", "4_Donut_Making",
         [](Hints& h) {
             h.seconds(3.5f);
             h.drag(h.where("Mold_Drag"), h.where("Active_Dough_1"));
             h.seconds(1.2f);
             h.tapAt(h.where("Mold_Drag"));
             h.seconds(6);
         },
         "Hand_Spot_2", "Mold_Drag", "Active_Dough_2"},
        {"first raw donut", "4_Donut_Making_1", [](Hints&) {}, "Hand_Simple_Donut", "Raw_Donut_1",
         "Donut_1_in_Stove"},
        {"second raw donut", "4_Donut_Making_1",
         [](Hints& h) {
             h.drag(h.where("Raw_Donut_1"), h.where("Hot_Oil") + eng::Vec3{-1, 0, 0});
             h.seconds(1);
         },
         "Hand_Simple_Donut", "Raw_Donut_2", "Donut_2_in_Stove"},
        {"fried donut", "4_Donut_Making_1",
         [](Hints& h) {
             h.drag(h.where("Raw_Donut_1"), h.where("Hot_Oil") + eng::Vec3{-1, 0, 0});
             h.seconds(1);
             h.drag(h.where("Raw_Donut_2"), h.where("Hot_Oil") + eng::Vec3{1, 0, 0});
             h.seconds(7);
         },
         "Hand_Fry_Donut", "Donut_1_in_Stove", "Plate"},
        {"second fried donut", "4_Donut_Making_1",
         [](Hints& h) {
             h.drag(h.where("Raw_Donut_1"), h.where("Hot_Oil") + eng::Vec3{-1, 0, 0});
             h.seconds(1);
             h.drag(h.where("Raw_Donut_2"), h.where("Hot_Oil") + eng::Vec3{1, 0, 0});
             h.seconds(7);
             h.drag(h.where("Donut_1_in_Stove"), h.where("Plate"));
             h.seconds(1);
         },
         "Hand_Fry_Donut", "Donut_2_in_Stove", "Plate"},
    };
    return cases;
}

class DragHints : public Hints, public ::testing::WithParamInterface<std::size_t> {};

// Every drag step of the donut chain: the hand's glide starts at the item that can be dragged
// now, reaches where it goes and comes back for it.
TEST_P(DragHints, CarryTheItemThatCanBeTakenNowToItsTargetAndBack) {
    const DragCase& c = dragCases()[GetParam()];
    enter(c.scene);
    c.setUp(*this);
    if (HasFatalFailure()) return;
    switch (follow(c.hand, c.item, c.target)) {
        case Glide::NeverShown:
            FAIL() << c.hand << " never showed";
        case Glide::Shown:
            FAIL() << c.hand << " never takes " << c.item;
        case Glide::AtItem:
            FAIL() << c.hand << " takes " << c.item << " but never reaches " << c.target;
        case Glide::AtTarget:
            FAIL() << c.hand << " reaches " << c.target << " but never comes back to " << c.item;
        case Glide::BackAtItem:
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(DonutChain, DragHints, ::testing::Range<std::size_t>(0, dragCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string n = dragCases()[info.param].name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

// While the child's finger is down the drag hint keeps out of the way; it shows again on release.
TEST_F(Hints, ADragHintHidesWhileTheFingerIsDown) {
    enter("2_Donut_Making");
    seconds(1);
    EXPECT_TRUE(handDrawn(at("Hand_Main")));
    press({-5, 2, 0});
    seconds(0.5f);
    EXPECT_FALSE(handDrawn(at("Hand_Main")));
    release({-5, 2, 0});
    seconds(0.5f);
    EXPECT_TRUE(handDrawn(at("Hand_Main")));
}

// Order mode from the telephone through the chain: never two hands at once, and once the call is
// answered no hand comes before the game moves on by itself.
TEST_F(Hints, OrderModeShowsOneHandAtATime) {
    GameManager::Instance()._G_Order_Mode = 1;
    enter("02_01_Order_Genr_Donut_Telephone");
    seconds(0.5f);
    const eng::Vec3 phone = where("Telephone");
    press(phone);
    release(phone);
    int mostOnCall = 0;
    for (int f = 0; f < 60 * 10 && w.scenes().activeName() == "02_01_Order_Genr_Donut_Telephone"; ++f) {
        w.step();
        mostOnCall = std::max(mostOnCall, handsDrawn(w));
    }
    EXPECT_EQ(mostOnCall, 0) << "a hand showed on the telephone after the call was answered";
    ASSERT_TRUE(w.find("Donut_Controller"));

    for (const char* scene :
         {"2_Donut_Making", "3_Donut_Making", "4_Donut_Making", "4_Donut_Making_1", "7_Donut_Making"}) {
        SCOPED_TRACE(scene);
        enter(scene);
        // A touch and a long wait, so the idle hints and the ticket's reminder have their turn.
        tapAt({-6.0f, 3.2f, 0});
        int most = 0;
        bool ticketShown = false;
        for (int f = 0; f < 60 * 12; ++f) {
            w.step();
            most = std::max(most, handsDrawn(w));
            if (eng::GameObject* t = w.findIncludingInactive("Hint_Hand_Item_Order"); t && handDrawn(*t))
                ticketShown = true;
        }
        EXPECT_LE(most, 1);
        if (std::string(scene) == "2_Donut_Making") {
            // The mixing hint stays up while milk waits, so the ticket's reminder stands back.
            EXPECT_FALSE(ticketShown);
        }
    }
}

}  // namespace
}  // namespace game
