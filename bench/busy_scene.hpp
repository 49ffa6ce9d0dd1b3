// The frame benchmark's busy scene: 500 sprites, 200 running tweens, 50 timed sequences and 100
// turning colliders. Shared by frame_bench and busy_scene_run (the same steps natively and in the
// browser build). Included by one source of each program, which registers its behaviours here.
#pragma once

#include <string>

#include "engine/ease.hpp"
#include "engine/physics.hpp"
#include "engine/render.hpp"
#include "engine/tween.hpp"
#include "engine/world.hpp"

namespace bench {

struct Pulser : eng::Behaviour {
    ENG_BEHAVIOUR(Pulser)
    int beats = 0;
    eng::Task Beat() {
        // Never exits; without the co_await inside, the first resume would spin forever.
        for (;;) {
            co_await eng::wait(0.25f);
            ++beats;
        }
    }
    void start() override { startSequence(Beat()); }
};
ENG_REGISTER_BEHAVIOUR(Pulser);

struct Spinner : eng::Behaviour {
    ENG_BEHAVIOUR(Spinner)
    void update() override {
        auto& o = gameObject();
        // Turns per update, not per second, so the angle follows the number of frames stepped.
        o.setLocalRotationZ(o.localRotationZ() + 1);
    }
};
ENG_REGISTER_BEHAVIOUR(Spinner);

inline void buildBusyScene(eng::World& w) {
    auto& cam = w.create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<eng::Camera>();
    cam.setLocalPosition({0, 0, -10});
    for (int i = 0; i < 500; ++i) {
        // sprinkles_busy_run finds items by these names and silently skips missing ones in its
        // checksum.
        auto& o = w.create("item" + std::to_string(i));
        // Item 27 gets column 2, row 1, so x is -4.2 and y is -3.6.
        const int column = i % 25, row = i / 25;
        const float x = static_cast<float>(column) * 0.4f - 5, y = static_cast<float>(row) * 0.4f - 4;
        o.setLocalPosition({x, y, 0});
        o.addComponent<eng::SpriteRenderer>("sprinkle", i % 10);
        if (i < 200) {
            w.tweens().move(&o, {x + 0.5f, y, 0}, 1.0f,
                            {.ease = eng::Ease::InOutSine, .loops = -1, .loopType = eng::LoopType::PingPong});
        }
        if (i >= 200 && i < 250) o.addComponent<Pulser>();
        if (i >= 250 && i < 350) {
            o.addComponent<eng::BoxCollider>(eng::Vec3{0.5f, 0.5f, 1});
            o.addComponent<Spinner>();
        }
    }
}

}  // namespace bench
