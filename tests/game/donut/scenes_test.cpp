// Both scenes as play scripts and the rest of the game find them: the camera that fits the
// screen, and every object the scenes' behaviours name, by that name.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "effects/MultiRez.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "kitchen_fixture.hpp"

namespace game {
namespace {

class DonutScenes : public testing::DonutScene {};

TEST_F(DonutScenes, FryingAndCreamShowTheirNamedObjectsUnderAScreenFittingCamera) {
    struct Case {
        const char* scene;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"4_Donut_Making_1",
         {"loading_first", "loading_second", "Donut_1_in_Stove", "Donut_2_in_Stove", "Hand_Fry_Donut",
          "Hand_Simple_Donut", "Fry_s", "Next_Btn", "Hot_Oil", "Plate", "Home_Btn"}},
        {"6_Donut_Making",
         {"Cream_Grid", "Cream_Bowl", "Empty_Cream_Bowl", "tool_scrapper_cream", "Re_Do_Btn", "Hand_Tool",
          "Hand_Scroll_Bar", "Plz_Scroll_bar_Vo", "cream_s", "Next_Btn", "Home_Btn", "Cream_Layer_6",
          "Cream_In_Bowl_6", "Tick_6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        enter(c.scene);
        eng::GameObject* cam = w.find("Main Camera");
        ASSERT_TRUE(cam && cam->compareTag("MainCamera"));
        EXPECT_TRUE(cam->getComponent<MultiRez>());
        EXPECT_FLOAT_EQ(eng::mainCamera(w)->orthographicSize, 3.6f);  // the 16:9 test screen
        for (const std::string& name : c.names) EXPECT_TRUE(w.findIncludingInactive(name)) << name;
    }
}

// The steps bring their next button in by moving "Next_Btn" to local (0, 0): once there, the
// button sits in the same corner in every step, so a child finds it where it was last time.
TEST_F(DonutScenes, EveryStepsNextButtonArrivesInTheSameCorner) {
    std::optional<eng::Rect> first;
    for (const char* scene :
         {"2_Donut_Making", "3_Donut_Making", "4_Donut_Making", "4_Donut_Making_1", "6_Donut_Making"}) {
        SCOPED_TRACE(scene);
        enter(scene);
        eng::GameObject& arriving = at("Next_Btn");
        arriving.setLocalPosition({0, 0, 0});
        w.step();
        eng::Button* button = arriving.getComponentInChildren<eng::Button>();
        ASSERT_TRUE(button);
        eng::Rect r;
        ASSERT_TRUE(eng::uiScreenRect(w, button->gameObject(), r));
        if (!first) first = r;
        EXPECT_NEAR(r.x, first->x, 0.5f);
        EXPECT_NEAR(r.y, first->y, 0.5f);
        EXPECT_NEAR(r.w, first->w, 0.5f);
        EXPECT_NEAR(r.h, first->h, 0.5f);
        EXPECT_TRUE(r.x + r.w <= w.screenSize().x && r.y >= 0) << "on screen";
    }
}

}  // namespace
}  // namespace game
