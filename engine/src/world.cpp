/*
 * Owns the game objects and drives both their lifecycle callbacks and the frame. Objects sit in
 * numbered slots whose generation rises on destruction, so an ObjectId or ObjRef kept from earlier
 * resolves to null instead of to the slot's next user. WorldHooks reports components, activation,
 * renames and scene loads, and the wake, sleep and removal code turns these into awake, onEnable,
 * onDisable and onDestroy. Callbacks may change almost anything while lists are walked, so removal
 * only nulls list entries and parks memory. flushDestroyed() later closes the gaps and frees what
 * was parked, at the end of step() or after a scene's objects are destroyed.
 */
#include "engine/world.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/animator.hpp"
#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/prefs.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/scheduler.hpp"
#include "engine/services.hpp"
#include "engine/tween.hpp"
#include "world_hooks.hpp"

namespace eng {

namespace {
// Handles rather than pointers: callbacks run while these lists are walked and may destroy things.
std::vector<ObjRef> subtreeRefs(const GameObject& root) {
    std::vector<ObjRef> out;
    for (GameObject* o : root.subtree()) out.push_back(o->ref());
    return out;
}

// Returns raw pointers that survive callbacks, because removal parks a component until
// flushDestroyed(). A callback can still mark a later entry as removed, so callers check the flags
// again before they use one.
std::vector<Behaviour*> attachedBehaviours(const GameObject& o) {
    std::vector<Behaviour*> out;
    for (const auto& c : o.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->removed()) out.push_back(b);
    return out;
}
}  // namespace

// The held pointers must be declared before the references bound to them, since members are
// initialised in declaration order. Headless and offline services fill the device and HTTP slots
// until a setter replaces them.
World::World()
    : tweensHeld_(std::make_unique<Tweens>(*this)),
      tweens_(*tweensHeld_),
      physicsHeld_(std::make_unique<Physics>(*this)),
      physics_(*physicsHeld_),
      scenes_(*this),
      audioHeld_(std::make_unique<Audio>()),
      audio_(*audioHeld_),
      prefs_(std::make_unique<Prefs>()),
      device_(std::make_unique<HeadlessServices>()),
      http_(std::make_unique<OfflineHttp>()),
      scheduler_(std::make_unique<Scheduler>(*this)) {}

World::~World() {
    // Tear down without running game callbacks: the game is gone. Sequences go first, so no tween
    // ending here resumes one.
    scheduler_->stopAll();
    tweens_.killAll();
    scheduler_.reset();
    // Colliders leave physics while their pointers are still good; clearing the slots below frees
    // them.
    for (auto& slot : slots_) {
        if (!slot.object) continue;
        for (auto& c : slot.object->components_)
            if (auto* col = dynamic_cast<Collider*>(c.get())) physics_.remove(col);
    }
    slots_.clear();
}

void World::setPrefs(std::unique_ptr<Prefs> prefs) { prefs_ = std::move(prefs); }
void World::setDevice(std::unique_ptr<DeviceServices> device) { device_ = std::move(device); }
// A null argument installs OfflineHttp, because step() polls http_ without a check. The two
// setters above store what they are given, null included.
void World::setHttp(std::unique_ptr<HttpService> http) {
    http_ = http ? std::move(http) : std::make_unique<OfflineHttp>();
}

// --- objects -------------------------------------------------------------------------------------

GameObject& World::allocate(std::string name) {
    std::uint32_t index;
    // A freed slot is reused with the generation that finishDestroy() already raised. If slot 3
    // died at generation 4, the new object gets {3, 5}, and an old {3, 4} no longer resolves.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    const ObjectId id{index, slot.generation};
    slot.object.reset(new GameObject(this, id, std::move(name)));
    slot.object->creationOrder_ = nextCreation_++;
    slot.object->scene_ = building_ ? buildingScene_ : scenes_.activeSceneId();
    // Appending keeps order_ in creation order even when the slot index is an old one, and
    // allObjects() and the scene walks depend on that.
    order_.push_back(id);
    ++liveCount_;
    addToIndex(byName_, slot.object->name_, *slot.object);
    addToIndex(byTag_, slot.object->tag_, *slot.object);
    return *slot.object;
}

// Keeps each list sorted by creation number, whatever the order of insertion. With entries 2, 5
// and 9, adding 7 steps back past 9 and gives 2, 5, 7, 9.
void World::addToIndex(Index& index, const std::string& key, const GameObject& o) {
    auto it = index.find(key);
    if (it == index.end()) it = index.emplace(key, IndexList{}).first;
    std::vector<Indexed>& items = it->second.items;
    // Almost always the newest object; a renamed older one goes to its place in creation order.
    auto at = items.end();
    while (at != items.begin() && std::prev(at)->creation > o.creationOrder_) --at;
    items.insert(at, {o.creationOrder_, o.id_});
}

void World::dropFromIndex(Index& index, const std::string& key, const GameObject& o) {
    const auto it = index.find(key);
    if (it == index.end()) return;
    std::vector<Indexed>& items = it->second.items;
    for (auto e = items.rbegin(); e != items.rend(); ++e) {
        if (e->id == o.id_) {
            // A reverse iterator's base() is one element past the one it refers to, so the step to
            // next() is needed to erase the match itself.
            items.erase(std::next(e).base());
            break;
        }
    }
    // A list marked stale stays even when empty; flushDestroyed() sweeps it and erases it then.
    if (items.empty() && !it->second.stale) index.erase(it);
}

// Queues a list for one sweep of its dead entries. The flag stops repeats: destroying 100 objects
// of the same name queues the list once, and the dead ids meanwhile fail to resolve.
void World::markStale(Index& index, const std::string& key) {
    const auto it = index.find(key);
    if (it == index.end() || it->second.stale) return;
    it->second.stale = true;
    staleLists_.emplace_back(&index, key);
}

void WorldHooks::renamed(World& w, GameObject& o, const std::string& old, bool tag) {
    World::Index& index = tag ? w.byTag_ : w.byName_;
    // The object must already carry its new name or tag here: the old key comes from the argument,
    // the new one from the object.
    w.dropFromIndex(index, old, o);
    w.addToIndex(index, tag ? o.tag_ : o.name_, o);
}

GameObject& World::create(std::string name, GameObject* parent) {
    GameObject& o = allocate(std::move(name));
    if (parent) {
        o.parent_ = ObjRef(parent);
        parent->children_.push_back(o.ref());
        o.scene_ = parent->scene_;
    }
    o.refreshActiveInHierarchy();
    // With awoken_ set, componentAdded() wakes behaviours as soon as they are attached. An object
    // made during a build or under an inactive parent stays unmarked until wake() reaches it.
    if (!building_ && o.activeInHierarchy_) o.awoken_ = true;  // nothing to wake yet
    return o;
}

// Gives null for an index out of range, an outdated generation or an empty slot, so callers can
// pass an id of any age.
GameObject* World::resolve(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

GameObject* World::copyHierarchy(const GameObject& original, GameObject* parent,
                                 std::vector<std::pair<ObjectId, ObjectId>>& map) {
    GameObject& copy = allocate(original.name_);
    // allocate() has already indexed the copy under its initial tag, so a plain write to tag_
    // would leave it listed there.
    copy.setTag(original.tag_);
    copy.activeSelf_ = original.activeSelf_;
    copy.localPosition_ = original.localPosition_;
    copy.localRotationZ_ = original.localRotationZ_;
    copy.localScale_ = original.localScale_;
    if (parent) {
        copy.parent_ = ObjRef(parent);
        parent->children_.push_back(copy.ref());
        copy.scene_ = parent->scene_;
    }
    copy.refreshActiveInHierarchy();
    // Records template id and copy id, parents before children, for instantiate() to redirect
    // references once the whole hierarchy exists.
    map.emplace_back(original.id_, copy.id_);
    for (const auto& c : original.components_) {
        // Removed components stay in the list until the next flush and must not come back to life
        // in the copy.
        if (c->removed()) continue;
        auto clone = c->clone();
        clone->removed_ = false;
        copy.attach(std::move(clone));
    }
    for (const auto& ch : original.children_)
        if (const GameObject* child = ch.get()) copyHierarchy(*child, &copy, map);
    return &copy;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    // Saved and restored so that a call made during another build leaves that build's state as it
    // was.
    const bool wasBuilding = building_;
    const SceneId wasScene = buildingScene_;
    if (!wasBuilding) buildingScene_ = parent ? parent->scene_ : scenes_.activeSceneId();
    building_ = true;  // hold the lifecycle until the copy is complete
    std::vector<std::pair<ObjectId, ObjectId>> map;
    GameObject* root = copyHierarchy(original, parent, map);
    root->setName(root->name_ + "(Clone)");
    // Without a parent the copy takes the template's world pose, since its local values were
    // relative to a parent the copy lacks. A template at local x 2 under an unrotated, unscaled
    // parent at x 10 gives a root at x 12.
    if (!parent) {
        root->localPosition_ = original.position();
        root->localRotationZ_ = original.rotationZ();
        root->localScale_ = original.lossyScale();
    }
    // References into the template's own hierarchy point at the copies.
    auto key = [](ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; };
    // The key packs the index into the high 32 bits and the generation into the low ones: index 3,
    // generation 2 gives 12884901890. Both parts are needed to tell successive users of a slot
    // apart.
    std::unordered_map<std::uint64_t, ObjectId> remap;
    for (auto& [from, to] : map) remap[key(from)] = to;
    auto fix = [&](ObjRef& r) {
        auto it = remap.find(key(r.id()));
        // A reference to something outside the template has no entry here and keeps its target.
        if (it != remap.end()) r = ObjRef(this, it->second);
    };
    for (auto& [from, to] : map) {
        GameObject* o = resolve(to);
        for (auto& c : o->components_) {
            const TypeInfo* info = TypeRegistry::global().find(c->typeName());
            // Only fields known to the type registry can be redirected; a component of an
            // unregistered type keeps its references as clone() left them.
            if (!info) continue;
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b) continue;
            for (const auto& f : info->fields)
                if (f.visitRefs) f.visitRefs(b, fix);
        }
    }
    building_ = wasBuilding;
    buildingScene_ = wasScene;
    // Inside an outer build nothing wakes here, as that build wakes its objects when it is
    // complete. Otherwise awake already sees the redirected references.
    if (!building_ && root->activeInHierarchy_) wake(*root);
    return *root;
}

// Defers the destruction to the end of step(). The whole subtree is marked at once, so a second
// call on the object, or a later one on a child, does nothing.
void World::destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    for (GameObject* o : object->subtree()) o->destroying_ = true;
    destroyQueue_.push_back(object->ref());
}

