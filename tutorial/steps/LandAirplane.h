#pragma once

#include "tutorial/system/TutorialStepChecker.h"

class Aircraft;
class Passenger;

namespace engine {
class VirtualCamera;
}

namespace VelmoraGame::TutorialSystem {

// Brings an aircraft to an apron stand, the camera riding along, while the scripted passenger (when
// one is given) books a seat; done when the aircraft first reaches its stand.
class LandAirplane : public TutorialStepChecker {
public:
    static constexpr float kPlaceDelaySeconds = 0.1F;
    static constexpr double kStartPercent = 0.1;

    engine::Ref<engine::VirtualCamera> vCam;
    engine::Ref<Passenger> passenger;
    bool checkComplete = false;

    void CheckStep() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The spawner refuses while it cools down or no stand is free; the step then asks again.
    void TrySpawn();
    void RideAlong();
    void OnArrivedAtSpot();

    engine::Ref<Aircraft> aircraft_;
};

} // namespace VelmoraGame::TutorialSystem
