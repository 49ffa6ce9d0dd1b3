// The coin bar of the cooking scenes and the judge scene: it shows the saved balance, and on the
// screens children hold it covers none of what the child plays with, nor the home, next and hint
// buttons, nor the banner along the bottom, in Free mode and in Book mode (with the recipe book's
// score bar and hint button).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "economy/coin_handler.hpp"
#include "engine/physics.hpp"
#include "engine/pointer.hpp"
#include "engine/prefs.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "fixture.hpp"
#include "scenes/kit.hpp"

namespace game::testing {
namespace {

const std::vector<std::string> kScenesWithCoins = {"2_Donut_Making",
                                                   "3_Donut_Making",
                                                   "4_Donut_Making",
                                                   "4_Donut_Making_1",
                                                   "6_Donut_Making",
                                                   "7_Donut_Making",
                                                   "Judge_Scene_Donut_Glaze_Donut"};

const eng::Vec2 kScreens[] = {{1280, 720}, {1024, 768}, {2340, 1080}};

struct Box {
    std::string name;
    eng::Rect r;  // screen pixels, y down
};

bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string describe(const eng::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.w)) + " x " + std::to_string(int(r.h)) + ")";
}

// The screen rectangle of a world object: its collider's outline where it has one (what the child
// presses), else its sprite as drawn.
bool worldRect(const eng::World& w, const eng::GameObject& o, eng::Rect& out) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const auto* collider = o.getComponent<eng::Collider>();
    if (collider && collider->hasArea()) {
        std::vector<eng::Vec2> outline;
        float zNear = 0, zFar = 0;
        collider->worldShape(outline, zNear, zFar);
        if (outline.empty()) return false;
        x0 = x1 = outline[0].x;
        y0 = y1 = outline[0].y;
        for (eng::Vec2 p : outline) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    } else {
        const auto* s = o.getComponent<eng::SpriteRenderer>();
        if (!s || !s->enabled()) return false;
        const eng::Vec3 scale = o.lossyScale(), c = o.position();
        const float hw = s->size.x * std::abs(scale.x) / 2, hh = s->size.y * std::abs(scale.y) / 2;
        if (hw <= 0 || hh <= 0) return false;
        x0 = c.x - hw, x1 = c.x + hw, y0 = c.y - hh, y1 = c.y + hh;
    }
    const eng::Vec2 a = eng::worldToScreen(w, {x0, y1, 0});
    const eng::Vec2 b = eng::worldToScreen(w, {x1, y0, 0});
    out = {a.x, a.y, b.x - a.x, b.y - a.y};
    return true;
}

bool isHint(const std::string& name) {
    return name.rfind("Hand", 0) == 0 || name.rfind("hint", 0) == 0 || name.rfind("Hint", 0) == 0;
}

struct CoinBarScene : GameWorld {
    explicit CoinBarScene(eng::Vec2 screen, bool book) {
        world.prefs().setInt("PrivacyPolicy", 1);
        world.setScreenSize(screen);
        GameManager& gm = GameManager::Instance();
        if (book) {
            enter("Book_Selection_Donut");  // the recipe book travels with the game from here
            gm._G_Book_Mode = 1;
        } else {
            gm._G_Simple_Mode = 1;
        }
        gm._G_Donut_Select = 1;
    }

    void set(const char* name, eng::Vec3 local) {
        if (eng::GameObject* o = world.findIncludingInactive(name)) o->setLocalPosition(local);
    }
    void scale(const char* name, eng::Vec3 s) {
        if (eng::GameObject* o = world.findIncludingInactive(name)) o->setLocalScale(s);
    }
    void show(const char* name) {
        if (eng::GameObject* o = world.findIncludingInactive(name)) o->setActive(true);
    }

