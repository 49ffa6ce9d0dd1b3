// Animation clips as data: an animator holds named clips, each a length, tracks of keys and
// events. A track poses one object (the animator's own, or a descendant by a path of child
// names) through keys of local position, z rotation, scale, colour, alpha and sprite. Between two
// keys the value follows the later key's easing curve; before the first key a track holds the
// first value and after the last key the last value. Sprites do not blend: each sprite key
// swaps the sprite at its time. Events at set times call named operations on the behaviours of
// the animator's object, once per pass through the clip. A looping clip wraps from its end to
// its start; one that does not loop ends on its last pose and then leaves the object alone.
//
// The world advances every enabled animator on an active object by the frame's game time, after
// the tweens, so a clip is sampled at the same times on every run. A clip reads well written out:
//
//   anim.addClip({.name = "Roll", .length = 1, .loop = true,
//                 .tracks = {{.path = "Pin",
//                             .position = {{0, {-1, 0, 0}}, {0.5f, {1, 0, 0}, Ease::InOutSine},
//                                          {1, {-1, 0, 0}, Ease::InOutSine}},
//                             .rotation = {{0, 0}, {1, 360}}}},
//                 .events = {{1, "Stop_Rolling"}}});
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/ease.hpp"
#include "engine/math.hpp"

namespace eng {

template <class T>
struct Key {
    float time = 0;  // seconds into the clip
    T value{};
    Ease ease = Ease::Linear;  // curve from the previous key to this one
};

struct SpriteKey {
    float time = 0;
    std::string sprite{};
};

struct Track {
    std::string path{};                  // child names joined by '/'; empty = the animator's object
    std::vector<Key<Vec3>> position{};   // local position
    std::vector<Key<float>> rotation{};  // local z rotation, degrees
    std::vector<Key<Vec3>> scale{};      // local scale
    std::vector<Key<Color>> color{};     // sprite renderer, image or text colour
    std::vector<Key<float>> alpha{};     // that colour's alpha alone
    std::vector<SpriteKey> sprite{};     // sprite renderer or image sprite
};

// A track's value at a time into the clip. Keys are in time order; no keys gives T{}.
float sampleKeys(const std::vector<Key<float>>& keys, float time);
Vec3 sampleKeys(const std::vector<Key<Vec3>>& keys, float time);
Color sampleKeys(const std::vector<Key<Color>>& keys, float time);
// The sprite shown at a time: that of the last key at or before it (null before the first).
const std::string* sampleSprite(const std::vector<SpriteKey>& keys, float time);

// An animation controller: named clips started by name or by trigger. Disabling freezes the
// clip; enabling resumes it.
class Animator : public Component {
    ENG_COMPONENT(Animator)
public:
    struct Event {
        float time = 0;           // seconds into the clip
        std::string operation{};  // called on every behaviour of the object that has it
        std::string stringArg{};  // optional
    };
    struct Clip {
        std::string name{};
        float length = 1;
        bool loop = false;
        std::vector<Track> tracks{};
        std::vector<Event> events{};
        // Poses the object at a time into the clip, after the tracks (for motion keys cannot say).
        std::function<void(GameObject&, float)> pose{};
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
    bool finished() const;  // a non-looping clip that reached its end

private:
    friend class World;
    void advance(float dt);  // by the world, while enabled and active
    const Clip* find(const std::string& name) const;
    void fireEvents(const Clip& clip, float from, float to);
    void apply(const Clip& clip, float time);
    std::string current_;
    float time_ = 0;
    bool begun_ = false;
};

}  // namespace eng
