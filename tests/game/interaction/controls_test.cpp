// The bin, the blender crank and the two indicators.
#include <cmath>
#include <string>
#include <vector>

#include "audio/sound_halper.hpp"
#include "effects/arrow_effects.hpp"
#include "engine/animator.hpp"
#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "interaction/dust_bin.hpp"
#include "interaction/indicators.hpp"
#include "interaction/rotary_handle.hpp"
#include "scene_fixture.hpp"
#include "state/game_manager.hpp"

namespace game::testing {
namespace {

// --- bin -----------------------------------------------------------------------------------------------

TEST_F(SceneTest, BinSwallowsOnlyStickersAndToys) {
    // The helper and the trash source are made once, outside the loop, and serve both passes. That
    // is why a pass has to silence the sound before it ends.
    auto& helper = w.create("sound helper");
    helper.addComponent<SoundHalper>();
    auto& trash = w.create("trash 3Snd");
    auto& trashSound = trash.addComponent<eng::AudioSource>("trash");

    // Each pass gives the bin and all four things the same kind of collider, first a 2D polygon
    // and then a 3D box, so the bin is tried with both kinds of physics.
    for (bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "2D" : "3D");
        auto collider = [&](eng::GameObject& o) {
            if (flat)
                o.addComponent<eng::PolygonCollider2D>(eng::PolygonCollider2D::box({1, 1}));
            else
                o.addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 1});
        };
        auto& bin = w.create("bin");
        bin.setLocalPosition({5, 0, 0});
        collider(bin);
        bin.addComponent<DustBinCollider>();
        // References are kept instead of pointers because two of these objects are destroyed
        // during the pass, and get() then has to answer null.
        std::vector<eng::ObjRef> things;
        for (const char* tag : {"Sticker", "Toy", "drag_item", "Untagged"}) {
            auto& o = w.create(std::string(tag) + " thing");
            o.setTag(tag);
            collider(o);
            things.push_back(o.ref());
        }
        w.step();
        EXPECT_FALSE(trashSound.isPlaying()) << "nothing touches the bin yet";
        // Every thing lands 0.3 right of and 0.2 above the bin's centre, so all four overlap it
        // and the tag alone decides which ones go.
        for (auto& r : things) r->setLocalPosition({5.3f, 0.2f, 0});
        w.steps(2);
        EXPECT_EQ(things[0].get(), nullptr) << "sticker";
        EXPECT_EQ(things[1].get(), nullptr) << "toy";
        EXPECT_NE(things[2].get(), nullptr);
        EXPECT_NE(things[3].get(), nullptr);
        EXPECT_TRUE(trashSound.isPlaying());
        // The second pass begins by checking that the sound is silent, so the first must not leave
        // it playing.
        trashSound.stop();
        // The bin and the two survivors are cleared away because the next pass puts its own set on
        // the same spots.
        w.destroy(&bin);
        for (auto& r : things) w.destroy(r);
        w.step();
    }
}

// --- blender crank ---------------------------------------------------------------------------------------

class CrankTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto& handle = item("handle", {0, 0, 0});
        crank = &handle.addComponent<rotation_Drag>();
        // Slot i belongs to fruit i + 1. Each animation starts off in two ways, with its object
        // inactive and its animator disabled, so the tests can watch the two switches separately.
        for (int i = 0; i < 3; ++i) {
            auto& anim = w.create("shake_" + std::to_string(i + 1));
            anim.addComponent<eng::Animator>().setEnabled(false);
            anim.setActive(false);
            crank->Shake_Anim.push_back(anim.ref());
        }
        // Unlike the shake animations, the bar's object stays active and just its animator is off.
        auto& bar = w.create("blend_bar");
        bar.addComponent<eng::Image>("bar");
        bar.addComponent<eng::Animator>().setEnabled(false);
        crank->LoadingBar = &bar;
        crank->Rotate_Indication = &w.create("turn_hint");
        crank->Rotate_s = &w.create("crank_sound");
        crank->Rotate_s->setActive(false);
    }
    // Reads the animator's own flag, which does not tell whether the object is active. The tests
    // check activeSelf() where that matters.
    static bool animating(const eng::ObjRef& o) { return o->getComponent<eng::Animator>()->enabled(); }
    rotation_Drag* crank = nullptr;
};