    // Every button the scene brings in, where it ends up; the book's pieces as the chain shows them.
    void bringEverythingIn() {
        set("Next_Btn", {0, 0, 0});
        set("Next_Btn_click_Donut", {0, 0, 0});
        set("Dell_Btn", {-3.59f, -1.27f, 0});
        set("Eat_Again_Btn", {0, 0, 0});
        set("Star_Pop_Btn", {0, 0, 0});
        set("Main_btn", {-68, 0, 0});
        set("Main_Btn_Sprinkle_Candy", {-68, 130, 0});
        set("tool_scrapper_cream", {4.95f, 0.42f, 0});
        for (const char* shown : {"Next_Btn_After_Face_Item", "No_Face_Btn", "Time_Item"}) show(shown);
        for (const char* board : {"Ch_1_Points_Board", "Ch_2_Points_Board", "Ch_3_Points_Board"})
            scale(board, {0.33f, 0.33f, 0});
        for (const char* hand : {"Ch_1a_Hand", "Ch_1b_Hand", "Ch_2a_Hand", "Ch_2b_Hand", "Ch_3_Hand"})
            show(hand);
        scale("hint_Btn", {1, 1, 1});
        scale("Filling_Bar_Book", {0.65f, 0.65f, 1});
        world.step();
    }

    // What the coin bar must leave clear: buttons of the screen layer, everything the child can
    // press or drag in the world, the hint hands and the judges.
    std::vector<Box> keepClear() {
        std::vector<Box> out;
        // The banner shown through the cooking chain: 728 x 96 canvas units, bottom centre, 4 up.
        const eng::Vec2 screen = world.screenSize();
        const float unit = screen.y / 720;
        out.push_back(
            {"the bottom banner", {screen.x / 2 - 364 * unit, screen.y - 100 * unit, 728 * unit, 96 * unit}});
        for (eng::GameObject* o : world.allObjects()) {
            if (!o || o->destroying() || !o->activeInHierarchy()) continue;
            const std::string& n = o->name();
            if (n.rfind("CoinBar", 0) == 0 || n.rfind("SkillBar", 0) == 0 || n == "SkillStarText") continue;
            eng::Rect r;
            if (o->getComponent<eng::RectTransform>()) {
                const bool pressable = o->getComponent<eng::Button>() != nullptr;
                const bool named = isHint(n) || n == "Filling_Bar_Book" || n == "Loading_Frame" ||
                                   n == "Time_Item" || n.rfind("Grid_", 0) == 0;
                if ((pressable || named) && eng::uiScreenRect(world, *o, r) && r.w > 0 && r.h > 0)
                    out.push_back({n, r});
                continue;
            }
            // "ItemLocker" is the blocker behind a lock's popup, not a thing to play with.
            const bool playItem = o->getComponent<eng::Collider>() != nullptr && n != "ItemLocker";
            const auto endsWith = [&n](const std::string& end) {
                return n.size() > end.size() && n.compare(n.size() - end.size(), end.size(), end) == 0;
            };
            const bool judge = n.rfind("Ch_", 0) == 0 && (n.find('_', 3) == std::string::npos ||
                                                          endsWith("_Points_Board") || endsWith("_Hand"));
            if (!(playItem || judge || isHint(n)) || !worldRect(world, *o, r)) continue;
            // Items waiting off-screen come in later, to their places of play.
            const eng::Vec2 centre = r.center();
            if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) continue;
            out.push_back({n, r});
        }
        return out;
    }
};

TEST(CoinBars, EverySceneWithCoinsShowsTheSavedBalance) {
    for (const std::string& scene : kScenesWithCoins) {
        SCOPED_TRACE(scene);
        GameWorld g;
        g.world.prefs().setInt("TotalCoin", 4321);
        g.world.prefs().setFloat("SkillBarValue", 0.3f);
        g.enter(scene);
        g.world.step();
        const CoinHandler* wallet = CoinHandler::live();
        ASSERT_TRUE(wallet) << "no coin handler";
        EXPECT_EQ(&wallet->gameObject(), g.world.find("CoinHandler"));
        ASSERT_TRUE(wallet->_CoinText.get());
        EXPECT_EQ(wallet->_CoinText.get()->text, "4321");
        ASSERT_TRUE(wallet->_SkillBar.get());
        EXPECT_NEAR(wallet->_SkillBar.get()->fillAmount(), 0.3f, 1e-4);
        int voices = 0;
        for (eng::GameObject* o : g.world.allObjects())
            if (o && o->name() == "SoundManager_Own") ++voices;
        EXPECT_EQ(voices, 1) << "the coin bar uses the scene's own feedback voice";
    }
}

