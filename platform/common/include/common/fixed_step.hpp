// The fixed 60 Hz simulation stepped from real time, shared by the window and the browser page.
//
// Each pass of a loop hands in the real time since the last pass and runs as many whole steps as
// that asks for: a few at most, so a stall (a slow disk, a window being dragged, a tab coming
// back) is not followed by a burst of fast motion; the rest of the lost time is dropped.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/clock.hpp"

namespace platform {

class FixedStep {
public:
    static constexpr int kMaxCatchUpSteps = 4;
    static constexpr double kMaxFrameSeconds = 0.25;  // longer passes count as this long
    static constexpr double kStep = eng::Clock::kStep;

    // Adds `elapsed` real seconds and returns how many steps are due now (0 to kMaxCatchUpSteps).
    int advance(double elapsed) {
        pending_ += std::clamp(elapsed, 0.0, kMaxFrameSeconds);
        int due = 0;
        while (pending_ >= kStep && due < kMaxCatchUpSteps) {
            pending_ -= kStep;
            ++due;
        }
        if (pending_ >= kStep) pending_ = std::fmod(pending_, kStep);
        return due;
    }
    // Seconds until the next step is due.
    double untilNext() const { return std::max(0.0, kStep - pending_); }

private:
    double pending_ = kStep;  // the first pass steps once, so the first frame shows the game
};

}  // namespace platform
