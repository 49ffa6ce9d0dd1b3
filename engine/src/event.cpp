#include "engine/event.hpp"

#include <algorithm>

namespace eng {

void Event::addListener(const Behaviour& owner, Listener listener) {
    std::erase_if(listeners_, [](const Entry& e) { return e.gone(); });
    Lifeline life = owner.lifeline();
    if (!life.alive()) return;  // a removed behaviour hears nothing
    listeners_.push_back({std::move(listener), std::move(life), true});
}

void Event::addUnownedListener(Listener listener) {
    std::erase_if(listeners_, [](const Entry& e) { return e.gone(); });
    listeners_.push_back({std::move(listener), {}, false});
}

void Event::invoke() const {
    const auto copy = listeners_;  // a listener may add or remove listeners
    for (const Entry& e : copy)
        if (!e.gone()) e.call();  // checked each time: an earlier listener may end a later one's owner
}

std::size_t Event::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return !e.gone(); }));
}

}  // namespace eng
