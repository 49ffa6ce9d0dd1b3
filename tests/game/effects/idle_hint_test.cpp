// The idle hint hand, the hint menu and a popup's close control, in a small scene of their own.
#include "effects/idle_hint.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/view.hpp"
#include "engine/world.hpp"

namespace game {
namespace {

// Counts how often its object has been switched on.
class EnableCounter : public eng::Behaviour {
    ENG_BEHAVIOUR(EnableCounter)
public:
    int enabled = 0;
    void onEnable() override { ++enabled; }
};
ENG_REGISTER_BEHAVIOUR(EnableCounter);

class IdleHintTest : public ::testing::Test {
protected:
    eng::World w;
    eng::GameObject* hand = nullptr;
    eng::GameObject* blackBg = nullptr;
    eng::GameObject* panel = nullptr;
    eng::GameObject* ads = nullptr;
    eng::Button* achievements = nullptr;

    void SetUp() override {
        eng::resetStatics();
        auto& cam = w.create("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<eng::Camera>().orthographicSize = 5;
        cam.setLocalPosition({0, 0, -10});
        hand = &w.create("Hint_Hand");
        hand->setActive(false);
        blackBg = &w.create("Black_Bg");
        blackBg->setActive(false);
        panel = &w.create("Hint_Panel_Menu");
        panel->setLocalPosition({0, 7, 0});
        ads = &w.create("Ads_Object");
        ads->setActive(false);
        ads->addComponent<EnableCounter>();
        achievements = &w.create("Achievements Button").addComponent<eng::Button>();
    }

    Wating_for_hint_script& timer() {
        auto& t = w.create("Hint_Timer").addComponent<Wating_for_hint_script>();
        t.hint_hand = hand;
        w.step();  // its start
        return t;
    }
    // A pressable object of the hint menu at (x, y).
    eng::GameObject& menuButton(const std::string& name, float x, float y) {
        eng::GameObject& o = w.create(name);
        o.setLocalPosition({x, y, 0});
        o.addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 1});
        auto& script = o.addComponent<Menu_Hint_Btn_Script>();
        script.Black_Bg = blackBg;
        script.Hint_Panel_Menu = panel;
        script.Ads_Object = ads;
        return o;
    }

