#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class ReservationSpotVehicle;

// The luggage service of the apron stands: a queue of stands waiting for their bags, served in the
// order their aircraft arrived. Enabling the component unlocks the service.
class LuggageControl : public engine::Component {
public:
    // The first stand is the one being served.
    std::vector<engine::Ref<ReservationSpotVehicle>> targets;
    bool isLock = true;

    // A stand already queued is served once.
    void AddTarget(ReservationSpotVehicle& spot);

protected:
    void OnEnable() override { isLock = false; }
    void OnDisable() override { isLock = true; }
};
