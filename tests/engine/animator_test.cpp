// Animation clips: keyed tracks, events and the controller's play state.
#include "engine/animator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace {

// Counts how often a clip event reaches it. The clip names the operation by the string "Hit", so
// that text has to match the ENG_OP name, and the listener sits on the animator's own object.
struct ClipListener : eng::Behaviour {
    ENG_BEHAVIOUR(ClipListener)
    int hits = 0;
    ENG_OP(Hit)() { ++hits; }
};
ENG_REGISTER_BEHAVIOUR(ClipListener);

// A frame lasts 1/60 s, so 30 frames bring the looping 1 s clip to its event at 0.5 s. The 120
// frames spent disabled would have fired it twice more had the clip kept running.
TEST(AnimationClips, EventsCallOperationsAndDisablingFreezes) {
    eng::World w;
    auto& o = w.create("bowl");
    auto& l = o.addComponent<ClipListener>();
    auto& anim = o.addComponent<eng::Animator>();
    anim.addClip({.name = "mix", .length = 1.0f, .loop = true, .events = {{0.5f, "Hit", {}}}, .pose = {}});
    w.steps(30);
    EXPECT_EQ(l.hits, 1);
    anim.setEnabled(false);
    w.steps(120);
    EXPECT_EQ(l.hits, 1) << "a disabled controller is frozen";
    anim.setEnabled(true);
    w.steps(60);
    EXPECT_EQ(l.hits, 2) << "and resumes where it stopped";
    // Rebinding puts the clip back at 0, so 30 frames reach the event again. Without it the clip
    // would go from 0.5 s to 1 s and the count would stay at 2.
    anim.rebind();
    w.steps(30);
    EXPECT_EQ(l.hits, 3) << "restarted from the first frame";
}

