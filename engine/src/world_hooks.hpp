// The world's side of the engine's own parts: objects, behaviours and scene loads tell the world
// what changed through these calls, which keep the lifecycle and the per-frame lists in step.
// Engine-only; the game never sees this header.
#pragma once

#include "engine/world.hpp"

namespace eng {

struct WorldHooks {
    static void componentAdded(World& w, Component& c);
    static void componentRemoved(World& w, Component& c);
    // The object's own active flag changed: recompute the subtree, then wake or sleep.
    static void activationChanged(World& w, GameObject& root);
    static void behaviourEnabledChanged(World& w, Behaviour& b, bool nowEnabled);
    // Scene loads: the old scene's objects go, the new one is built with the lifecycle held
    // back, then woken (awake and enable; start runs in the next frame).
    static void destroySceneObjects(World& w, SceneId keep);  // all objects not kept and not in `keep`
    static void setBuilding(World& w, bool building, SceneId scene) {
        w.building_ = building;
        w.buildingScene_ = scene;
    }
    static void wakeScene(World& w, SceneId scene);
    // An object's name (or tag, when `tag`) changed from `old`: the lookups by name and tag follow.
    static void renamed(World& w, GameObject& o, const std::string& old, bool tag);
};

}  // namespace eng
