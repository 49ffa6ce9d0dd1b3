// A small headless scene for the interaction kit: an orthographic camera and a pointer driven as
// the engine's backends drive it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/view.hpp"
#include "engine/world.hpp"

namespace game::testing {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& cam = w.create("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<eng::Camera>().orthographicSize = 5;
        cam.setLocalPosition({0, 0, -10});
        eng::resetStatics();  // process-wide state left by an earlier test's world
    }

    // An item that receives pointer presses: a 1 x 1 box at `p`, with a sprite.
    eng::GameObject& item(const std::string& name, eng::Vec3 p, int order = 5,
                          const std::string& tag = "Untagged") {
        auto& o = w.create(name);
        o.setTag(tag);
        o.setLocalPosition(p);
        o.addComponent<eng::BoxCollider>(eng::Vec3{1, 1, 1});
        o.addComponent<eng::SpriteRenderer>(name, order);
        return o;
    }

    void press(float x, float y) { pointer(true, x, y); }
    void move(float x, float y) { pointer(true, x, y); }
    void release(float x, float y) { pointer(false, x, y); }
    void pointer(bool down, float x, float y) {
        w.input().setPointer(down, eng::worldToScreen(w, {x, y, 0}));
        w.step();
    }
    eng::Vec3 pointerWorld(float x, float y) const {
        return eng::screenToWorld(w, eng::worldToScreen(w, {x, y, 0}));
    }

    // Everything but the camera goes, as between two cases of a table.
    void clearScene() {
        std::vector<eng::ObjRef> roots;
        for (eng::GameObject* o : w.allObjects())
            if (!o->parent() && !o->compareTag("MainCamera")) roots.push_back(o->ref());
        for (const eng::ObjRef& r : roots)
            if (eng::GameObject* o = r.get()) w.destroyImmediate(o);
    }

    static int order(const eng::GameObject& o) { return o.getComponent<eng::SpriteRenderer>()->sortingOrder; }

    eng::World w;
};

}  // namespace game::testing
