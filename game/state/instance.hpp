// The one live instance of a behaviour type, kept in its static `_inst` or `Instance`:
//
//   class SoundManager_Own : public eng::Behaviour {
//       ENG_BEHAVIOUR(SoundManager_Own)
//       GAME_INSTANCE(SoundManager_Own, Instance);
//       void awake() override { claimInstance(); }
//
// declares the static (readable by play scripts as `SoundManager_Own.Instance`, reset with the
// game's other statics) and a claim that gives the slot back when the behaviour is freed. A
// behaviour claims the slot when it wakes unless a live one holds it; one that was removed (its
// object destroyed, its scene unloaded) no longer counts as live. `SoundManager_Own::live()` is
// the registered one while it is live, else null: what callers test before they reach it.
#pragma once

#include "engine/fields.hpp"

namespace game {

template <class T, T** Slot>
class InstanceClaim {
public:
    InstanceClaim() = default;
    InstanceClaim(const InstanceClaim&) {}  // a copy has claimed nothing
    InstanceClaim& operator=(const InstanceClaim&) = delete;
    ~InstanceClaim() {
        if (owner_ && *Slot == owner_) *Slot = nullptr;
    }

    // True when `self` holds the slot afterwards.
    bool claim(T& self) {
        if (T* holder = *Slot; holder && holder != &self && !holder->removed()) return false;
        *Slot = &self;
        owner_ = &self;
        return true;
    }

private:
    T* owner_ = nullptr;
};

}  // namespace game

// NOLINTBEGIN(bugprone-macro-parentheses): `Type` and `name` are declarators here
#define GAME_INSTANCE(Type, name)                              \
    ENG_STATIC(Type*, name) = nullptr;                         \
                                                               \
private:                                                       \
    ::game::InstanceClaim<Type, &Type::name> name##Claim_;     \
                                                               \
public:                                                        \
    bool claimInstance() { return name##Claim_.claim(*this); } \
    static Type* live() { return name && !name->removed() ? name : nullptr; }
// NOLINTEND(bugprone-macro-parentheses)
