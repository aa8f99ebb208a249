/*
 * Tells whether an upgrade's station requirement is met; no station means yes.
 */
#include "economy/stars/SideUpgrade.h"

#include "economy/stations/Workstation.h"

bool SideUpgrade::WorkstationUnlocked() const {
    const Workstation* station = neededWorkstation.Get();
    return !station || station->IsUnlocked();
}