    void pointer(bool down, float x, float y) {
        w.input().setPointer(down, eng::worldToScreen(w, {x, y, 0}));
        w.step();
    }
    // A finger on an empty part of the scene, or on an object at (x, y).
    void press(float x = 0, float y = -3) { pointer(true, x, y); }
    void release(float x = 0, float y = -3) { pointer(false, x, y); }
    void tap(float x = 0, float y = -3) {
        press(x, y);
        release(x, y);
    }
    void seconds(float s) { w.steps(static_cast<int>(std::lround(s * 60.0f))); }
    bool handShown() const { return hand->activeSelf(); }
};

TEST_F(IdleHintTest, NoTimerRunsBeforeTheFirstRelease) {
    timer();
    seconds(10);
    EXPECT_FALSE(handShown());
    press();
    seconds(10);  // a finger held down is not idle
    EXPECT_FALSE(handShown());
    release();
    seconds(7.05f);
    EXPECT_TRUE(handShown());
}

TEST_F(IdleHintTest, HandShowsSevenSecondsAfterTheLastReleaseAndGoesAtATouch) {
    timer();
    tap();
    seconds(6.9f);
    EXPECT_FALSE(handShown());
    seconds(0.15f);
    EXPECT_TRUE(handShown());

    press();
    EXPECT_FALSE(handShown());
    seconds(8);  // held: the wait was cancelled and no new one runs
    EXPECT_FALSE(handShown());
    release();
    seconds(6.9f);
    EXPECT_FALSE(handShown());
    seconds(0.15f);
    EXPECT_TRUE(handShown());

    // A touch before the 7 s are over cancels the wait; the next release counts 7 s afresh.
    tap();
    seconds(4);
    press();
    seconds(8);
    EXPECT_FALSE(handShown());
    release();
    seconds(3.5f);
    EXPECT_FALSE(handShown());
    seconds(3.55f);
    EXPECT_TRUE(handShown());
}

TEST_F(IdleHintTest, HintPanelHoldsTheHandBackUntilPopUpMenuClosesIt) {
    timer();
    menuButton("hint_Btn", -3, 3);
    menuButton("Pop_Up_Menu", 3, 3);
    menuButton("Other_Btn", 3, -1);

    tap(3, -1);  // a press on an object of another name opens nothing
    EXPECT_FALSE(Wating_for_hint_script::popup_value);
    EXPECT_FALSE(blackBg->activeSelf());

    tap(-3, 3);
    EXPECT_TRUE(Wating_for_hint_script::popup_value);
    EXPECT_TRUE(blackBg->activeSelf());
    EXPECT_FALSE(achievements->enabled());
    EXPECT_TRUE(w.log().contains("Find_button"));
    EXPECT_EQ(ads->getComponent<EnableCounter>()->enabled, 1);  // switched on and straight off
    EXPECT_FALSE(ads->activeSelf());
    seconds(1.05f);
    EXPECT_EQ(panel->localPosition(), (eng::Vec3{0, 0, 0}));
    for (int i = 0; i < 3; ++i) {
        tap();
        seconds(10);  // however long the player waits
        EXPECT_FALSE(handShown());
    }
    EXPECT_FALSE(achievements->enabled());

    press(3, 3);
    EXPECT_FALSE(Wating_for_hint_script::popup_value);
    EXPECT_FALSE(blackBg->activeSelf());
    EXPECT_TRUE(achievements->enabled());
    release(3, 3);
    seconds(6.9f);
    EXPECT_FALSE(handShown());
    EXPECT_EQ(panel->localPosition(), (eng::Vec3{0, 7, 0}));
    seconds(0.15f);
    EXPECT_TRUE(handShown());
}

TEST_F(IdleHintTest, AnOpenPopupHidesTheHandAndItsCloseControlLetsItBack) {
    timer();
    eng::GameObject& popup = w.create("Refer_Donut_Pop_Up");
    popup.setLocalPosition({0, 2, 0});
    popup.addComponent<eng::BoxCollider>(eng::Vec3{2, 2, 1});
    popup.addComponent<Pop_Scale_Downn>().Black_Bg = blackBg;
    tap();
    seconds(7.1f);
    ASSERT_TRUE(handShown());

    // The order popup opens over the scene as its own Part does it.
    Wating_for_hint_script::popup_value = true;
    blackBg->setActive(true);
    achievements->setEnabled(false);
    w.step();
    EXPECT_FALSE(handShown());

    tap(0, 2);  // the popup's close control
    EXPECT_FALSE(Wating_for_hint_script::popup_value);
    EXPECT_FALSE(blackBg->activeSelf());
    EXPECT_TRUE(achievements->enabled());
    seconds(0.55f);
    EXPECT_EQ(popup.localPosition(), (eng::Vec3{9.5f, 10, 0}));
    seconds(6.5f);  // 7 s after that release
    EXPECT_TRUE(handShown());
}

TEST_F(IdleHintTest, APopupFlagLeftByAnEarlierSceneIsClearedByTheNextTimerAndByAReset) {
    Wating_for_hint_script::popup_value = true;
    timer();
    EXPECT_FALSE(Wating_for_hint_script::popup_value);
    tap();
    seconds(7.1f);
    EXPECT_TRUE(handShown());

    Wating_for_hint_script::popup_value = true;
    eng::resetStatics();  // a fresh run
    EXPECT_FALSE(Wating_for_hint_script::popup_value);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

eng::GameObject& hintSprite(eng::World& w, const std::string& name, bool reminder) {
    eng::GameObject& o = w.create(name);
    o.addComponent<eng::SpriteRenderer>("hint_hand");
    o.addComponent<Hint_Hand>().reminder = reminder;
    return o;
}
bool drawn(const eng::GameObject& o) {
    return o.activeInHierarchy() && o.getComponent<eng::SpriteRenderer>()->enabled();
}

// A reminder (the order ticket's hand) stands back while a step's hint shows, and comes out only
// after the calm; a step's hint coming on sends it back at once, in the same frame.
TEST(OneHintHand, AReminderStandsBackWhileAnotherHintShows) {
    eng::resetStatics();
    eng::World w;
    eng::GameObject& step = hintSprite(w, "Hand_Step", false);
    eng::GameObject& ticket = hintSprite(w, "Hand_Ticket", true);
    w.steps(60 * 5);
    EXPECT_TRUE(drawn(step));
    EXPECT_FALSE(drawn(ticket));
    EXPECT_EQ(Hint_Hand::shownIn(w), 1);

    step.setActive(false);
    w.steps(static_cast<int>(60 * Hint_Hand::kReminderCalm) - 10);
    EXPECT_FALSE(drawn(ticket)) << "too soon after the step's hint went";
    w.steps(20);
    EXPECT_TRUE(drawn(ticket));

    step.setActive(true);  // no frame between: the reminder is already back
    EXPECT_FALSE(drawn(ticket));
    EXPECT_EQ(Hint_Hand::shownIn(w), 1);
}

// A world that goes away runs no callbacks: its hints must not stay listed.
TEST(OneHintHand, AWorldThatGoesLeavesNoHintListed) {
    eng::resetStatics();
    {
        eng::World w;
        hintSprite(w, "Hand_Step", false);
        w.step();
        EXPECT_EQ(Hint_Hand::live_.size(), 1u);
    }
    EXPECT_TRUE(Hint_Hand::live_.empty());
    eng::World next;
    eng::GameObject& ticket = hintSprite(next, "Hand_Ticket", true);
    next.steps(60 * 3);
    EXPECT_TRUE(drawn(ticket));
}

}  // namespace
}  // namespace game
