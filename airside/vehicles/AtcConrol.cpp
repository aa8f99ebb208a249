/*
 * Passes a dispatch request on as a click, unless locked, targetless or a car.
 */
#include "airside/vehicles/AtcConrol.h"

#include "airside/vehicles/Vehicle.h"

bool AtcConrol::AtcControl(engine::Ref<Vehicle> vehicle) {
    Vehicle* target = vehicle.Get();
    if (isLock || !target || target->isCar) {
        return false;
    }
    target->OnClick();
    return true;
}