// Runs the callbacks and invalidates handles before returning, but the memory stays until
// flushDestroyed(), so a behaviour may destroy its own object this way.
void World::destroyImmediate(GameObject* object) {
    if (!object) return;
    finishDestroy(*object);
}

void World::finishDestroy(GameObject& object) {
    // Children go with their parent; collect the subtree before any callback runs.
    const std::vector<ObjRef> subtree = subtreeRefs(object);
    for (const ObjRef& r : subtree) r->destroying_ = true;
    // Callbacks for the whole subtree run before any slot is released below, so onDestroy can
    // still reach parents and children through their handles. A null here means that a callback
    // destroyed that object itself.
    for (const ObjRef& r : subtree) {
        GameObject* o = r.get();
        if (!o) continue;
        // Snapshot: callbacks may add components.
        std::vector<Component*> comps;
        for (auto& c : o->components_)
            if (!c->removed_) comps.push_back(c.get());
        for (Component* c : comps)
            if (!c->removed_) WorldHooks::componentRemoved(*this, *c);
    }
    if (GameObject* p = object.parent()) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object.ref()), siblings.end());
    }
    for (const ObjRef& r : subtree) {
        GameObject* o = r.get();
        if (!o) continue;
        const ObjectId id = o->id_;
        Slot& slot = slots_[id.index];
        // Removed components of this object were moved to the graveyard; the rest go here.
        for (auto& c : o->components_)
            if (c) graveyard_.push_back(std::move(c));
        o->components_.clear();
        markStale(byName_, o->name_);
        markStale(byTag_, o->tag_);
        deadObjects_.push_back(std::move(slot.object));
        // From here existing handles resolve to null. The object itself lives on in deadObjects_,
        // in case one of its methods is still on the call stack.
        ++slot.generation;
        freeSlots_.push_back(id.index);
        --liveCount_;
        orderDirty_ = true;
    }
}

