#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

class Aircraft;
class LuggageCar;
class ReservationSpotVehicle;

// The luggage service of the apron stands: a queue of stands waiting for their bags, served by one car
// strictly in the order their aircraft arrived. Enabling the component unlocks the service.
class LuggageControl : public engine::Component {
public:
    using SplineUser = engine::Ref<engine::SceneObject>;

    // How long the car stands at the aircraft while the bags fly, in real time.
    static constexpr float kUnloadSeconds = 2.0F;

    engine::Ref<LuggageCar> luggageCar;
    // The first stand is the one being served.
    std::vector<engine::Ref<ReservationSpotVehicle>> targets;
    bool isLock = true;

    // A stand already queued is served once; an idle car sets off at once.
    void AddTarget(ReservationSpotVehicle& spot);
    // Receivers of the luggage paths' triggers: the car reached the stand, and it is home again.
    void OnArrivedAtLuggagePoint(SplineUser splineUser);
    void OnArrivedEnd(SplineUser splineUser);

protected:
    void OnEnable() override { isLock = false; }
    void OnDisable() override { isLock = true; }

private:
    // Sends the idle car to the first stand whose aircraft is still there; stands it cannot serve leave
    // the queue.
    void ServeNext();
    Aircraft* ServedAircraft() const;
    void FinishLoading(const engine::Ref<Aircraft>& loaded);
};
