// Eating that waits for a bite: after a few seconds without one a hand taps the donut and the
// prompt is spoken; a bite sends the hand away and the wait starts again; once eating is over it
// stays away.
#include <gtest/gtest.h>

#include "decoration_fixture.hpp"
#include "engine/audio.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"

namespace game {
namespace {

using testing::DecorationWorld;
using testing::Mode;

bool drawn(const eng::GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (auto* s = o.getComponent<eng::SpriteRenderer>()) return s->enabled() && s->color.a > 0.05f;
    if (auto* i = o.getComponent<eng::Image>()) return i->enabled() && i->color.a > 0.05f;
    return false;
}

int handsDrawn(const eng::World& w) {
    int n = 0;
    for (const eng::GameObject* o : w.allObjects()) {
        const auto* s = o->getComponent<eng::SpriteRenderer>();
        const auto* i = o->getComponent<eng::Image>();
        if (((s && s->sprite == "hint_hand") || (i && i->sprite == "hint_hand")) && drawn(*o)) ++n;
    }
    return n;
}

// The seconds until the eating prompt is spoken (at most `secs`), or -1.
float untilSpoken(DecorationWorld& s, float secs) {
    for (int f = 0; f < static_cast<int>(secs * 60); ++f) {
        s.frames(1);
        for (const eng::AudioEvent& e : s.w().audio().pendingEvents())
            if (e.kind == eng::AudioEvent::Kind::Play && e.clip == "vo_eat_donut")
                return static_cast<float>(f) / 60;
    }
    return -1;
}

TEST(DonutEatingHint, AHandTapsTheDonutAndThePromptIsSpokenAfterAFewSecondsWithoutABite) {
    for (Mode mode : {Mode::Free, Mode::Book}) {
        SCOPED_TRACE(mode == Mode::Free ? "Free" : "Book");
        DecorationWorld s(mode);
        // Decorated with one sprinkle shower, then finished: the scene is the eating step.
        s.d().Particle_Select_F(2);
        s.tap(s.donut());
        s.seconds(2.6f);
        s.tap(s.obj("Next_Btn_click_Donut").position());
        ASSERT_EQ(GameManager::Instance()._G_Eat, 1);
        eng::GameObject& hand = s.obj("Hand_Eat");

        s.seconds(2.5f);
        EXPECT_FALSE(drawn(hand)) << "too soon";
        const float spokenAfter = untilSpoken(s, 3);
        EXPECT_GE(spokenAfter, 0) << "the prompt was never spoken";
        s.frames(1);
        EXPECT_TRUE(drawn(hand));
        EXPECT_EQ(handsDrawn(s.w()), 1) << "one hand at a time";

        // A bite: the hand goes, and comes back after another wait without one.
        s.tap(s.donut() + eng::Vec3{0.3f, 1.5f, 0});
        EXPECT_EQ(s.eat().eat_count, 1);
        EXPECT_FALSE(drawn(hand));
        s.seconds(2);
        EXPECT_FALSE(drawn(hand));
        EXPECT_GE(untilSpoken(s, 3), 0) << "the prompt is not spoken again";
        s.frames(1);
        EXPECT_TRUE(drawn(hand));

        // Time is up: no more bites and no more hint.
        s.seconds(10);
        EXPECT_EQ(GameManager::Instance()._G_Eat, 0);
        EXPECT_FALSE(drawn(hand));
        EXPECT_LT(untilSpoken(s, 6), 0);
    }
}

}  // namespace
}  // namespace game
