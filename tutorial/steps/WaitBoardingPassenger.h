#pragma once

#include "tutorial/system/TutorialStepChecker.h"

class Aircraft;
class Passenger;

namespace engine {
class VirtualCamera;
}

namespace VelmoraGame::TutorialSystem {

// Sends the scripted passenger to board the landed aircraft; done once the passenger is gone.
class WaitBoardingPassenger : public TutorialStepChecker {
public:
    static constexpr float kGraphDelaySeconds = 0.1F;
    static constexpr float kBoardingDelaySeconds = 0.5F;

    engine::Ref<engine::VirtualCamera> vCam;
    engine::Ref<Passenger> passenger;
    engine::Ref<Aircraft> aircraft;

    void CheckStep() override;

protected:
    void Start() override;

private:
    void StartGraph();
    void CallToBoard();
};

} // namespace VelmoraGame::TutorialSystem
