// The chains' next, finish and home buttons, against small decoration scenes built here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics.hpp"
#include "engine/prefs.hpp"
#include "fixture.hpp"
#include "recipes/donut/donut_making_7_main.hpp"
#include "recipes/donut/next_btn_donut_making.hpp"
#include "recipes/glazed_donut/glaze_donut_5_main.hpp"
#include "recipes/glazed_donut/next_btn_glaze_donut_making.hpp"
#include "scenes/kit.hpp"
#include "state/menus.hpp"
#include "state/next_buttons.hpp"

namespace game {
namespace {

// One value stands for one combination of the three mode flags in GameManager. None means that all
// three are clear, which some tests use to show that a button then does nothing.
enum class Mode { None, Free, Order, Book };

// Writes all three flags on each call, so at most one is set afterwards and a mode left over from
// an earlier pass of a loop cannot linger. The tests call it after entering the scene, just before
// they press.
void setMode(Mode m) {
    GameManager& gm = GameManager::Instance();
    gm._G_Simple_Mode = m == Mode::Free;
    gm._G_Order_Mode = m == Mode::Order;
    gm._G_Book_Mode = m == Mode::Book;
}

// The text goes into SCOPED_TRACE, so that a failure inside a loop names the mode it happened in.
// The default branch serves Mode::None.
const char* modeName(Mode m) {
    switch (m) {
        case Mode::Free:
            return "Free";
        case Mode::Order:
            return "Order";
        case Mode::Book:
            return "Book";
        default:
            return "none";
    }
}

// Each axis may be off by less than 0.001: -3.6205 passes for -3.62, while -3.622 does not. It is
// used for the positions of moved objects, where exact float equality would be too strict.
bool near(eng::Vec3 a, eng::Vec3 b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
}

class NavigationTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each TEST_F, but the passes of a loop inside one
    // test share this world. That is why the loops enter their scene and set the mode again on
    // each pass.
    testing::GameWorld g;

    eng::World& w() { return g.world; }