// The crank's turn is the finger's angle round the centre less the 45 degrees of its rest. A press
// at (0.3, 0.3) lies at 45 degrees and gives 0; a move to (-0.4, 0) lies at 180 degrees and gives
// 135.
TEST_F(CrankTest, HeldCrankFollowsTheFingerAndRunsTheChosenFruitsBlend) {
    // Fruits count from 1, so fruit 2 selects index 1 and the other two slots have to stay off.
    GameManager::Instance()._G_Fruits = 2;
    press(0.3f, 0.3f);  // 45 degrees from the centre: the crank's rest
    EXPECT_TRUE(crank->_isRotating);
    EXPECT_TRUE(animating(crank->Shake_Anim[1]));
    EXPECT_TRUE(animating(crank->LoadingBar.object()));
    EXPECT_TRUE(crank->Rotate_s->activeSelf());
    EXPECT_NEAR(crank->gameObject().rotationZ(), 0, 1e-3f);

    move(-0.4f, 0.0f);
    EXPECT_NEAR(crank->gameObject().rotationZ(), 135, 1e-3f);
    EXPECT_NEAR(crank->rotate_drag, 135, 1e-3f);
    EXPECT_TRUE(crank->Shake_Anim[1]->activeSelf());
    EXPECT_FALSE(crank->Rotate_Indication->activeSelf());
    EXPECT_FALSE(crank->Shake_Anim[0]->activeSelf());
    EXPECT_FALSE(animating(crank->Shake_Anim[2]));

    release(-0.4f, 0.0f);
    EXPECT_FALSE(crank->_isRotating);
    EXPECT_FALSE(crank->Rotate_s->activeSelf());
    EXPECT_FALSE(animating(crank->Shake_Anim[1]));
    EXPECT_FALSE(animating(crank->LoadingBar.object()));
    // A crank that still followed would take the -90 degrees of this point and end at -135 instead
    // of 135.
    pointer(false, 0.0f, -0.4f);  // the finger passes by without pressing
    EXPECT_NEAR(crank->gameObject().rotationZ(), 135, 1e-3f) << "still once let go";
}

// The values 0 and 4 sit just outside the valid 1 to 3 and would mean index -1 and 3 in a list of
// three. No shake animation may start, yet the bar has to run and stop as usual.
TEST_F(CrankTest, FruitChoiceOutOfRangeStillRunsTheBar) {
    for (int fruit : {0, 4}) {
        SCOPED_TRACE(fruit);
        GameManager::Instance()._G_Fruits = fruit;
        press(0.3f, 0.3f);
        move(-0.4f, 0.0f);
        EXPECT_TRUE(animating(crank->LoadingBar.object()));
        release(-0.4f, 0.0f);
        EXPECT_FALSE(animating(crank->LoadingBar.object()));
        for (const auto& anim : crank->Shake_Anim) EXPECT_FALSE(anim->activeSelf());
    }
}

// --- indicators --------------------------------------------------------------------------------------------

TEST_F(SceneTest, IndicatorSlidesToItsMarkAgainAndAgain) {
    auto& arrow = w.create("indicator");
    arrow.setLocalPosition({0, 0, 0.5f});
    arrow.addComponent<Indi1>();
    // One pass takes about 60 frames and ends near (1.41, -2.06), so frame 30 is halfway. Frame 63
    // is three frames into the second pass, where x is only about 0.07, and frame 119 is just
    // before that pass ends.
    w.steps(30);
    EXPECT_NEAR(arrow.position().x, 0.705f, 0.03f);
    EXPECT_NEAR(arrow.position().y, -1.03f, 0.03f);
    EXPECT_FLOAT_EQ(arrow.position().z, 0.5f);
    w.steps(33);  // past the mark: from the start again
    EXPECT_LT(arrow.position().x, 0.15f);
    w.steps(56);
    EXPECT_NEAR(arrow.position().x, 1.41f, 0.05f);
}

