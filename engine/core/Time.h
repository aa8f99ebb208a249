#pragma once

namespace engine {

// The two clocks. Game time is real time scaled by timeScale; routine waits and delayed calls by name
// use game time, real-time waits and the tween library's delayed calls use real time.
class Time {
public:
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0F ? 0.0F : scale; }
    void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
    void SetMaximumDeltaTime(float maximum) { maximumDeltaTime_ = maximum; }

    // Game seconds since start, real seconds since start.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double fixedTime() const { return fixedTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    int frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    void BeginFrame(double realDeltaSeconds);
    // Fixed steps due this frame; advances the fixed clock one step per call.
    bool BeginFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }

private:
    float deltaTime_ = 0.0F;
    float unscaledDeltaTime_ = 0.0F;
    float fixedDeltaTime_ = 0.02F;
    float maximumDeltaTime_ = 1.0F / 3.0F;
    float timeScale_ = 1.0F;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    int frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace engine
