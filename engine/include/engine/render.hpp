// What the screen shows: sprites, masks, the camera and particle effects (animation clips are in
// engine/animator.hpp). These are data for the renderer; the engine itself draws nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animator.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace eng {

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Component {
    ENG_COMPONENT(SpriteRenderer)
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite, int sortingOrder = 0)
        : sprite(std::move(sprite)), sortingOrder(sortingOrder) {}
    std::string sprite;  // stable sprite name; looks are compared by it
    Color color{};
    int sortingOrder = 0;
    Vec2 size{1, 1};  // world units at scale 1
    bool flipX = false;
    MaskInteraction maskInteraction = MaskInteraction::None;
};

// Sprites with a mask interaction show only inside (or outside) the union of the masks that reach
// their sorting order. A mask reaches every order unless it has a custom range: then only the
// orders above `backSortingOrder` up to `frontSortingOrder`.
class SpriteMask : public Component {
    ENG_COMPONENT(SpriteMask)
public:
    SpriteMask() = default;
    explicit SpriteMask(std::string sprite, Vec2 size = {1, 1}) : sprite(std::move(sprite)), size(size) {}
    std::string sprite;
    Vec2 size{1, 1};
    bool isCustomRangeActive = false;
    int backSortingOrder = 0;   // exclusive
    int frontSortingOrder = 0;  // inclusive
    bool reaches(int sortingOrder) const {
        return !isCustomRangeActive || (sortingOrder > backSortingOrder && sortingOrder <= frontSortingOrder);
    }
};

// Marks an object whose sprites, its own and those of everything below it, mostly stand still
// once placed, as the toppings on a donut do. A renderer may keep the still ones that are drawn
// one after another as one picture, made again only when one of them changes, comes or goes; the
// frame looks the same either way. The nearest marked parent decides a sprite's group.
class CachedGroup : public Component {
    ENG_COMPONENT(CachedGroup)
};

// Orthographic camera looking along +z. The main camera is the first active one tagged "MainCamera".
class Camera : public Component {
    ENG_COMPONENT(Camera)
public:
    float orthographicSize = 5;  // half the visible height, in world units
    float aspect = 0;            // width / height; 0 = the screen's
    Color background{0.98f, 0.93f, 0.85f, 1};
};

enum class ParticleStyle { Sparkle, Confetti, Stars, Sprinkles, Smoke, Bubbles };

class ParticleSystem : public Component {
    ENG_COMPONENT(ParticleSystem)
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0, life = 1, size = 0.1f, spin = 0, rotation = 0;
        Color color;
    };
    ParticleStyle style = ParticleStyle::Sparkle;
    int burstCount = 24;    // particles per play
    float duration = 1.0f;  // seconds of emission for looping effects
    bool looping = false;   // keeps emitting until stopped
    float rate = 20;        // particles per second while looping
    float speed = 2.5f;     // world units per second
    float lifetime = 1.0f;
    float gravity = -2.0f;
    bool playOnAwake = false;
    std::vector<Color> palette;  // empty = the style's colours

    void play();
    void stop(bool clear = false);
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    int playCount() const { return playCount_; }  // times play() was called

private:
    friend class World;
    void simulate(float dt);  // by the world, each frame while active
    bool playing_ = false;
    float emitted_ = 0;
    float playTime_ = 0;
    int playCount_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace eng
