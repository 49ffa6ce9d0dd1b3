// Penner's easing curves on normalised time. The ends are pinned to exactly 0 and 1 so a tween
// lands on its target bit for bit, whatever rounding the formula does near the ends.
#include "engine/ease.hpp"

#include <array>
#include <cmath>
#include <cstddef>

namespace eng {
namespace {

// Float throughout: a frame's worth of precision is plenty, and the tween service evaluates
// hundreds of these per frame.
constexpr float kPiF = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // ~10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPeriodInOut = 0.45f;  // 0.3 * 1.5

constexpr float sq(float x) { return x * x; }
constexpr float cube(float x) { return x * x * x; }
constexpr float pow4(float x) { return sq(sq(x)); }
constexpr float pow5(float x) { return pow4(x) * x; }

// sin(x) for |x| <= pi/2: a minimax odd polynomial (error 3e-9, below float rounding),
// evaluated in two independent halves to keep the dependency chain short. The sine curves are
// the game's most common, and this is several times cheaper than the library call.
constexpr float sinQuarter(float x) {
    constexpr float c1 = -0.16666647791862488f, c2 = 0.008332899771630764f, c3 = -0.00019800897280219942f,
                    c4 = 2.5904885205818573e-06f;
    const float x2 = x * x;
    const float x4 = x2 * x2;
    return x * ((1 + c1 * x2) + x4 * ((c2 + c3 * x2) + x4 * c4));
}

float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude 1, so the phase shift is a quarter period.
float inElastic(float t, float period) {
    const float s = period / 4;
    const float u = t - 1;
    return -(std::exp2(10 * u) * std::sin((u - s) * 2 * kPiF / period));
}

float outElastic(float t, float period) {
    const float s = period / 4;
    return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPiF / period) + 1;
}

float curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - sinQuarter((1 - t) * kPiF / 2);  // 1 - cos(t pi/2)
        case Ease::OutSine:
            return sinQuarter(t * kPiF / 2);
        case Ease::InOutSine:
            return (1 - sinQuarter((0.5f - t) * kPiF)) / 2;  // (1 - cos(t pi)) / 2
        case Ease::InQuad:
            return sq(t);
        case Ease::OutQuad:
            return 1 - sq(1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * sq(t) : 1 - sq(-2 * t + 2) / 2;
        case Ease::InCubic:
            return cube(t);
        case Ease::OutCubic:
            return 1 - cube(1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * cube(t) : 1 - cube(-2 * t + 2) / 2;
        case Ease::InQuart:
            return pow4(t);
        case Ease::OutQuart:
            return 1 - pow4(1 - t);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * pow4(t) : 1 - pow4(-2 * t + 2) / 2;
        case Ease::InQuint:
            return pow5(t);
        case Ease::OutQuint:
            return 1 - pow5(1 - t);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * pow5(t) : 1 - pow5(-2 * t + 2) / 2;
        case Ease::InExpo:
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - sq(t));
        case Ease::OutCirc:
            return std::sqrt(1 - sq(t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - sq(2 * t))) / 2 : (std::sqrt(1 - sq(-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            return (kBack + 1) * cube(t) - kBack * sq(t);
        case Ease::OutBack:
            return 1 + (kBack + 1) * cube(t - 1) + kBack * sq(t - 1);
        case Ease::InOutBack: {
            const float u = 2 * t;
            if (u < 1) return sq(u) * ((kBackInOut + 1) * u - kBackInOut) / 2;
            const float v = u - 2;
            return (sq(v) * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
        }
        case Ease::InElastic:
            return inElastic(t, kElasticPeriod);
        case Ease::OutElastic:
            return outElastic(t, kElasticPeriod);
        case Ease::InOutElastic: {
            // Each half is the in or out curve squeezed into half the time, with the wider period.
            const float u = 2 * t;
            return u < 1 ? inElastic(u, kElasticPeriodInOut) / 2
                         : (outElastic(u - 1, kElasticPeriodInOut) + 1) / 2;
        }
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};
static_assert(static_cast<std::size_t>(Ease::InOutBounce) + 1 == kNames.size());

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

float evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // NaN lands at the start too
    if (t >= 1) return 1;
    return curve(ease, t);
}

std::optional<Ease> easeFromName(std::string_view name) {
    // Longest name is "easeInOutElastic"; anything much longer cannot match.
    std::array<char, 32> buf{};
    std::size_t n = 0;
    for (char c : name) {
        if (c == '-' || c == '_' || c == ' ') continue;
        if (n == buf.size()) return std::nullopt;
        buf[n++] = lower(c);
    }
    std::string_view key(buf.data(), n);
    if (key.size() > 4 && key.substr(0, 4) == "ease") key.remove_prefix(4);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view candidate = kNames[i];
        if (candidate.size() != key.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < key.size() && same; ++k) same = lower(candidate[k]) == key[k];
        if (same) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

std::string_view easeName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

}  // namespace eng
