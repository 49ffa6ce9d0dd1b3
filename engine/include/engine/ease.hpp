// The published Penner easing curves. Each maps progress t in [0, 1] to an eased value with
// f(0) = 0 and f(1) = 1 (back and elastic overshoot in between).
#pragma once

#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

float evaluate(Ease ease, float t);

// Looks a curve up by name. Accepts the usual spellings, case-insensitively and ignoring
// '-', '_' and spaces: "linear", "outBounce", "easeOutBounce", "out-bounce", "InOutSine".
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease ease);  // "InOutBounce"

}  // namespace eng