// Marks the whole tree from its root, because destroySceneObjects() looks only at the scene of
// root objects: marking a child alone would not save it.
void World::keepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    for (GameObject* o : root->subtree()) o->scene_ = kKeptScene;
}

void World::reportMissedBinding(std::string what) {
    ++missedBindings_;
    lastMissedBinding_ = what;
    log_.write(std::move(what));
}

void World::requestQuit() {
    // Repeated requests are logged once.
    if (!quitRequested_) log_.write("The application was asked to quit");
    quitRequested_ = true;
}

GameObject* World::find(std::string_view name) const {
    GameObject* hit = nullptr;
    // The assignment in the condition is intended: hit is set only for an active object, and the
    // non-null pointer makes the result true. An inactive object gives false and leaves hit alone.
    forEachNamed(name, [&](GameObject& o) { return o.activeInHierarchy_ && (hit = &o); });
    return hit;
}

GameObject* World::findIncludingInactive(std::string_view name) const {
    GameObject* hit = nullptr;
    forEachNamed(name, [&](GameObject& o) { return (hit = &o) != nullptr; });
    return hit;
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* hit = nullptr;
    forEachTagged(tag, [&](GameObject& o) { return o.activeInHierarchy_ && (hit = &o); });
    return hit;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachTagged(tag, [&](GameObject& o) {
        if (o.activeInHierarchy_) out.push_back(&o);
        // Answering false keeps the walk going, so that every active match is collected.
        return false;
    });
    return out;
}

