#pragma once

#include "tutorial/system/TutorialStepChecker.h"

class Aircraft;
class Workstation;

namespace engine {
class VirtualCamera;
}

namespace VelmoraGame::TutorialSystem {

// The iris and the hand follow the aircraft until the player has sent it off. The aircraft is the
// first one found that has not left yet, and serves the station when one is given.
class SendAirplane : public TutorialStepChecker {
public:
    engine::Ref<engine::VirtualCamera> vCam;
    engine::Ref<Aircraft> airplane;
    engine::Ref<Workstation> station;

    void CheckStep() override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Aircraft* FindAirplane() const;
};

} // namespace VelmoraGame::TutorialSystem
