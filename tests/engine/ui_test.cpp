// UI buttons: a tap calls the bound operations when released over the button.
#include "engine/ui.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "world_fixture.hpp"

namespace {

class UiTest : public enginetest::WorldFixture {};

struct Tapped : eng::Behaviour {
    ENG_BEHAVIOUR(Tapped)
    int clicks = 0;
    ENG_OP(Click)() { ++clicks; }
};
ENG_REGISTER_BEHAVIOUR(Tapped);

TEST_F(UiTest, ButtonTapCallsBoundOperationOnlyWhenReleasedOverIt) {
    auto& canvas = w.create("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& btn = w.create("Play", &canvas);
    btn.addComponent<eng::RectTransform>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{200, 100});
    btn.addComponent<eng::Image>("button_play");
    auto& holder = w.create("holder").addComponent<Tapped>();
    btn.addComponent<eng::Button>().bind(&holder.gameObject(), "Tapped", "Click");
    eng::Rect r;
    ASSERT_TRUE(eng::uiScreenRect(w, btn, r));
    EXPECT_FLOAT_EQ(r.x, 540);
    EXPECT_FLOAT_EQ(r.y, 310);
    const eng::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    w.input().setPointer(true, centre);
    w.step();
    w.input().setPointer(false, centre);
    w.step();
    EXPECT_EQ(holder.clicks, 1);
    w.input().setPointer(true, centre);
    w.step();
    w.input().setPointer(false, {10, 10});  // slid off before lifting the finger
    w.step();
    EXPECT_EQ(holder.clicks, 1);
    btn.getComponent<eng::Button>()->interactable = false;
    btn.getComponent<eng::Button>()->click();
    EXPECT_EQ(holder.clicks, 1);
}

}  // namespace
