// Runs timed sequences and delayed or repeating calls by operation name, once a frame after
// the behaviours' update. Everything belongs to the behaviour that started it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sequence.hpp"

namespace eng {

class Behaviour;
class World;

class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();

    // Runs the sequence at once up to its first wait.
    SequenceId start(Behaviour& owner, Task task);
    void stop(SequenceId id);
    void stopOwnedBy(const Behaviour& owner);
    void stopAll();
    bool running(SequenceId id) const;
    std::size_t runningCount() const;

    // rate < 0: once.
    void invoke(Behaviour& owner, std::string operation, float delay, float rate);
    void cancelInvokes(const Behaviour& owner, std::string_view operation = {});
    bool isInvoking(const Behaviour& owner, std::string_view operation) const;

    // Resumes, at once, the sequences waiting on any of these tweens. Called by the tweens.
    void tweensEnded(const std::vector<std::uint64_t>& tweens);

private:
    friend class World;
    void tick();  // by the world, once a frame after the updates
    struct Sequence {
        SequenceId id;
        Behaviour* owner;
        std::coroutine_handle<Task::promise_type> root;
        WaitState wait;
        bool dead = false;
        bool running = false;  // being resumed right now (stopping it must wait for the return)
    };
    struct Call {
        Behaviour* owner;
        std::string operation;
        double due;
        float rate;
        bool dead = false;
    };
    bool resume(Sequence& s);  // false when it has finished
    bool due(Sequence& s);

    World& world_;
    std::vector<std::unique_ptr<Sequence>> sequences_;  // stable addresses while resuming
    std::vector<Call> calls_;
    SequenceId nextId_ = 1;
};

}  // namespace eng
