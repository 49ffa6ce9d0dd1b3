/*
 * Plays keyframed clips on an object and its descendants. Starting a clip with play poses the rig
 * at once, while rebind just resets the clock. From then on advance moves the time, fires the
 * events it passes and finally writes the sampled values through apply. The clip is held by name
 * in current_ and looked up when needed, so a name with no clip leaves the rig untouched. Event
 * callbacks may call play themselves, which is why advance compares the name after firing.
 */
#include "engine/animator.hpp"

#include <algorithm>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/object.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace eng {

namespace {
// Frame times add up in floats; a key or event due at the end of a frame must not slip to the next.
constexpr float kFrameSlack = 1e-4f;

using eng::lerp;
Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Keys must be sorted by time. Times outside the range hold the first or last value, and no keys
// give a default T. With linear keys 10 at 0 s and 20 at 2 s, time 0.5 gives u = 0.25 and the
// value 12.5.
template <class T>
T sample(const std::vector<Key<T>>& keys, float time) {
    if (keys.empty()) return T{};
    if (time <= keys.front().time) return keys.front().value;
    // The first key after the time; the value eases towards it from the one before.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key<T>& k) { return t < k.time; });
    if (next == keys.end()) return keys.back().value;
    // The early return for times up to the first key means next is past the beginning here, so
    // stepping back is valid.
    const Key<T>& from = *(next - 1);
    const float span = next->time - from.time;
    const float u = span > 0 ? (time - from.time) / span : 1;
    return lerp(from.value, next->value, evaluate(next->ease, u));
}

// A descendant by child names joined with '/'.
GameObject* findPath(GameObject& root, std::string_view path) {
    GameObject* o = &root;
    // "arm/hand" looks up "arm", then "hand" below it. An empty path yields the root itself, and a
    // missing name ends the walk with null.
    while (o && !path.empty()) {
        const std::size_t slash = path.find('/');
        o = o->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return o;
}
}  // namespace

float sampleKeys(const std::vector<Key<float>>& keys, float time) { return sample(keys, time); }
Vec3 sampleKeys(const std::vector<Key<Vec3>>& keys, float time) { return sample(keys, time); }
Color sampleKeys(const std::vector<Key<Color>>& keys, float time) { return sample(keys, time); }

// Sprites switch without blending: the last key at or before the time wins. Null means that the
// first key is still ahead, so the sprite stays as it is. The result points into keys.
const std::string* sampleSprite(const std::vector<SpriteKey>& keys, float time) {
    const std::string* shown = nullptr;
    for (const auto& k : keys) {
        if (k.time > time) break;
        shown = &k.sprite;
    }
    return shown;
}

void Animator::apply(const Clip& clip, float time) {
    for (const Track& track : clip.tracks) {
        GameObject* o = findPath(gameObject(), track.path);
        if (!o) continue;  // a missing part of the rig is skipped
        if (!track.position.empty()) o->setLocalPosition(sampleKeys(track.position, time));
        if (!track.rotation.empty()) o->setLocalRotationZ(sampleKeys(track.rotation, time));
        if (!track.scale.empty()) o->setLocalScale(sampleKeys(track.scale, time));
        if (!track.color.empty() || !track.alpha.empty()) {
            auto* sr = o->getComponent<SpriteRenderer>();
            auto* img = sr ? nullptr : o->getComponent<Image>();
            auto* text = sr || img ? nullptr : o->getComponent<Text>();
            Color* target = sr ? &sr->color : img ? &img->color : text ? &text->color : nullptr;
            if (target) {
                if (!track.color.empty()) *target = sampleKeys(track.color, time);
                // Alpha goes second because a colour key writes all four channels and would
                // overwrite it.
                if (!track.alpha.empty()) target->a = sampleKeys(track.alpha, time);
            }
        }
        if (const std::string* sprite = sampleSprite(track.sprite, time + kFrameSlack)) {
            if (auto* sr = o->getComponent<SpriteRenderer>())
                sr->sprite = *sprite;
            else if (auto* img = o->getComponent<Image>())
                img->sprite = *sprite;
        }
    }
    // Runs after the tracks, so the pose function sees their values and can override them.
    if (clip.pose) clip.pose(gameObject(), time);
}

const Animator::Clip* Animator::find(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// An unknown clip is logged and the current one keeps playing.
void Animator::play(const std::string& clip, float normalizedTime) {
    const Clip* c = find(clip);
    if (!c) {
        world().log().write("Animator on \"" + gameObject().name() + "\": no clip " + clip);
        return;
    }
    current_ = clip;
    time_ = normalizedTime * c->length;
    // Starting at 0 leaves begun_ false so that advance still fires events at time 0. Starting
    // further in counts as begun, and the events before that point are skipped.
    begun_ = normalizedTime > 0;
    apply(*c, time_);
}

void Animator::setTrigger(const std::string& trigger) {
    for (const auto& [t, clip] : triggers)
        if (t == trigger) {
            play(clip);
            return;
        }
    world().log().write("Animator on \"" + gameObject().name() + "\": no trigger " + trigger);
}

// Returns to defaultClip, or to the first clip if none is named. No pose is written until the next
// advance.
void Animator::rebind() {
    current_ = defaultClip.empty() ? (clips.empty() ? std::string() : clips.front().name) : defaultClip;
    time_ = 0;
    begun_ = false;
}

float Animator::normalizedTime() const {
    const Clip* c = find(current_);
    return c && c->length > 0 ? time_ / c->length : 0;
}

// The exact comparison works because advance sets the time to the clip length once it comes within
// the slack.
bool Animator::finished() const {
    const Clip* c = find(current_);
    return c && !c->loop && time_ >= c->length;
}

void Animator::fireEvents(const Clip& clip, float from, float to) {
    for (const auto& e : clip.events) {
        // The window excludes from and includes to, both shifted by the slack, so an event on a
        // frame boundary fires in one frame and not again in the next. A negative from marks a
        // fresh start and lets events at 0 through.
        if (!(e.time > from + kFrameSlack && e.time <= to + kFrameSlack) &&
            !(from < 0 && e.time <= kFrameSlack))
            continue;
        // Every behaviour of the object that has the operation receives the event.
        bool received = false;
        // Collected before any call, since an operation may add components and so disturb the list
        // being walked.
        std::vector<Behaviour*> bs;
        for (auto& c : gameObject().components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->removed()) bs.push_back(b);
        for (Behaviour* b : bs) {
            const TypeInfo* info = TypeRegistry::global().find(b->typeName());
            if (const OpInfo* op = info ? info->op(e.operation) : nullptr) {
                op->call(*b, e.stringArg.empty() ? OpArg::none() : OpArg::of(e.stringArg));
                received = true;
            }
        }
        if (!received)
            world().log().write("Animation event " + e.operation + " on \"" + gameObject().name() +
                                "\" has no receiver");
    }
}

void Animator::advance(float dt) {
    if (current_.empty()) rebind();
    const Clip* c = find(current_);
    if (!c) return;
    // A copy, because an event may change current_ during this call.
    const std::string playing = current_;
    float from = begun_ ? time_ : -1.0f;
    begun_ = true;
    float to = time_ + dt * speed;
    // A looping clip of zero length takes the other branch, as the loop below would not end for
    // it.
    if (c->loop && c->length > 0) {
        // One pass per completed cycle, so a long frame still fires the events of each. With
        // length 1, time 0.9 and a step of 0.3, it fires up to 1, wraps to 0.2 and then fires from
        // the start to 0.2.
        while (to + kFrameSlack >= c->length) {
            fireEvents(*c, from, c->length);
            if (current_ != playing) return;  // an event switched clips
            // The slack can end a cycle slightly early, which would leave a tiny negative time
            // without the clamp.
            to = std::max(0.0f, to - c->length);
            from = -1.0f;
        }
        fireEvents(*c, from, to);
        // The event's play has already set the time and pose of the new clip, so the old clip must
        // not write over them.
        if (current_ != playing) return;
        time_ = to;
    } else {
        // A finished clip leaves its last pose alone, so the game may move the object on.
        if (from >= c->length) return;
        if (to + kFrameSlack >= c->length) to = c->length;
        fireEvents(*c, from, to);
        if (current_ != playing) return;
        time_ = to;
    }
    apply(*c, time_);
}

}  // namespace eng