TEST(CoinBars, StayOnScreenAndClearOfPlayItemsAndButtonsOnEveryScreenShape) {
    for (bool book : {false, true})
        for (const std::string& scene : kScenesWithCoins)
            for (eng::Vec2 screen : kScreens) {
                if (book && scene == "Judge_Scene_Donut_Glaze_Donut") continue;  // an Order-mode scene
                SCOPED_TRACE(scene + (book ? " (Book) " : " (Free) ") + std::to_string(int(screen.x)) + "x" +
                             std::to_string(int(screen.y)));
                CoinBarScene g(screen, book);
                g.enter(scene);
                g.seconds(0.1f);
                g.bringEverythingIn();
                const std::vector<Box> clear = g.keepClear();
                for (const char* bar :
                     {"CoinBar", "CoinBar_Coin", "CoinBar_Shop_Btn", "SkillBar_Frame", "SkillBar_Star"}) {
                    eng::Rect r;
                    ASSERT_TRUE(eng::uiScreenRect(g.world, *g.world.find(bar), r)) << bar;
                    EXPECT_GE(r.x, 0) << bar << " " << describe(r);
                    EXPECT_GE(r.y, 0) << bar << " " << describe(r);
                    EXPECT_LE(r.x + r.w, screen.x) << bar << " " << describe(r);
                    EXPECT_LE(r.y + r.h, screen.y) << bar << " " << describe(r);
                    for (const Box& b : clear)
                        EXPECT_FALSE(overlaps(r, b.r))
                            << bar << " " << describe(r) << " covers " << b.name << " " << describe(b.r);
                }
            }
}

