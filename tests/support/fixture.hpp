// A headless world with the game's scene catalogue, stepped frame by frame like the runner.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/services.hpp"
#include "engine/world.hpp"
#include "scenes/catalogue.hpp"
#include "state/game_manager.hpp"
#include "state/loaders.hpp"

namespace game::testing {

struct GameWorld {
    eng::World world;

    GameWorld() {
        eng::resetStatics();  // as a fresh run of the game
        registerScenes(world);
    }
    eng::HeadlessServices& device() { return static_cast<eng::HeadlessServices&>(world.device()); }

    // Loads a scene as a launch or the runner's `scene` line does, then runs one frame.
    void enter(const std::string& scene) {
        world.scenes().loadNow(scene);
        world.step();
    }
    void seconds(float s) { world.steps(static_cast<int>(std::lround(s * 60.0f))); }
    const std::string& scene() const { return world.scenes().activeName(); }

    // Frames until the active scene is `name` (at most `limit` seconds); -1 when it never is.
    int framesUntilScene(const std::string& name, float limit) {
        const int max = static_cast<int>(limit * 60.0f);
        for (int f = 1; f <= max; ++f) {
            world.step();
            if (scene() == name) return f;
        }
        return -1;
    }

    template <class T>
    T& behaviourOn(const std::string& objectName) {
        eng::GameObject* o = world.findIncludingInactive(objectName);
        T* t = o ? o->getComponent<T>() : nullptr;
        if (!t) throw std::runtime_error("no " + std::string(T::kTypeName) + " on " + objectName);
        return *t;
    }
};

}  // namespace game::testing