TEST_F(SceneTest, EndSceneBringsTheNextButtonInWithAnArrow) {
    auto& indicator = w.create("indicator");
    auto& indi = indicator.addComponent<Indi1>();
    // The component is given no reference to this object, the bursts or the sounds, so their names
    // are what ties them to endscene().
    auto& next = w.create("next");
    next.setLocalPosition({14, -1.14f, 0});
    std::vector<eng::ParticleSystem*> bursts;
    for (const char* name : {"subpar1", "subpar2"})
        bursts.push_back(&w.create(name).addComponent<eng::ParticleSystem>());
    std::vector<eng::AudioSource*> sounds;
    for (const char* name : {"task4", "task5"})
        sounds.push_back(&w.create(name).addComponent<eng::AudioSource>(name));

    indi.endscene();
    // No frame has been stepped yet, so the bursts and sounds have to start inside the call
    // itself.
    for (auto* b : bursts) EXPECT_EQ(b->playCount(), 1);
    for (auto* s : sounds) EXPECT_TRUE(s->isPlaying());
    w.steps(30);
    EXPECT_EQ(next.getComponent<LeftArrowEffect>(), nullptr) << "the arrow comes when it has arrived";
    // The count starts at the 30 frames already stepped. The limit of 120 ends the loop if the
    // arrow never comes, and the ASSERT below then reports it.
    int frames = 30;
    while (!next.getComponent<LeftArrowEffect>() && frames < 120) {
        w.step();
        ++frames;
    }
    ASSERT_NE(next.getComponent<LeftArrowEffect>(), nullptr);
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_NEAR(next.position().x, 8.91f, 0.05f);
    EXPECT_NEAR(next.position().y, -1.14f, 0.05f);
}

TEST_F(SceneTest, MarkerLightsWhenSomethingBumpsIntoIt) {
    auto& icon = w.create("icon");
    auto& iconSprite = icon.addComponent<eng::SpriteRenderer>("icon");
    auto& lit = w.create("lit");
    auto& litSprite = lit.addComponent<eng::SpriteRenderer>("lit");
    litSprite.setEnabled(false);
    auto& current = w.create("current");
    current.setActive(false);
    auto& nextPacket = w.create("next_packet");
    nextPacket.setActive(false);

    auto& marker = w.create("marker");
    // The marker stays inactive until its fields are filled, because activating it switches on the
    // two packets those fields name.
    marker.setActive(false);
    // This collider and the pen's are both made solid, so the bump arrives as a collision and not
    // as a trigger overlap.
    marker.addComponent<eng::PolygonCollider2D>(eng::PolygonCollider2D::box({1, 1})).isTrigger = false;
    auto& m = marker.addComponent<Marker_Script_f>();
    m.Marker_icon = &icon;
    m.Marker = &lit;
    m.Current_Packet = &current;
    m.Next_Packet = &nextPacket;
    marker.setActive(true);
    EXPECT_TRUE(current.activeSelf());
    EXPECT_TRUE(nextPacket.activeSelf());

    auto& pen = w.create("pen");
    // At four units there is no contact, so the first check shows that merely starting up leaves
    // the icon alone. The later move to 0.5 brings the two shapes together.
    pen.setLocalPosition({4, 0, 0});
    pen.addComponent<eng::PolygonCollider2D>(eng::PolygonCollider2D::box({1, 1})).isTrigger = false;
    w.steps(2);
    EXPECT_TRUE(iconSprite.enabled());
    pen.setLocalPosition({0.5f, 0, 0});
    w.steps(2);
    EXPECT_FALSE(iconSprite.enabled());
    EXPECT_TRUE(litSprite.enabled());
}

}  // namespace
}  // namespace game::testing
