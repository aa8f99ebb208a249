/*
 * AddTarget queues a stand and ServeNext sends the car out; the path's triggers then drive the
 * rest. OnArrivedAtLuggagePoint throws the bags and halts the car, FinishLoading reports to the
 * aircraft after the delay and sends the car back in reverse, and OnArrivedEnd frees the car and
 * serves the next stand. The served stand stays at the front of targets for the whole trip, which
 * is where ServedAircraft looks for it.
 */
#include "airside/service/LuggageControl.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/service/LuggageCar.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tween.h"

#include <algorithm>

void LuggageControl::AddTarget(ReservationSpotVehicle& spot) {
    const engine::Ref<ReservationSpotVehicle> stand(spot);
    if (std::find(targets.begin(), targets.end(), stand) == targets.end()) {
        targets.push_back(stand);
    }
    ServeNext();
}

void LuggageControl::ServeNext() {
    LuggageCar* car = luggageCar.Get();
    if (!car || !car->isAvailable) {
        return;
    }
    while (!targets.empty()) {
        ReservationSpotVehicle* stand = targets.front().Get();
        // An aircraft destroyed while it waited needs no bags.
        if (stand && stand->aircraft.Get()) {
            if (car->StartProcess(*stand)) {
                // The stand is not erased here; it leaves the queue in OnArrivedEnd.
                return;
            }
            // A stand the car cannot reach must not hold its aircraft for ever.
            stand->aircraft.Get()->LuggageDone();
        }
        targets.erase(targets.begin());
    }
}

Aircraft* LuggageControl::ServedAircraft() const {
    const ReservationSpotVehicle* stand = targets.empty() ? nullptr : targets.front().Get();
    return stand ? stand->aircraft.Get() : nullptr;
}

void LuggageControl::OnArrivedAtLuggagePoint(SplineUser /*splineUser*/) {
    LuggageCar* car = luggageCar.Get();
    if (!car) {
        return;
    }
    Aircraft* aircraft = ServedAircraft();
    if (aircraft) {
        car->TransferLuggages(engine::Ref<engine::SceneObject>(aircraft->sceneObject()));
    }
    if (engine::SplineFollower* follower = car->splineFollower.Get()) {
        follower->SetEnabled(false);
    }
    const engine::Ref<LuggageControl> self(*this);
    // The aircraft is fixed now, so the delayed call reports to the one that was given the bags,
    // even if the stand holds another by then.
    const engine::Ref<Aircraft> loaded =
        aircraft ? engine::Ref<Aircraft>(*aircraft) : engine::Ref<Aircraft>();
    engine::Tween::DelayedCall(kUnloadSeconds, [self, loaded] {
        if (LuggageControl* control = self.Get()) {
            control->FinishLoading(loaded);
        }
    }).SetLink(*this);
}

// The car backs home along the same path whether or not its aircraft is still there.
void LuggageControl::FinishLoading(const engine::Ref<Aircraft>& loaded) {
    if (Aircraft* aircraft = loaded.Get()) {
        world().counters().Add("luggageLoads");
        aircraft->LuggageDone();
    }
    LuggageCar* car = luggageCar.Get();
    if (!car) {
        return;
    }
    // Reversed before the follower is enabled, so the car does not first drive on past the stand.
    car->MultipleSpeed(-1.0F);
    if (engine::SplineFollower* follower = car->splineFollower.Get()) {
        follower->SetEnabled(true);
    }
}

void LuggageControl::OnArrivedEnd(SplineUser /*splineUser*/) {
    LuggageCar* car = luggageCar.Get();
    if (!car) {
        return;
    }
    if (engine::SplineFollower* follower = car->splineFollower.Get()) {
        follower->SetEnabled(false);
    }
    car->isAvailable = true;
    if (!targets.empty()) {
        // The front entry is the stand just served; those queued during the trip are behind it.
        targets.erase(targets.begin());
    }
    // StartProcess does not touch the speed, so the forward speed must be back before ServeNext,
    // which also needs isAvailable set and the served stand gone.
    car->MultipleSpeed(1.0F);
    ServeNext();
}
