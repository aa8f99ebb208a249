#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/reflect/Callback.h"

namespace engine {

// Stand-in for the publisher's ads and analytics service: it can be initialized and reports ready
// once, a short while after. Nothing is sent anywhere.
class PublisherService final : public FrameSystem {
public:
    explicit PublisherService(float readyDelaySeconds = 0.5F) : readyDelaySeconds_(readyDelaySeconds) {}

    const char* Name() const override { return "publisher"; }
    void Animate(World& world) override;

    // Ready listeners are called once, readyDelaySeconds of real time after Initialize.
    void Initialize(World& world);
    bool IsInitialized() const { return initialized_; }
    bool IsReady() const { return ready_; }
    Callback<> onReady;

private:
    float readyDelaySeconds_;
    double readyAt_ = 0.0;
    bool initialized_ = false;
    bool ready_ = false;
    bool pending_ = false;
};

} // namespace engine
