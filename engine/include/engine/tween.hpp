// The tween service: moves, scales, rotates, jumps and fills objects over time.
//
// A behaviour starts its tweens through its own tweens(), which makes them its own: when it is
// removed or its object destroyed, their callbacks are dropped (the tweened object still arrives).
// Inside a sequence, a tween can be awaited, so a chain reads top to bottom:
//
//   eng::Task Logo::play() {
//       co_await tweens().move(pink, {-1.55f, 0.01f, 0}, 2.0f, {.ease = eng::Ease::InOutBounce});
//       nextStep();  // in the frame the move lands, as an onComplete would run
//   }
//
// The start value is taken when the tween starts (after its delay). A tween whose duration and
// delay are both zero applies its end value at once, inside the call, and completes there.
// Tweens end silently when their target is destroyed. Updated once a frame, after sequences.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ease.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/sequence.hpp"

namespace eng {

class Behaviour;
class Tweens;
class World;

enum class LoopType {
    Restart,   // each loop starts again from the start value
    PingPong,  // every other loop runs backwards (a loop is one pass in one direction)
};

struct TweenOptions {
    float delay = 0;  // seconds before the tween starts
    Ease ease = Ease::Linear;
    int loops = 1;  // number of passes; -1 = without end
    LoopType loopType = LoopType::Restart;
    bool realtime = false;                   // run on real time, unaffected by the time scale
    std::function<void()> onComplete{};      // after the last pass (never for endless loops)
    std::function<void()> onStepComplete{};  // after every pass
    // The behaviour the callbacks belong to; they are dropped when it goes. Filled in by
    // Behaviour::tweens().
    const Behaviour* owner = nullptr;
};

using TweenId = std::uint64_t;

// What starting a tween gives back: its id (it converts to one), and something a sequence can
// wait on. `co_await` resumes in the frame the tween completes, or at once when it is killed or
// its target destroyed; a tween that is already over does not suspend at all.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tweens* tweens, TweenId id) : tweens_(tweens), id_(id) {}
    operator TweenId() const { return id_; }  // NOLINT: stored and killed as a plain id
    TweenId id() const { return id_; }

    bool await_ready() const;
    bool await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const noexcept {}

private:
    Tweens* tweens_ = nullptr;
    TweenId id_ = 0;
};

enum class TweenKind { Move, LocalMove, AnchoredMove, Scale, Rotate, LocalJump, Jump, Fill, Alpha, Value };

class Tweens {
public:
    explicit Tweens(World& world) : world_(world) {}

    // World position.
    TweenHandle move(ObjRef target, Vec3 to, float duration, TweenOptions opts = {});
    TweenHandle moveX(ObjRef target, float x, float duration, TweenOptions opts = {});
    TweenHandle moveY(ObjRef target, float y, float duration, TweenOptions opts = {});
    // Local position (relative to the parent).
    TweenHandle localMove(ObjRef target, Vec3 to, float duration, TweenOptions opts = {});
    // Anchored position of a UI element (its local x, y in canvas units).
    TweenHandle anchoredMove(ObjRef target, Vec2 to, float duration, TweenOptions opts = {});
    // Local scale.
    TweenHandle scale(ObjRef target, Vec3 to, float duration, TweenOptions opts = {});
    TweenHandle scaleY(ObjRef target, float y, float duration, TweenOptions opts = {});
    // Local z rotation in degrees, from the current value to `toDegrees` without wrapping
    // (a tween to -1080 turns three times).
    TweenHandle rotate(ObjRef target, float toDegrees, float duration, TweenOptions opts = {});
    // Local position with `jumps` hops of height `power` on the way.
    TweenHandle localJump(ObjRef target, Vec3 to, float power, int jumps, float duration,
                          TweenOptions opts = {});
    TweenHandle jump(ObjRef target, Vec3 to, float power, int jumps, float duration, TweenOptions opts = {});
    // Fill amount of the UI image on the target.
    TweenHandle fill(ObjRef target, float to, float duration, TweenOptions opts = {});
    // Alpha of the sprite renderer (or UI image) on the target.
    TweenHandle fade(ObjRef target, float to, float duration, TweenOptions opts = {});
    // A plain number from `from` to `to`, handed to `apply` every frame.
    TweenHandle value(ObjRef owner, float from, float to, float duration, std::function<void(float)> apply,
                      TweenOptions opts = {});

