/*
 * Runs coroutine sequences and delayed calls for behaviours, both driven by tick. start runs a
 * sequence up to its first wait; while it runs, currentWait gives its awaiters the slot where they
 * record what to wait for, and later ticks resume it once due agrees. Tween waits are also woken
 * through tweensEnded, which can arrive in the middle of a tick. Stopped and cancelled entries
 * stay in their lists marked dead until tick has finished its walk, so indices hold during nested
 * calls.
 */
#include "engine/scheduler.hpp"

#include <algorithm>

#include "engine/behaviour.hpp"
#include "engine/registry.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"

namespace eng {

namespace {
// The wait slot of the sequence being resumed and the world it runs in. Only the main thread
// runs sequences; the slot is saved and restored around nested starts.
thread_local WaitState* tCurrentWait = nullptr;
thread_local World* tWorld = nullptr;
WaitState tDetached;  // a wait outside any sequence is a programming error; keep it harmless
// Lets a time fall due when rounding leaves the clock just short of it: a wait until 2.0 ends at
// 1.9999995.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

namespace detail {
WaitState* currentWait() { return tCurrentWait ? tCurrentWait : &tDetached; }
double gameTimeNow() { return tWorld ? tWorld->clock().time() : 0.0; }
double realTimeNow() { return tWorld ? tWorld->clock().realtime() : 0.0; }
}  // namespace detail

Scheduler::~Scheduler() {
    for (auto& s : sequences_)
        if (s->root) s->root.destroy();
}

// Runs the sequence at once up to its first wait, so it may already be finished when the id comes
// back. An empty task gives 0.
SequenceId Scheduler::start(Behaviour& owner, Task task) {
    auto handle = task.release();
    if (!handle) return 0;
    auto seq = std::make_unique<Sequence>();
    seq->id = nextId_++;
    seq->owner = &owner;
    seq->root = handle;
    Sequence& s = *seq;
    // Listed before it runs, so its own code can already stop it by id or owner. The Sequence
    // lives on the heap, so s stays valid if the list grows during resume.
    sequences_.push_back(std::move(seq));
    const SequenceId id = s.id;
    resume(s);
    return id;
}

bool Scheduler::resume(Sequence& s) {
    WaitState* savedWait = tCurrentWait;
    World* savedWorld = tWorld;
    tCurrentWait = &s.wait;
    tWorld = &world_;
    // Read before the slot is cleared for the next wait. An awaiter such as TweenHandle leaves the
    // coroutine to continue in resumeAt; a first run has none and enters at the root.
    std::coroutine_handle<> h = s.wait.resumeAt ? s.wait.resumeAt : std::coroutine_handle<>(s.root);
    s.wait = {};
    s.running = true;
    h.resume();
    s.running = false;
    tCurrentWait = savedWait;
    tWorld = savedWorld;
    if (s.root.done()) s.dead = true;
    if (s.dead) {
        // Finished, or stopped while it was running: its frame can go now.
        s.root.destroy();
        s.root = {};
        return false;
    }
    // Suspended without filling the slot: treated as a one-frame wait, so the sequence cannot be
    // left without a way to wake.
    if (s.wait.kind == WaitState::Kind::None) s.wait.kind = WaitState::Kind::Frames, s.wait.frames = 1;
    return true;
}

bool Scheduler::due(Sequence& s) {
    switch (s.wait.kind) {
        case WaitState::Kind::GameTime:
            return world_.clock().time() + kTimeEpsilon >= s.wait.until;
        case WaitState::Kind::RealTime:
            return world_.clock().realtime() + kTimeEpsilon >= s.wait.until;
        case WaitState::Kind::Frames:
            // Counts down as it checks, so call due once per tick: 3 frames go to 2, 1, then 0,
            // and the third visit resumes.
            return --s.wait.frames <= 0;
        case WaitState::Kind::Condition:
            return !s.wait.condition || s.wait.condition();
        case WaitState::Kind::Tween:
            // Woken by tweensEnded; this only catches a tween that ended unseen.
            return !world_.tweens().isActive(s.wait.tween);
        case WaitState::Kind::None:
            return true;
    }
    return true;
}

void Scheduler::stop(SequenceId id) {
    for (auto& s : sequences_)
        if (s->id == id && !s->dead) {
            s->dead = true;
            // A running coroutine's frame cannot be destroyed under it; resume does that once
            // control returns.
            if (!s->running && s->root) {
                s->root.destroy();
                s->root = {};
            }
        }
}

void Scheduler::stopOwnedBy(const Behaviour& owner) {
    for (auto& s : sequences_)
        if (s->owner == &owner && !s->dead) stop(s->id);
}

void Scheduler::stopAll() {
    for (auto& s : sequences_)
        if (!s->dead) stop(s->id);
}

void Scheduler::tweensEnded(const std::vector<std::uint64_t>& tweens) {
    // By index: a resumed sequence may start others.
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        Sequence& s = *sequences_[i];
        if (s.dead || s.running || s.wait.kind != WaitState::Kind::Tween) continue;
        if (std::find(tweens.begin(), tweens.end(), s.wait.tween) != tweens.end()) resume(s);
    }
}

bool Scheduler::running(SequenceId id) const {
    for (const auto& s : sequences_)
        if (s->id == id) return !s->dead;
    return false;
}

std::size_t Scheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](const auto& s) { return !s->dead; }));
}

