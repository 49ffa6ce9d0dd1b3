#include <algorithm>

#include "engine/behaviour.hpp"
#include "engine/object.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"

namespace eng {

const Animator::Clip* Animator::find(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animator::play(const std::string& clip, float normalizedTime) {
    const Clip* c = find(clip);
    if (!c) {
        world().log().write("Animator on \"" + gameObject().name() + "\": no clip " + clip);
        return;
    }
    current_ = clip;
    time_ = normalizedTime * c->length;
    begun_ = normalizedTime > 0;
    if (c->pose) c->pose(gameObject(), time_);
}

void Animator::setTrigger(const std::string& trigger) {
    for (const auto& [t, clip] : triggers)
        if (t == trigger) {
            play(clip);
            return;
        }
    world().log().write("Animator on \"" + gameObject().name() + "\": no trigger " + trigger);
}

void Animator::rebind() {
    current_ = defaultClip.empty() ? (clips.empty() ? std::string() : clips.front().name) : defaultClip;
    time_ = 0;
    begun_ = false;
}

float Animator::normalizedTime() const {
    const Clip* c = find(current_);
    return c && c->length > 0 ? time_ / c->length : 0;
}

bool Animator::finished() const {
    const Clip* c = find(current_);
    return c && !c->loop && time_ >= c->length;
}

namespace {
// Frame times add up in floats; an event due at the end of a frame must not slip to the next.
constexpr float kFrameSlack = 1e-4f;
}  // namespace

void Animator::fireEvents(const Clip& clip, float from, float to) {
    for (const auto& e : clip.events) {
        if (!(e.time > from + kFrameSlack && e.time <= to + kFrameSlack) &&
            !(from < 0 && e.time <= kFrameSlack))
            continue;
        // Every behaviour of the object that has the operation receives the event.
        bool received = false;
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
    const std::string playing = current_;
    float from = begun_ ? time_ : -1.0f;
    begun_ = true;
    float to = time_ + dt * speed;
    if (c->loop && c->length > 0) {
        while (to + kFrameSlack >= c->length) {
            fireEvents(*c, from, c->length);
            if (current_ != playing) return;  // an event switched clips
            to = std::max(0.0f, to - c->length);
            from = -1.0f;
        }
        fireEvents(*c, from, to);
        if (current_ != playing) return;
        time_ = to;
    } else {
        to = std::min(to, c->length);
        if (from < c->length) fireEvents(*c, from, to);
        if (current_ != playing) return;
        time_ = to;
    }
    if (c->pose) c->pose(gameObject(), time_);
}

}  // namespace eng
