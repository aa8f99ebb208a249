#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realDeltaSeconds) {
    const double real = std::max(0.0, realDeltaSeconds);
    realtime_ += real;
    // A long stall (a breakpoint, a minimized window) must not turn into a burst of simulation.
    unscaledDeltaTime_ = static_cast<float>(std::min(real, static_cast<double>(maximumDeltaTime_)));
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    // The clocks sum in double precision; float deltas would drift within minutes.
    const double unscaled = std::min(real, static_cast<double>(maximumDeltaTime_));
    unscaledTime_ += unscaled;
    time_ += unscaled * timeScale_;
    ++frameCount_;
}

bool Time::BeginFixedStep() {
    // A small tolerance keeps a frame of exactly one step from rounding below it.
    if (fixedTime_ + fixedDeltaTime_ > time_ + 1e-9) {
        return false;
    }
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
    return true;
}

} // namespace engine