void Scheduler::invoke(Behaviour& owner, std::string operation, float delay, float rate) {
    // Checked when the call is made, not when it falls due: a misspelt name shows at its source.
    const TypeInfo* type = TypeRegistry::global().find(owner.typeName());
    const OpInfo* op = type ? type->op(operation) : nullptr;
    if (!op || op->arg != OpArg::Kind::None) {
        world_.log().write("Invoke: " + std::string(owner.typeName()) + " has no operation " + operation +
                           " without an argument");
        return;
    }
    calls_.push_back({&owner, std::move(operation), world_.clock().time() + delay, rate});
}

// Entries are only marked, because an operation may call this while tick walks calls_. An empty
// operation matches all calls of the owner.
void Scheduler::cancelInvokes(const Behaviour& owner, std::string_view operation) {
    for (auto& c : calls_)
        if (c.owner == &owner && (operation.empty() || c.operation == operation)) c.dead = true;
}

bool Scheduler::isInvoking(const Behaviour& owner, std::string_view operation) const {
    for (const auto& c : calls_)
        if (!c.dead && c.owner == &owner && (operation.empty() || c.operation == operation)) return true;
    return false;
}

void Scheduler::tick() {
    // Entries added while ticking are visited from the next frame on.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Sequence& s = *sequences_[i];
        if (s.dead) continue;
        if (due(s)) resume(s);
    }
    std::erase_if(sequences_, [](const auto& s) { return s->dead && !s->running; });

    const double now = world_.clock().time();
    const std::size_t callCount = calls_.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        if (calls_[i].dead || now + kTimeEpsilon < calls_[i].due) continue;
        Behaviour* owner = calls_[i].owner;
        const std::string operation = calls_[i].operation;  // the call may add calls
        // Settled before the call, so the operation can cancel its own repeat. The next time
        // counts from the due time, not from now: due 2.0 at rate 0.5 gives 2.5 even if this tick
        // comes at 2.1. The floor of half a step makes due advance even at rate 0.
        if (calls_[i].rate < 0)
            calls_[i].dead = true;
        else
            calls_[i].due += std::max(calls_[i].rate, static_cast<float>(Clock::kStep) * 0.5f);
        const TypeInfo* type = TypeRegistry::global().find(owner->typeName());
        const OpInfo* op = type ? type->op(operation) : nullptr;
        if (op)
            op->call(*owner, OpArg::none());
        else
            world_.log().write("Invoke: " + std::string(owner->typeName()) + " has no operation " +
                               operation);
    }
    std::erase_if(calls_, [](const Call& c) { return c.dead; });
}

}  // namespace eng