std::vector<GameObject*> World::allObjects() const {
    std::vector<GameObject*> out;
    out.reserve(liveCount_);
    // order_ can hold dead ids until the next flush. Resolving drops them, also when their slot
    // has a new user, whose own id comes later in the list. Inactive objects are included.
    for (const ObjectId& id : order_)
        if (GameObject* o = resolve(id)) out.push_back(o);
    return out;
}

// --- lifecycle -----------------------------------------------------------------------------------

void WorldHooks::componentAdded(World& w, Component& c) {
    c.creationOrder_ = w.nextComponent_++;
    if (auto* col = dynamic_cast<Collider*>(&c)) w.physics_.add(col);
    if (auto* a = dynamic_cast<Animator*>(&c)) w.animators_.push_back(a);
    if (auto* p = dynamic_cast<ParticleSystem*>(&c)) w.particles_.push_back(p);
    if (auto* s = dynamic_cast<AudioSource*>(&c)) w.audioSources_.push_back(s);
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    // Remembering the index lets componentRemoved() clear the entry without a search;
    // flushDestroyed() renumbers it after closing gaps.
    b->slot_ = w.behaviours_.size();
    w.behaviours_.push_back(b);
    GameObject& o = c.gameObject();
    // In these cases wake() runs the callbacks later, when the build ends or the object becomes
    // active.
    if (w.building_ || !o.awoken_ || !o.activeInHierarchy_) return;
    // Added at run time to a live object: wake it now, start it before its first update.
    b->awoken_ = true;
    b->awake();
    // awake may have removed or disabled the behaviour or switched its object off, so all three
    // are checked again.
    if (!b->removed_ && b->enabled() && o.activeInHierarchy_) {
        b->enabledCalled_ = true;
        b->onEnable();
        w.queueStart(*b);
    }
}

