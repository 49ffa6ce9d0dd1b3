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
    float delay = 0;          // seconds before the tween starts
    Ease ease = Ease::Linear;
    int loops = 1;            // number of passes; -1 = without end
    LoopType loopType = LoopType::Restart;
    bool realtime = false;    // run on real time, unaffected by the time scale
    std::function<void()> onComplete;      // after the last pass (never for endless loops)
    std::function<void()> onStepComplete;  // after every pass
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
    struct Tween {
        TweenId id = 0;
        ObjRef target;
        TweenKind kind = TweenKind::Move;
        Vec3 from{}, to{};  // scalars use .x
        float power = 0;
        int jumps = 0;
        float duration = 0;
        float elapsed = 0;  // in the current pass
        float delayLeft = 0;
        int passesDone = 0;
        bool started = false;
        bool paused = false;
        bool dead = false;
        TweenOptions opts;
        std::function<void(float)> apply;  // Value tweens
        // Which axes the tween drives (moveX / scaleY and the like leave the others alone).
        bool axisX = true, axisY = true, axisZ = true;
    };
    TweenId add(Tween t);
    Vec3 read(const Tween& t) const;
    void write(Tween& t, Vec3 v, float rawProgress) const;
    void applyAt(Tween& t, float passProgress);  // progress of the current pass, 0..1

    World& world_;
    std::vector<Tween> tweens_;
    std::vector<Tween> added_;  // started during a tick; joined after it
    bool ticking_ = false;
    TweenId nextId_ = 1;
};

}  // namespace eng
