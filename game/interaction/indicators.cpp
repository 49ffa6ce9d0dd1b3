/*
 * Runs a looping pointer slide, an end-of-scene celebration and a marker that reacts to a
 * collision. The slide lasts from enable to disable, tied together by the stored tween id. Scene
 * objects are looked up by name or reference when needed, and a missing one is skipped without
 * stopping the rest.
 */
#include "interaction/indicators.hpp"

#include "effects/arrow_effects.hpp"
#include "engine/audio.hpp"
#include "engine/ease.hpp"
#include "engine/render.hpp"
#include "engine/tween.hpp"
#include "interaction/drag_item.hpp"

namespace game {

void Indi1::onEnable() {
    eng::GameObject& self = gameObject();
    const eng::Vec3 p = self.position();
    eng::TweenOptions slide;
    slide.ease = eng::Ease::Linear;
    slide.loops = -1;  // from its start position again, for ever
    slide.loopType = eng::LoopType::Restart;
    // The target keeps the object's own z, so the slide moves it in x and y only.
    slide_ = tweens().move(self.ref(), {1.41f, -2.06f, p.z}, 1.0f, slide);
}

void Indi1::onDisable() {
    // Enabled again, it starts one fresh slide rather than a second one on top.
    if (slide_) tweens().kill(slide_);
    // Cleared so that a dead id is not killed again.
    slide_ = 0;
}

void Indi1::endscene() {
    eng::World& w = world();
    if (eng::GameObject* next = w.find("next")) {
        // The callback runs a second later, when the button may be gone, so it holds a reference
        // to check rather than a raw pointer.
        const eng::ObjRef nextRef = next->ref();
        eng::TweenOptions bounceIn;
        bounceIn.ease = eng::Ease::OutBounce;
        bounceIn.onComplete = [nextRef] {
            if (eng::GameObject* o = nextRef.get()) o->addComponent<LeftArrowEffect>();
        };
        tweens().move(nextRef, {8.91f, -1.14f, next->position().z}, 1.0f, bounceIn);
    }
    for (const char* name : {"subpar1", "subpar2"})
        if (eng::GameObject* o = w.find(name))
            if (auto* particles = o->getComponent<eng::ParticleSystem>()) particles->play();
    for (const char* name : {"task5", "task4"})
        if (eng::GameObject* o = w.find(name))
            if (auto* sound = o->getComponent<eng::AudioSource>()) sound->play();
}

void Marker_Script_f::onEnable() {
    setShown(Current_Packet, true);
    setShown(Next_Packet, true);
}

// Swaps the icon for the marker through their sprite renderers, so both objects stay active and
// further collisions change nothing.
void Marker_Script_f::onCollisionEnter2D(eng::GameObject& /*other*/) {
    if (eng::GameObject* icon = Marker_icon.get())
        if (auto* sprite = icon->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(false);
    if (eng::GameObject* marker = Marker.get())
        if (auto* sprite = marker->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(true);
}

ENG_REGISTER_BEHAVIOUR(Indi1);
ENG_REGISTER_BEHAVIOUR(Marker_Script_f);

}  // namespace game
