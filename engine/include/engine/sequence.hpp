// Timed sequences: coroutines that read as the steps they perform.
//
//   eng::Task Splash_Scene::LoadMenu() {
//       co_await eng::wait(2.7f);          // seconds of game time
//       world().scenes().load("0_0_Main_Scene");
//   }
//   ... startSequence(LoadMenu());
//
// A sequence belongs to the behaviour that started it and ends, without resuming, when that
// behaviour is removed or its object is destroyed or deactivated. Starting runs it at once up
// to its first wait. Waits resume in the first frame at which the time has come; a tween that is
// awaited (`co_await tweens().move(...)`, see tween.hpp) resumes the sequence when it ends.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

class Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the sequence awaiting this one, if any
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto c = h.promise().continuation) return c;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // the game throws nothing of its own
    };

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    ~Task() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

    // Awaiting a task runs it as a sub-sequence and continues when it is done.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// What a running sequence waits for; filled in by the awaiters below.
struct WaitState {
    enum class Kind { None, GameTime, RealTime, Frames, Condition, Tween };
    Kind kind = Kind::None;
    double until = 0;         // time to resume at (game or real seconds)
    int frames = 0;           // frames still to skip
    std::uint64_t tween = 0;  // the tween waited on
    std::function<bool()> condition;
    std::coroutine_handle<> resumeAt;
};

namespace detail {
// The sequence being resumed right now (set by the scheduler around each resume).
WaitState* currentWait();
double gameTimeNow();
double realTimeNow();
}  // namespace detail

struct WaitAwaiter {
    WaitState::Kind kind;
    double seconds = 0;
    int frames = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        WaitState* w = detail::currentWait();
        w->kind = kind;
        w->resumeAt = h;
        w->frames = frames;
        w->condition = std::move(condition);
        if (kind == WaitState::Kind::GameTime) w->until = detail::gameTimeNow() + seconds;
        if (kind == WaitState::Kind::RealTime) w->until = detail::realTimeNow() + seconds;
    }
    void await_resume() const noexcept {}
};

// Seconds of game time (scaled by the time scale).
inline WaitAwaiter wait(float seconds) { return {WaitState::Kind::GameTime, seconds, 0, {}}; }
// Seconds of real time, unaffected by the time scale.
inline WaitAwaiter waitRealtime(float seconds) { return {WaitState::Kind::RealTime, seconds, 0, {}}; }
// Resume in the next frame.
inline WaitAwaiter nextFrame() { return {WaitState::Kind::Frames, 0, 1, {}}; }
inline WaitAwaiter waitFrames(int n) { return {WaitState::Kind::Frames, 0, n, {}}; }
// Resume in the first frame at which the condition holds.
inline WaitAwaiter waitUntil(std::function<bool()> c) {
    return {WaitState::Kind::Condition, 0, 0, std::move(c)};
}

using SequenceId = std::uint64_t;

}  // namespace eng
