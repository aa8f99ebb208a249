#include "tutorial/steps/WaitForClick.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "tutorial/steps/StepSupport.h"

namespace VelmoraGame::TutorialSystem {

void WaitForClick::Start() {
    steps::SetCameraActive(vCam, true);
    if (auto* input = world().GetSystem<engine::InputSystem>()) {
        input->onFingerDown.Add<&WaitForClick::OnFingerDown>(*this);
    }
}

void WaitForClick::OnDestroy() {
    StopListening();
}

void WaitForClick::StopListening() {
    if (auto* input = world().GetSystem<engine::InputSystem>()) {
        input->onFingerDown.Remove<&WaitForClick::OnFingerDown>(*this);
    }
}

void WaitForClick::OnFingerDown(const engine::Finger&) {
    StopListening();
    steps::SetCameraActive(vCam, false);
    Next();
}

} // namespace VelmoraGame::TutorialSystem