// The rolling step's progress bar and, in Book mode, the recipe book's score bar both sit near the
// top: each must read whole, clear of the other, of the coin bars, of the book's hint button with
// its hand, of the home button and of the pin the child rolls.
TEST(CoinBars, RollingProgressBarReadsClearOfTheBookScoreBarOnEveryScreenShape) {
    for (bool book : {false, true})
        for (eng::Vec2 screen : kScreens) {
            SCOPED_TRACE(std::string(book ? "Book " : "Free ") + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            CoinBarScene g(screen, book);
            g.enter("3_Donut_Making");
            g.seconds(0.1f);
            g.bringEverythingIn();
            g.show("Hint_Hand_Item");
            g.world.step();
            std::vector<Box> clear = g.keepClear();
            for (const char* bar :
                 {"CoinBar", "CoinBar_Coin", "CoinBar_Shop_Btn", "SkillBar_Frame", "SkillBar_Star"}) {
                eng::Rect r;
                ASSERT_TRUE(eng::uiScreenRect(g.world, *g.world.find(bar), r)) << bar;
                clear.push_back({bar, r});
            }
            if (book) {
                const auto named = [&clear](const std::string& name) {
                    return std::any_of(clear.begin(), clear.end(),
                                       [&](const Box& b) { return b.name == name; });
                };
                ASSERT_TRUE(named("Filling_Bar_Book"));
                ASSERT_TRUE(named("hint_Btn"));
            }
            for (const char* part : {"Loading_Frame", "Front_Loading"}) {
                eng::Rect r;
                ASSERT_TRUE(eng::uiScreenRect(g.world, *g.world.find(part), r)) << part;
                EXPECT_GE(r.x, 0) << part << " " << describe(r);
                EXPECT_GE(r.y, 0) << part << " " << describe(r);
                EXPECT_LE(r.x + r.w, screen.x) << part << " " << describe(r);
                EXPECT_LE(r.y + r.h, screen.y) << part << " " << describe(r);
                for (const Box& b : clear) {
                    if (b.name == "Loading_Frame") continue;  // the bar's own frame
                    EXPECT_FALSE(overlaps(r, b.r))
                        << part << " " << describe(r) << " covers " << b.name << " " << describe(b.r);
                }
            }
        }
}

// Every button a step brings in and every hint hand shows whole on every screen shape; on 16:9
// and wider screens they also stay clear of the banner along the bottom, which is drawn over the
// scene. (On 4:3 the banner spans three quarters of the width and is left out here.)
TEST(CoinBars, ButtonsAndHintsShowWholeAndClearOfTheBottomBanner) {
    for (bool book : {false, true})
        for (const std::string& scene : kScenesWithCoins)
            for (eng::Vec2 screen : kScreens) {
                if (book && scene == "Judge_Scene_Donut_Glaze_Donut") continue;  // an Order-mode scene
                SCOPED_TRACE(scene + (book ? " (Book) " : " (Free) ") + std::to_string(int(screen.x)) + "x" +
                             std::to_string(int(screen.y)));
                CoinBarScene g(screen, book);
                g.enter(scene);
                g.seconds(2);  // the first grid or panel has slid in
                g.bringEverythingIn();
                const std::vector<Box> clear = g.keepClear();
                ASSERT_FALSE(clear.empty());
                const Box& banner = clear.front();
                ASSERT_EQ(banner.name, "the bottom banner");
                const eng::Viewport view = eng::cameraViewport(g.world, screen);
                for (const Box& b : clear) {
                    const eng::GameObject* o = g.world.findIncludingInactive(b.name);
                    const bool button =
                        o && (o->getComponent<eng::Button>() || o->getComponent<eng::PressButton>());
                    if (&b == &banner || !(button || isHint(b.name))) continue;
                    // World things show inside the camera's view, screen things inside the screen.
                    const eng::Rect shown = o->getComponent<eng::RectTransform>()
                                                ? eng::Rect{0, 0, screen.x, screen.y}
                                                : eng::Rect{view.x, view.y, view.w, view.h};
                    const eng::Vec2 centre = b.r.center();
                    if (!o->getComponent<eng::RectTransform>() &&
                        (centre.x < shown.x || centre.y < shown.y || centre.x > shown.x + shown.w ||
                         centre.y > shown.y + shown.h))
                        continue;  // a world thing still waiting out of sight
                    EXPECT_TRUE(b.r.x >= shown.x && b.r.y >= shown.y && b.r.x + b.r.w <= shown.x + shown.w &&
                                b.r.y + b.r.h <= shown.y + shown.h)
                        << b.name << " " << describe(b.r) << " is cut by the edge of " << describe(shown);
                    if (screen.x / screen.y < 1.7f) continue;
                    EXPECT_FALSE(overlaps(b.r, banner.r))
                        << b.name << " " << describe(b.r) << " is under the banner";
                }
            }
}

// What the child drags and what it drops onto in the donut chain (every collider in view: the
// bowl, the ingredients, the pin, the moulds, the pan, the tools, the donut), with every group that
// slides in later brought to its place, stays clear of the banner's band on 16:9, 4:3 and 19.5:9.
TEST(CoinBars, DragItemsAndDropTargetsStayClearOfTheBottomBanner) {
    const struct {
        const char* scene;
        std::vector<std::pair<const char*, eng::Vec3>> bringIn;
    } cases[] = {
        {"2_Donut_Making",
         {{"Sugar_Main", {}},
          {"Flour_Main", {}},
          {"Baking_Soda_Main", {}},
          {"Flour_Box_Main", {}},
          {"Peanut_Bottle_Main", {}},
          {"Butter_Board", {}},
          {"Salt_Main", {}},
          {"Egg_Main_Plate", {}}}},
        {"3_Donut_Making", {}},
        {"4_Donut_Making", {{"Mold_Drag", {4.48f, 1.19f, -0.5f}}}},
        {"4_Donut_Making_1", {}},
        {"6_Donut_Making", {}},
        {"7_Donut_Making", {}},
    };
    for (const auto& c : cases)
        for (eng::Vec2 screen : {eng::Vec2{1280, 720}, eng::Vec2{960, 720}, eng::Vec2{1560, 720}}) {
            SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            CoinBarScene g(screen, false);
            g.enter(c.scene);
            g.seconds(2);
            g.bringEverythingIn();
            for (const auto& [group, at] : c.bringIn) g.set(group, at);
            g.world.step();
            const std::vector<Box> clear = g.keepClear();
            ASSERT_FALSE(clear.empty());
            const Box& banner = clear.front();
            ASSERT_EQ(banner.name, "the bottom banner");
            int items = 0;
            for (const Box& b : clear) {
                const eng::GameObject* o = g.world.findIncludingInactive(b.name);
                if (&b == &banner || !o || o->getComponent<eng::RectTransform>() ||
                    !o->getComponent<eng::Collider>())
                    continue;
                ++items;
                // Touching the band's edge is clear of it.
                const eng::Rect within{b.r.x + 0.5f, b.r.y + 0.5f, b.r.w - 1, b.r.h - 1};
                EXPECT_FALSE(overlaps(within, banner.r))
                    << b.name << " " << describe(b.r) << " is under the banner " << describe(banner.r);
                // Nor does its picture reach under it: the child aims at what it sees. (The decorated
                // donut's picture leaves room round the ring for wings and ears; its outline, the
                // ring itself, is what is checked above.)
                if (const auto* s = o->getComponent<eng::SpriteRenderer>();
                    s && s->enabled() && b.name != "Donut_Main") {
                    const eng::Vec3 scale = o->lossyScale(), at = o->position();
                    const float hw = s->size.x * std::abs(scale.x) / 2,
                                hh = s->size.y * std::abs(scale.y) / 2;
                    const eng::Vec2 a = eng::worldToScreen(g.world, {at.x - hw, at.y + hh, 0});
                    const eng::Vec2 z = eng::worldToScreen(g.world, {at.x + hw, at.y - hh, 0});
                    const eng::Rect drawn{a.x + 0.5f, a.y + 0.5f, z.x - a.x - 1, z.y - a.y - 1};
                    EXPECT_FALSE(overlaps(drawn, banner.r))
                        << b.name << "'s picture " << describe(drawn) << " reaches under the banner";
                }
            }
            EXPECT_GT(items, 0) << "nothing to drag or drop onto was looked at";
        }
}

// What the scene kit places in the six donut scenes (the next and home buttons, the corner and
// world buttons, the hint hands), once a step brings it in, shows inside the kit's safe area on
// every screen shape: whole on the screen (world things inside the camera's view), clear of the
// banner as the ads draw it and, in Book mode, of the recipe book's score bar as the book draws
// it. The kit's own safe area leaves both out.
TEST(SceneKit, PlacesItsButtonsAndHintsInsideTheSafeAreaOnEveryScreenShape) {
    struct Case {
        const char* scene;
        std::vector<std::string> placed;
        std::vector<std::pair<const char*, eng::Vec3>> bringIn{};  // groups that arrive later
    };
    const Case cases[] = {
        {"2_Donut_Making",
         {"Next_Btn_Donut_Making", "Home_Btn", "Hand_Main", "Hand_Egg_Btn", "Hand_Bowl"},
         {{"Egg_Main_Plate", {0, 0, 0}}}},
        {"3_Donut_Making", {"Next_Btn_Donut_Making", "Home_Btn", "Hand_1", "Hand"}},
        // The drag hints carry the mould, which comes in once the opening card has gone.
        {"4_Donut_Making",
         {"Next_Btn_Donut_Making", "Home_Btn", "Hand_Mold_Drag", "Hand_Spot_2"},
         {{"Mold_Drag", {4.48f, 1.19f, -0.5f}}}},
        {"4_Donut_Making_1", {"Next_Btn", "Home_Btn", "Hand_Simple_Donut", "Hand_Fry_Donut"}},
        {"6_Donut_Making", {"Next_Btn", "Home_Btn", "Hand_Tool", "Hand_Scroll_Bar"}},
        {"7_Donut_Making",
         {"Home_Btn", "Next_Btn_click_Donut", "Dell_Btn", "Eat_Again_Btn", "Star_Pop_Btn", "No_Face_Btn",
          "Next_Btn_After_Face_Item", "Hand_Donut", "Hand_Scroll_Bar"}},
    };
    const auto inside = [](const eng::Rect& r, const eng::Rect& in) {
        return r.x >= in.x - 0.5f && r.y >= in.y - 0.5f && r.x + r.w <= in.x + in.w + 0.5f &&
               r.y + r.h <= in.y + in.h + 0.5f;
    };
    for (bool book : {false, true})
        for (const Case& c : cases)
            for (eng::Vec2 screen : kScreens) {
                SCOPED_TRACE(std::string(c.scene) + (book ? " (Book) " : " (Free) ") +
                             std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
                CoinBarScene g(screen, book);
                g.enter(c.scene);
                g.seconds(2);
                g.bringEverythingIn();
                for (const auto& [group, at] : c.bringIn) g.set(group, at);
                for (const std::string& name : c.placed) g.show(name.c_str());
                g.world.step();
                const Box banner = g.keepClear().front();
                ASSERT_EQ(banner.name, "the bottom banner");
                std::vector<Box> keepOff{banner};
                if (book) {
                    eng::Rect bar;
                    ASSERT_TRUE(eng::uiScreenRect(g.world, *g.world.find("Filling_Bar_Book"), bar));
                    keepOff.push_back({"the book's score bar", bar});
                }
                // The kit's safe area, in screen pixels, leaves both out.
                const scenes::kit::SafeArea safe = scenes::kit::safeArea(screen);
                const float unit = screen.y / 720;
                const auto toScreen = [&](const eng::Rect& r) {
                    return eng::Rect{r.x * unit, screen.y - (r.y + r.h) * unit, r.w * unit, r.h * unit};
                };
                EXPECT_TRUE(inside(banner.r, toScreen(safe.banner))) << describe(toScreen(safe.banner));
                if (book) {
                    EXPECT_TRUE(inside(keepOff.back().r, toScreen(safe.topBar)))
                        << describe(toScreen(safe.topBar));
                }

                // The kit sees the camera's view as the scene's camera shows it.
                const eng::Viewport view = eng::cameraViewport(g.world, screen);
                EXPECT_NEAR(safe.worldView.h / 2, view.halfH, 1e-4);
                EXPECT_NEAR(safe.worldView.x + safe.worldView.w / 2, view.center.x, 1e-4);
                EXPECT_NEAR(safe.view.x * unit, view.x, 0.5f);
                EXPECT_NEAR(safe.view.w * unit, view.w, 0.5f);
                // Hands glide and bob: each is looked at over two and a half seconds.
                for (int frame = 0; frame < 150; frame += 10) {
                    for (const std::string& name : c.placed) {
                        const eng::GameObject* o = g.world.findIncludingInactive(name);
                        ASSERT_TRUE(o) << name;
                        eng::Rect r;
                        const bool ui = o->getComponent<eng::RectTransform>() != nullptr;
                        ASSERT_TRUE(ui ? eng::uiScreenRect(g.world, *o, r) : worldRect(g.world, *o, r))
                            << name;
                        const eng::Rect shown = ui ? eng::Rect{0, 0, screen.x, screen.y}
                                                   : eng::Rect{view.x, view.y, view.w, view.h};
                        EXPECT_TRUE(inside(r, shown)) << name << " " << describe(r) << " is cut by the edge";
                        // Touching the band's edge is clear of it.
                        const eng::Rect within{r.x + 0.5f, r.y + 0.5f, r.w - 1, r.h - 1};
                        for (const Box& b : keepOff)
                            EXPECT_FALSE(overlaps(within, b.r))
                                << name << " " << describe(r) << " is under " << b.name;
                    }
                    g.world.steps(10);
                }
            }
}

// A coin or a skill star flies to where its bar is drawn, whatever corner the scene anchors the
// bar to and whatever the screen's shape.
TEST(CoinBars, CoinsAndStarsFlyToTheBarsWhereTheyAreDrawn) {
    for (const char* scene :
         {"0_Order_Mode_Simple_Mode", "2_Donut_Making", "7_Donut_Making", "Judge_Scene_Donut_Glaze_Donut"})
        for (eng::Vec2 screen : {eng::Vec2{1024, 768}, eng::Vec2{2340, 1080}}) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(int(screen.x)));
            GameWorld g;
            g.world.prefs().setInt("PrivacyPolicy", 1);
            g.world.setScreenSize(screen);
            g.enter(scene);
            CoinHandler* wallet = CoinHandler::live();
            ASSERT_TRUE(wallet);
            wallet->GenerateCoin_StarAt({0, 0, 0});
            const auto centre = [&g](const char* name) {
                eng::Rect r;
                const eng::GameObject* o = g.world.find(name);
                EXPECT_TRUE(o && eng::uiScreenRect(g.world, *o, r)) << name;
                return r.center();
            };
            g.seconds(1.15f);  // the coin has arrived
            const eng::Vec2 coin = centre("CoinPrefeb(Clone)"), bar = centre("CoinBar_Coin");
            EXPECT_NEAR(coin.x, bar.x, 2);
            EXPECT_NEAR(coin.y, bar.y, 2);
            g.seconds(0.45f);  // and the star
            const eng::Vec2 star = centre("StarPrefeb(Clone)"), skill = centre("SkillBar_Star");
            EXPECT_NEAR(star.x, skill.x, 2);
            EXPECT_NEAR(star.y, skill.y, 2);
        }
}

