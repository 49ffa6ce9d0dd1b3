// Knives and the scoop: their lines are shown while held and start again from the first piece
// when let go.
#include "interaction/drag_tools.hpp"

#include <vector>

#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "recipes/milkshake/shake_members.hpp"
#include "scene_fixture.hpp"
#include "state/game_manager.hpp"

namespace game::testing {
namespace {

// The state that line() builds matches loading_count = 3, which the tests set beside it. A release
// must either wipe that stroke completely or leave it exactly as it was, and the two expect
// helpers stand for those two outcomes.
class DragToolsTest : public SceneTest {
protected:
    // A cut line of seven pieces, part-way through a stroke: pieces 1-3 lit, piece 4 next.
    std::vector<eng::ObjRef> line(const std::string& name) {
        std::vector<eng::ObjRef> pieces;
        auto& bar = w.create(name);
        // The line sits at y = 4 while the tools move along y = 0, so no tool touches a piece and
        // the stroke changes only through the press and release code.
        bar.setLocalPosition({0, 4, 0});
        for (int i = 0; i < 7; ++i) {
            auto& p = w.create(name + "_piece", &bar);
            p.setTag("bar");
            p.addComponent<eng::BoxCollider>(eng::Vec3{0.2f, 0.2f, 1}).setEnabled(i == 3);
            p.addComponent<eng::SpriteRenderer>("piece").setEnabled(i < 3);
            pieces.push_back(p.ref());
        }
        // The line is handed over hidden, so a visible one proves that the press showed it.
        bar.setActive(false);
        return pieces;
    }
    // Needs at least one piece, since the line is found through the first one.
    static eng::GameObject* parentOf(const std::vector<eng::ObjRef>& pieces) { return pieces[0]->parent(); }
    // A cleared stroke has just the first piece's collider on and no piece lit. The helper reads
    // component flags, so it also works while the line itself is inactive.
    static void expectReset(const std::vector<eng::ObjRef>& pieces) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pieces[i]->getComponent<eng::BoxCollider>()->enabled(), i == 0);
            EXPECT_FALSE(pieces[i]->getComponent<eng::SpriteRenderer>()->enabled());
        }
    }
    // Repeats the pattern from line(): collider on at index 3, sprites lit at 0 to 2. A change
    // there has to be made here too.
    static void expectUntouched(const std::vector<eng::ObjRef>& pieces) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pieces[i]->getComponent<eng::BoxCollider>()->enabled(), i == 3);
            EXPECT_EQ(pieces[i]->getComponent<eng::SpriteRenderer>()->enabled(), i < 3);
        }
    }
    eng::GameObject& shown(const std::string& name, bool active) {
        auto& o = w.create(name);
        o.setActive(active);
        return o;
    }
};

TEST_F(DragToolsTest, KnifeShowsItsLineWhileHeldAndClearsTheStrokeOnRelease) {
    auto& knife = item("knife", {-3, 0, 0});
    auto& k = knife.addComponent<Drag_Knife>();
    k.Loading_Bar_Piece = line("line");
    k.Loading_Bar = parentOf(k.Loading_Bar_Piece);
    GameManager::Instance().loading_count = 3;
    // True beforehand, so the false below proves both that the listener ran and that the line was
    // already hidden by then.
    bool barAtUp = true;
    k.ActionUpEvent.addUnownedListener([&] { barAtUp = k.Loading_Bar->activeSelf(); });

    press(-3, 0);
    EXPECT_TRUE(k.Loading_Bar->activeSelf());
    move(0, 0);
    release(0, 0);
    EXPECT_EQ(knife.position(), (eng::Vec3{-3, 0, 0}));
    EXPECT_FALSE(barAtUp) << "line cleared before ActionUpEvent";
    EXPECT_EQ(GameManager::Instance().loading_count, 0);
    expectReset(k.Loading_Bar_Piece);
}