    // An object carried across loads, as the order ticket and the recipe book are.
    eng::ObjRef carried(const std::string& name) {
        // Callers get a reference rather than a pointer, because they later ask whether the object
        // still exists: the reference tests false once the object has been destroyed.
        eng::GameObject& o = w().create(name);
        // A kept object outlives a scene load, so when its reference goes false after a press, the
        // button's own clean-up removed it and not the load.
        w().keepAcrossLoads(o);
        return o.ref();
    }
    // The decoration scene with its own objects cleared away, so that the small scene built by
    // the test is the only decoration in it.
    void enterBareDecoration() {
        g.enter("7_Donut_Making");
        // Goes through parentless objects and skips the kept scene, so anything carried across
        // loads survives the clearing.
        for (eng::GameObject* o : w().allObjects())
            if (!o->parent() && o->scene() != eng::kKeptScene) w().destroy(o);
        // Destroying is queued, so a step has to pass before the old objects are really gone.
        // Without it a lookup by name could meet the old "7_Donut_Making" root beside the one the
        // test builds.
        g.world.step();
    }
    // The object's name is part of the test input: the cream button and the decoration's finish
    // behave differently depending on the name of the object they sit on.
    template <class Button>
    Button& button(const std::string& objectName) {
        return w().create(objectName).addComponent<Button>();
    }
};

// --- loads of the step buttons ------------------------------------------------------------------

TEST_F(NavigationTest, FryingButtonSendsFreeToTheCreamAndOrderOrBookToDecoration) {
    // The number is the one expected in LoadingScene::SceneNumber. -1 marks the case where no load
    // may happen, and the check below then looks at the scene's name instead.
    const std::pair<Mode, int> cases[] = {
        {Mode::Free, 10}, {Mode::Order, 11}, {Mode::Book, 11}, {Mode::None, -1}};
    for (const auto& [mode, number] : cases) {
        SCOPED_TRACE(modeName(mode));
        g.enter("4_Donut_Making_1");
        setMode(mode);
        // Reset before each press, since Order and Book expect the same 11: without this, the Book
        // pass could succeed on the number left by the Order pass.
        LoadingScene::SceneNumber = -1;
        button<Next_Btn_Donut_Making>("Next_Btn")._Next_Btn_For_Frie_Scene();
        g.world.step();
        if (number < 0) {
            EXPECT_EQ(g.scene(), "4_Donut_Making_1");
        } else {
            EXPECT_EQ(g.scene(), "0_0_0_LoadingScene");
            EXPECT_EQ(LoadingScene::SceneNumber, number);
        }
    }
}

TEST_F(NavigationTest, CreamNextButtonLeavesAfterItsPausesAndSlidesAwayInBookMode) {
    // Sliding needs both Book mode and the exact name "Next_Btn_click_Donut_Cream". The second
    // case changes the name alone and the third the mode alone, and both must leave without
    // sliding.
    const std::pair<Mode, const char*> cases[] = {{Mode::Book, "Next_Btn_click_Donut_Cream"},
                                                  {Mode::Book, "Next_Btn_Cream_Other"},
                                                  {Mode::Free, "Next_Btn_click_Donut_Cream"}};
    for (const auto& [mode, name] : cases) {
        SCOPED_TRACE(std::string(modeName(mode)) + " " + name);
        g.enter("6_Donut_Making");
        setMode(mode);
        auto& next = button<Next_Btn_Donut_Making>(name);
        next.Loading_Scene_No = 11;
        // Not assigned to any field of the button under test, yet it is expected to slide together
        // with it in the first case.
        eng::GameObject& back = w().create("Next_Btn_Back");
        next._Next_Btn_Donut_Cream_Check();
        g.seconds(0.3f);  // past the first pause: the buttons are on their way
        // Works out the expectation from the case itself, so one set of checks covers the sliding
        // and the non-sliding cases.
        const bool slides = mode == Mode::Book && std::string(name) == "Next_Btn_click_Donut_Cream";
        // Checks the direction alone, because 0.3 s falls in the middle of the slide, where the
        // exact position depends on the movement's curve.
        EXPECT_EQ(back.localPosition().x > 0, slides);
        EXPECT_EQ(next.gameObject().localPosition().x > 0, slides);
        EXPECT_EQ(g.scene(), "6_Donut_Making");
        // Brings the total to 0.45 s, just past the two pauses of 0.1 s and 0.3 s that add up to
        // 0.4 s. At the previous check, 0.3 s in, the load was still to come.
        g.seconds(0.15f);  // 0.1 s + 0.3 s
        EXPECT_EQ(g.scene(), "0_0_0_LoadingScene");
        EXPECT_EQ(LoadingScene::SceneNumber, 11);
    }
}

TEST_F(NavigationTest, HomeButtonsDropTicketAndBookThenLoadModeSelectionOrMainMenu) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; each one
        // creates its own button in the world it is given and presses it.
        void (*press)(eng::World&);
        int number;
    };
    const Case cases[] = {
        {"donut to modes",
         [](eng::World& w) { w.create("Home").addComponent<Next_Btn_Donut_Making>().Home_Btn_Donut(); }, 1},
        {"donut to menu",
         [](eng::World& w) { w.create("Home").addComponent<Next_Btn_Donut_Making>().Home_Btn_Main(); }, 0},
        {"glazed to modes",
         [](eng::World& w) {
             w.create("Home").addComponent<Next_Btn_Glaze_Donut_Making>().Home_Btn_Glaze_Donut();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.enter("3_Glaze_Donut");
        const eng::ObjRef ticket = carried("Donut_Controller");
        const eng::ObjRef book = carried("Order_Book");
        // The reset value is -1 and not 0, because 0 is a real result here: it is the number
        // expected for the main menu.
        LoadingScene::SceneNumber = -1;
        c.press(w());
        g.seconds(0.05f);  // the click is still being heard
        EXPECT_TRUE(ticket && book);
        EXPECT_EQ(g.scene(), "3_Glaze_Donut");
        // The total is now 0.15 s, so the pause after the click must end somewhere between 0.05 s
        // and 0.15 s. By then the kept objects must be gone and the load done.
        g.seconds(0.1f);
        EXPECT_FALSE(ticket);
        EXPECT_FALSE(book);
        EXPECT_EQ(g.scene(), "0_0_0_LoadingScene");
        EXPECT_EQ(LoadingScene::SceneNumber, c.number);
    }
}

TEST_F(NavigationTest, MilkshakeHomeClearsOnlyTheMilkshakeFields) {
    // The next button serves as the control: it runs against the same starting values and must
    // leave all of them alone, which ties the clearing to the home button.
    for (const bool home : {true, false}) {
        SCOPED_TRACE(home ? "home" : "next");
        g.enter("0_0_Main_Scene");
        GameManager& gm = GameManager::Instance();
        // Replaces the whole manager with a default one, so the second pass does not inherit what
        // the first pass cleared or set.
        gm = GameManager{};
        // All the values are non-zero, so that a field reset to 0 shows. The first four belong to
        // what home clears; the last four must survive both buttons.
        gm._G_Fruits = 2;
        gm._G_Machine = 1;
        gm.loading_task = 3;
        gm.loading_count = 5;
        gm._G_Simple_Mode = 1;
        gm._G_Donut_Cream_Layer = 4;
        gm._G_Eat = 1;
        gm._TotalEarnCoin = 7;
        auto& shake = button<Next_Btn_Shake>("Btn");
        shake.Scene_Name = "0_0_Main_Scene";  // the mode selection would clear the mode fields itself
        home ? shake.Home_Btn() : shake.Next_Btn_Add_Coin();
        g.seconds(0.05f);
        EXPECT_EQ(gm._G_Fruits, 2);  // nothing before the click's pause is over
        g.seconds(0.1f);
        EXPECT_EQ(g.scene(), "0_0_Main_Scene");
        EXPECT_EQ(gm._G_Fruits, home ? 0 : 2);
        EXPECT_EQ(gm._G_Machine, home ? 0 : 1);
        EXPECT_EQ(gm.loading_task, home ? 0 : 3);
        EXPECT_EQ(gm.loading_count, home ? 0 : 5);
        EXPECT_EQ(gm._G_Simple_Mode, 1);
        EXPECT_EQ(gm._G_Donut_Cream_Layer, 4);
        EXPECT_EQ(gm._G_Eat, 1);
        EXPECT_EQ(gm._TotalEarnCoin, 7);
    }
}

// The scene kit's next and home buttons work for every chain's button behaviour: the pressable
// carries the behaviour aimed where the scene says, and a click runs the chain's own operation.
TEST_F(NavigationTest, KitButtonsOfEveryChainRunTheirChainsOperations) {
    namespace kit = scenes::kit;
    struct Case {
        const char* what;
        // Each chain needs a function of its own, because kit::nextButton takes the operation as a
        // template argument and so cannot be handed it from a table at run time.
        eng::Button& (*build)(eng::World&, const kit::Scene&);
        const char* name;   // of the pressable
        const char* lands;  // the scene it leads to
        int number;         // and the loading scene's number, when through it
    };
    // The lambdas spell out their return type. Without it the reference would decay to a value and
    // the lambda would no longer convert to the build pointer.
    const Case cases[] = {
        {"glazed next",
         [](eng::World& w, const kit::Scene& s) -> eng::Button& {
             // Aimed by number, so the click passes through the loading scene and leaves 15 in
             // SceneNumber. nextButton returns a bundle, from which the pressable is taken;
             // homeButton returns the pressable itself.
             return kit::nextButton<&Next_Btn_Glaze_Donut_Making::_Next_Btn>(
                        w, s, {.to = {sceneNumber("4_Glaze_Donut")}})
                 .button;
         },
         "Next_Btn", "0_0_0_LoadingScene", 15},
        {"glazed home",
         [](eng::World& w, const kit::Scene& s) -> eng::Button& {
             return kit::homeButton<Next_Btn_Glaze_Donut_Making>(w, s);
         },
         "Home_Btn", "0_0_0_LoadingScene", 1},
        {"milkshake next",
         [](eng::World& w, const kit::Scene& s) -> eng::Button& {
             // Aimed by scene name, so the click lands in that scene directly and SceneNumber
             // keeps its -1.
             return kit::nextButton<&Next_Btn_Shake::Next_Btn_Add_Coin>(
                        w, s, {.to = {.sceneName = "Machine_Selection_Shake"}})
                 .button;
         },
         "Next_Btn", "Machine_Selection_Shake", -1},
        {"milkshake home",
         [](eng::World& w, const kit::Scene& s) -> eng::Button& {
             return kit::homeButton<Next_Btn_Shake>(w, s, {.sceneName = "0_0_Main_Scene"});
         },
         "Home_Btn", "0_0_Main_Scene", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.enter("3_Glaze_Donut");
        LoadingScene::SceneNumber = -1;
        const kit::Scene s = kit::scene(w(), {.sprite = "bg_soft_pink"});
        eng::Button& b = c.build(w(), s);
        EXPECT_EQ(b.gameObject().name(), c.name);
        g.world.step();
        b.click();
        // Long enough for the pause after a click to run out, so one wait serves next and home
        // buttons alike.
        g.seconds(0.2f);
        EXPECT_EQ(g.scene(), c.lands);
        // For the two milkshake cases the expected -1 also shows that the load did not go through
        // the numbered loading scene.
        EXPECT_EQ(LoadingScene::SceneNumber, c.number);
    }
}

// --- closing buttons and the mode counters ------------------------------------------------------

TEST_F(NavigationTest, EachFinishedGameCountsOnceAndTheCountersStopAtFive) {
    struct Case {
        const char* what;
        Mode mode;
        bool judges;  // the judges' panel button, else the Free game's closing button
        const char* key;
        const char* otherKey;
    };
    const Case cases[] = {
        {"Free game", Mode::Free, false, "FreeModePref", "OrderModePref"},
        {"Order game", Mode::Order, true, "OrderModePref", "FreeModePref"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Done once per case and not per game: the count has to build up over the six games that
        // follow, while the second case must start afresh.
        eng::resetStatics();
        w().prefs().setInt("FreeModePref", 0);
        w().prefs().setInt("OrderModePref", 0);
        // Six games are one more than the limit, so the last pass shows the counter holding at 5
        // instead of going on to 6.
        for (int game = 1; game <= 6; ++game) {
            SCOPED_TRACE(game);
            g.enter("7_Donut_Making");
            setMode(c.mode);
            // Stands for a bite left over from eating. The Free ending must remove it, while the
            // judges' ending must leave it in place.
            eng::GameObject& bite = w().create("Bite(Clone)");
            bite.setTag("finish");
            eng::GameObject& panel = w().create("Loading_Panel_New");
            panel.setActive(false);
            eng::GameObject& ads = w().create("Ads");
            // Starts switched off, so that its state afterwards tells the two endings apart: the
            // judges' button switches it on and the Free one does not.
            ads.setActive(false);
            auto& close = button<Next_Btn_Donut_Making>("Close");
            close.Panel = &panel;
            close.Ads = &ads;
            // A second press before the panel's load must not count the game again.
            for (int press = 0; press < 2; ++press)
                c.judges ? close._Next_Btn_Judges_New_Loading_Panel_Active()
                         : close._Next_Btn_New_Loading_Panel_Active();
            g.world.step();
            // The counter follows the games and not the presses: after game 3, with six presses
            // behind it, it reads 3. After game 6 it reads min(6, 5) = 5.
            EXPECT_EQ(w().prefs().getInt(c.key), std::min(game, 5));
            EXPECT_EQ(w().prefs().getInt(c.otherKey), 0);
            EXPECT_TRUE(panel.activeSelf());
            EXPECT_EQ(ads.activeSelf(), c.judges);
            // Only the Free game's end clears the bites.
            EXPECT_EQ(w().find("Bite(Clone)") == nullptr, !c.judges);
        }
    }
}

TEST_F(NavigationTest, ClosingButtonOutsideItsModeShowsThePanelAndCountsNothing) {
    g.enter("7_Donut_Making");
    // Book matches neither counter, so both buttons are pressed outside the mode that they count
    // for.
    setMode(Mode::Book);
    eng::GameObject& panel = w().create("Loading_Panel_New");
    panel.setActive(false);
    auto& close = button<Next_Btn_Donut_Making>("Close");
    close.Panel = &panel;
    close._Next_Btn_New_Loading_Panel_Active();
    auto& judges = button<Next_Btn_Donut_Making>("Judges");
    judges._Next_Btn_Judges_New_Loading_Panel_Active();  // no panel, no ads: nothing to show
    EXPECT_TRUE(panel.activeSelf());
    // Asks for the key and not for a value of 0, so even writing an unchanged zero would fail the
    // test.
    EXPECT_FALSE(w().prefs().hasKey("FreeModePref"));
    EXPECT_FALSE(w().prefs().hasKey("OrderModePref"));
}

// --- the donut decoration's finish --------------------------------------------------------------

// The decoration scene as its finish sees it: the donut root "7_Donut_Making" with the
// controller and the tap-to-eat, the donut body with the candy placing, the menus, grids and wings.
struct DonutDecoration {
    eng::GameObject* root;
    eng::GameObject* body;
    eng::GameObject* next;
    Donut_Making_7_Main* d;
    Next_Btn_Donut_Making* finish;
    std::vector<eng::Animator*> wingAnimators;

    // The button's name is a parameter because the finish checks it; a test can pass another name
    // to see that nothing happens. The default is the name that the finish accepts.
    explicit DonutDecoration(eng::World& w, const std::string& buttonName = "Next_Btn_click_Donut") {
        root = &w.create("7_Donut_Making");
        // This size differs from both sizes a finish may leave, zero for Order and 4.6 by 4.4 by 3
        // for eating, so an untouched collider can be recognised.
        root->addComponent<eng::BoxCollider>(eng::Vec3{4, 5.5f, 3});
        root->addComponent<Donut_Tab_To_Eat>();
        body = &w.create("Donut_Main", root);
        body->addComponent<eng::PolygonCollider2D>(eng::PolygonCollider2D::box({3, 3}));
        body->addComponent<Donut_Candy_Active>();
        next = &w.create(buttonName);
        finish = &next->addComponent<Next_Btn_Donut_Making>();
        // Where the Order finish leads. The Free and Book finishes stay in the decoration scene
        // and do not go there.
        finish->Scene_Name = "Judge_Scene_Donut_Glaze_Donut";
        d = &root->addComponent<Donut_Making_7_Main>();
        d->Donut_Making_Main = root;
        d->Donut_Main = body;
        d->Next_Btn = next;
        // Pairs each controller field with the name of the object it should refer to. Only the
        // first entry spells out std::pair: it fixes the element type, and the other braced
        // entries convert to it.
        for (auto [field, name] : {std::pair{&d->Main_btn, "Main_btn"},
                                   {&d->Dell_Btn, "Dell_Btn"},
                                   {&d->Tab_To_Eat_Text, "Tab_To_Eat_Text"},
                                   {&d->Hand_Scroll_Bar, "Hand_Scroll_Bar"},
                                   {&d->Main_Btn_Sprinkle_Candy, "Main_Btn_Sprinkle_Candy"}})
            *field = &w.create(name);
        for (const char* grid : {"Grid_1", "Grid_2", "Grid_3"}) d->Grid_Array.push_back(&w.create(grid));
        for (const char* wing : {"Wing_1", "Wing_2"}) {
            // The animators sit on children of the wing item, two for each wing, so the finish has
            // to look below the listed objects to stop all four.
            eng::GameObject& item = w.create(wing, root);
            for (int i = 0; i < 2; ++i)
                wingAnimators.push_back(&w.create("Flap", &item).addComponent<eng::Animator>());
            d->Array_Wings.push_back(&item);
        }
    }
};

TEST_F(NavigationTest, OrderFinishCarriesTheDonutToTheJudgesWithNothingLeftToTap) {
    enterBareDecoration();
    setMode(Mode::Order);
    DonutDecoration scene(w());
    // Moved off the origin so that the raycast at (1, 0) further down aims at where the donut
    // really lies after the load.
    scene.root->setLocalPosition({1, 0, 0});
    // Taken before the load, to prove afterwards that the object found by name is the very same
    // donut and not a new one that shares its name.
    const eng::ObjRef root = scene.root;
    scene.finish->_Next_Btn_Dont_Destroy();
    g.world.step();

    EXPECT_EQ(g.scene(), "Judge_Scene_Donut_Glaze_Donut");
    eng::GameObject* donut = w().find("7_Donut_Making");
    ASSERT_TRUE(donut);
    EXPECT_EQ(donut, root.get());
    // The box collider stays on the donut but shrinks to nothing, while the polygon collider on
    // the body is disabled. Both must be out of action, or a tap could still hit the donut.
    EXPECT_EQ(donut->getComponent<eng::BoxCollider>()->size, (eng::Vec3{0, 0, 0}));
    EXPECT_FALSE(donut->findChild("Donut_Main")->getComponent<eng::PolygonCollider2D>()->enabled());
    EXPECT_EQ(donut->getComponent<Donut_Tab_To_Eat>(), nullptr);
    EXPECT_EQ(GameManager::Instance()._G_Eat, 0);
    // A tap where the donut lies in the judge scene reaches neither of its colliders.
    EXPECT_EQ(w().physics().raycast({1, 0}), nullptr);
    // The scene's other objects went with it.
    EXPECT_EQ(w().findIncludingInactive("Hand_Scroll_Bar"), nullptr);
}

TEST_F(NavigationTest, FreeAndBookFinishesTurnTheDecorationIntoEating) {
    for (const Mode mode : {Mode::Free, Mode::Book}) {
        SCOPED_TRACE(modeName(mode));
        enterBareDecoration();
        setMode(mode);
        // The Free pass leaves this at 1, so it is cleared to make sure that the Book pass sets it
        // by itself.
        GameManager::Instance()._G_Eat = 0;
        const eng::ObjRef ticket = carried("Donut_Controller");
        DonutDecoration scene(w());
        Donut_Making_7_Main& d = *scene.d;
        scene.finish->_Next_Btn_Dont_Destroy();

        EXPECT_EQ(GameManager::Instance()._G_Eat, 1);
        EXPECT_TRUE(near(scene.next->localPosition(), {10, 0, 0}));  // at once
        auto* box = scene.root->getComponent<eng::BoxCollider>();
        // The tap area moves and changes size for eating. In the root's own units it now spans x
        // from 1.95 to 6.55 and y from -3.8 to 0.6.
        EXPECT_EQ(box->center, (eng::Vec3{4.25f, -1.6f, 0}));
        EXPECT_EQ(box->size, (eng::Vec3{4.6f, 4.4f, 3}));
        EXPECT_FALSE(scene.body->getComponent<eng::PolygonCollider2D>()->enabled());
        EXPECT_EQ(scene.body->getComponent<Donut_Candy_Active>(), nullptr);
        EXPECT_NE(scene.root->getComponent<Donut_Tab_To_Eat>(), nullptr);  // eating happens here
        // The first face grid, still in when no face item was opened, goes with the others.
        for (const eng::ObjRef* hidden : {&d.Main_btn, &d.Hand_Scroll_Bar, &d.Main_Btn_Sprinkle_Candy,
                                          &d.Grid_Array[0], &d.Grid_Array[1], &d.Grid_Array[2]})
            EXPECT_FALSE((*hidden)->activeSelf()) << (*hidden)->name();
        for (eng::Animator* a : scene.wingAnimators) EXPECT_FALSE(a->enabled());
        // Copied out so that the position checks at the end need not read them through the
        // controller, which is removed before then.
        const eng::ObjRef dell = d.Dell_Btn, caption = d.Tab_To_Eat_Text;
        // Free mode is done with the controller and the ticket at once; Book mode keeps both,
        // and the controller goes 1 s later.
        EXPECT_EQ(scene.root->getComponent<Donut_Making_7_Main>() == nullptr, mode == Mode::Free);
        g.world.step();
        EXPECT_EQ(!ticket, mode == Mode::Free);
        // Still short of the 1 s delay, so in Book mode the controller must be there. The next
        // wait brings the total past 1.6 s, when it must be gone and the slides finished.
        g.seconds(0.8f);
        EXPECT_EQ(scene.root->getComponent<Donut_Making_7_Main>() == nullptr, mode == Mode::Free);
        g.seconds(0.8f);
        EXPECT_EQ(scene.root->getComponent<Donut_Making_7_Main>(), nullptr);
        // The static instance pointer must be cleared along with the component, or later code
        // would reach for a controller that no longer exists.
        EXPECT_EQ(Donut_Making_7_Main::_inst, nullptr);
        EXPECT_TRUE(near(dell->localPosition(), {-3.62f, -20.02f, 0}));
        EXPECT_TRUE(near(caption->localPosition(), {4.12f, 1.71f, 0}));
        EXPECT_EQ(g.scene(), "7_Donut_Making");
    }
}

TEST_F(NavigationTest, FinishDoesNothingUnderAnotherNameOrWithoutAMode) {
    // Each case breaks one condition: the first two have a valid mode under a wrong name, the last
    // the right name with no mode set.
    const std::pair<Mode, const char*> cases[] = {{Mode::Free, "Next_Btn_click_Donut_Cream"},
                                                  {Mode::Order, "Next_Btn"},
                                                  {Mode::None, "Next_Btn_click_Donut"}};
    for (const auto& [mode, name] : cases) {
        SCOPED_TRACE(std::string(modeName(mode)) + " " + name);
        enterBareDecoration();
        setMode(mode);
        DonutDecoration scene(w(), name);
        scene.finish->_Next_Btn_Dont_Destroy();
        // Waits longer than the 1 s after which a Book finish removes the controller, so a delayed
        // effect would show up as well as an immediate one.
        g.seconds(1.2f);
        EXPECT_EQ(g.scene(), "7_Donut_Making");
        EXPECT_EQ(scene.root->getComponent<eng::BoxCollider>()->size, (eng::Vec3{4, 5.5f, 3}));
        EXPECT_TRUE(scene.body->getComponent<eng::PolygonCollider2D>()->enabled());
        EXPECT_NE(scene.root->getComponent<Donut_Making_7_Main>(), nullptr);
        EXPECT_NE(scene.body->getComponent<Donut_Candy_Active>(), nullptr);
        EXPECT_EQ(GameManager::Instance()._G_Eat, 0);
    }
}

// --- the glazed donut's finish ------------------------------------------------------------------

struct GlazedDecoration {
    eng::GameObject* root;
    eng::GameObject* body;
    Glaze_Donut_5_Main* g;
    Next_Btn_Glaze_Donut_Making* finish;

    explicit GlazedDecoration(eng::World& w) {
        root = &w.create("5_Glaze_Donut");
        root->addComponent<eng::BoxCollider>(eng::Vec3{5.45f, 5.5f, 3});
        body = &w.create("Donut_Main", root);
        body->addComponent<eng::PolygonCollider2D>(eng::PolygonCollider2D::box({3, 3}));
        body->addComponent<Glaze_Donut_5_Candy_Active>();
        g = &root->addComponent<Glaze_Donut_5_Main>();
        g->Glaze_Donut_Making_Main = root;
        g->Donut_Main = body;
        // Here the controller's Next_Btn is an object separate from the one carrying the finish,
        // whereas in DonutDecoration one object plays both parts.
        for (auto [field, name] : {std::pair{&g->Next_Btn, "Next_Btn"},
                                   {&g->Main_btn, "Main_btn"},
                                   {&g->Grid_Sprinkle, "Grid_Sprinkle"},
                                   {&g->Grid_Candy, "Grid_Candy"},
                                   {&g->Grid_Cream, "Grid_Cream"},
                                   {&g->Dell_Btn, "Dell_Btn"},
                                   {&g->Tab_To_Eat_Text, "Tab_To_Eat_Text"},
                                   {&g->Hand_Scroll_Bar, "Hand_Scroll_Bar"}})
            *field = &w.create(name);
        finish = &w.create("Next_Btn_click_Donut").addComponent<Next_Btn_Glaze_Donut_Making>();
        finish->Scene_Name = "Judge_Scene_Donut_Glaze_Donut";
    }
};

TEST_F(NavigationTest, GlazedOrderFinishCarriesTheDonutWithNoTapTarget) {
    g.enter("5_Glaze_Donut");
    setMode(Mode::Order);
    GlazedDecoration scene(w());
    scene.finish->_Next_Btn_Dont_Destroy();
    g.world.step();
    EXPECT_EQ(g.scene(), "Judge_Scene_Donut_Glaze_Donut");
    eng::GameObject* donut = w().find("5_Glaze_Donut");
    ASSERT_TRUE(donut);
    EXPECT_EQ(donut->getComponent<eng::BoxCollider>()->size, (eng::Vec3{0, 0, 0}));
    EXPECT_FALSE(donut->findChild("Donut_Main")->getComponent<eng::PolygonCollider2D>()->enabled());
    // The root was left at the origin, so this ray goes through the middle of where both colliders
    // would be if either still took taps.
    EXPECT_EQ(w().physics().raycast({0, 0}), nullptr);
}

TEST_F(NavigationTest, GlazedFreeAndBookFinishesTurnTheGlazingIntoEating) {
    for (const Mode mode : {Mode::Free, Mode::Book}) {
        SCOPED_TRACE(modeName(mode));
        g.enter("5_Glaze_Donut");
        setMode(mode);
        GameManager::Instance()._G_Eat = 0;
        const eng::ObjRef ticket = carried("Donut_Controller");
        GlazedDecoration scene(w());
        Glaze_Donut_5_Main& gd = *scene.g;
        // Copied before the press, because in Free mode the controller that holds them is removed
        // by the press itself, and the positions are checked long after that.
        const eng::ObjRef next = gd.Next_Btn, dell = gd.Dell_Btn, caption = gd.Tab_To_Eat_Text;
        scene.finish->_Next_Btn_Dont_Destroy();

        EXPECT_EQ(GameManager::Instance()._G_Eat, 1);
        auto* box = scene.root->getComponent<eng::BoxCollider>();
        // The tap area for eating, in the root's own units, spans x from 1.6 to 6.74 and y from
        // -4.145 to -0.395.
        EXPECT_EQ(box->center, (eng::Vec3{4.17f, -2.27f, 0}));
        EXPECT_EQ(box->size, (eng::Vec3{5.14f, 3.75f, 3}));
        EXPECT_FALSE(scene.body->getComponent<eng::PolygonCollider2D>()->enabled());
        EXPECT_EQ(scene.body->getComponent<Glaze_Donut_5_Candy_Active>(), nullptr);
        for (const eng::ObjRef* hidden :
             {&gd.Main_btn, &gd.Grid_Sprinkle, &gd.Grid_Candy, &gd.Grid_Cream, &gd.Hand_Scroll_Bar})
            EXPECT_FALSE((*hidden)->activeSelf()) << (*hidden)->name();
        EXPECT_EQ(scene.root->getComponent<Glaze_Donut_5_Main>() == nullptr, mode == Mode::Free);
        g.seconds(0.5f);
        EXPECT_EQ(!ticket, mode == Mode::Free);
        // The bounds are wide because the halfway position depends on the movement's curve. The
        // decoration's next button, by contrast, is at x = 10 as soon as its finish returns.
        EXPECT_GT(next->localPosition().x, -1.0f);  // on its way out over 1 s, not there yet
        EXPECT_LT(next->localPosition().x, 10.0f);
        EXPECT_EQ(scene.root->getComponent<Glaze_Donut_5_Main>() == nullptr, mode == Mode::Free);
        // The total is now 1.6 s, beyond both the 1 s slide and the delayed removal of the
        // controller in Book mode, so both modes end in the same state.
        g.seconds(1.1f);
        EXPECT_EQ(scene.root->getComponent<Glaze_Donut_5_Main>(), nullptr);
        EXPECT_TRUE(near(next->localPosition(), {10, 0, 0}));
        EXPECT_TRUE(near(dell->localPosition(), {-3.62f, -5.02f, 0}));
        EXPECT_TRUE(near(caption->localPosition(), {4.12f, 1.9f, 0}));
    }
}

// --- helpers around the buttons -----------------------------------------------------------------

TEST_F(NavigationTest, PanelSwitchesOffItsButtonsAndSkipsEveryMissingEntry) {
    g.enter("7_Donut_Making");
    eng::GameObject& boxed = w().create("Boxed");
    auto& box = boxed.addComponent<eng::BoxCollider>();
    eng::GameObject& buttonOnly = w().create("ButtonOnly");
    auto& uiButton = buttonOnly.addComponent<eng::Button>();
    const eng::ObjRef gone = w().create("Gone").ref();
    eng::GameObject& going = w().create("Going");
    // Destroyed at once, unlike the queued "Going" below, so the list holds a reference to an
    // object that is already gone as well as one to an object about to go.
    w().destroyImmediate(gone.get());

    eng::GameObject& panel = w().create("Panel");
    // Inactive before the component is added, so that the switching off happens when the panel is
    // activated below, by which time the list is filled.
    panel.setActive(false);
    auto& guard = panel.addComponent<For_Deactive_BoxCollider_Btn>();
    // Empty and destroyed entries first, between and last.
    guard.Btn_list = {eng::ObjRef(), gone, &boxed, &going, &buttonOnly, eng::ObjRef()};
    w().destroy(&going);  // queued: still there, but on its way out

    panel.setActive(true);
    // The two live entries cover both kinds of target: one has a box collider and no button, the
    // other a button and no box collider.
    EXPECT_FALSE(box.enabled());
    EXPECT_FALSE(uiButton.enabled());
    // The reverse operation walks the same list, so it too must get past the empty, destroyed and
    // queued entries to reach the live ones.
    guard.Btn_Box_Collider_Active();
    EXPECT_TRUE(box.enabled());
    EXPECT_TRUE(uiButton.enabled());
    EXPECT_EQ(guard.Btn_list.size(), 6u);  // the scene's list itself is left as it was
}

TEST_F(NavigationTest, SceneFinishBouncesTheNextObjectInAndPlaysTheTaskSounds) {
    g.enter("3_Donut_Making");
    eng::GameObject& next = w().create("next");
    auto& task5 = w().create("task5").addComponent<eng::AudioSource>("task_5");
    auto& task4 = w().create("task4").addComponent<eng::AudioSource>("task_4");
    // The finisher is handed no references to the objects made above. The names "next", "task5"
    // and "task4" therefore matter and cannot be changed freely.
    w().create("finisher").addComponent<scenefinish>().endscene();
    EXPECT_TRUE(task5.isPlaying());
    EXPECT_TRUE(task4.isPlaying());
    // Just over a second, so that the bounce has come to rest. The sounds are checked before this
    // wait, since they must start with the call itself.
    g.seconds(1.05f);
    EXPECT_TRUE(near(next.position(), {8.91f, -1.14f, 0}));
}

}  // namespace
}  // namespace game
