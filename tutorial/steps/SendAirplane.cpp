#include "tutorial/steps/SendAirplane.h"

#include "airside/aircraft/Aircraft.h"
#include "economy/stations/Workstation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tutorial/steps/StepSupport.h"
#include "tutorial/system/TutorialSystem.h"

namespace VelmoraGame::TutorialSystem {

Aircraft* SendAirplane::FindAirplane() const {
    return steps::FindAircraft(world(), station.Get());
}

void SendAirplane::Start() {
    airplane = FindAirplane();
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
    if (!airplane) {
        airplane = FindAirplane();
    }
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
