// The tween service.
//
// Each tween waits out its delay, reads its start value, then runs `loops` passes of `duration`
// seconds. Time left over when a pass ends goes into the next pass, so an endless loop keeps its
// phase however long it runs. Every tween is a heap node at a fixed address; callbacks run in
// place and may create or kill tweens (their own too). While a tick or a completing kill walks
// the list (busy_), nothing is freed, the list itself does not change, and new tweens wait in
// added_ until the walk is over. Dead nodes are recycled through pool_, so a steady game does
// not allocate per frame.
//
// A tween whose owner goes is marked orphaned rather than stripped: one of its callbacks may be
// running right now. Sequences waiting on tweens resume at the flush after the tweens end, when
// no walk is in progress, so whatever they start or kill goes straight into the list.
#include "engine/tween.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/behaviour.hpp"
#include "engine/object.hpp"
#include "engine/render.hpp"
#include "engine/scheduler.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace eng {
namespace {

// A pass that ends within this of the frame's time counts as ended on that frame: float frame
// deltas and durations never quite add up, and a tween must not land one frame late for it.
constexpr double kTimeSlack = 1e-5;

}  // namespace

// --- creation ------------------------------------------------------------------------------------

TweenHandle Tweens::add(Tween t) {
    t.id = nextId_++;
    if (t.opts.loops < 0) t.opts.loops = -1;
    if (t.opts.loops == 0) t.opts.loops = 1;
    if (!(t.duration > 0)) t.duration = 0;
    t.invDuration = t.duration > 0 ? 1 / t.duration : 0;
    t.passEnd = t.duration - std::min(kTimeSlack, t.duration / 2);
    t.delayLeft = t.opts.delay > 0 ? t.opts.delay : 0;

    GameObject* o = nullptr;
    if (!resolve(t, o)) return {this, t.id};  // nothing to drive: the id never becomes active
    if (t.opts.owner) t.opts.owner->ownsTweens_ = true;

    if (t.duration == 0 && t.delayLeft == 0) {
        // A change made at once: it is over before the call returns.
        begin(t, o);
        finishAtOnce(t, o);
        return {this, t.id};
    }

    TweenPtr node;
    if (!pool_.empty()) {
        node = std::move(pool_.back());
        pool_.pop_back();
        *node = std::move(t);
    } else {
        node = std::make_unique<Tween>(std::move(t));
    }
    const TweenId id = node->id;
    if (busy_ > 0) {
        added_.push_back(std::move(node));
        dirty_ = true;
    } else {
        tweens_.push_back(std::move(node));
    }
    return {this, id};
}

Tweens::Tween Tweens::describe(ObjRef target, TweenKind kind, Vec3 to, float duration, TweenOptions opts,
                               Axes axes) {
    Tween t;
    t.target = target;
    t.kind = kind;
    t.to = to;
    t.duration = duration;
    t.opts = std::move(opts);
    t.axisX = axes.x;
    t.axisY = axes.y;
    t.axisZ = axes.z;
    return t;
}

TweenHandle Tweens::move(ObjRef target, Vec3 to, float duration, TweenOptions opts) {
    return add(describe(target, TweenKind::Move, to, duration, std::move(opts)));
}

TweenHandle Tweens::moveX(ObjRef target, float x, float duration, TweenOptions opts) {
    return add(describe(target, TweenKind::Move, {x, 0, 0}, duration, std::move(opts), {true, false, false}));
}

TweenHandle Tweens::moveY(ObjRef target, float y, float duration, TweenOptions opts) {
    return add(describe(target, TweenKind::Move, {0, y, 0}, duration, std::move(opts), {false, true, false}));
}

TweenHandle Tweens::localMove(ObjRef target, Vec3 to, float duration, TweenOptions opts) {
    return add(describe(target, TweenKind::LocalMove, to, duration, std::move(opts)));
}

TweenHandle Tweens::anchoredMove(ObjRef target, Vec2 to, float duration, TweenOptions opts) {
    return add(describe(target, TweenKind::AnchoredMove, {to.x, to.y, 0}, duration, std::move(opts),
                        {true, true, false}));
}

TweenHandle Tweens::scale(ObjRef target, Vec3 to, float duration, TweenOptions opts) {
    return add(describe(target, TweenKind::Scale, to, duration, std::move(opts)));
}

TweenHandle Tweens::scaleY(ObjRef target, float y, float duration, TweenOptions opts) {
    return add(
        describe(target, TweenKind::Scale, {0, y, 0}, duration, std::move(opts), {false, true, false}));
}