    // By target: every tween on that object.
    int kill(ObjRef target, bool complete = false);  // returns the number killed
    int pause(ObjRef target);
    int resume(ObjRef target);
    // By id.
    bool kill(TweenId id);
    bool isActive(TweenId id) const;
    bool isTweening(ObjRef target) const;
    void killAll();
    std::size_t activeCount() const;

    // Advances every tween by the frame's game and real deltas. Called by the world.
    void tick(float gameDelta, float realDelta);
    // The owner was removed or its object destroyed: its tweens run on without callbacks, and
    // its value tweens (nothing but a callback) end. Called by the world.
    void forgetOwner(const Behaviour& owner);
    // A sequence waits for this tween; false when it is already over. Called by TweenHandle.
    bool markAwaited(TweenId id);

private:
    // Tweens live at stable addresses: callbacks run in place and may add or kill tweens (their
    // own included) while a tick or a completing kill walks the list. Nothing is freed or
    // reordered while busy_ is raised; new tweens wait in added_ and join afterwards.
    struct Tween {
        // Read every frame first, so a frame touches as little of each tween as it can.
        ObjRef target;
        Vec3 from{}, to{};   // scalars use .x
        double elapsed = 0;  // in the current pass; double so endless loops keep their phase
        double duration = 0;
        double invDuration = 0;
        double passEnd = 0;  // elapsed time at which a pass counts as done (a hair before duration)
        double delayLeft = 0;
        int passesDone = 0;
        TweenKind kind = TweenKind::Move;
        bool started = false;
        bool paused = false;
        bool dead = false;
        bool completing = false;  // marked by kill(target, true), completed right after
        bool orphaned = false;    // its owner went: no more callbacks
        bool awaited = false;     // a sequence resumes when it ends
        // Which axes the tween drives (moveX / scaleY and the like leave the others alone).
        bool axisX = true, axisY = true, axisZ = true;
        float power = 0;
        int jumps = 0;
        TweenId id = 0;
        TweenOptions opts;
        std::function<void(float)> apply;  // Value tweens
    };
    using TweenPtr = std::unique_ptr<Tween>;
    struct Axes {
        bool x, y, z;
    };
    static constexpr Axes kAllAxes{true, true, true};
    static Tween describe(ObjRef target, TweenKind kind, Vec3 to, float duration, TweenOptions opts,
                          Axes axes = kAllAxes);

    TweenHandle add(Tween t);
    // Runs one of the tween's callbacks, unless its owner has gone.
    static void notify(const Tween& t, const std::function<void()>& callback) {
        if (callback && !t.orphaned) callback();
    }
    // The live target (null for an owner-less Value tween); false once the target is gone.
    bool resolve(const Tween& t, GameObject*& out) const;
    Vec3 read(const Tween& t, GameObject* o) const;
    void write(Tween& t, GameObject* o, Vec3 v, float rawProgress);
    void applyAt(Tween& t, GameObject* o, double passProgress);  // progress of the current pass, 0..1
    void applyPassEnd(Tween& t, GameObject* o, int pass);
    void begin(Tween& t, GameObject* o);  // the delay is over: take the start value
    void advance(Tween& t, GameObject* o, double dt);
    void finishAtOnce(Tween& t, GameObject* o);  // zero duration: every pass at once
    void completeNow(Tween& t);                  // kill(target, true)
    Tween* findLive(TweenId id) const;
    template <class F>
    void forEachLive(F&& f) const;
    void markDead(Tween& t);
    void flush();  // drops dead tweens and joins the added ones (only when not busy)

