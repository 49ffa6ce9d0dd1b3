// Small steps the donut scenes repeat: switching colliders, animation controllers and sounds of
// scene objects that may be gone (each is skipped then), and the scene's feedback bursts.
#pragma once

#include <vector>

#include "engine/physics.hpp"
#include "engine/world.hpp"

namespace game::donut {

eng::Collider* colliderOf(const eng::ObjRef& object);
void setColliderEnabled(const eng::ObjRef& object, bool on);
// Enables or disables the animation controller (frozen where it is while disabled).
void setAnimatorEnabled(const eng::ObjRef& object, bool on);
// Enables the animation controller and starts its clip again from the first frame.
void restartAnimator(const eng::ObjRef& object);
void play(const eng::CompRef<eng::AudioSource>& sound);
void stop(const eng::CompRef<eng::AudioSource>& sound);
void stopAll(const std::vector<eng::CompRef<eng::AudioSource>>& sounds);
// The sprite's visibility, leaving the object itself active.
void setSpriteShown(const eng::ObjRef& object, bool shown);

// The scene's sound manager, when it has one.
void click();
void shineOneDown();
void shineThreeDown();
void starMid();

}  // namespace game::donut
