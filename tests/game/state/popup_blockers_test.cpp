// Every popup takes the taps meant for what lies under it: opened the way the game opens it, a tap
// on any button or pressable object of the scene behind it reaches none of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/pop_up_handler.hpp"
#include "engine/physics.hpp"
#include "engine/prefs.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "fixture.hpp"

namespace game {
namespace {

// The centre of a collider's outline in the world, and whether the outline covers the whole view
// (a blocker, not a thing to press).
struct Shape {
    eng::Vec2 centre{};
    bool coversView = false;
};
Shape shapeOf(const eng::World& w, const eng::Collider& c) {
    std::vector<eng::Vec2> outline;
    float zNear = 0, zFar = 0;
    c.worldShape(outline, zNear, zFar);
    Shape s;
    if (outline.empty()) return s;
    for (eng::Vec2 p : outline) s.centre = {s.centre.x + p.x, s.centre.y + p.y};
    s.centre = {s.centre.x / static_cast<float>(outline.size()),
                s.centre.y / static_cast<float>(outline.size())};
    const eng::Vec2 screen = w.screenSize();
    s.coversView = true;
    for (eng::Vec2 corner : {eng::Vec2{0, 0}, eng::Vec2{screen.x, 0}, screen, eng::Vec2{0, screen.y}})
        if (!eng::outlineContains(outline, eng::screenToWorld(w, corner).xy())) s.coversView = false;
    return s;
}

bool under(const eng::GameObject* o, const std::vector<const eng::GameObject*>& roots) {
    for (; o; o = o->parent())
        for (const eng::GameObject* r : roots)
            if (o == r) return true;
    return false;
}

// The button a tap at a screen point goes to, as the pointer routes it: the nearest button above
// the topmost graphic there.
const eng::Button* buttonAt(const eng::World& w, eng::Vec2 screen) {
    for (const eng::GameObject* o = eng::uiGraphicAt(w, screen); o; o = o->parent())
        if (const auto* b = o->getComponent<eng::Button>())
            return b->interactable && b->enabled() ? b : nullptr;
    return nullptr;
}

bool onScreen(const eng::World& w, eng::Vec2 p) {
    return p.x > 0 && p.y > 0 && p.x < w.screenSize().x && p.y < w.screenSize().y;
}

// The names of the buttons and pressable objects outside `popup` that a tap on them still reaches.
std::vector<std::string> reachedUnder(eng::World& w, const std::vector<const eng::GameObject*>& popup) {
    std::vector<std::string> reached;
    for (eng::GameObject* o : w.allObjects()) {
        if (!o || o->destroying() || !o->activeInHierarchy() || under(o, popup)) continue;
        if (auto* b = o->getComponent<eng::Button>(); b && b->interactable && b->enabled()) {
            eng::Rect r;
            if (eng::uiScreenRect(w, *o, r) && r.w > 0 && r.h > 0 && onScreen(w, r.center()) &&
                buttonAt(w, r.center()) == b)
                reached.push_back(o->name() + " (button)");
        }
        const auto* c = o->getComponent<eng::Collider>();
        if (!c || !c->touches()) continue;
        const Shape s = shapeOf(w, *c);
        if (s.coversView) continue;
        const eng::Vec2 at = eng::worldToScreen(w, {s.centre.x, s.centre.y, 0});
        if (!onScreen(w, at) || buttonAt(w, at)) continue;
        if (w.physics().raycast(s.centre) == c) reached.push_back(o->name());
    }
    return reached;
}

struct Case {
    const char* scene;
    const char* popup;  // what the case opens
    std::function<void(testing::GameWorld&)> open;
    std::vector<const char*> parts;  // the popup's own objects, which may take its taps
};

void click(testing::GameWorld& g, const char* name) {
    g.behaviourOn<eng::Button>(name).click();
    g.world.step();
}
void tap(testing::GameWorld& g, const char* name) {
    const eng::Vec2 at = eng::worldToScreen(g.world, g.world.findIncludingInactive(name)->position());
    g.world.input().setPointer(true, at);
    g.world.step();
    g.world.input().setPointer(false, at);
    g.world.step();
}
void show(testing::GameWorld& g, const char* name) {
    g.world.findIncludingInactive(name)->setActive(true);
    g.world.step();
}

const std::vector<Case>& cases() {
    static const std::vector<Case> table = [] {
        std::vector<Case> t;
        auto shop = [](testing::GameWorld& g) { click(g, "CoinBar_Shop_Btn"); };
        for (const char* scene : {"0_Order_Mode_Simple_Mode", "Book_Selection_Donut", "2_Donut_Making",
                                  "3_Donut_Making", "4_Donut_Making", "4_Donut_Making_1", "6_Donut_Making",
                                  "7_Donut_Making", "Judge_Scene_Donut_Glaze_Donut"})
            t.push_back({scene, "coin shop", shop, {"CoinShop_Canvas"}});
        // The star popup, then the level-complete coins its next button drops.
        auto stars = [](testing::GameWorld& g) {
            show(g, "Star_Pop_Up");
            g.seconds(5);
        };
        auto coins = [stars](testing::GameWorld& g) {
            stars(g);
            click(g, "Next_Scene_Btn");
            g.seconds(1.5f);
        };
        for (const char* scene : {"7_Donut_Making", "Judge_Scene_Donut_Glaze_Donut"}) {
            t.push_back({scene, "star popup", stars, {"Star_Canvas"}});
            t.push_back({scene, "level-complete coins", coins, {"LevelComplete_Canvas", "CoinParent"}});
        }
        // The recipe from the book's hint button, drawn in the world under the screen's buttons.
        // (The order shown again from the ticket: order_donut_game.play.)
        for (const char* scene : {"2_Donut_Making", "7_Donut_Making"}) {
            t.push_back({scene,
                         "recipe book hint",
                         [](testing::GameWorld& g) {
                             tap(g, "hint_Btn");
                             g.seconds(1.2f);
                         },
                         {"Order_Book_Canvas", "Book_Hint_Black_Bg"}});
        }
        t.push_back({"0_Order_Mode_Simple_Mode",
                     "Book unlock panel",
                     [](testing::GameWorld& g) { tap(g, "Book_Mode_Lock"); },
                     {"Book_Unlock_Panel"}});
        t.push_back({"0_Order_Mode_Simple_Mode",
                     "achievement list",
                     [](testing::GameWorld& g) { click(g, "Achievements Button"); },
                     {"AchievementPanel"}});
        return t;
    }();
    return table;
}

TEST(PopupBlockers, EveryPopupTakesTheTapsMeantForWhatIsUnderIt) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(std::string(c.scene) + ", " + c.popup);
        testing::GameWorld g;
        g.world.prefs().setInt("PrivacyPolicy", 1);
        g.enter("SplashPopup");  // the objects of the whole run
        GameManager& gm = GameManager::Instance();
        const std::string popup = c.popup;
        if (popup == "recipe book hint") {
            g.enter("Book_Selection_Donut");  // the recipe book comes along from the shelf
            gm._G_Book_Mode = 1;
            gm._G_Donut_Select = 1;
        } else {
            gm._G_Simple_Mode = 1;
        }
        g.enter(c.scene);
        g.seconds(1);
        c.open(g);
        std::vector<const eng::GameObject*> parts;
        for (const char* name : c.parts) {
            const eng::GameObject* p = g.world.findIncludingInactive(name);
            ASSERT_TRUE(p) << name;
            parts.push_back(p);
        }
        for (const eng::GameObject* p : parts)
            EXPECT_TRUE(p->activeInHierarchy()) << p->name() << " not open";
        EXPECT_EQ(reachedUnder(g.world, parts), std::vector<std::string>{});
    }
}

