// Particle bursts: a little simulation so that the renderer has something to draw and tests can
// see that a burst happened. Each play draws one number from the game's random source and uses
// its own small generator from there, so a burst costs the game's draws the same whatever its size.
#include <algorithm>
#include <cmath>

#include "engine/object.hpp"
#include "engine/render.hpp"
#include "engine/world.hpp"

namespace eng {

namespace {
struct Lcg {
    std::uint32_t s;
    float next() {
        s = s * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

std::vector<Color> styleColours(ParticleStyle style) {
    switch (style) {
        case ParticleStyle::Confetti:
        case ParticleStyle::Sprinkles:
            return {{1, 0.35f, 0.55f, 1},
                    {0.3f, 0.75f, 1, 1},
                    {1, 0.85f, 0.2f, 1},
                    {0.45f, 0.9f, 0.45f, 1},
                    {0.75f, 0.5f, 1, 1}};
        case ParticleStyle::Stars:
            return {{1, 0.9f, 0.3f, 1}, {1, 1, 0.7f, 1}};
        case ParticleStyle::Smoke:
            return {{0.9f, 0.9f, 0.9f, 0.6f}};
        case ParticleStyle::Bubbles:
            return {{0.8f, 0.95f, 1, 0.7f}};
        case ParticleStyle::Sparkle:
            break;
    }
    return {{1, 1, 0.85f, 1}, {1, 0.95f, 0.5f, 1}};
}
// Shared by the particle systems of a thread; play reseeds it.
thread_local Lcg tLcg{1};
}  // namespace

// Particles still alive from an earlier play are kept. A looping system emits nothing here and
// leaves that to simulate.
void ParticleSystem::play() {
    tLcg.s = world().random().next();
    playing_ = true;
    playTime_ = 0;
    emitted_ = 0;
    ++playCount_;
    if (!looping) emit(burstCount);
}

// Without clear, living particles fly on until their life runs out.
void ParticleSystem::stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

// Each particle takes six numbers in a fixed order, so reordering these lines changes how a given
// seed looks.
void ParticleSystem::emit(int count) {
    const Vec3 origin = gameObject().position();
    const auto colours = palette.empty() ? styleColours(style) : palette;
    for (int i = 0; i < count; ++i) {
        Particle p;
        const float angle = tLcg.next() * 2 * kPi;
        // Between 40% and 100% of speed; the added 0.3 below lifts the whole burst upwards.
        const float v = speed * (0.4f + 0.6f * tLcg.next());
        p.position = origin;
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v + speed * 0.3f, 0};
        p.life = lifetime * (0.6f + 0.4f * tLcg.next());
        p.size = 0.08f + 0.1f * tLcg.next();
        p.spin = (tLcg.next() - 0.5f) * 720;
        // With five colours, a draw of 0.5 gives 2.5 and so index 2.
        p.color = colours[static_cast<std::size_t>(tLcg.next() * static_cast<float>(colours.size())) %
                          colours.size()];
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (playing_) {
        playTime_ += dt;
        if (looping) {
            // Carries the fraction over between frames. At rate 10 and steps of 0.25 s, 2.5 emits
            // 2 and keeps 0.5, so the next step emits 3.
            emitted_ += rate * dt;
            const int n = static_cast<int>(emitted_);
            emitted_ -= static_cast<float>(n);
            if (n > 0) emit(n);
        } else if (playTime_ >= std::max(duration, lifetime)) {
            // Waits for the longer of duration and lifetime, so the burst's particles have died by
            // then.
            playing_ = false;
        }
    }
    // Runs even when stopped, and also ages particles emitted in this same step.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        // Uses the velocity already changed by gravity, so swapping the two lines would alter the
        // paths.
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

}  // namespace eng
