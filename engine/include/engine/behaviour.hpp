// Behaviours: the game's code attached to scene objects.
//
// The engine drives one lifecycle, in this order, and a behaviour never calls its base:
//   awake      once, when the object is first active (after the whole scene is built);
//   onEnable   after awake, and whenever the behaviour or its object becomes active again;
//   start      once, before the first update;
//   update     every frame while enabled on an active object;
//   onDisable  when the behaviour is disabled, its object deactivated, or before onDestroy;
//   onDestroy  when the behaviour is removed or its object destroyed.
// Pointer and contact calls arrive only while the behaviour is enabled on an active object.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "engine/sequence.hpp"

namespace eng {

class GameObject;
class OwnedTweens;  // engine/tween.hpp

// Tells whether a behaviour is still there: it reads as gone once the behaviour is removed or its
// object destroyed, and never dangles. What a behaviour leaves behind that calls back into it
// (event listeners) holds one.
class Lifeline {
public:
    Lifeline() = default;
    bool alive() const { return !token_.expired(); }

private:
    friend class Behaviour;
    explicit Lifeline(std::weak_ptr<const void> token) : token_(std::move(token)) {}
    std::weak_ptr<const void> token_;
};

class Behaviour : public Component {
public:
    Behaviour* asBehaviour() override { return this; }

    // --- lifecycle ----------------------------------------------------------------------------
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // --- pointer: delivered to the behaviours of the object whose collider was pressed ---------
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}  // every frame while the press is held, on or off the object
    virtual void onPointerUp() {}

    // --- contacts between colliders of the same kind ------------------------------------------
    virtual void onTriggerEnter(GameObject& /*other*/) {}  // 3D boxes
    virtual void onTriggerExit(GameObject& /*other*/) {}
    virtual void onTriggerEnter2D(GameObject& /*other*/) {}  // 2D polygons
    virtual void onTriggerExit2D(GameObject& /*other*/) {}
    virtual void onCollisionEnter2D(GameObject& /*other*/) {}  // 2D, both colliders solid
    virtual void onCollisionExit2D(GameObject& /*other*/) {}

    // --- timed sequences and calls by operation name ------------------------------------------
    SequenceId startSequence(Task task);
    void stopSequence(SequenceId id);
    void stopAllSequences();
    // Calls the named operation of this behaviour after `delay` seconds of game time.
    void invoke(std::string_view operation, float delay);
    // ... and then every `rate` seconds until cancelled.
    void invokeRepeating(std::string_view operation, float delay, float rate);
    void cancelInvoke();
    void cancelInvoke(std::string_view operation);
    bool isInvoking(std::string_view operation) const;

    // --- what this behaviour leaves running ------------------------------------------------------
    // Tweens owned by this behaviour: their callbacks are dropped when it is removed or its object
    // destroyed. Any tween started from a behaviour goes through here.
    OwnedTweens tweens();
    Lifeline lifeline() const;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}
    void onEnabledChanged(bool nowEnabled) override;

private:
    friend class World;
    friend class Tweens;
    friend struct WorldHooks;
    bool started_ = false;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool startQueued_ = false;
    std::size_t slot_ = static_cast<std::size_t>(-1);  // index in the world's update list
    mutable bool ownsTweens_ = false;                  // some tweens are its own: forget them at removal
    mutable std::shared_ptr<const void> alive_;        // what lifelines watch; made when first asked
};

// Registers behaviour type T by name at start-up (defined in engine/registry.hpp, which
// engine/world.hpp includes).
template <class T>
bool registerBehaviour(std::string_view name);

}  // namespace eng

// The first line of a behaviour class's body: gives it its type name and copy and lets it declare
// its fields and operations (engine/fields.hpp). The type is registered by that name at start-up
// by ENG_REGISTER_BEHAVIOUR, written once in the type's own .cpp; a second type of the same name
// stops the start.
//
// Registering in one source keeps the registration and its member checks from being compiled again
// in every file that includes the header. A forgotten registration does not go unnoticed: adding
// the behaviour to an object names `eng_registered_`, which only the registration defines, so the
// program does not link.
#define ENG_BEHAVIOUR(Type) \
    ENG_COMPONENT(Type)     \
    ENG_DESCRIBED(Type)     \
    static const bool eng_registered_;

// Registers a behaviour type by its name; once, in the source that defines the type's operations,
// at namespace scope after the class is complete.
#define ENG_REGISTER_BEHAVIOUR(Type) \
    const bool Type::eng_registered_ = ::eng::registerBehaviour<Type>(Type::kTypeName)
