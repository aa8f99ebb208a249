/*
 * Spawns an aircraft, lets a camera follow it and completes the step on its arrival event. Start
 * makes the first attempt and CheckStep repeats it while no aircraft is held; a successful spawn
 * subscribes to the arrival and schedules RideAlong.
 */
#include "tutorial/steps/LandAirplane.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/spawn/Spawner.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tween.h"
#include "terminal/people/Passenger.h"
#include "tutorial/steps/StepSupport.h"

namespace VelmoraGame::TutorialSystem {

void LandAirplane::Start() {
    TrySpawn();
    if (Passenger* traveller = passenger.Get()) {
        traveller->GetWaitingPoint();
    }
}

void LandAirplane::CheckStep() {
    if (!aircraft_ && !checkComplete) {
        TrySpawn();
    }
}

void LandAirplane::OnDestroy() {
    if (Aircraft* plane = aircraft_.Get()) {
        plane->OnArrivedAtSpot.Remove<&LandAirplane::OnArrivedAtSpot>(*this);
    }
}

void LandAirplane::TrySpawn() {
    Aircraft* plane = Spawner::Instance()->SpawnAircraftApron();
    if (!plane) {
        return;
    }
    // Holding the aircraft is what stops CheckStep from spawning another.
    aircraft_ = plane;
    plane->OnArrivedAtSpot.Add<&LandAirplane::OnArrivedAtSpot>(*this);
    // RideAlong waits 0.1 seconds, and the link ties the pending call to this step because the
    // lambda captures it.
    engine::Tween::DelayedCall(kPlaceDelaySeconds, [this] { RideAlong(); }).SetLink(*this);
}

void LandAirplane::RideAlong() {
    // The aircraft is looked up again because it may have gone during the delay.
    Aircraft* plane = aircraft_.Get();
    if (!plane) {
        return;
    }
    if (engine::SplineFollower* follower = plane->splineFollower.Get()) {
        follower->SetPercent(kStartPercent);
    }
    if (engine::VirtualCamera* camera = vCam.Get()) {
        camera->follow = &plane->sceneObject();
        camera->lookAt = &plane->sceneObject();
    }
    steps::SetCameraActive(vCam, true);
}

// The flag is set before Next, so later arrivals return early and the tutorial advances once.
void LandAirplane::OnArrivedAtSpot() {
    if (checkComplete) {
        return;
    }
    checkComplete = true;
    steps::SetCameraActive(vCam, false);
    Next();
}

} // namespace VelmoraGame::TutorialSystem
