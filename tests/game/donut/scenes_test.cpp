// Both scenes as play scripts and the rest of the game find them: the camera that fits the
// screen, and every object the scenes' behaviours name, by that name.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "effects/multi_rez.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "kitchen_fixture.hpp"
#include "recipes/donut/next_btn_donut_making.hpp"
#include "scenes/catalogue.hpp"
#include "state/loaders.hpp"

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

// "Next_Btn" is the button a child presses: a tap at its centre, once it has come in, reaches the
// button with the chain's behaviour, which is "Next_Btn" itself or, where the play scripts press it
// by the behaviour's name, the one pressable exactly under it. And a tap there loads the next step.
TEST_F(DonutScenes, ATapAtTheCentreOfEveryStepsNextButtonPressesIt) {
    const std::pair<const char*, int> cases[] = {{"2_Donut_Making", sceneNumber("3_Donut_Making")},
                                                 {"3_Donut_Making", sceneNumber("4_Donut_Making")},
                                                 {"4_Donut_Making", sceneNumber("4_Donut_Making_1")},
                                                 {"4_Donut_Making_1", sceneNumber("6_Donut_Making")},
                                                 {"6_Donut_Making", sceneNumber("7_Donut_Making")}};
    for (const auto& [scene, next] : cases) {
        SCOPED_TRACE(scene);
        eng::resetStatics();
        GameManager::Instance()._G_Simple_Mode = 1;  // the frying scene's next step depends on it
        enter(scene);
        eng::GameObject& arriving = at("Next_Btn");
        arriving.setLocalPosition({0, 0, 0});
        w.step();
        eng::Rect r;
        ASSERT_TRUE(eng::uiScreenRect(w, arriving, r));
        const eng::GameObject* reached = eng::uiGraphicAt(w, r.center());
        while (reached && !reached->getComponent<eng::Button>()) reached = reached->parent();
        ASSERT_TRUE(reached) << "a tap at its centre reaches no button";
        EXPECT_TRUE(reached->getComponent<Next_Btn_Donut_Making>());
        EXPECT_TRUE(reached == &arriving || reached->parent() == &arriving) << reached->name();
        eng::Rect pressable;
        ASSERT_TRUE(eng::uiScreenRect(w, *reached, pressable));
        EXPECT_NEAR(pressable.x, r.x, 0.5f);
        EXPECT_NEAR(pressable.y, r.y, 0.5f);
        EXPECT_NEAR(pressable.w, r.w, 0.5f);
        EXPECT_NEAR(pressable.h, r.h, 0.5f);

        w.input().setPointer(true, r.center());
        w.step();
        w.input().setPointer(false, r.center());
        seconds(0.2f);
        EXPECT_EQ(LoadingScene::SceneNumber, next);
    }
}

// The cream scraper waits above the view until a cream is picked, then comes wholly into view:
// the camera shows more above and below on squarer screens, so each shape is tried.
TEST(DonutCreamScraper, WaitsWhollyOutOfViewUntilACreamIsPickedOnEveryScreenShape) {
    for (eng::Vec2 screen : {eng::Vec2{1280, 720}, eng::Vec2{1024, 768}, eng::Vec2{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        eng::resetStatics();
        eng::World w;
        registerScenes(w);
        w.setScreenSize(screen);
        w.scenes().loadNow("6_Donut_Making");
        w.steps(100);  // the grid is in
        const eng::GameObject* tool = w.findIncludingInactive("tool_scrapper_cream");
        ASSERT_TRUE(tool);
        // The scraper's picture and the part of the world the camera shows, in world units.
        const auto picture = [tool] {
            const auto* s = tool->getComponent<eng::SpriteRenderer>();
            const eng::Vec3 c = tool->position(), scale = tool->lossyScale();
            const float hw = s->size.x * std::abs(scale.x) / 2, hh = s->size.y * std::abs(scale.y) / 2;
            return eng::Rect{c.x - hw, c.y - hh, 2 * hw, 2 * hh};
        };
        const eng::Viewport v = eng::cameraViewport(w, screen);
        const float halfW = v.halfH * v.w / v.h;
        const eng::Rect view{v.center.x - halfW, v.center.y - v.halfH, 2 * halfW, 2 * v.halfH};
        const auto describe = [](const eng::Rect& r) {
            return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
                   " x " + std::to_string(r.h) + ")";
        };

        const eng::Rect waiting = picture();
        EXPECT_TRUE(waiting.x >= view.x + view.w || waiting.x + waiting.w <= view.x ||
                    waiting.y >= view.y + view.h || waiting.y + waiting.h <= view.y)
            << describe(waiting) << " peeks into the view " << describe(view);

        w.findIncludingInactive("Cream_Btn_2")->getComponent<eng::Button>()->click();
        w.steps(100);  // the scraper has come in
        const eng::Rect in = picture();
        EXPECT_TRUE(in.x >= view.x && in.y >= view.y && in.x + in.w <= view.x + view.w &&
                    in.y + in.h <= view.y + view.h)
            << describe(in) << " not wholly in the view " << describe(view);
    }
}

}  // namespace
}  // namespace game
