/*
 * Wraps single engine calls behind lookups made at call time, so scene code can pass its
 * references unchecked. Nothing is cached: colliderOf returns a plain pointer that is null when
 * the object or its collider is missing, and setColliderEnabled tests for that. The feedback
 * sounds at the end reach the shared sound manager in the same guarded way.
 */
#include "recipes/donut/donut_steps.hpp"

#include "audio/sound_manager_own.hpp"
#include "engine/physics.hpp"

namespace game::donut {

eng::Collider* colliderOf(const eng::ObjRef& object) {
    eng::GameObject* o = object.get();
    return o ? o->getComponent<eng::Collider>() : nullptr;
}

void setColliderEnabled(const eng::ObjRef& object, bool on) {
    if (eng::Collider* c = colliderOf(object)) c->setEnabled(on);
}

void setAnimatorEnabled(const eng::ObjRef& object, bool on) {
    if (eng::GameObject* o = object.get())
        if (auto* a = o->getComponent<eng::Animator>()) a->setEnabled(on);
}

void restartAnimator(const eng::ObjRef& object) {
    eng::GameObject* o = object.get();
    auto* a = o ? o->getComponent<eng::Animator>() : nullptr;
    if (!a) return;
    a->setEnabled(true);
    // Enabling alone would resume the clip where it was frozen; the rebind puts it back to its
    // start.
    a->rebind();
}

void play(const eng::CompRef<eng::AudioSource>& sound) {
    if (auto* s = sound.get()) s->play();
}

void stop(const eng::CompRef<eng::AudioSource>& sound) {
    if (auto* s = sound.get()) s->stop();
}

void stopAll(const std::vector<eng::CompRef<eng::AudioSource>>& sounds) {
    for (const auto& s : sounds) stop(s);
}

void setSpriteShown(const eng::ObjRef& object, bool shown) {
    if (eng::GameObject* o = object.get())
        if (auto* sprite = o->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(shown);
}

void click() {
    if (auto* s = SoundManager_Own::Instance) s->Click_s();
}
void shineOneDown() {
    if (auto* s = SoundManager_Own::Instance) s->New_P_shine_1_down();
}
void shineThreeDown() {
    if (auto* s = SoundManager_Own::Instance) s->New_P_shine_3_down();
}
void starMid() {
    if (auto* s = SoundManager_Own::Instance) s->New_P_star_Mid();
}

}  // namespace game::donut
