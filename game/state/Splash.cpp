/*
 * Runs the splash scene with two independent behaviours. Splash_Scene keeps the screen awake and
 * loads the main scene after a fixed time, while SplashAnimation plays the logo as a chain of
 * tweens. Each link starts the next from a completion callback or a short timed sequence: arrows,
 * angular lines, their fill, centre bars, face, names, pulse. Pieces are found by the names the
 * scene layout gave them, so renaming one there drops it from the animation.
 */
#include "state/Splash.hpp"

#include "effects/ArrowEffects.hpp"
#include "interaction/FillBars.hpp"

namespace game {

// --- splash scene -------------------------------------------------------------------------------

void Splash_Scene::start() {
    world().device().keepScreenOn(true);  // children watch without touching; never dim the game
    startSequence(loadMenu());
}

// The delay counts from start() and takes no signal from the logo animation, so changing a tween's
// length does not move the scene change.
eng::Task Splash_Scene::loadMenu() {
    co_await eng::wait(2.7f);
    world().scenes().load("0_0_Main_Scene");
}

ENG_REGISTER_TYPE(Splash_Scene);

// --- logo animation -----------------------------------------------------------------------------

namespace {
// Keeps the object's depth: the logo's positions are given in the plane.
eng::Vec3 at(const eng::GameObject& o, float x, float y) { return {x, y, o.position().z}; }
}  // namespace

// Looked up again at each step instead of being kept, and null when the piece is not found, which
// the callers test.
eng::GameObject* SplashAnimation::named(const char* name) const { return world().find(name); }

void SplashAnimation::start() { ArrowsIn(); }

// Both arrows travel for 2 s, but only the pink one carries the callback, so the next step starts
// once. The later paired steps work the same way; without the pink piece the chain ends there.
void SplashAnimation::ArrowsIn() {
    auto& tw = world().tweens();
    if (eng::GameObject* pink = named("Pink-Arrow"))
        tw.move(pink->ref(), at(*pink, -1.55f, 0.01f), 2.0f,
                {.ease = eng::Ease::InOutBounce, .onComplete = [this] { AngularBarsOut(); }});
    if (eng::GameObject* blue = named("Blue-Arrow"))
        tw.move(blue->ref(), at(*blue, 1.549f, -0.016f), 2.0f, {.ease = eng::Ease::InOutBounce});
}

// The images are laid out disabled with a fill of 0; this enables them, while the filling itself
// waits for FillBars.
void SplashAnimation::AngularBarsOut() {
    auto& tw = world().tweens();
    eng::GameObject* pink = named("Pink-Angular-Line");
    eng::GameObject* blue = named("Blue-Angular-Line");
    for (eng::GameObject* line : {pink, blue})
        if (line)
            if (auto* image = line->getComponent<eng::Image>()) image->setEnabled(true);
    if (pink)
        tw.move(pink->ref(), at(*pink, -1.73f, 0.57f), 0.2f, {.onComplete = [this] { AngularBarsBack(); }});
    if (blue) tw.move(blue->ref(), at(*blue, 1.7f, 0.5f), 0.2f);
}

// Returns both lines to where the layout put them, x -1.2 and 1.2 at y 0, before they fill.
void SplashAnimation::AngularBarsBack() {
    auto& tw = world().tweens();
    if (eng::GameObject* pink = named("Pink-Angular-Line"))
        tw.move(pink->ref(), at(*pink, -1.2f, 0.0f), 0.5f, {.onComplete = [this] { FillBars(); }});
    if (eng::GameObject* blue = named("Blue-Angular-Line")) tw.move(blue->ref(), at(*blue, 1.2f, 0.0f), 0.5f);
}

void SplashAnimation::FillBars() {
    for (const char* name : {"Pink-Angular-Line", "Blue-Angular-Line"})
        if (eng::GameObject* line = named(name))
            if (auto* fill = line->getComponent<FillUpFast>()) fill->setEnabled(true);
    startSequence(afterFill());
}

// A fixed pause: it does not check that the bars have finished filling.
eng::Task SplashAnimation::afterFill() {
    co_await eng::wait(0.25f);
    CentreBarsOn();
}

// The bars are laid out flat, with a y scale of 0. They stretch past full height to 1.5 here, and
// CentreBarsBack settles them at 1.
void SplashAnimation::CentreBarsOn() {
    auto& tw = world().tweens();
    if (eng::GameObject* pink = named("Pink-Straight-Line"))
        tw.scaleY(pink->ref(), 1.5f, 1.0f, {.onComplete = [this] { CentreBarsBack(); }});
    if (eng::GameObject* blue = named("Blue-Straight-Line")) tw.scaleY(blue->ref(), 1.5f, 1.0f);
}

void SplashAnimation::CentreBarsBack() {
    auto& tw = world().tweens();
    for (const char* name : {"Pink-Straight-Line", "Blue-Straight-Line"})
        if (eng::GameObject* line = named(name)) {
            const float z = line->localScale().z;
            tw.scale(line->ref(), {1, 1, z}, 0.5f);
        }
    // The face starts together with the 0.5 s settling of the bars, and faceAgain starts it once
    // more half a second later.
    Face();
    startSequence(faceAgain());
}

eng::Task SplashAnimation::faceAgain() {
    co_await eng::wait(0.5f);
    Face();
}

// The count goes up before the null test, so it records calls rather than drops: one full run of
// the chain adds 2, even with no face set. Activation is needed because the layout leaves the face
// inactive, at y 6.5.
void SplashAnimation::Face() {
    ++faceStarts;
    eng::GameObject* face = FacialParent.get();
    if (!face) return;
    face->setActive(true);
    world().tweens().move(face->ref(), at(*face, 0.0f, -1.0f), 1.0f,
                          {.ease = eng::Ease::OutBounce, .onComplete = [this] { Names(); }});
}

// Both Face calls name this as their completion, so it has to bear a second run: the eye gets its
// effect only if it has none yet.
void SplashAnimation::Names() {
    if (eng::GameObject* eye = named("Open-Eye"))
        if (!eye->getComponent<DownArrowEffect>()) eye->addComponent<DownArrowEffect>();
    auto& tw = world().tweens();
    if (eng::GameObject* kids = named("Kids"))
        tw.scaleY(kids->ref(), 1.0f, 1.0f, {.onComplete = [this] { NamePulse(); }});
    if (eng::GameObject* vomly = named("vomly")) tw.scaleY(vomly->ref(), 1.0f, 1.0f);
}

// Reached from Names and also as a named operation. The isTweening test makes a repeated call do
// nothing while the pulse runs, instead of putting a second scale tween on the same object.
void SplashAnimation::NamePulse() {
    eng::GameObject* names = named("NameParent");
    if (!names || world().tweens().isTweening(names->ref())) return;
    world().tweens().scale(names->ref(), {0.9f, 0.9f, names->localScale().z}, 0.5f,
                           {.loops = -1, .loopType = eng::LoopType::PingPong});
}

// Of the chain's steps, only its first and last are offered by name; the ones between follow from
// callbacks.
void SplashAnimation::describe(eng::TypeBuilder<SplashAnimation>& t) {
    t.field("FacialParent", &SplashAnimation::FacialParent)
        .field("faceStarts", &SplashAnimation::faceStarts)
        .op("ArrowsIn", &SplashAnimation::ArrowsIn)
        .op("NamePulse", &SplashAnimation::NamePulse);
}

ENG_REGISTER_TYPE(SplashAnimation);

}  // namespace game
