// The world: every live object and the services that drive them, stepped one fixed frame at a
// time. Nothing in the engine reads a wall clock or talks to the platform; backends push input
// and a screen size in and read the state out.
//
// One frame, in order:
//   1. time advances; input edges are taken from the pushed pointer state
//   2. start runs for behaviours that have not started
//   3. contacts: begin and end events
//   4. pointer: press, drag and release to the pressed object's behaviours; UI buttons
//   5. update
//   6. timed sequences, delayed and repeating calls
//   7. tweens, then animation clips, particles and audio sources
//   8. end of frame: queued destruction, then a requested scene load
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.hpp"
#include "engine/behaviour.hpp"
#include "engine/clock.hpp"
#include "engine/handle.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/scheduler.hpp"
#include "engine/sequence.hpp"
#include "engine/services.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"

namespace eng {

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
    Scheduler& scheduler() { return *scheduler_; }

    // --- screen and camera ----------------------------------------------------------------------
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    Camera* mainCamera() const;
    // Where the main camera's view lies on a screen of that size (pixels, y down). A forced aspect
    // narrower than the screen leaves bars at the sides, a wider one bars above and below.
    struct Viewport {
        float x = 0, y = 0, w = 0, h = 0;
        Vec2 center{};    // world point at the middle of the view
        float halfH = 5;  // world units from the middle to the top
    };
    Viewport cameraViewport(Vec2 screen) const;
    // Pointer pixels (y down) to the world point at depth 0, and back.
    Vec3 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec3 world) const;
    Vec3 pointerWorld() const { return screenToWorld(input_.pointerScreen()); }
    // The screen rectangle (pixels, y down: x, y = top-left) of a UI element, if it is one.
    bool uiScreenRect(const GameObject& element, Rect& out) const;
    // Canvas-space rectangle of a UI element (y up) and its canvas.
    bool uiCanvasRect(const GameObject& element, Rect& out, const Canvas** canvas = nullptr) const;
    float canvasScale(const Canvas& canvas) const;  // pixels per canvas unit

    // --- frames -------------------------------------------------------------------------------
    void step();  // one fixed frame
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }

    // --- used by the engine's own parts --------------------------------------------------------
    void componentAdded(Component& c);
    void componentRemoved(Component& c);
    void activationChanged(GameObject& root, bool nowActive);
    void behaviourEnabledChanged(Behaviour& b, bool nowEnabled);
    void wakeScene(SceneId scene);           // awake + enable for a freshly built scene
    void destroySceneObjects(SceneId keep);  // all objects not kept and not in `keep`
    bool building() const { return building_; }
    void setBuilding(bool b, SceneId scene) {
        building_ = b;
        buildingScene_ = scene;
    }
    GameObject* pressedObject() const { return pressed_.get(); }

private:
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

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<ObjectId> order_;  // creation order of live objects
    std::size_t liveCount_ = 0;
    std::uint64_t nextCreation_ = 1;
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
    Tweens tweens_;
    Physics physics_;
    Scenes scenes_;
    Audio audio_;
    Log log_;
    Random random_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<DeviceServices> device_;
    std::unique_ptr<Scheduler> scheduler_;

    Vec2 screenSize_{1280, 720};
    bool building_ = false;
    SceneId buildingScene_ = 0;
    bool inFrame_ = false;
    ObjRef pressed_;        // object whose collider the held pointer went down on
    ObjRef pressedButton_;  // UI button the held pointer went down on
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
