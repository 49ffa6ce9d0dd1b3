#include "state/splash.hpp"

#include "effects/arrow_effects.hpp"
#include "engine/ease.hpp"
#include "engine/services.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"

namespace game {

// --- splash scene -------------------------------------------------------------------------------

void Splash_Scene::start() {
    world().device().keepScreenOn(true);  // children watch without touching; never dim the game
    startSequence(loadMenu());
}

eng::Task Splash_Scene::loadMenu() {
    co_await eng::wait(2.7f);
    world().scenes().load("0_0_Main_Scene");
}

// --- logo animation -----------------------------------------------------------------------------

namespace {
// Keeps the object's depth: the logo's positions are given in the plane.
eng::Vec3 at(const eng::GameObject& o, float x, float y) { return {x, y, o.position().z}; }
}  // namespace

eng::GameObject* SplashAnimation::named(const char* name) const { return world().find(name); }

void SplashAnimation::start() { ArrowsIn(); }

void SplashAnimation::ArrowsIn() { startSequence(play()); }

// Every step tweens a pink piece and its blue twin and waits on the pink one; a pink piece
// missing from the scene ends the animation there.
eng::Task SplashAnimation::play() {
    eng::TweenHandle landed;

    eng::GameObject* pink = named("Pink-Arrow");
    eng::GameObject* blue = named("Blue-Arrow");
    if (pink)
        landed = tweens().move(pink->ref(), at(*pink, -1.55f, 0.01f), 2.0f, {.ease = eng::Ease::InOutBounce});
    if (blue) tweens().move(blue->ref(), at(*blue, 1.549f, -0.016f), 2.0f, {.ease = eng::Ease::InOutBounce});
    if (!pink) co_return;
    co_await landed;

    // The angular bars show, flick out and come back.
    pink = named("Pink-Angular-Line");
    blue = named("Blue-Angular-Line");
    for (eng::GameObject* line : {pink, blue})
        if (line)
            if (auto* image = line->getComponent<eng::Image>()) image->setEnabled(true);
    if (pink) landed = tweens().move(pink->ref(), at(*pink, -1.73f, 0.57f), 0.2f);
    if (blue) tweens().move(blue->ref(), at(*blue, 1.7f, 0.5f), 0.2f);
    if (!pink) co_return;
    co_await landed;

    pink = named("Pink-Angular-Line");
    blue = named("Blue-Angular-Line");
    if (pink) landed = tweens().move(pink->ref(), at(*pink, -1.2f, 0.0f), 0.5f);
    if (blue) tweens().move(blue->ref(), at(*blue, 1.2f, 0.0f), 0.5f);
    if (!pink) co_return;
    co_await landed;

    // They fill (the scene gives each its FillUpFast bar, switched off); the straight bars
    // stretch and settle back.
    for (const char* name : {"Pink-Angular-Line", "Blue-Angular-Line"})
        if (eng::GameObject* line = named(name))
            if (eng::Component* fill = line->componentByTypeName("FillUpFast")) fill->setEnabled(true);
    co_await eng::wait(0.25f);

    pink = named("Pink-Straight-Line");
    blue = named("Blue-Straight-Line");
    if (pink) landed = tweens().scaleY(pink->ref(), 1.5f, 1.0f);
    if (blue) tweens().scaleY(blue->ref(), 1.5f, 1.0f);
    if (!pink) co_return;
    co_await landed;

    for (const char* name : {"Pink-Straight-Line", "Blue-Straight-Line"})
        if (eng::GameObject* line = named(name))
            tweens().scale(line->ref(), {1, 1, line->localScale().z}, 0.5f);
    startSequence(faceAndNames(0));
    startSequence(faceAndNames(0.5f));
}

// The face drops in, then the names stretch up and start to pulse.
eng::Task SplashAnimation::faceAndNames(float delay) {
    if (delay > 0) co_await eng::wait(delay);
    ++faceStarts;
    eng::GameObject* face = FacialParent.get();
    if (!face) co_return;
    face->setActive(true);
    co_await tweens().move(face->ref(), at(*face, 0.0f, -1.0f), 1.0f, {.ease = eng::Ease::OutBounce});

    if (eng::GameObject* eye = named("Open-Eye"))
        if (!eye->getComponent<DownArrowEffect>()) eye->addComponent<DownArrowEffect>();
    eng::TweenHandle stretched;
    eng::GameObject* kids = named("Kids");
    if (kids) stretched = tweens().scaleY(kids->ref(), 1.0f, 1.0f);
    if (eng::GameObject* vomly = named("vomly")) tweens().scaleY(vomly->ref(), 1.0f, 1.0f);
    if (!kids) co_return;
    co_await stretched;
    NamePulse();
}

void SplashAnimation::NamePulse() {
    eng::GameObject* names = named("NameParent");
    if (!names || tweens().isTweening(names->ref())) return;
    tweens().scale(names->ref(), {0.9f, 0.9f, names->localScale().z}, 0.5f,
                   {.loops = -1, .loopType = eng::LoopType::PingPong});
}

ENG_REGISTER_BEHAVIOUR(Splash_Scene);
ENG_REGISTER_BEHAVIOUR(SplashAnimation);

}  // namespace game
