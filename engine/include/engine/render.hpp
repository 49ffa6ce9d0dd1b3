// What the screen shows: sprites, masks, the camera, particle effects and animation clips.
// These are data for the renderer; the engine itself draws nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

// Sprites with a mask interaction show only inside (or outside) the union of the masks.
class SpriteMask : public Component {
    ENG_COMPONENT(SpriteMask)
public:
    SpriteMask() = default;
    explicit SpriteMask(std::string sprite, Vec2 size = {1, 1}) : sprite(std::move(sprite)), size(size) {}
    std::string sprite;
    Vec2 size{1, 1};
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

// An animation controller: named clips with a length and events at set times that call named
// operations on the behaviours of its object. Disabling freezes the clip; enabling resumes it.
class Animator : public Component {
    ENG_COMPONENT(Animator)
public:
    struct Event {
        float time;             // seconds into the clip
        std::string operation;  // called on every behaviour of the object that has it
        std::string stringArg;  // optional
    };
    struct Clip {
        std::string name;
        float length = 1;
        bool loop = false;
        std::vector<Event> events;
        // Poses the object at a time into the clip (optional; for visible motion).
        std::function<void(GameObject&, float)> pose;
    };
    std::vector<Clip> clips;
    // trigger name -> clip it starts
    std::vector<std::pair<std::string, std::string>> triggers;
    std::string defaultClip;  // played when the object starts (empty = first clip)
    float speed = 1;

    Animator& addClip(Clip c) {
        clips.push_back(std::move(c));
        return *this;
    }
    void play(const std::string& clip, float normalizedTime = 0);  // restart from a time
    void setTrigger(const std::string& trigger);
    void rebind();  // restart the current clip from the first frame
    const std::string& currentClip() const { return current_; }
    float time() const { return time_; }
    float normalizedTime() const;
    bool finished() const;   // a non-looping clip that reached its end
    void advance(float dt);  // by the world, while enabled and active

private:
    const Clip* find(const std::string& name) const;
    void fireEvents(const Clip& clip, float from, float to);
    std::string current_;
    float time_ = 0;
    bool begun_ = false;
};

}  // namespace eng
