/*
 * Rebuilds the spot's incoming and outgoing paths when it awakes, skipping whichever reference is
 * empty.
 */
#include "airside/spots/ReservationSpotVehicle.h"

#include "engine/spline/SplinePath.h"

void ReservationSpotVehicle::Awake() {
    ReservationSpot::Awake();
    for (const auto& spline : {incomingSpline, outgoingSpline}) {
        if (const engine::SplinePath* path = spline.Get()) {
            path->Rebuild();
        }
    }
}
