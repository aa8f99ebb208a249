/*
 * Parks a rental car; arrival listeners run before its movement and state change.
 */
#include "airside/traffic/Car.h"

void Car::TriggerArrivedAtLot() {
    OnArrivedAtSpot.Invoke();
    ToggleMovement(false);
    currentCarState = CarState::Renting;
}
