/*
 * Hands a behaviour's sequences, delayed calls and tweens to services of the world, naming the
 * behaviour so that its work can be cancelled as a group; stopSequence() goes by id alone.
 */
#include "engine/behaviour.hpp"

#include "engine/scheduler.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"
#include "world_hooks.hpp"

namespace eng {

SequenceId Behaviour::startSequence(Task task) { return world().scheduler().start(*this, std::move(task)); }
void Behaviour::stopSequence(SequenceId id) { world().scheduler().stop(id); }
void Behaviour::stopAllSequences() { world().scheduler().stopOwnedBy(*this); }

void Behaviour::invoke(std::string_view operation, float delay) {
    world().scheduler().invoke(*this, std::string(operation), delay, -1);
}
void Behaviour::invokeRepeating(std::string_view operation, float delay, float rate) {
    // invoke() passes -1 in this place for a single call, so a negative rate is raised to 0 to
    // stay distinct: -0.5 becomes 0.
    world().scheduler().invoke(*this, std::string(operation), delay, rate < 0 ? 0 : rate);
}
void Behaviour::cancelInvoke() { world().scheduler().cancelInvokes(*this); }
void Behaviour::cancelInvoke(std::string_view operation) {
    world().scheduler().cancelInvokes(*this, operation);
}
bool Behaviour::isInvoking(std::string_view operation) const {
    return world().scheduler().isInvoking(*this, operation);
}

OwnedTweens Behaviour::tweens() { return OwnedTweens(world().tweens(), *this); }

Lifeline Behaviour::lifeline() const {
    if (removed()) return {};  // already gone: a fresh token would read as alive
    // Made on first request and then shared, so a behaviour that nobody watches costs no
    // allocation.
    if (!alive_) alive_ = std::make_shared<char>();
    return Lifeline(alive_);
}

void Behaviour::onEnabledChanged(bool nowEnabled) {
    WorldHooks::behaviourEnabledChanged(world(), *this, nowEnabled);
}

}  // namespace eng
