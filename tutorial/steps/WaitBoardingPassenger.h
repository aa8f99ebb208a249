#pragma once

#include "tutorial/system/TutorialStepChecker.h"

class Aircraft;
class Passenger;
class Workstation;

namespace engine {
class VirtualCamera;
}

namespace VelmoraGame::TutorialSystem {

// Sends the scripted passenger to board the landed aircraft at its door; done once the passenger is
// gone. The aircraft is the first one found that has not left yet, serving the station when one is
// given (a vehicle at another station may be about as well).
class WaitBoardingPassenger : public TutorialStepChecker {
public:
    static constexpr float kGraphDelaySeconds = 0.1F;
    static constexpr float kBoardingDelaySeconds = 0.5F;

    engine::Ref<engine::VirtualCamera> vCam;
    engine::Ref<Passenger> passenger;
    engine::Ref<Aircraft> aircraft;
    engine::Ref<Workstation> station;

    void CheckStep() override;

protected:
    void Start() override;

private:
    void StartGraph();
    void CallToBoard();
};

} // namespace VelmoraGame::TutorialSystem