// The coin shop of a scene that ends a game opens alone: the level-complete popup stays shut
// until the stars' next button drops the coins, and closing the shop leaves nothing in the way.
TEST(PopupBlockers, TheCoinShopOpensAloneWhereTheLevelCompleteCoinsWait) {
    for (const char* scene : {"7_Donut_Making", "Judge_Scene_Donut_Glaze_Donut"}) {
        SCOPED_TRACE(scene);
        testing::GameWorld g;
        g.enter(scene);
        click(g, "CoinBar_Shop_Btn");
        EXPECT_TRUE(g.world.findIncludingInactive("CoinShopPopUp")->activeInHierarchy());
        EXPECT_FALSE(g.world.findIncludingInactive("LevelComplete_CoinPopUp")->activeInHierarchy());
        g.seconds(3);  // the close button comes once the packs have shown their coins
        click(g, "WatchVideoClosePop_Btn");
        EXPECT_FALSE(g.world.findIncludingInactive("CoinShopPopUp")->activeInHierarchy());
        const PopUpHandler* popups = PopUpHandler::live();
        ASSERT_TRUE(popups);
        ASSERT_TRUE(popups->_DisableBtnObj.get());
        EXPECT_FALSE(popups->_DisableBtnObj.get()->activeInHierarchy());
    }
}

}  // namespace
}  // namespace game