TweenHandle Tweens::rotate(ObjRef target, float toDegrees, float duration, TweenOptions opts) {
    return add(describe(target, TweenKind::Rotate, {toDegrees, 0, 0}, duration, std::move(opts)));
}

TweenHandle Tweens::localJump(ObjRef target, Vec3 to, float power, int jumps, float duration,
                              TweenOptions opts) {
    Tween t = describe(target, TweenKind::LocalJump, to, duration, std::move(opts));
    t.power = power;
    t.jumps = jumps > 0 ? jumps : 0;
    return add(std::move(t));
}

TweenHandle Tweens::jump(ObjRef target, Vec3 to, float power, int jumps, float duration, TweenOptions opts) {
    Tween t = describe(target, TweenKind::Jump, to, duration, std::move(opts));
    t.power = power;
    t.jumps = jumps > 0 ? jumps : 0;
    return add(std::move(t));
}

TweenHandle Tweens::fill(ObjRef target, float to, float duration, TweenOptions opts) {
    return add(describe(target, TweenKind::Fill, {to, 0, 0}, duration, std::move(opts)));
}

TweenHandle Tweens::fade(ObjRef target, float to, float duration, TweenOptions opts) {
    return add(describe(target, TweenKind::Alpha, {to, 0, 0}, duration, std::move(opts)));
}

TweenHandle Tweens::value(ObjRef owner, float from, float to, float duration,
                          std::function<void(float)> apply, TweenOptions opts) {
    Tween t = describe(owner, TweenKind::Value, {to, 0, 0}, duration, std::move(opts));
    t.from = {from, 0, 0};
    t.apply = std::move(apply);
    return add(std::move(t));
}

// --- reading and writing the target ----------------------------------------------------------------

bool Tweens::resolve(const Tween& t, GameObject*& out) const {
    out = nullptr;
    if (t.target.id().isNull()) return t.kind == TweenKind::Value;  // a number needs no owner
    GameObject* o = world_.resolve(t.target.id());
    // An object queued for destruction is as good as gone: nothing more happens to it.
    if (!o || o->destroying()) return false;
    out = o;
    return true;
}

Vec3 Tweens::read(const Tween& t, GameObject* o) const {
    if (t.kind == TweenKind::Value || !o) return t.from;
    switch (t.kind) {
        case TweenKind::Move:
        case TweenKind::Jump:
            return o->position();
        case TweenKind::LocalMove:
        case TweenKind::AnchoredMove:
        case TweenKind::LocalJump:
            return o->localPosition();
        case TweenKind::Scale:
            return o->localScale();
        case TweenKind::Rotate:
            return {o->localRotationZ(), 0, 0};
        case TweenKind::Fill:
            if (const auto* img = o->getComponent<Image>()) return {img->fillAmount(), 0, 0};
            return {};
        case TweenKind::Alpha:
            if (const auto* sr = o->getComponent<SpriteRenderer>()) return {sr->color.a, 0, 0};
            if (const auto* img = o->getComponent<Image>()) return {img->color.a, 0, 0};
            return {1, 0, 0};
        case TweenKind::Value:
            break;
    }
    return t.from;
}

void Tweens::write(Tween& t, GameObject* o, Vec3 v, float rawProgress) {
    if (t.kind == TweenKind::Value) {
        if (t.apply && !t.orphaned) t.apply(v.x);
        return;
    }
    if (!o) return;
    const bool allAxes = t.axisX && t.axisY && t.axisZ;
    auto merge = [&t](Vec3 cur, Vec3 nv) {
        if (t.axisX) cur.x = nv.x;
        if (t.axisY) cur.y = nv.y;
        if (t.axisZ) cur.z = nv.z;
        return cur;
    };
    switch (t.kind) {
        case TweenKind::Move:
            o->setPosition(allAxes ? v : merge(o->position(), v));
            break;
        case TweenKind::LocalMove:
        case TweenKind::AnchoredMove:
            o->setLocalPosition(allAxes ? v : merge(o->localPosition(), v));
            break;
        case TweenKind::Scale:
            o->setLocalScale(allAxes ? v : merge(o->localScale(), v));
            break;
        case TweenKind::Rotate:
            o->setLocalRotationZ(v.x);
            break;
        case TweenKind::Jump:
        case TweenKind::LocalJump: {
            // Parabolic hops on top of the straight path; each hop touches down on the path.
            if (t.jumps > 0 && rawProgress > 0 && rawProgress < 1) {
                const float phase = rawProgress * static_cast<float>(t.jumps);
                const float f = phase - std::floor(phase);
                v.y += 4 * t.power * f * (1 - f);
            }
            if (t.kind == TweenKind::Jump)
                o->setPosition(v);
            else
                o->setLocalPosition(v);
            break;
        }
        case TweenKind::Fill:
            if (auto* img = o->getComponent<Image>()) img->setFillAmount(v.x);
            break;
        case TweenKind::Alpha:
            if (auto* sr = o->getComponent<SpriteRenderer>())
                sr->color.a = v.x;
            else if (auto* img = o->getComponent<Image>())
                img->color.a = v.x;
            break;
        case TweenKind::Value:
            break;
    }
}