TEST(Keyframes, SamplingHoldsTheEndsAndEasesTowardsEachKey) {
    // Linear into the key at 1 s, in-quad into the key at 2 s.
    const std::vector<eng::Key<float>> keys{{0, 0}, {1, 10}, {2, 20, eng::Ease::InQuad}};
    // Times outside the keys hold the nearest end value. Between keys, the ease of the later key
    // applies: at 1.5 s in-quad gives 0.5 squared, so 10 + 10 * 0.25 = 12.5, and at 1.9 s 10 + 10
    // * 0.81 = 18.1.
    const struct {
        float time, value;
    } cases[] = {
        {-1, 0}, {0, 0}, {0.5f, 5}, {1, 10}, {1.5f, 12.5f}, {1.9f, 18.1f}, {2, 20}, {3, 20},
    };
    for (const auto& c : cases) EXPECT_NEAR(eng::sampleKeys(keys, c.time), c.value, 1e-4f) << "at " << c.time;
    EXPECT_FLOAT_EQ(eng::sampleKeys(std::vector<eng::Key<float>>{{0.5f, 3}}, 0.1f), 3) << "one key holds";
    // An empty track samples to zero instead of reading a key that does not exist.
    EXPECT_FLOAT_EQ(eng::sampleKeys(std::vector<eng::Key<float>>{}, 1), 0);
    // All four channels blend, alpha included: a quarter of the way, red is 1 - 0.25, blue is 0.25
    // and alpha is 0.75.
    const std::vector<eng::Key<eng::Color>> fade{{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
    EXPECT_EQ(eng::sampleKeys(fade, 0.25f), (eng::Color{0.75f, 0, 0.25f, 0.75f}));
}

TEST(Keyframes, SpriteSwapsAtItsKeyAndDoesNotBlend) {
    const std::vector<eng::SpriteKey> keys{{0.2f, "mouth_shut"}, {0.5f, "mouth_open"}};
    const struct {
        float time;
        const char* sprite;  // null: before the first key, the sprite is left as it is
    } cases[] = {
        {0, nullptr}, {0.2f, "mouth_shut"}, {0.49f, "mouth_shut"}, {0.5f, "mouth_open"}, {9, "mouth_open"}};
    for (const auto& c : cases) {
        // The result is a pointer so that "no key reached yet" differs from any sprite name. A key
        // counts from its exact time: 0.49 still shows the earlier sprite, 0.5 the next.
        const std::string* shown = eng::sampleSprite(keys, c.time);
        if (!c.sprite)
            EXPECT_EQ(shown, nullptr) << "at " << c.time;
        else
            EXPECT_EQ(shown ? *shown : "", c.sprite) << "at " << c.time;
    }
}

struct ClipRig : ::testing::Test {
    // A rolling pin under the animator's object, with a sprite, and a face on a canvas image.
    void SetUp() override {
        pin.addComponent<eng::SpriteRenderer>("pin_dry");
        face.addComponent<eng::Image>("face");
    }
    // The initialisers run in declaration order, and each uses members above it: the world comes
    // first, and a parent comes before its children. Moving a line up would use a reference that
    // is not bound yet.
    eng::World w;
    eng::GameObject& root = w.create("Dough");
    eng::GameObject& pin = w.create("Pin", &root);
    eng::GameObject& board = w.create("Board", &root);
    eng::GameObject& face = w.create("Face", &board);
    eng::Animator& anim = root.addComponent<eng::Animator>();
};

TEST_F(ClipRig, TracksPoseTheirObjectsEveryFrame) {
    anim.addClip({.name = "Roll",
                  .length = 1,
                  .tracks = {{.path = "Pin",
                              .position = {{0, {0, 0, 0}}, {1, {2, 0, 0}}},
                              .rotation = {{0, 0}, {1, 90, eng::Ease::OutQuad}},
                              .scale = {{0, {1, 1, 1}}, {1, {1, 0.5f, 1}}},
                              .sprite = {{0.5f, "pin_floured"}}},
                             {.path = "Board/Face", .alpha = {{0, 1}, {1, 0}}}}});
    // 29 frames are about 0.483 s, just short of the sprite key at 0.5 s.
    w.steps(29);
    EXPECT_EQ(pin.getComponent<eng::SpriteRenderer>()->sprite, "pin_dry") << "the swap waits for its key";
    w.step();  // 0.5 s
    // Halfway through, x is 2 * 0.5 = 1, the turn is 90 * 0.75 = 67.5 and the y scale lies midway
    // between 1 and 0.5.
    EXPECT_NEAR(pin.localPosition().x, 1, 1e-4f);
    EXPECT_NEAR(pin.localRotationZ(), 67.5f, 1e-3f);  // out-quad at one half: 0.75
    EXPECT_NEAR(pin.localScale().y, 0.75f, 1e-4f);
    EXPECT_EQ(pin.getComponent<eng::SpriteRenderer>()->sprite, "pin_floured") << "swapped on its frame";
    EXPECT_NEAR(face.getComponent<eng::Image>()->color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(face.getComponent<eng::Image>()->color.r, 1) << "an alpha track leaves the colour";
    EXPECT_FLOAT_EQ(root.localPosition().x, 0) << "tracks move only their own objects";
    w.steps(30);
    EXPECT_TRUE(anim.finished());
    EXPECT_FLOAT_EQ(pin.localPosition().x, 2) << "ends on the last key";
    // Moved only after the clip has finished; a clip still running would write the track's
    // position over this one on the next frame.
    pin.setLocalPosition({5, 0, 0});
    w.steps(5);
    EXPECT_FLOAT_EQ(pin.localPosition().x, 5) << "a finished clip lets the game move its objects";
}

// Separate counters for the start, middle and end of a pass, so that an event lost or doubled at
// the wrap shows up under its own name.
struct PassCounter : eng::Behaviour {
    ENG_BEHAVIOUR(PassCounter)
    int begins = 0, middles = 0, ends = 0;
    ENG_OP(Begin)() { ++begins; }
    ENG_OP(Middle)() { ++middles; }
    ENG_OP(End)() { ++ends; }
};
ENG_REGISTER_BEHAVIOUR(PassCounter);

TEST_F(ClipRig, LoopWrapsTheTracksAndFiresEachEventOncePerPass) {
    auto& counter = root.addComponent<PassCounter>();
    anim.addClip({.name = "Fry",
                  .length = 1,
                  .loop = true,
                  .tracks = {{.path = "Pin", .position = {{0, {0, 0, 0}}, {1, {4, 0, 0}}}}},
                  .events = {{0, "Begin"}, {0.5f, "Middle"}, {1, "End"}}});
    // Begin falls at 0, 1 and 2 s, Middle at 0.5, 1.5 and 2.5 s, End at 1 and 2 s. End sits
    // exactly on the clip's length, so it has to fire even though the time wraps there.
    w.steps(165);  // 2.75 s: two whole passes and most of a third
    EXPECT_EQ(counter.begins, 3);
    EXPECT_EQ(counter.middles, 3);
    EXPECT_EQ(counter.ends, 2);
    // The reported time is the one within the pass, 2.75 - 2 = 0.75, and the track gives 4 * 0.75
    // = 3.
    EXPECT_NEAR(anim.time(), 0.75f, 1e-3f);
    EXPECT_NEAR(pin.localPosition().x, 3, 1e-2f) << "posed from the wrapped time";
    EXPECT_FALSE(anim.finished());
}

TEST_F(ClipRig, PlayPosesAtOnceAndTriggersSwitchClips) {
    anim.addClip({.name = "Idle", .tracks = {{.path = "Pin", .rotation = {{0, 0}}}}})
        .addClip({.name = "Chew",
                  .length = 0.4f,
                  .loop = true,
                  .tracks = {{.path = "Board/Face", .sprite = {{0, "mouth_open"}, {0.2f, "mouth_shut"}}}}});
    // Maps a trigger name to the clip it starts. Until one is set, the clip added first plays.
    anim.triggers = {{"talk", "Chew"}};
    w.step();
    EXPECT_EQ(anim.currentClip(), "Idle");
    // The switch and the first pose happen inside this call, which is why both are checked with no
    // frame in between.
    anim.setTrigger("talk");
    EXPECT_EQ(anim.currentClip(), "Chew");
    EXPECT_EQ(face.getComponent<eng::Image>()->sprite, "mouth_open") << "posed when played, before a frame";
    w.steps(12);  // 0.2 s
    EXPECT_EQ(face.getComponent<eng::Image>()->sprite, "mouth_shut");
    // 24 frames make 0.4 s, the whole length, so the time is back at 0 and the first sprite key
    // applies again.
    w.steps(12);  // wrapped to the start
    EXPECT_EQ(face.getComponent<eng::Image>()->sprite, "mouth_open");
    // An unknown trigger is reported in the world's log and does not throw.
    anim.setTrigger("sing");
    EXPECT_TRUE(w.log().contains("no trigger sing"));
}

}  // namespace