void WorldHooks::componentRemoved(World& w, Component& c) {
    if (c.removed_) return;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->onDisable();
        }
        if (b->awoken_) b->onDestroy();
        // After onDestroy, so nothing it starts outlives the behaviour either.
        w.scheduler_->stopOwnedBy(*b);
        w.scheduler_->cancelInvokes(*b);
        if (b->ownsTweens_) w.tweens_.forgetOwner(*b);
        b->alive_.reset();
        // Entries here and in the lists below are nulled, not erased: index loops such as
        // runUpdates() may be under way, and shifting the elements would make them skip one.
        if (b->slot_ < w.behaviours_.size() && w.behaviours_[b->slot_] == b)
            w.behaviours_[b->slot_] = nullptr;
        if (b->startQueued_) {  // it will be freed before the next frame's starts
            std::replace(w.startQueue_.begin(), w.startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
            b->startQueued_ = false;
        }
        b->slot_ = static_cast<std::size_t>(-1);
    }
    if (auto* col = dynamic_cast<Collider*>(&c)) w.physics_.remove(col);
    if (auto* a = dynamic_cast<Animator*>(&c))
        std::replace(w.animators_.begin(), w.animators_.end(), a, static_cast<Animator*>(nullptr));
    if (auto* p = dynamic_cast<ParticleSystem*>(&c))
        std::replace(w.particles_.begin(), w.particles_.end(), p, static_cast<ParticleSystem*>(nullptr));
    if (auto* s = dynamic_cast<AudioSource*>(&c)) {
        if (s->isPlaying()) s->stop();
        std::replace(w.audioSources_.begin(), w.audioSources_.end(), s, static_cast<AudioSource*>(nullptr));
    }
    // The component stays in its object's list, only flagged, because one of its own methods may
    // be running. The handle queued below tells flushDestroyed() where to collect it.
    c.removed_ = true;
    c.gameObject().hasRemoved_ = true;
    w.compactObjects_.push_back(c.gameObject().ref());
}

void World::queueStart(Behaviour& b) {
    // These flags keep a behaviour from being queued twice and from starting again when it is
    // re-enabled later.
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    startQueue_.push_back(&b);
}

void World::wake(GameObject& root) {
    // Parents first: each object's behaviours get awake then onEnable.
    const std::vector<ObjRef> subtree = subtreeRefs(root);
    for (const ObjRef& r : subtree) {
        GameObject* o = r.get();
        if (!o || !o->activeInHierarchy_) continue;
        // Set before the callbacks, so that a behaviour added by an awake, and thus not in the
        // snapshot below, is woken by componentAdded().
        o->awoken_ = true;
        for (Behaviour* b : attachedBehaviours(*o)) {
            if (b->removed_ || !o->activeInHierarchy_) continue;
            // awake runs once in a behaviour's life, and here even when it is disabled; onEnable
            // below waits until it is enabled. If awake enables its own behaviour, enabledCalled_
            // is already set and onEnable does not run twice.
            if (!b->awoken_) {
                b->awoken_ = true;
                b->awake();
            }
            if (!b->removed_ && b->enabled() && !b->enabledCalled_ && o->activeInHierarchy_) {
                b->enabledCalled_ = true;
                b->onEnable();
                queueStart(*b);
            }
        }
        // Runs after the behaviours, so what they set in awake or onEnable is in place. It repeats
        // on each activation: animators rebind and playOnAwake sounds start again.
        for (auto& c : o->components_)
            if (auto* a = dynamic_cast<Animator*>(c.get()); a && !a->removed())
                a->rebind();
            else if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && !p->removed() && p->playOnAwake)
                p->play();
            else if (auto* s = dynamic_cast<AudioSource*>(c.get()); s && !s->removed() && s->playOnAwake)
                s->play();
    }
}