void Tweens::applyAt(Tween& t, GameObject* o, double passProgress) {
    float u = static_cast<float>(std::clamp(passProgress, 0.0, 1.0));
    // Ping-pong: odd passes play the same curve backwards.
    if (t.opts.loopType == LoopType::PingPong && (t.passesDone % 2) == 1) u = 1 - u;
    // Never called at the very end of a pass (applyPassEnd lands exactly), so a plain lerp will do.
    const float e = t.opts.ease == Ease::Linear ? u : evaluate(t.opts.ease, u);
    write(t, o, lerp(t.from, t.to, e), u);
}

void Tweens::applyPassEnd(Tween& t, GameObject* o, int pass) {
    const bool backwards = t.opts.loopType == LoopType::PingPong && (pass % 2) == 1;
    write(t, o, backwards ? t.from : t.to, backwards ? 0.0f : 1.0f);
}

// --- running ---------------------------------------------------------------------------------------

void Tweens::begin(Tween& t, GameObject* o) {
    t.started = true;
    t.delayLeft = 0;
    t.from = read(t, o);
}

void Tweens::finishAtOnce(Tween& t, GameObject* o) {
    if (t.opts.loops < 0) {
        // Endless passes of no length cannot play out; show the end once and stop.
        applyPassEnd(t, o, 0);
        markDead(t);
        notify(t, t.opts.onStepComplete);
        return;
    }
    while (t.passesDone < t.opts.loops) {
        const bool last = t.passesDone + 1 >= t.opts.loops;
        applyPassEnd(t, o, t.passesDone);
        ++t.passesDone;
        if (last) markDead(t);
        notify(t, t.opts.onStepComplete);
        if (last) break;
        if (t.dead || !resolve(t, o)) return;  // killed or destroyed by the callback
    }
    notify(t, t.opts.onComplete);
}

void Tweens::advance(Tween& t, GameObject* o, double dt) {
    if (!t.started) {
        t.delayLeft -= dt;
        if (t.delayLeft > kTimeSlack) return;
        dt = -t.delayLeft;  // what the delay did not use goes into the first pass
        begin(t, o);
        if (t.duration == 0) {
            finishAtOnce(t, o);
            return;
        }
    }
    t.elapsed += dt;
    while (t.elapsed >= t.passEnd) {
        t.elapsed -= t.duration;
        const bool last = t.opts.loops >= 0 && t.passesDone + 1 >= t.opts.loops;
        applyPassEnd(t, o, t.passesDone);
        ++t.passesDone;
        if (last) markDead(t);
        notify(t, t.opts.onStepComplete);
        if (last) {
            notify(t, t.opts.onComplete);
            return;
        }
        if (t.dead || t.paused || !resolve(t, o)) return;  // the callback stopped it
    }
    applyAt(t, o, t.elapsed * t.invDuration);
}

void Tweens::tick(float gameDelta, float realDelta) {
    if (tweens_.empty()) return;
    ++busy_;
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (t.dead || t.paused) continue;
        GameObject* o = nullptr;
        if (!resolve(t, o)) {
            markDead(t);  // the target went away: end without a word
            continue;
        }
        const double dt = t.opts.realtime ? realDelta : gameDelta;
        if (t.started) {
            // Most frames of most tweens fall inside a pass: no pass ends, no callback runs.
            const double e = t.elapsed + dt;
            if (e < t.passEnd) {
                t.elapsed = e;
                applyAt(t, o, e * t.invDuration);
                continue;
            }
        }
        advance(t, o, dt);
    }
    --busy_;
    flush();
}

// --- control ---------------------------------------------------------------------------------------

void Tweens::markDead(Tween& t) {
    t.dead = true;
    dirty_ = true;
    if (t.awaited) endedAwaited_.push_back(t.id);
}

template <class F>
void Tweens::forEachLive(F&& f) const {
    for (const auto& p : tweens_)
        if (!p->dead) f(*p);
    for (const auto& p : added_)
        if (!p->dead) f(*p);
}

Tweens::Tween* Tweens::findLive(TweenId id) const {
    Tween* found = nullptr;
    forEachLive([&](Tween& t) {
        if (t.id == id) found = &t;
    });
    return found;
}

