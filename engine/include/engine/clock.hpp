// Game time and real time. Both advance once per frame by the fixed step; game time is
// multiplied by the time scale, real time is not.
#pragma once

#include <cstdint>

namespace eng {

class Clock {
public:
    static constexpr double kStep = 1.0 / 60.0;  // the fixed simulation step, seconds

    double time() const { return time_; }          // game seconds since start
    float deltaTime() const { return delta_; }     // game seconds of this frame
    double realtime() const { return realtime_; }  // real seconds since start
    float unscaledDeltaTime() const { return realDelta_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    std::uint64_t frameCount() const { return frame_; }

    void advance(double realStep = kStep) {
        realDelta_ = static_cast<float>(realStep);
        delta_ = static_cast<float>(realStep * timeScale_);
        realtime_ += realStep;
        time_ += realStep * timeScale_;
        ++frame_;
    }

private:
    double time_ = 0, realtime_ = 0;
    float delta_ = 0, realDelta_ = 0, timeScale_ = 1;
    std::uint64_t frame_ = 0;
};

}  // namespace eng
