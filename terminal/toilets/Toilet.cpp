/*
 * Keeps one cabin's cycle: reserved and paid for, made dirty, ordered by a tap, cleaned and
 * offered again. The flags here and the spot's own busy or available state change separately, and
 * SetClean(true) brings them back together.
 */
#include "terminal/toilets/Toilet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "terminal/toilets/ProgressBarToilet.h"
#include "terminal/toilets/ToiletController.h"

void Toilet::Start() {
    toiletController = sceneObject().GetComponentInParent<ToiletController>(true);
}

void Toilet::ReserveToilet(bool isReserved) {
    isEmpty = !isReserved;
    // Releasing leaves the spot busy; it becomes available again through SetClean(true), so the
    // next customer waits for the cleaning.
    if (!isReserved) {
        return;
    }
    MakeBusy();
    world().counters().Add("toiletVisits");
    if (ToiletController* station = toiletController.Get()) {
        station->IncreaseMoney();
    }
}

void Toilet::SetClean(bool value) {
    const bool wasClean = isClean;
    isClean = value;
    if (!value) {
        if (ProgressBarToilet* bar = progressBarToilet.Get()) {
            bar->SetClickableUI();
        }
        return;
    }
    // Counts only a change from dirty to clean; repeating SetClean(true) still makes the spot
    // available but adds nothing.
    if (!wasClean) {
        world().counters().Add("cabinsCleaned");
    }
    // Both marks go together: a leftover hasCleaner_ would keep the next order from reaching any
    // cleaner.
    isNeedToClean = false;
    hasCleaner_ = false;
    MakeAvailable();
}

void Toilet::Clicked() {
    if (isClean || IsVaultMaxed()) {
        return;
    }
    isNeedToClean = true;
    if (ProgressBarToilet* bar = progressBarToilet.Get()) {
        bar->SetWaitUI();
    }
}

void Toilet::StartToClean() {
    if (ProgressBarToilet* bar = progressBarToilet.Get()) {
        bar->OnProcessStarted();
    }
}

void Toilet::OpenDoor(bool open) {
    if (engine::SceneObject* hinge = door.Get()) {
        const glm::vec3 angles(0.0F, open ? kDoorOpenDegrees : 0.0F, 0.0F);
        engine::Tween::LocalRotate(hinge->transform(), angles, kDoorSeconds).SetLink(*hinge);
    }
}

bool Toilet::IsVaultMaxed() const {
    const ToiletController* station = toiletController.Get();
    return station && station->IsVaultMaxed();
}
