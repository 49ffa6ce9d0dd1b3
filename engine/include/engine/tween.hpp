// The tween service: moves, scales, rotates, jumps and fills objects over time.
//
//   world.tweens().move(obj, {-1.55f, 0.01f, 0}, 2.0f,
//                       {.ease = eng::Ease::InOutBounce, .onComplete = [this] { nextStep(); }});
//
// The start value is taken when the tween starts (after its delay). A tween whose duration and
// delay are both zero applies its end value at once, inside the call, and completes there.
// Tweens end silently when their target is destroyed. Updated once a frame, after sequences.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ease.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace eng {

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
};

using TweenId = std::uint64_t;

enum class TweenKind { Move, LocalMove, AnchoredMove, Scale, Rotate, LocalJump, Jump, Fill, Alpha, Value };

class Tweens {
public:
    explicit Tweens(World& world) : world_(world) {}

    // World position.
    TweenId move(ObjRef target, Vec3 to, float duration, TweenOptions opts = {});
    TweenId moveX(ObjRef target, float x, float duration, TweenOptions opts = {});
    TweenId moveY(ObjRef target, float y, float duration, TweenOptions opts = {});
    // Local position (relative to the parent).
    TweenId localMove(ObjRef target, Vec3 to, float duration, TweenOptions opts = {});
    // Anchored position of a UI element (its local x, y in canvas units).
    TweenId anchoredMove(ObjRef target, Vec2 to, float duration, TweenOptions opts = {});
    // Local scale.
    TweenId scale(ObjRef target, Vec3 to, float duration, TweenOptions opts = {});
    TweenId scaleY(ObjRef target, float y, float duration, TweenOptions opts = {});
    // Local z rotation in degrees, from the current value to `toDegrees` without wrapping
    // (a tween to -1080 turns three times).
    TweenId rotate(ObjRef target, float toDegrees, float duration, TweenOptions opts = {});
    // Local position with `jumps` hops of height `power` on the way.
    TweenId localJump(ObjRef target, Vec3 to, float power, int jumps, float duration, TweenOptions opts = {});
    TweenId jump(ObjRef target, Vec3 to, float power, int jumps, float duration, TweenOptions opts = {});
    // Fill amount of the UI image on the target.
    TweenId fill(ObjRef target, float to, float duration, TweenOptions opts = {});
    // Alpha of the sprite renderer (or UI image) on the target.
    TweenId fade(ObjRef target, float to, float duration, TweenOptions opts = {});
    // A plain number from `from` to `to`, handed to `apply` every frame.
    TweenId value(ObjRef owner, float from, float to, float duration, std::function<void(float)> apply,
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

    TweenId add(Tween t);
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
    std::vector<TweenPtr> added_;  // created while busy; joined after
    std::vector<TweenPtr> pool_;   // spare nodes for reuse
    int busy_ = 0;
    bool dirty_ = false;  // something died or was added since the last flush
    TweenId nextId_ = 1;
};

}  // namespace eng
