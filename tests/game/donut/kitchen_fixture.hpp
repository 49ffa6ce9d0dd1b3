// A headless world with the game's scenes: one scene is entered and played with the pointer, in
// world points of the main camera, one frame per step as the runner does.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/registry.hpp"
#include "engine/view.hpp"
#include "engine/world.hpp"
#include "scenes/catalogue.hpp"
#include "state/game_manager.hpp"

namespace game::testing {

class DonutScene : public ::testing::Test {
protected:
    eng::World w;

    void SetUp() override {
        eng::resetStatics();  // as a fresh run of the game
        registerScenes(w);
    }
    void enter(const std::string& scene) {
        w.scenes().loadNow(scene);
        w.step();
    }
    eng::GameObject& at(const std::string& name) {
        eng::GameObject* o = w.findIncludingInactive(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    template <class T>
    T& on(const std::string& name) {
        T* t = at(name).getComponent<T>();
        if (!t) throw std::runtime_error("no " + std::string(T::kTypeName) + " on " + name);
        return *t;
    }
    void seconds(float s) { w.steps(static_cast<int>(std::lround(s * 60.0f))); }

    void pointer(bool down, eng::Vec3 p) {
        w.input().setPointer(down, eng::worldToScreen(w, p));
        w.step();
    }
    void press(eng::Vec3 p) { pointer(true, p); }
    void release(eng::Vec3 p) { pointer(false, p); }
    // Press at `from`, glide to `to` over `frames` frames, let go there.
    void drag(eng::Vec3 from, eng::Vec3 to, int frames = 20) {
        press(from);
        for (int f = 1; f <= frames; ++f) {
            const float t = static_cast<float>(f) / static_cast<float>(frames);
            pointer(true, from + (to - from) * t);
        }
        release(to);
    }
    eng::Vec3 where(const std::string& name) { return at(name).position(); }
    bool active(const std::string& name) { return at(name).activeInHierarchy(); }
};

}  // namespace game::testing
