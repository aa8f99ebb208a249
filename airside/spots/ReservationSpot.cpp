/*
 * Writes a spot's state first and announces it afterwards, so listeners already read the new
 * value.
 */
#include "airside/spots/ReservationSpot.h"

#include "engine/core/SceneObject.h"

void ReservationSpot::Unlock() {
    // The listeners run before the object is activated.
    MakeAvailable();
    sceneObject().SetActive(true);
}

void ReservationSpot::MakeAvailable() {
    currentState = ReservationSpotState::Available;
    OnStateChanged.Invoke();
    OnUnlocked.Invoke();
}

void ReservationSpot::MakeBusy() {
    currentState = ReservationSpotState::Busy;
    OnStateChanged.Invoke();
}
