#include "tutorial/steps/WaitBoardingPassenger.h"

#include "airside/aircraft/Aircraft.h"
#include "economy/stations/Workstation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/tween/Tween.h"
#include "terminal/people/Passenger.h"
#include "tutorial/steps/StepSupport.h"

namespace VelmoraGame::TutorialSystem {

void WaitBoardingPassenger::Start() {
    aircraft = steps::FindAircraft(world(), station.Get());
    steps::SetCameraActive(vCam, true);
    if (Passenger* traveller = passenger.Get()) {
        traveller->sceneObject().SetActive(true);
    }
    engine::Tween::DelayedCall(kGraphDelaySeconds, [this] { StartGraph(); }).SetLink(*this);
    engine::Tween::DelayedCall(kBoardingDelaySeconds, [this] { CallToBoard(); }).SetLink(*this);
}

void WaitBoardingPassenger::StartGraph() {
    if (Passenger* traveller = passenger.Get()) {
        if (engine::GraphOwner* graph = traveller->fsmOwner.Get()) {
            graph->SetEnabled(true);
        }
    }
}

void WaitBoardingPassenger::CallToBoard() {
    Passenger* traveller = passenger.Get();
    Aircraft* plane = aircraft.Get();
    // Its door, where the walkway meets it, as when the aircraft calls its passengers itself: the
    // aircraft's own place lies off the paving, where no walk can end.
    if (traveller && plane) {
        traveller->OnBoardingTime(&plane->BoardingPointOrSelf());
    }
}

void WaitBoardingPassenger::CheckStep() {
    if (!passenger) {
        steps::SetCameraActive(vCam, false);
        Next();
    }
}

} // namespace VelmoraGame::TutorialSystem
