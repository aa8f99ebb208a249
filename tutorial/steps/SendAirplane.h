#pragma once

#include "tutorial/system/TutorialStepChecker.h"

class Aircraft;

namespace engine {
class VirtualCamera;
}

namespace VelmoraGame::TutorialSystem {

// The iris and the hand follow the aircraft until the player has sent it off.
class SendAirplane : public TutorialStepChecker {
public:
    engine::Ref<engine::VirtualCamera> vCam;
    engine::Ref<Aircraft> airplane;

    void CheckStep() override;

protected:
    void Start() override;
    void LateUpdate() override;
};

} // namespace VelmoraGame::TutorialSystem