TEST_F(DragToolsTest, FruitKnifeWorksOnTheCutInProgress) {
    // Tasks 1 and 2 each have their own line and cutting knife. Task 3 has neither, so the knife
    // can still be dragged but must leave both lines and the count alone.
    for (int task : {1, 2, 3}) {
        SCOPED_TRACE(task);
        GameManager::Instance().loading_task = task;
        // Set again in every round, because releasing during a cut brings it back to 0.
        GameManager::Instance().loading_count = 3;
        auto& knife = item("knife", {-3, 0, 0});
        auto& k = knife.addComponent<Drag_Main_Knife>();
        k.loading_bar_1_piece = line("line1");
        k.loading_bar_2_piece = line("line2");
        k.loading_bar_1 = parentOf(k.loading_bar_1_piece);
        k.loading_bar_2 = parentOf(k.loading_bar_2_piece);
        k.Drag_knife_1 = &shown("knife_cut_1", false);
        k.Drag_knife_2 = &shown("knife_cut_2", false);
        k.Knife_Drag = &shown("knife_idle", true);

        press(-3, 0);
        EXPECT_EQ(k.loading_bar_1->activeSelf(), task == 1);
        EXPECT_EQ(k.Drag_knife_1->activeSelf(), task == 1);
        EXPECT_EQ(k.loading_bar_2->activeSelf(), task == 2);
        EXPECT_EQ(k.Drag_knife_2->activeSelf(), task == 2);
        // The idle picture gives way to a cutting knife in tasks 1 and 2, and stays when no cut is
        // in progress.
        EXPECT_EQ(k.Knife_Drag->activeSelf(), task == 3);
        move(0, 0);
        release(0, 0);
        EXPECT_FALSE(k.loading_bar_1->activeSelf());
        EXPECT_FALSE(k.loading_bar_2->activeSelf());
        EXPECT_FALSE(k.Drag_knife_1->activeSelf());
        EXPECT_FALSE(k.Drag_knife_2->activeSelf());
        // After cut 1 the idle knife shows again; on the second cut it stays hidden.
        EXPECT_EQ(k.Knife_Drag->activeSelf(), task != 2);
        if (task == 1) {
            expectReset(k.loading_bar_1_piece);
        } else {
            // A release clears only the line of the current task; the other one must keep its
            // half-finished stroke.
            expectUntouched(k.loading_bar_1_piece);
        }
        if (task == 2) {
            expectReset(k.loading_bar_2_piece);
        } else {
            expectUntouched(k.loading_bar_2_piece);
        }
        EXPECT_EQ(GameManager::Instance().loading_count, task == 3 ? 3 : 0);
        clearScene();
    }
}

TEST_F(DragToolsTest, ScoopLetGoEarlyIsEmptiedOnlyDuringTheScoopingStage) {
    // Only loading_task differs between the rounds. In task 1 the release clears the line and the
    // count and shrinks the ball to nothing; in task 2 the scoop goes back just the same but keeps
    // its ball, pieces and count.
    for (int task : {1, 2}) {
        SCOPED_TRACE(task);
        GameManager::Instance().loading_task = task;
        GameManager::Instance().loading_count = 3;
        auto& scoop = item("scoop", {-3, 0, 0});
        auto& s = scoop.addComponent<Ice_Cream_Scope_Drag>();
        s.loading_bar_1_piece = line("scoop_bar");
        s.loading_bar_1 = parentOf(s.loading_bar_1_piece);
        // The ball hangs under the scoop and starts part-grown at 0.4, so both being emptied and
        // being left alone can be seen in its local scale.
        auto& ball = w.create("ball", &scoop);
        ball.setLocalScale({0.4f, 0.4f, 0});
        s.Ice_Cream_Scale = &ball;

        press(-3, 0);
        EXPECT_EQ(s.loading_bar_1->activeSelf(), task == 1);
        move(0, 0);
        release(0, 0);
        // Two frames go by before the checks, so the ball's size is read after the frame updates
        // that follow the release.
        w.steps(2);
        EXPECT_EQ(scoop.position(), (eng::Vec3{-3, 0, 0}));
        EXPECT_FALSE(s.loading_bar_1->activeSelf());
        if (task == 1) {
            expectReset(s.loading_bar_1_piece);
            EXPECT_EQ(GameManager::Instance().loading_count, 0);
            EXPECT_NEAR(ball.localScale().x, 0, 1e-5f);
        } else {
            expectUntouched(s.loading_bar_1_piece);
            EXPECT_EQ(GameManager::Instance().loading_count, 3);
            EXPECT_FLOAT_EQ(ball.localScale().x, 0.4f);
        }
        clearScene();
    }
}

}  // namespace
}  // namespace game::testing
