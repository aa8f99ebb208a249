#pragma once

#include "airside/spots/ReservationSpot.h"
#include "airside/traffic/JunctionTarget.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
class SplinePath;
} // namespace engine

class Aircraft;
class LuggageControl;

// A spot for one vehicle: the path in, the path out, and where the ground crew stands to serve it.
class ReservationSpotVehicle : public ReservationSpot {
public:
    // Junction choices that steer a vehicle from its spawn path here, and away again after service.
    std::vector<JunctionTarget> incomingTargetPath;
    std::vector<JunctionTarget> outgoingTargetPath;
    engine::Ref<engine::SplinePath> incomingSpline;
    engine::Ref<engine::SplinePath> outgoingSpline;
    engine::Ref<engine::SceneObject> workPoint;
    // True while an aircraft stands at this bay and no repairman has taken the job.
    bool readyToRepair = false;
    // The aircraft that reserved or occupies the spot.
    engine::Ref<Aircraft> aircraft;
    // Empty where the stand has no luggage service.
    engine::Ref<LuggageControl> luggageControl;
    engine::Ref<engine::SplinePath> luggageSpline;

    void SetReadyToRepair(bool enb) { readyToRepair = enb; }
    bool IsReadyToRepair() const { return readyToRepair; }

protected:
    // The paths' samples exist before any vehicle asks for them.
    void Awake() override;
};
