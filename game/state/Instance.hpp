// The one live instance of a behaviour type, kept in its static `_inst` or `Instance`: a behaviour
// claims the slot when it wakes unless a live one holds it, and gives it back when it goes (on
// destroy, and again in its destructor, since a world torn down runs no destroy calls).
#pragma once

namespace game {

// True when `self` holds the slot afterwards.
template <class T>
bool claimInstance(T*& slot, T& self) {
    if (slot && slot != &self) return false;
    slot = &self;
    return true;
}

template <class T>
void releaseInstance(T*& slot, const T& self) {
    if (slot == &self) slot = nullptr;
}

}  // namespace game
