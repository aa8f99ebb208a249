/*
 * Keeps a handler on the station's level-up event while enabled; OnDisable removes what OnEnable
 * added, provided the station still exists.
 */
#include "airside/service/ApronActivator.h"

#include "economy/stations/Workstation.h"

void ApronActivator::OnEnable() {
    if (Workstation* station = workstation.Get()) {
        station->OnLevelUp.Add<&ApronActivator::OnLevelUp>(*this);
    }
}

void ApronActivator::OnDisable() {
    if (Workstation* station = workstation.Get()) {
        station->OnLevelUp.Remove<&ApronActivator::OnLevelUp>(*this);
    }
}
