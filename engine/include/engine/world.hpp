// The world: every live object and the services that drive them, stepped one fixed frame at a
// time. Nothing in the engine reads a wall clock or talks to the platform; backends push input
// and a screen size in and read the state out.
//
// One frame, in order:
//   1. time advances; input edges are taken from the pushed pointer state
//   2. calls posted from other threads run, in the order they were posted; finished downloads
//      are delivered
//   3. start runs for behaviours that have not started
//   4. contacts: begin and end events
//   5. pointer: press, drag and release to the pressed object's behaviours, then its press
//      button; UI buttons
//   6. update
//   7. timed sequences, delayed and repeating calls
//   8. tweens, then animation clips, particles and audio sources
//   9. end of frame: queued destruction, then a requested scene load
//
// Camera and UI layout maths live in engine/view.hpp, press buttons and the painting query in
// engine/pointer.hpp.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.hpp"
#include "engine/clock.hpp"
#include "engine/handle.hpp"
#include "engine/http.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/main_queue.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/registry.hpp"
#include "engine/scene.hpp"

// The services and components named here are only declared; code that uses one includes its
// header (engine/tween.hpp, physics.hpp, audio.hpp, scheduler.hpp, prefs.hpp, services.hpp,
// render.hpp, animator.hpp, ui.hpp, pointer.hpp, view.hpp), so changing one of them rebuilds its
// users only, not everything that knows the world (tests/scripts/engine_headers.cmake checks it).
namespace eng {

class Animator;
class Audio;
class AudioSource;
class Button;
class DeviceServices;
class ParticleSystem;
class Physics;
class Prefs;
class Scheduler;
class Tweens;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects ------------------------------------------------------------------------------
    // A new object in the active scene (or being built), active, at the origin.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // A copy of a template and all its children, named with "(Clone)" appended. References
    // inside the copied hierarchy are pointed at the copies.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Queued; the object and its children go away at the end of the frame.
    void destroy(GameObject* object);
    void destroy(ObjRef object) { destroy(object.get()); }
    void destroyImmediate(GameObject* object);
    // Keeps a root object (and its children) across scene loads.
    void keepAcrossLoads(GameObject& object);

    GameObject* resolve(ObjectId id) const;
    // First active object with that name, in creation order (across the scene and kept objects).
    GameObject* find(std::string_view name) const;
    GameObject* findIncludingInactive(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // Every live object in creation order (including inactive ones).
    std::vector<GameObject*> allObjects() const;
    // The live objects with that name (or tag), active or not, in creation order, until f
    // (called with a GameObject&) returns true. Names and tags are indexed: no walk over every
    // object and nothing allocated.
    template <class F>
    void forEachNamed(std::string_view name, F&& f) const {
        visitIndexed(byName_, name, f);
    }
    template <class F>
    void forEachTagged(std::string_view tag, F&& f) const {
        visitIndexed(byTag_, tag, f);
    }
    template <class T>
    T* findBehaviour(bool includeInactive = false) const;  // first of that type, creation order
    std::size_t objectCount() const { return liveCount_; }

    // --- services -----------------------------------------------------------------------------
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Tweens& tweens() { return tweens_; }
    Physics& physics() { return physics_; }
    Scenes& scenes() { return scenes_; }
    const Scenes& scenes() const { return scenes_; }
    Audio& audio() { return audio_; }
    Log& log() { return log_; }
    const Log& log() const { return log_; }
    Random& random() { return random_; }
    Prefs& prefs() { return *prefs_; }
    void setPrefs(std::unique_ptr<Prefs> prefs);
    DeviceServices& device() { return *device_; }
    void setDevice(std::unique_ptr<DeviceServices> device);
    // Downloads (engine/http.hpp); polled once a frame after the posted calls.
    HttpService& http() { return *http_; }
    void setHttp(std::unique_ptr<HttpService> http);
    Scheduler& scheduler() { return *scheduler_; }
    // Asks the application to close (the game's quit button). The backend that runs the frames
    // reads it and stops; the world itself keeps stepping as long as it is stepped.
    void requestQuit();
    bool quitRequested() const { return quitRequested_; }

    // --- screen and pointer ---------------------------------------------------------------------
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    // The object whose collider the held pointer went down on (null when none).
    GameObject* pressedObject() const { return pressed_.get(); }

    // --- bindings that missed ------------------------------------------------------------------
    // A button or press button binding that ran and found nothing to call (its object gone, the
    // behaviour not on it, no such operation) is logged and counted here, the last one kept, so
    // that tools driving the game can tell a tap that did nothing it was meant to.
    void reportMissedBinding(std::string what);
    std::uint64_t missedBindings() const { return missedBindings_; }
    const std::string& lastMissedBinding() const { return lastMissedBinding_; }

    // --- other threads ------------------------------------------------------------------------
    // Safe from any thread: the call runs on the main thread early in the next frame (step 2).
    // Calls still queued when the world goes are dropped; posting threads must not outlive it.
    void post(std::function<void()> call) { posted_.post(std::move(call)); }

    // --- frames -------------------------------------------------------------------------------
    void step();  // one fixed frame
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }

private:
    friend struct WorldHooks;  // the engine's own parts (engine/src/world_hooks.hpp)
    GameObject& allocate(std::string name);
    void wake(GameObject& object);   // awake + onEnable for behaviours of an object now active
    void sleep(GameObject& object);  // onDisable on deactivation
    void queueStart(Behaviour& b);
    Button* uiButtonAt(Vec2 screen) const;
    void runStarts();
    void routePointer();
    void runUpdates();
    void tickComponents();
    void flushDestroyed();
    void finishDestroy(GameObject& object);
    GameObject* copyHierarchy(const GameObject& original, GameObject* parent,
                              std::vector<std::pair<ObjectId, ObjectId>>& map);

