/*
 * Appends a stand unless it is already in targets, so a repeated request keeps its first place in
 * the queue.
 */
#include "airside/service/LuggageControl.h"

#include "airside/spots/ReservationSpotVehicle.h"

#include <algorithm>

void LuggageControl::AddTarget(ReservationSpotVehicle& spot) {
    const engine::Ref<ReservationSpotVehicle> stand(spot);
    if (std::find(targets.begin(), targets.end(), stand) == targets.end()) {
        targets.push_back(stand);
    }
}
