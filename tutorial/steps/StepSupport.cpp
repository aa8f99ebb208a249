#include "tutorial/steps/StepSupport.h"

#include "airside/aircraft/Aircraft.h"
#include "economy/stations/Workstation.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/system/TutorialSystem.h"

namespace VelmoraGame::TutorialSystem::steps {

void SetCameraActive(const engine::Ref<engine::VirtualCamera>& vCam, bool on) {
    if (engine::VirtualCamera* camera = vCam.Get()) {
        camera->sceneObject().SetActive(on);
    }
}

TutorialSystem& Presentation() {
    return *TutorialSystem::Instance();
}

void PointAt(const engine::SceneObject& target) {
    TutorialSystem& presentation = Presentation();
    presentation.IrisShot(target.transform().position(), TutorialSystem::kIrisSize);
    presentation.SetCursorTarget(target.transform());
}

void FrameButton(engine::RectTransform& button) {
    TutorialSystem& presentation = Presentation();
    presentation.ToggleCursor(true);
    presentation.SetCursorTarget(button);
    presentation.ToggleTutorialButton(true);
    presentation.TutorialButton(button);
}

void PresentButton(engine::Button& button) {
    button.sceneObject().SetActive(true);
    FrameButton(engine::RequireRectTransform(button.sceneObject()));
}

Aircraft* FindAircraft(const engine::World& world, const Workstation* station) {
    for (Aircraft* candidate : world.FindObjectsOfType<Aircraft>()) {
        const bool serves = !station || candidate->targetWorkstation.Get() == station;
        if (serves && candidate->currentAircraftState != AircraftState::Outgoing) {
            return candidate;
        }
    }
    return nullptr;
}

} // namespace VelmoraGame::TutorialSystem::steps
