#pragma once

#include "tutorial/system/TutorialStepChecker.h"

namespace engine {
struct Finger;
class VirtualCamera;
} // namespace engine

namespace VelmoraGame::TutorialSystem {

// Done at the first finger touching the screen anywhere.
class WaitForClick : public TutorialStepChecker {
public:
    engine::Ref<engine::VirtualCamera> vCam;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnFingerDown(const engine::Finger& finger);
    void StopListening();
};

} // namespace VelmoraGame::TutorialSystem