void Tweens::completeNow(Tween& t) {
    GameObject* o = nullptr;
    if (!resolve(t, o)) return;  // a target that is gone gets no end value and no callback
    if (!t.started) begin(t, o);
    applyPassEnd(t, o, t.opts.loops > 0 ? t.opts.loops - 1 : 0);
    notify(t, t.opts.onComplete);
}

int Tweens::kill(ObjRef target, bool complete) {
    if (target.id().isNull()) return 0;
    int n = 0;
    forEachLive([&](Tween& t) {
        if (!(t.target == target)) return;
        markDead(t);
        t.completing = complete;
        ++n;
    });
    if (complete && n > 0) {
        // Mark first, complete after: a callback that kills again finds nothing left to kill,
        // and each tween completes once. Indices, because callbacks may append to added_.
        ++busy_;
        for (auto* list : {&tweens_, &added_}) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                Tween& t = *(*list)[i];
                if (!t.completing) continue;
                t.completing = false;
                completeNow(t);
            }
        }
        --busy_;
    }
    flush();
    return n;
}

int Tweens::pause(ObjRef target) {
    if (target.id().isNull()) return 0;
    int n = 0;
    forEachLive([&](Tween& t) {
        if (t.target == target && !t.paused) {
            t.paused = true;
            ++n;
        }
    });
    return n;
}

int Tweens::resume(ObjRef target) {
    if (target.id().isNull()) return 0;
    int n = 0;
    forEachLive([&](Tween& t) {
        if (t.target == target && t.paused) {
            t.paused = false;
            ++n;
        }
    });
    return n;
}

bool Tweens::kill(TweenId id) {
    Tween* t = findLive(id);
    if (!t) return false;
    markDead(*t);
    flush();
    return true;
}

bool Tweens::isActive(TweenId id) const { return findLive(id) != nullptr; }

bool Tweens::isTweening(ObjRef target) const {
    if (target.id().isNull()) return false;
    bool any = false;
    forEachLive([&](Tween& t) {
        if (t.target == target) any = true;
    });
    return any;
}

void Tweens::killAll() {
    forEachLive([this](Tween& t) { markDead(t); });
    flush();
}

std::size_t Tweens::activeCount() const {
    std::size_t n = 0;
    forEachLive([&n](Tween&) { ++n; });
    return n;
}

void Tweens::flush() {
    if (busy_ > 0 || !dirty_) return;
    ++busy_;  // a callback's captures die below; their destructors must not re-enter the walk
    while (dirty_) {
        dirty_ = false;
        const std::size_t firstDead = pool_.size();
        std::size_t live = 0;
        for (std::size_t i = 0; i < tweens_.size(); ++i) {
            if (tweens_[i]->dead)
                pool_.push_back(std::move(tweens_[i]));
            else if (i != live++)
                tweens_[live - 1] = std::move(tweens_[i]);
        }
        tweens_.resize(live);
        for (auto& p : added_) {
            if (p->dead)
                pool_.push_back(std::move(p));
            else
                tweens_.push_back(std::move(p));
        }
        added_.clear();
        // Drop what the dead held (callbacks and their captures) now, not when reused.
        for (std::size_t i = firstDead; i < pool_.size(); ++i) *pool_[i] = Tween{};
    }
    --busy_;
    // Sequences that waited on the tweens that ended go on now; what they do may end more.
    while (!endedAwaited_.empty() && busy_ == 0) {
        const std::vector<TweenId> ended = std::exchange(endedAwaited_, {});
        world_.scheduler().tweensEnded(ended);
    }
}

// --- owners and waiting sequences --------------------------------------------------------------------

void Tweens::forgetOwner(const Behaviour& owner) {
    // Dead ones too: a tween that just ended may still be running its callbacks.
    for (auto* list : {&tweens_, &added_})
        for (auto& p : *list) {
            Tween& t = *p;
            if (t.opts.owner != &owner) continue;
            t.opts.owner = nullptr;
            t.orphaned = true;
            if (t.kind == TweenKind::Value && !t.dead) markDead(t);
        }
    flush();
}

bool Tweens::markAwaited(TweenId id) {
    Tween* t = findLive(id);
    if (!t) return false;
    t->awaited = true;
    return true;
}

bool TweenHandle::await_ready() const { return !tweens_ || !tweens_->isActive(id_); }

bool TweenHandle::await_suspend(std::coroutine_handle<> awaiting) {
    if (!tweens_->markAwaited(id_)) return false;  // over already: go straight on
    WaitState* w = detail::currentWait();
    w->kind = WaitState::Kind::Tween;
    w->tween = id_;
    w->resumeAt = awaiting;
    return true;
}

}  // namespace eng
