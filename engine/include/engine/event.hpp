// A listener list raised without arguments (press, drag and release events of the drag items).
//
//   item.ActionUpEvent.addListener(*this, [this] { ++drops; });
//
// A behaviour's listener goes with it: once the behaviour is removed or its object destroyed, a
// raise no longer calls it. Listeners may add or remove listeners while the list is raised.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/behaviour.hpp"

namespace eng {

class Event {
public:
    using Listener = std::function<void()>;

    void addListener(const Behaviour& owner, Listener listener);
    // For listeners that outlive every behaviour (tests, tools): nothing ends them.
    void addUnownedListener(Listener listener);
    void removeAllListeners() { listeners_.clear(); }
    void invoke() const;
    std::size_t listenerCount() const;  // the ones still there

private:
    struct Entry {
        Listener call;
        Lifeline owner;
        bool owned = false;
        bool gone() const { return owned && !owner.alive(); }
    };
    std::vector<Entry> listeners_;
};

}  // namespace eng