    World& world_;
    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> added_;        // created while busy; joined after
    std::vector<TweenPtr> pool_;         // spare nodes for reuse
    std::vector<TweenId> endedAwaited_;  // awaited tweens that ended; their sequences resume at flush
    int busy_ = 0;
    bool dirty_ = false;  // something died or was added since the last flush
    TweenId nextId_ = 1;
};

// The tweens of one behaviour, from Behaviour::tweens(): everything started here is owned by that
// behaviour. Stopping, pausing and asking act on every tween of the target, owned or not.
class OwnedTweens {
public:
    OwnedTweens(Tweens& tweens, const Behaviour& owner) : tweens_(tweens), owner_(owner) {}

    TweenHandle move(ObjRef target, Vec3 to, float duration, TweenOptions opts = {}) {
        return tweens_.move(target, to, duration, own(std::move(opts)));
    }
    TweenHandle moveX(ObjRef target, float x, float duration, TweenOptions opts = {}) {
        return tweens_.moveX(target, x, duration, own(std::move(opts)));
    }
    TweenHandle moveY(ObjRef target, float y, float duration, TweenOptions opts = {}) {
        return tweens_.moveY(target, y, duration, own(std::move(opts)));
    }
    TweenHandle localMove(ObjRef target, Vec3 to, float duration, TweenOptions opts = {}) {
        return tweens_.localMove(target, to, duration, own(std::move(opts)));
    }
    TweenHandle anchoredMove(ObjRef target, Vec2 to, float duration, TweenOptions opts = {}) {
        return tweens_.anchoredMove(target, to, duration, own(std::move(opts)));
    }
    TweenHandle scale(ObjRef target, Vec3 to, float duration, TweenOptions opts = {}) {
        return tweens_.scale(target, to, duration, own(std::move(opts)));
    }
    TweenHandle scaleY(ObjRef target, float y, float duration, TweenOptions opts = {}) {
        return tweens_.scaleY(target, y, duration, own(std::move(opts)));
    }
    TweenHandle rotate(ObjRef target, float toDegrees, float duration, TweenOptions opts = {}) {
        return tweens_.rotate(target, toDegrees, duration, own(std::move(opts)));
    }
    TweenHandle localJump(ObjRef target, Vec3 to, float power, int jumps, float duration,
                          TweenOptions opts = {}) {
        return tweens_.localJump(target, to, power, jumps, duration, own(std::move(opts)));
    }
    TweenHandle jump(ObjRef target, Vec3 to, float power, int jumps, float duration, TweenOptions opts = {}) {
        return tweens_.jump(target, to, power, jumps, duration, own(std::move(opts)));
    }
    TweenHandle fill(ObjRef target, float to, float duration, TweenOptions opts = {}) {
        return tweens_.fill(target, to, duration, own(std::move(opts)));
    }
    TweenHandle fade(ObjRef target, float to, float duration, TweenOptions opts = {}) {
        return tweens_.fade(target, to, duration, own(std::move(opts)));
    }
    TweenHandle value(ObjRef owner, float from, float to, float duration, std::function<void(float)> apply,
                      TweenOptions opts = {}) {
        return tweens_.value(owner, from, to, duration, std::move(apply), own(std::move(opts)));
    }

    int kill(ObjRef target, bool complete = false) { return tweens_.kill(target, complete); }
    int pause(ObjRef target) { return tweens_.pause(target); }
    int resume(ObjRef target) { return tweens_.resume(target); }
    bool kill(TweenId id) { return tweens_.kill(id); }
    bool isActive(TweenId id) const { return tweens_.isActive(id); }
    bool isTweening(ObjRef target) const { return tweens_.isTweening(target); }

private:
    TweenOptions own(TweenOptions opts) const {
        opts.owner = &owner_;
        return opts;
    }
    Tweens& tweens_;
    const Behaviour& owner_;
};

}  // namespace eng
