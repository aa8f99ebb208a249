#pragma once

#include "airside/effects/VehicleAnimations.h"
#include "engine/core/Ref.h"

#include <vector>

class LandingGear;
class Propeller;
class Sway;

// An aircraft's body: propellers that spin up as it leaves a stand and down as it arrives, landing
// gears that swing out and in, a squash at touchdown, a pop per boarded passenger, the click punch and
// the shrink at the end of its road. The parts belong to the model, which is spawned under the vehicle
// a moment after it appears, so they are collected half a second after the first frame.
class AircraftAnimations : public VehicleAnimations {
public:
    static constexpr float kInitializeDelaySeconds = 0.5F;

    std::vector<engine::Ref<Propeller>> propeller;
    // Authored for the model's idle sway; nothing here drives it.
    engine::Ref<Sway> sway;
    std::vector<engine::Ref<LandingGear>> landingGears;
    bool isInitialized = false;

    void Initialize();
    void SetFlyAnimationActive();
    void SetFlyAnimationDeactive();
    void LandAnimation();
    void OpenLandingGears();
    void CloseLandingGears();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