// activationChanged() calls this for each object that went inactive, so a child can be visited
// several times; enabledCalled_ keeps onDisable to one call. Invokes and tweens are not cancelled
// here, unlike in componentRemoved().
void World::sleep(GameObject& root) {
    const std::vector<ObjRef> subtree = subtreeRefs(root);
    for (const ObjRef& r : subtree) {
        GameObject* o = r.get();
        if (!o) continue;
        for (Behaviour* b : attachedBehaviours(*o)) {
            // Sequences end with their object's activation.
            scheduler_->stopOwnedBy(*b);
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->onDisable();
            }
        }
        for (auto& c : o->components_)
            if (auto* s = dynamic_cast<AudioSource*>(c.get()); s && !s->removed() && s->isPlaying())
                s->stop();
    }
}

void WorldHooks::activationChanged(World& w, GameObject& root) {
    // Recompute the flags over the subtree first, then run the callbacks for what changed.
    std::vector<GameObject*> becameActive, becameInactive;
    for (GameObject* o : root.subtree()) {  // parents first, so each reads its parent's new flag
        const bool before = o->activeInHierarchy_;
        o->refreshActiveInHierarchy();
        if (before != o->activeInHierarchy_)
            (o->activeInHierarchy_ ? becameActive : becameInactive).push_back(o);
    }
    // During a build only the flags are updated; callbacks wait until the finished hierarchy is
    // woken.
    if (w.building_) return;
    for (GameObject* o : becameInactive) w.sleep(*o);
    // Only subtree roots of the change: wake walks children itself but skips the still-inactive.
    if (!becameActive.empty()) w.wake(*becameActive.front());
}

void WorldHooks::behaviourEnabledChanged(World& w, Behaviour& b, bool nowEnabled) {
    GameObject& o = b.gameObject();
    // Nothing to call yet: wake() reads enabled() when the object becomes active.
    if (w.building_ || !o.awoken_ || !o.activeInHierarchy_) return;
    if (nowEnabled) {
        // Happens when one behaviour's awake enables a later one on the same object that wake()
        // has not reached. It wakes early here, and wake() then finds the flags set and skips it.
        if (!b.awoken_) {
            b.awoken_ = true;
            b.awake();
        }
        if (!b.enabledCalled_ && !b.removed_) {
            b.enabledCalled_ = true;
            b.onEnable();
            w.queueStart(b);
        }
    } else if (b.enabledCalled_) {
        b.enabledCalled_ = false;
        b.onDisable();
    }
}

void WorldHooks::wakeScene(World& w, SceneId scene) {
    // Roots are gathered first, since callbacks can create objects and so grow order_ during the
    // walk. Each is checked again before its turn, as an earlier wake may have destroyed it or
    // switched it off.
    std::vector<ObjRef> roots;
    for (const ObjectId& id : w.order_) {
        GameObject* o = w.resolve(id);
        if (o && o->scene_ == scene && !o->parent() && !o->destroying_) roots.push_back(o->ref());
    }
    for (const ObjRef& r : roots)
        if (GameObject* o = r.get(); o && o->activeInHierarchy_) w.wake(*o);
}

void WorldHooks::destroySceneObjects(World& w, SceneId keep) {
    std::vector<ObjRef> roots;
    for (const ObjectId& id : w.order_) {
        GameObject* o = w.resolve(id);
        if (o && !o->parent() && o->scene_ != kKeptScene && o->scene_ != keep) roots.push_back(o->ref());
    }
    // Newest roots go first, the reverse of creation. A root may already be gone through an
    // earlier one's callbacks, hence the handle.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (GameObject* o = it->get()) w.finishDestroy(*o);
    w.flushDestroyed();
}

// --- frame -----------------------------------------------------------------------------------------

void World::step() {
    inFrame_ = true;
    audio_.clearEvents();
    clock_.advance();
    input_.beginFrame();
    posted_.drain();
    http_->poll();
    // Must come before runUpdates(), which skips behaviours that have not started. One added
    // during an update therefore starts in the next frame.
    runStarts();
    physics_.step();
    routePointer();
    runUpdates();
    scheduler_->tick();
    tweens_.tick(clock_.deltaTime(), clock_.unscaledDeltaTime());
    tickComponents();
    // End of frame: queued destruction, then a requested scene load.
    auto queue = std::move(destroyQueue_);
    // The queue was moved out, so destroy() calls made by the callbacks below collect in an empty
    // list and are handled at the end of the next frame.
    destroyQueue_.clear();
    for (const ObjRef& r : queue)
        if (GameObject* o = r.get()) finishDestroy(*o);
    scenes_.endOfFrame(clock_.unscaledDeltaTime());
    // Comes last, when the callbacks of this frame have returned and the parked memory can be
    // freed.
    flushDestroyed();
    inFrame_ = false;
}

