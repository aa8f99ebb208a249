#include "tutorial/steps/SendAirplane.h"

#include "airside/aircraft/Aircraft.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tutorial/steps/StepSupport.h"
#include "tutorial/system/TutorialSystem.h"

namespace VelmoraGame::TutorialSystem {

void SendAirplane::Start() {
    airplane = world().FindObjectOfType<Aircraft>();
    TutorialSystem& presentation = steps::Presentation();
    presentation.ToggleIrisShot(true);
    presentation.ToggleCursor(true);
    LateUpdate();
}

void SendAirplane::LateUpdate() {
    if (const Aircraft* plane = airplane.Get()) {
        steps::PointAt(plane->sceneObject());
    }
}

void SendAirplane::CheckStep() {
    const Aircraft* plane = airplane.Get();
    if (!plane || plane->currentAircraftState != AircraftState::Outgoing) {
        return;
    }
    steps::SetCameraActive(vCam, false);
    TutorialSystem& presentation = steps::Presentation();
    presentation.ToggleIrisShot(false);
    presentation.ToggleCursor(false);
    Next();
}

} // namespace VelmoraGame::TutorialSystem