// An achievement reported as the game ends slides in along the top while the level-complete
// coins fall: on every screen shape it covers neither the "Well done!" ribbon nor a coin, and the
// ribbon, the coins and the prompt stay clear of one another and of the bottom banner.
// The star popup of the scene entered, done, and its next button pressed: the level-complete
// coins drop (they have landed 1.5 s later).
void dropLevelCompleteCoins(GameWorld& g) {
    g.world.findIncludingInactive("Star_Pop_Up")->setActive(true);
    g.seconds(5);
    g.behaviourOn<eng::Button>("Next_Scene_Btn").click();
}

// Taps every coin of the drop.
void tapEveryCoin(GameWorld& g) {
    for (eng::GameObject* o : g.world.allObjects())
        if (o && o->getComponent<CoinMethod>() && o->activeInHierarchy() && !o->destroying())
            o->getComponent<eng::Button>()->click();
}

TEST(LevelCompleteCoins, TheNotificationsLeaveTheRibbonAndTheCoinsInView) {
    for (eng::Vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        GameWorld g;
        g.world.setScreenSize(screen);
        g.world.prefs().setInt("PrivacyPolicy", 1);
        g.enter("SplashPopup");  // the notifications live for the whole run
        GameManager::Instance()._G_Simple_Mode = 1;
        g.enter("7_Donut_Making");
        dropLevelCompleteCoins(g);
        g.seconds(1.5f);  // the coins have landed
        std::vector<Box> shown;
        const auto add = [&](const std::string& name, const eng::GameObject& o) {
            eng::Rect r;
            ASSERT_TRUE(eng::uiScreenRect(g.world, o, r)) << name;
            shown.push_back({name, r});
        };
        for (const char* n : {"LevelComplete_Title", "LevelComplete_Prompt"})
            add(n, *g.world.findIncludingInactive(n));
        int coins = 0;
        for (eng::GameObject* o : g.world.allObjects())
            if (o && o->getComponent<CoinMethod>() && o->activeInHierarchy() && !o->destroying())
                add("coin " + std::to_string(++coins), *o);
        ASSERT_GE(coins, 5);
        const float unit = screen.y / 720;
        const eng::Rect banner{screen.x / 2 - 364 * unit, screen.y - 100 * unit, 728 * unit, 96 * unit};
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_FALSE(overlaps(shown[i].r, banner)) << shown[i].name << " under the banner";
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                if (shown[i].name.rfind("coin", 0) != 0 || shown[j].name.rfind("coin", 0) != 0)
                    EXPECT_FALSE(overlaps(shown[i].r, shown[j].r))
                        << shown[i].name << " on " << shown[j].name;
        }
        for (const char* n : {"AchivementUnlockNotification", "AchivementUpdateNotification"}) {
            eng::GameObject& note = *g.world.findIncludingInactive(n);
            note.setActive(true);
            eng::Rect r;
            ASSERT_TRUE(eng::uiScreenRect(g.world, note, r)) << n;
            for (const Box& b : shown) EXPECT_FALSE(overlaps(r, b.r)) << n << " covers " << b.name;
            note.setActive(false);
        }
    }
}

