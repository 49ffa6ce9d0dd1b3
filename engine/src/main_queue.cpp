#include "engine/main_queue.hpp"

#include <utility>

namespace eng {

void MainThreadQueue::post(std::function<void()> call) {
    if (!call) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(call));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(mutex_);
        calls.swap(pending_);
    }
    // Run outside the lock: a call may post again.
    for (auto& call : calls) call();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace eng