void World::runStarts() {
    // A start may add behaviours; they start in the same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        // Indexed and read afresh each round, because a start that queues another behaviour can
        // reallocate the vector.
        Behaviour* b = startQueue_[i];
        if (!b) continue;
        // Cleared before the checks, so that a behaviour dropped here for being inactive can be
        // queued again by its next onEnable.
        b->startQueued_ = false;
        if (b->removed_ || b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->start();
    }
    startQueue_.clear();
}

void World::runUpdates() {
    // The count is fixed up front: behaviours added during the pass wait for the next frame.
    // Removal only nulls entries, so the indices stay in range.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->started_ || !b->enabledCalled_) continue;
        b->update();
    }
}

void World::tickComponents() {
    const float dt = clock_.deltaTime();
    // Unlike runUpdates(), these loops read the size each round, so a component added during a
    // loop is still visited.
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]; a && a->isActiveAndEnabled()) a->advance(dt);
    for (std::size_t i = 0; i < particles_.size(); ++i)
        if (ParticleSystem* p = particles_[i]; p && p->gameObject().activeInHierarchy()) p->simulate(dt);
    // A paused listener holds every sound where it is; once it goes on, what waited starts.
    if (audio_.listenerPaused) return;
    for (std::size_t i = 0; i < audioSources_.size(); ++i)
        if (AudioSource* s = audioSources_[i]; s && s->isWaiting() && s->gameObject().activeInHierarchy())
            s->play();
    for (AudioEvent& e : audio_.takeHeldOneShots()) audio_.push(std::move(e));
    // Sounds advance by unscaled time, while animators and particles above use the scaled step.
    for (std::size_t i = 0; i < audioSources_.size(); ++i)
        if (AudioSource* s = audioSources_[i]; s && s->isPlaying()) s->advance(clock_.unscaledDeltaTime());
}

// Frees what was parked, so no method of a removed component or dead object may still be running
// when it is called.
void World::flushDestroyed() {
    // Removed components leave their objects' lists; dead objects are freed.
    for (const ObjRef& r : compactObjects_) {
        GameObject* o = r.get();
        // An object can be queued once per removed component; the first visit handles them all and
        // clears the flag.
        if (!o || !o->hasRemoved_) continue;
        auto& comps = o->components_;
        for (auto& c : comps)
            if (c && c->removed_) graveyard_.push_back(std::move(c));
        std::erase_if(comps, [](const auto& c) { return !c; });
        o->hasRemoved_ = false;
    }
    compactObjects_.clear();
    if (orderDirty_) {
        // Must run after the generations were raised, since failing to resolve is what marks an id
        // as dead.
        std::erase_if(order_, [this](const ObjectId& id) { return resolve(id) == nullptr; });
        orderDirty_ = false;
    }
    for (auto& [index, key] : staleLists_) {
        const auto it = index->find(key);
        if (it == index->end()) continue;
        std::erase_if(it->second.items, [this](const Indexed& e) { return resolve(e.id) == nullptr; });
        it->second.stale = false;
        if (it->second.items.empty()) index->erase(it);
    }
    staleLists_.clear();
    std::erase(behaviours_, nullptr);
    // Erasing shifts the entries, so each index is set anew: [A, null, C] becomes [A, C], and C's
    // slot_ goes from 2 to 1. With an old index componentRemoved() would miss the entry and leave
    // a dangling pointer.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
    std::erase(animators_, nullptr);
    std::erase(particles_, nullptr);
    std::erase(audioSources_, nullptr);
    graveyard_.clear();
    deadObjects_.clear();
}

}  // namespace eng
