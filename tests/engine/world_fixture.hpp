// A world with a main camera at the origin, a pointer to press on world points, and a behaviour
// that records its calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render.hpp"
#include "engine/view.hpp"
#include "engine/world.hpp"

namespace enginetest {

inline std::vector<std::string> gEvents;

struct Recorder : eng::Behaviour {
    ENG_BEHAVIOUR(Recorder)
    std::string id = "r";
    void awake() override { gEvents.push_back(id + ".awake"); }
    void onEnable() override { gEvents.push_back(id + ".enable"); }
    void start() override { gEvents.push_back(id + ".start"); }
    void update() override { gEvents.push_back(id + ".update"); }
    void onDisable() override { gEvents.push_back(id + ".disable"); }
    void onDestroy() override { gEvents.push_back(id + ".destroy"); }
    void onPointerDown() override { gEvents.push_back(id + ".down"); }
    void onPointerDrag() override { gEvents.push_back(id + ".drag"); }
    void onPointerUp() override { gEvents.push_back(id + ".up"); }
};  // registered in world_test.cpp

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        gEvents.clear();
        auto& cam = w.create("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<eng::Camera>().orthographicSize = 5;
        cam.setLocalPosition({0, 0, -10});
    }
    std::vector<std::string> take() { return std::exchange(gEvents, {}); }
    // One frame with the pointer up or down over a world point.
    void pointer(bool down, float x, float y) {
        w.input().setPointer(down, eng::worldToScreen(w, {x, y, 0}));
        w.step();
    }
    eng::World w;
};

}  // namespace enginetest