    // Objects by name and by tag, each list in creation order. A destroyed object's entry goes
    // at the end of the frame (it no longer resolves meanwhile).
    struct Indexed {
        std::uint64_t creation;
        ObjectId id;
    };
    struct IndexList {
        std::vector<Indexed> items;
        bool stale = false;  // holds destroyed objects, listed in staleLists_
    };
    using Index = std::map<std::string, IndexList, std::less<>>;
    void addToIndex(Index& index, const std::string& key, const GameObject& o);
    void dropFromIndex(Index& index, const std::string& key, const GameObject& o);
    void markStale(Index& index, const std::string& key);
    template <class F>
    void visitIndexed(const Index& index, std::string_view key, F& f) const {
        const auto it = index.find(key);
        if (it == index.end()) return;
        for (const Indexed& e : it->second.items) {
            GameObject* o = resolve(e.id);
            if (o && !o->destroying() && f(*o)) return;
        }
    }
    Index byName_, byTag_;
    std::vector<std::pair<Index*, std::string>> staleLists_;

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<ObjectId> order_;  // creation order of live objects
    std::size_t liveCount_ = 0;
    std::uint64_t nextCreation_ = 1;
    std::uint64_t nextComponent_ = 1;     // creation order of components
    std::vector<Behaviour*> behaviours_;  // every attached behaviour, creation order (null = gone)
    std::vector<Behaviour*> startQueue_;
    std::vector<ObjRef> destroyQueue_;
    std::vector<std::unique_ptr<Component>> graveyard_;     // removed components, freed at frame end
    std::vector<std::unique_ptr<GameObject>> deadObjects_;  // destroyed objects, freed at frame end
    std::vector<ObjRef> compactObjects_;                    // objects with removed components
    bool orderDirty_ = false;
    std::vector<Animator*> animators_;  // ticking components (null = removed)
    std::vector<ParticleSystem*> particles_;
    std::vector<AudioSource*> audioSources_;

    Clock clock_;
    Input input_;
    // Tweens, physics and audio live on the heap so that this header need not include theirs.
    std::unique_ptr<Tweens> tweensHeld_;
    Tweens& tweens_;
    std::unique_ptr<Physics> physicsHeld_;
    Physics& physics_;
    Scenes scenes_;
    std::unique_ptr<Audio> audioHeld_;
    Audio& audio_;
    Log log_;
    Random random_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<DeviceServices> device_;
    std::unique_ptr<HttpService> http_;
    std::unique_ptr<Scheduler> scheduler_;

    Vec2 screenSize_{1280, 720};
    bool building_ = false;
    bool quitRequested_ = false;
    std::uint64_t missedBindings_ = 0;
    std::string lastMissedBinding_;
    SceneId buildingScene_ = 0;
    bool inFrame_ = false;
    ObjRef pressed_;        // object whose collider the held pointer went down on
    ObjRef pressedButton_;  // UI button the held pointer went down on
    ObjRef pressedPress_;   // object of the press button the held pointer went down on
    MainThreadQueue posted_;
};

template <class T>
T* World::findBehaviour(bool includeInactive) const {
    for (const ObjectId& id : order_) {
        GameObject* o = resolve(id);
        if (!o || o->destroying()) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace eng