// Once every coin is collected the counter opens under the "Well done!" ribbon: on every screen
// shape neither covers the other, and the counter with its x2 and next buttons stays clear of the
// bottom banner.
TEST(LevelCompleteCoins, TheCounterOpensUnderTheRibbonNotOverIt) {
    for (eng::Vec2 screen : {eng::Vec2{1280, 720}, eng::Vec2{960, 720}, eng::Vec2{1560, 720}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        GameWorld g;
        g.world.setScreenSize(screen);
        g.world.prefs().setInt("PrivacyPolicy", 1);
        GameManager::Instance()._G_Simple_Mode = 1;
        g.enter("7_Donut_Making");
        dropLevelCompleteCoins(g);
        g.seconds(1.5f);
        tapEveryCoin(g);
        g.seconds(3);  // the counter has grown to its full size
        const auto rect = [&g](const char* name) {
            eng::Rect r{};
            const eng::GameObject* o = g.world.findIncludingInactive(name);
            EXPECT_TRUE(o && o->activeInHierarchy()) << name << " is not shown";
            if (o) EXPECT_TRUE(eng::uiScreenRect(g.world, *o, r)) << name;
            return r;
        };
        const eng::Rect ribbon = rect("LevelComplete_Title");
        const float unit = screen.y / 720;
        const eng::Rect banner{screen.x / 2 - 364 * unit, screen.y - 100 * unit, 728 * unit, 96 * unit};
        for (const char* part :
             {"LevelComplete_CoinCounterPopUp", "Double_Coins_Btn", "LevelComplete_Next_Btn"}) {
            const eng::Rect r = rect(part);
            EXPECT_GT(r.w, 0) << part;
            EXPECT_FALSE(overlaps(r, ribbon))
                << part << " " << describe(r) << " covers the ribbon " << describe(ribbon);
            EXPECT_FALSE(overlaps(r, banner)) << part << " " << describe(r) << " is under the banner";
        }
    }
}

// The end of a game in both scenes that end one: the coins the stars' next button drops are all
// collected, the counter opens and the praise is heard, "Well done!" then the clapping 0.3 s later.
TEST(LevelCompleteCoins, TheCounterIsPraisedByTheScenesSoundHelper) {
    for (const char* scene : {"7_Donut_Making", "Judge_Scene_Donut_Glaze_Donut"}) {
        SCOPED_TRACE(scene);
        GameWorld g;
        GameManager::Instance()._G_Simple_Mode = 1;
        g.enter(scene);
        dropLevelCompleteCoins(g);
        g.seconds(1.5f);
        tapEveryCoin(g);
        const auto playing = [&g](const char* name) {
            const eng::GameObject* o = g.world.findIncludingInactive(name);
            return o && o->getComponent<eng::AudioSource>() &&
                   o->getComponent<eng::AudioSource>()->isPlaying();
        };
        int wellDone = -1, clapping = -1;
        for (int f = 0; f < 6 * 60 && clapping < 0; ++f) {
            g.world.step();
            if (wellDone < 0 && playing("WelDonMy")) wellDone = f;
            if (clapping < 0 && playing("CelClapping")) clapping = f;
        }
        ASSERT_GE(wellDone, 0) << "no \"Well done!\"";
        ASSERT_GE(clapping, 0) << "no clapping";
        EXPECT_NEAR(clapping - wellDone, 18, 1) << "frames between the two";
        EXPECT_FALSE(g.world.log().contains("Not ACtive"));
    }
}

}  // namespace
}  // namespace game::testing
