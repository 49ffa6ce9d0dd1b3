// Calls handed to the main thread by other threads (the advertising back end's callbacks, say).
// Posting takes a lock and may come from any thread; the world drains the queue once per frame
// on the main thread, so the calls touch the game without locks of their own.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    void post(std::function<void()> call);
    // Runs what was posted before this call, in posting order. Calls posted while draining
    // (by another thread or by a drained call) wait for the next drain.
    void drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace eng
