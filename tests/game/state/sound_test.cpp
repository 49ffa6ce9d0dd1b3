/*
 * Runs the sound components inside a small world and checks what they leave behind, since nothing
 * is heard in a test. Results are read from three places: the state of an audio source (clip,
 * playing, time), the queue of pending audio events, and the play counts of particle systems. Time
 * moves when the world is stepped, so a test steps between two calls to tell a restart from a
 * sound that ran on. Tests that count events clear the queue just before the call they measure.
 * The later tests load scenes in turn to show which objects outlive a load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "audio/sound_halper.hpp"
#include "audio/sound_manager_own.hpp"
#include "engine/ui.hpp"
#include "engine/view.hpp"
#include "engine/world.hpp"

namespace game {
namespace {

// A scene with one feedback manager: its voice on its own object, two burst effects, and the
// background loop.
class SoundManagerOwnTest : public ::testing::Test {
protected:
    eng::World world;
    // Borrowed pointers into the world, filled when the layout below runs. They belong to the
    // Feedback scene, so a test that loads another scene must not follow them afterwards.
    SoundManager_Own* manager = nullptr;
    eng::ParticleSystem* confetti = nullptr;
    eng::ParticleSystem* right = nullptr;
    eng::ParticleSystem* left = nullptr;
    eng::AudioSource* bg = nullptr;

    void SetUp() override {
        // The layout runs during loadNow, not here. It captures the fixture so that it can hand
        // the created components back to the tests.
        world.scenes().add("Feedback", [this](eng::World& w) {
            auto particles = [&w](const char* name) {
                auto& p = w.create(name).addComponent<eng::ParticleSystem>();
                // Ten particles living five seconds: a burst outlasts the few steps a test takes,
                // so overlapping bursts can be counted.
                p.burstCount = 10;
                p.lifetime = 5;
                return &p;
            };
            confetti = particles("ConFetty_new_P");
            right = particles("star_side_right_P");
            left = particles("star_side_left_P");
            eng::GameObject& music = w.create("MainBg");
            bg = &music.addComponent<eng::AudioSource>("kitchen_loop", true);

            eng::GameObject& o = w.create("SoundManager_Own");
            // The voice shares the manager's object. Nothing here assigns Controller; the manager
            // has to pick this source up itself.
            o.addComponent<eng::AudioSource>();
            manager = &o.addComponent<SoundManager_Own>();
            manager->celebrationSounds = {"yay", "wow", "super"};
            manager->clickSound = {"click"};
            manager->vo_boom = "boom";
            manager->ConFetty_new_P = &confetti->gameObject();
            manager->star_side_right_P = &right->gameObject();
            manager->star_side_left_P = &left->gameObject();
            // The confetti system doubles as the hit effect, so the hit tests read their position
            // and play count from it.
            manager->hit_boom = &confetti->gameObject();
            manager->mainBg = &music;
        });
        world.scenes().loadNow("Feedback");
        world.step();
    }
    // Follows Controller unchecked, so it is valid only while the manager and its source exist.
    eng::AudioSource& voice() { return *manager->Controller; }
    // Counts Play events still pending for the manager's object. One-shots have another kind and
    // are left out. Earlier plays count too, so clear the events before the call being measured.
    int playsOfVoice() {
        int n = 0;
        for (const auto& e : world.audio().pendingEvents())
            if (e.kind == eng::AudioEvent::Kind::Play && e.source == manager->gameObject().id().index) ++n;
        return n;
    }
};

TEST_F(SoundManagerOwnTest, BecomesTheSceneInstanceWithItsOwnVoice) {
    EXPECT_EQ(SoundManager_Own::Instance, manager);
    EXPECT_EQ(manager->Controller.get(), manager->gameObject().getComponent<eng::AudioSource>());
}

TEST_F(SoundManagerOwnTest, ASecondManagerDoesNotTakeOverAndTheNextSceneOneDoes) {
    // Added while the first manager is still alive, so the slot is taken and must stay with the
    // first.
    eng::GameObject& other = world.create("Second");
    other.addComponent<eng::AudioSource>();
    other.addComponent<SoundManager_Own>();
    EXPECT_EQ(SoundManager_Own::Instance, manager);

    world.scenes().add("Next", [](eng::World& w) {
        eng::GameObject& o = w.create("NextManager");
        o.addComponent<eng::AudioSource>();
        o.addComponent<SoundManager_Own>();
    });
    world.scenes().loadNow("Next");
    // No step runs after the load: the old manager must have given up the slot and the new one
    // taken it by the time loadNow returns.
    ASSERT_NE(SoundManager_Own::Instance, nullptr);
    EXPECT_EQ(SoundManager_Own::Instance->gameObject().name(), "NextManager");
}

TEST_F(SoundManagerOwnTest, LiveIsTheRegisteredManagerOnlyUntilItIsRemoved) {
    EXPECT_EQ(SoundManager_Own::live(), manager);
    // Removal takes effect in two stages: the component stops being live at once, but its memory
    // and the Instance slot last until the next step.
    manager->gameObject().removeComponent(manager);
    // Its slot is given back only when it is freed; a removed manager is no longer live before.
    ASSERT_EQ(SoundManager_Own::Instance, manager);
    EXPECT_EQ(SoundManager_Own::live(), nullptr);
    // This step frees the component. From here on the manager pointer dangles and must not be
    // used.
    world.step();
    EXPECT_EQ(SoundManager_Own::Instance, nullptr);
    EXPECT_EQ(SoundManager_Own::live(), nullptr);
}

TEST_F(SoundManagerOwnTest, ASecondCelebrationCutsOffTheFirst) {
    manager->Celebration_s();
    const std::string first = voice().clip;
    // Moves the playing time above zero, so that the zero read after the second call proves a
    // restart.
    world.steps(20);
    ASSERT_TRUE(voice().isPlaying());
    ASSERT_GT(voice().time(), 0.0f);
    // Drops the celebration's own Play event, so the single play counted below belongs to the
    // boom.
    world.audio().clearEvents();

    manager->v_o_boom();
    EXPECT_EQ(voice().clip, "boom");
    EXPECT_TRUE(voice().isPlaying());
    EXPECT_FLOAT_EQ(voice().time(), 0.0f);  // restarted with the new clip, on the same source
    EXPECT_EQ(playsOfVoice(), 1);
    EXPECT_NE(first, "boom");
}

TEST_F(SoundManagerOwnTest, RandomClipsComeFromTheWholeList) {
    std::set<std::string> heard;
    // With three clips drawn evenly, 200 draws miss a given one with a chance of (2/3)^200, so a
    // failure means that a clip cannot be picked.
    for (int i = 0; i < 200; ++i) {
        manager->Celebration_s();
        heard.insert(voice().clip);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"yay", "wow", "super"}));
    manager->Click_s();
    EXPECT_EQ(voice().clip, "click");
}

TEST_F(SoundManagerOwnTest, EmptyListLeavesTheVoiceAlone) {
    manager->Click_s();
    // An empty list has nothing to pick from, so the call must neither change the clip nor stop
    // the click already playing.
    manager->Part_s();  // no particle sounds in this scene
    EXPECT_EQ(voice().clip, "click");
    EXPECT_TRUE(voice().isPlaying());
}

TEST_F(SoundManagerOwnTest, BurstsOverlap) {
    manager->New_P_Confetty();
    world.steps(10);
    const std::size_t afterFirst = confetti->particles().size();
    ASSERT_EQ(afterFirst, 10u);
    // Ten steps are about 0.17 s, well inside the five-second lifetime, so the new burst adds to
    // the old one: 10 + 10 = 20.
    manager->New_P_Confetty();
    world.step();
    EXPECT_EQ(confetti->particles().size(), 20u);  // the first burst is still flying
    EXPECT_EQ(confetti->playCount(), 2);
}

TEST_F(SoundManagerOwnTest, SideStarsPlayBothSides) {
    manager->New_P_star_Side();
    EXPECT_EQ(right->playCount(), 1);
    EXPECT_EQ(left->playCount(), 1);
}

TEST_F(SoundManagerOwnTest, HitBoomFollowsThePointerAndTheStoredPointReplaysIt) {
    // The world point becomes a screen point here and the manager has to turn it back, so (2, -1)
    // should survive the round trip, with z set to 0.
    world.input().setPointer(true, eng::worldToScreen(world, {2.0f, -1.0f, 0}));
    world.step();
    manager->P_Hit_Boom();
    EXPECT_NEAR(manager->pos.x, 2.0f, 1e-3);
    EXPECT_NEAR(manager->pos.y, -1.0f, 1e-3);
    EXPECT_EQ(manager->pos.z, 0.0f);
    EXPECT_EQ(confetti->playCount(), 1);
    // Moves the effect away on all three axes, so finding it at x 2 and z 0 again shows that the
    // stored point was applied, not left over.
    confetti->gameObject().setPosition({5, 5, 3});
    manager->P_Hit_Boom_S();
    EXPECT_NEAR(confetti->gameObject().position().x, 2.0f, 1e-3);
    EXPECT_EQ(confetti->gameObject().position().z, 0.0f);
    EXPECT_EQ(confetti->playCount(), 1);  // moved, not played
}

TEST_F(SoundManagerOwnTest, StopSoundSilencesVoiceAndBackgroundAndEnableRestartsTheLoop) {
    manager->enableSound();
    manager->Celebration_s();
    // The loop has to be running first, or finding it silent after StopSound would prove nothing.
    ASSERT_TRUE(bg->isPlaying());
    manager->StopSound();
    EXPECT_FALSE(voice().isPlaying());
    EXPECT_TRUE(voice().clip.empty());
    EXPECT_FALSE(bg->isPlaying());
    manager->enableSound();
    EXPECT_TRUE(bg->isPlaying());
}

// --- SoundHalper --------------------------------------------------------------------------------

class SoundHalperTest : public ::testing::Test {
protected:
    eng::World world;
    SoundHalper* helper = nullptr;
    eng::AudioSource* applause = nullptr;

    void SetUp() override {
        // Five seconds keeps the applause playing through the half second at most that these tests
        // step.
        world.audio().setClipLength("clap", 5);
        applause = &world.create("CelClapping").addComponent<eng::AudioSource>("clap");
        // An object without an audio source: the name is found, but there is nothing to play.
        world.create("Silent");
        helper = &world.create("SoundHalper").addComponent<SoundHalper>();
    }
};

TEST_F(SoundHalperTest, PlayingSoundIsNotRestarted) {
    helper->PlaySound("CelClapping");
    ASSERT_TRUE(applause->isPlaying());
    world.steps(30);
    // Thirty steps are about half a second, so 0.4 leaves some slack. No step follows before the
    // second call, so an unchanged time means the sound ran on.
    const float playedFor = applause->time();
    ASSERT_GT(playedFor, 0.4f);
    helper->PlaySound("CelClapping");
    EXPECT_FLOAT_EQ(applause->time(), playedFor);
    EXPECT_TRUE(applause->isPlaying());
}

TEST_F(SoundHalperTest, MissingSoundIsLoggedAndNothingElseHappens) {
    SoundHalper& h = *helper;
    // Covers both ways a sound can be missing, no object of that name and an object without a
    // source; each is expected to end in the same log message.
    const std::pair<std::string, std::function<void(const std::string&)>> cases[] = {
        {"NoSuchObject", [&h](const std::string& n) { h.PlaySound(n); }},
        {"Silent", [&h](const std::string& n) { h.PlaySound(n); }},
        {"Silent", [&h](const std::string& n) { h.StopSound(n); }},
        {"Silent", [&h](const std::string& n) { h.PlaySoundOnce(n); }},
    };
    for (const auto& [name, call] : cases) {
        world.audio().clearEvents();
        call(name);
        EXPECT_TRUE(world.log().contains(std::string("Sound Not Found: ") + name)) << name;
        EXPECT_TRUE(world.audio().pendingEvents().empty()) << name;
    }
}

TEST_F(SoundHalperTest, OneShotOverlapsAndStopStops) {
    helper->PlaySound("CelClapping");
    // Gets the applause past time zero, so the later check shows that the one-shot did not rewind
    // it.
    world.steps(10);
    world.audio().clearEvents();
    helper->PlaySoundOnce("CelClapping");
    ASSERT_EQ(world.audio().pendingEvents().size(), 1u);
    EXPECT_EQ(world.audio().pendingEvents()[0].kind, eng::AudioEvent::Kind::OneShot);
    EXPECT_TRUE(applause->isPlaying());
    EXPECT_GT(applause->time(), 0.0f);
    helper->StopSound("CelClapping");
    EXPECT_FALSE(applause->isPlaying());
}

TEST_F(SoundHalperTest, BabyLaughPicksOneOfTwenty) {
    std::set<std::string> laughs;
    for (int i = 1; i <= 20; ++i)
        world.create("laugh" + std::to_string(i)).addComponent<eng::AudioSource>("giggle");
    // With twenty laughs drawn evenly, the chance that 400 draws miss any of them is about 20 *
    // 0.95^400, or 0.00000003.
    for (int i = 0; i < 400; ++i) {
        helper->PlayBabyLaugh();
        for (int k = 1; k <= 20; ++k) {
            auto* s = world.find("laugh" + std::to_string(k))->getComponent<eng::AudioSource>();
            if (s->isPlaying()) laughs.insert("laugh" + std::to_string(k));
            // Silences each source after it is read, so the next pass sees just the laugh it
            // started itself.
            s->stop();
        }
    }
    EXPECT_EQ(laughs.size(), 20u);
    EXPECT_FALSE(world.log().contains("Sound Not Found"));
}

TEST_F(SoundHalperTest, ClosingTheWatchVideoPopupHidesItAndRemovesItsButton) {
    eng::GameObject& popup = world.create("WatchVideoPopUp");
    world.create("Backdrop", &popup);
    eng::GameObject& panel = world.create("Panel", &popup);
    world.create("Title", &panel);
    world.create("Close", &panel);
    // The helper is given the popup alone and has to find this button from there: it is the third
    // child of the popup's second child.
    eng::GameObject& watch = world.create("Watch", &panel);
    watch.addComponent<eng::Button>();
    helper->_WatchVideoPopUp = &popup;
    helper->ClosePopUpWatchVideo();
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(watch.getComponent<eng::Button>(), nullptr);
}

// --- whole-run companions -------------------------------------------------------------------------

TEST(SoundManagerTest, FirstCopyKeepsItsEffectsAcrossLoadsAndASecondDoesNothing) {
    eng::World world;
    auto build = [](eng::World& w) {
        eng::GameObject& o = w.create("SoundManager");
        w.create("TaskComplete", &o).addComponent<eng::ParticleSystem>();
        w.create("MyPart").addComponent<eng::ParticleSystem>();
        // Just the task effect is assigned. The level effect, MyPart, is a separate root object
        // that the manager has to find for itself.
        o.addComponent<SoundManager>()._TaskCompletePart = w.findIncludingInactive("TaskComplete");
    };
    world.scenes().add("Start", build);
    // An empty scene, so whatever is found after loading it was carried over from Start.
    world.scenes().add("Other", [](eng::World&) {});
    world.scenes().loadNow("Start");
    world.step();
    SoundManager* first = SoundManager::Instance;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->_LevelCompletePart.get(), nullptr);
    EXPECT_EQ(first->_LevelCompletePart.object()->name(), "MyPart");

    world.scenes().loadNow("Other");
    world.step();
    EXPECT_EQ(SoundManager::Instance, first);
    EXPECT_TRUE(world.find("TaskComplete"));
    EXPECT_TRUE(world.find("MyPart"));

    world.scenes().loadNow("Start");  // entered again: its copy must leave the run's one alone
    world.step();
    EXPECT_EQ(SoundManager::Instance, first);
    // Played through the first manager after the second visit: each count of 1 shows that its
    // effects are still alive and were not played by the loads.
    first->LevelCompleteParticel();
    first->TaskCompleteParticel();
    EXPECT_EQ(first->_LevelCompletePart->playCount(), 1);
    EXPECT_EQ(first->_TaskCompletePart->playCount(), 1);
}

TEST(BgSoundScriptTest, MusicObjectSurvivesSceneLoads) {
    eng::World world;
    world.scenes().add("Start", [](eng::World& w) {
        eng::GameObject& o = w.create("BgSound");
        auto& s = o.addComponent<eng::AudioSource>("music", true);
        // The music starts by itself, since no test code plays it; still playing after the second
        // load means that the load did not cut it off.
        s.playOnAwake = true;
        o.addComponent<BgSoundScript>();
    });
    world.scenes().add("Other", [](eng::World&) {});
    world.scenes().loadNow("Start");
    world.step();
    world.scenes().loadNow("Other");
    world.step();
    eng::GameObject* music = world.find("BgSound");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->getComponent<eng::AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace game
