/*
 * Carries a vehicle from the choice of its model to its departure. Enabling it draws and shows a
 * random model and notes the cruising speed; Initialize then hands over path, spot, service steps
 * and station. Arrival notifies the listeners, starts the steps and brakes, while leaving moves
 * the follower to the spot's outgoing path and frees the spot. Nothing here leads from the last
 * step to leaving: that call comes from outside. The ramps work on the follower's signed speed,
 * whose sign is the driving direction, and on initialSpeed, so enabling must come before them.
 */
#include "airside/vehicles/Vehicle.h"

#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/traffic/JunctionHandler.h"
#include "airside/vehicles/ProcessGroup.h"
#include "airside/vehicles/ProcessSO.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/stations/Workstation.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tween.h"
#include "framework/data/SaveData.h"
#include "framework/util/ExtensionMethods.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr float kArrivalStopSeconds = 0.5F;
constexpr float kTurnRampSeconds = 1.0F;

void PlaySoftImpact(engine::World& world) {
    if (auto* haptics = world.GetSystem<engine::HapticsSystem>()) {
        haptics->PlayPreset(engine::HapticPreset::SoftImpact);
    }
}

// A running-backwards follower keeps running backwards.
float WithSignOf(float current, float size) {
    // Zero counts as forwards, so a standing follower gets the positive size. At speed -4 a size
    // of 6 gives -6.
    return current < 0.0F ? -size : size;
}

} // namespace

void Vehicle::OnEnable() {
    ChooseModel();
    if (const engine::SplineFollower* follower = splineFollower.Get()) {
        initialSpeed = follower->speed();
    }
}

void Vehicle::ChooseModel() {
    std::vector<VehicleSO*> candidates;
    // Empty list entries are dropped. Cars draw from the whole rest, other vehicles only from
    // models the player has unlocked.
    std::copy_if(vehicleSOs.begin(), vehicleSOs.end(), std::back_inserter(candidates),
                 [this](const VehicleSO* model) {
                     return model && (isCar || SaveData::IsVehicleUnlocked(model->key));
                 });
    vehicleSO = ExtensionMethods::Random(candidates);
    if (!vehicleSO) {
        return;
    }
    SpawnModel(*vehicleSO);
    // The model is counted on the approach to the final destination, not when it is drawn, so a
    // vehicle that never gets that far adds nothing. Without a model no listener is added.
    OnApproachingFinalDestination.Add<&Vehicle::CountModel>(*this);
}

void Vehicle::SpawnModel(const VehicleSO& model) {
    engine::SceneObject* parent = gfx.Get();
    if (!parent) {
        engine::Log::Error("Vehicle '" + sceneObject().Path() + "' has no gfx to show model '" + model.key +
                           "' under.");
        return;
    }
    engine::SceneObject* shown = world().InstantiateTemplate(model.templateObject, &parent->transform());
    if (!shown) {
        return;
    }
    shown->transform().SetPosition(parent->transform().position());
    shown->transform().SetRotation(parent->transform().rotation());
}

void Vehicle::CountModel() {
    if (vehicleSO) {
        // The sum stops at the type's maximum instead of wrapping round to a negative count.
        SaveData::SetVehicleCount(vehicleSO->key,
                                  engine::SaturatingAdd(SaveData::GetVehicleCount(vehicleSO->key), 1));
    }
}

void Vehicle::Initialize(ReservationSpotVehicle& spot, engine::SplinePath& splineSpawn, ProcessGroup* group,
                         Workstation& workstation) {
    if (JunctionHandler* junctions = junctionHandler.Get()) {
        junctions->SetTarget(spot.incomingTargetPath);
    }
    if (engine::SplineFollower* follower = splineFollower.Get()) {
        follower->SetPath(engine::Ref<engine::SplinePath>(splineSpawn));
    }
    targetSpot = spot;
    // Goes through the virtual method, so a derived vehicle can build its list differently. This
    // version appends to processes and does not clear them first.
    SetProcessList(group);
    targetWorkstation = workstation;
}

void Vehicle::SetProcessList(ProcessGroup* group) {
    if (!group) {
        engine::Log::Warning("Vehicle '" + sceneObject().Path() +
                             "' got no process group: it has no service steps.");
        return;
    }
    for (const ProcessSO* step : group->processEvents) {
        if (!step) {
            engine::Log::Error("Process group '" + group->id() + "' lists an empty step; it is skipped.");
            continue;
        }
        // Each vehicle builds its own Process from the shared asset, so listeners hang on this
        // vehicle's step and not on that of every vehicle with the same group.
        processes.emplace_back(*step);
    }
}

void Vehicle::SetSplinePercent(float value) {
    if (engine::SplineFollower* follower = splineFollower.Get()) {
        follower->SetPercent(value);
    }
}

void Vehicle::ToggleDirection() {
    directionMultiplier = -directionMultiplier;
    const engine::SplineFollower* follower = splineFollower.Get();
    // A moving vehicle ramps from, say, 8 through 0 to -8. A standing one only gets the new sign,
    // which the next ToggleFollow(true) applies; ramping here would set it off.
    if (follower && follower->speed() != 0.0F) {
        ToggleFollow(true, kTurnRampSeconds);
    }
}

void Vehicle::ToggleMovement(bool isMoving) {
    if (engine::SplineFollower* follower = splineFollower.Get()) {
        // Only switches the following on or off; the speed value stays as it was, unlike in
        // ToggleFollow.
        follower->SetFollow(isMoving);
    }
}

void Vehicle::ToggleFollow(bool enb, float duration) {
    engine::SplineFollower* follower = splineFollower.Get();
    if (!follower) {
        return;
    }
    const float target = enb ? initialSpeed * directionMultiplier : 0.0F;
    // The callbacks hold a Ref and test it, since the follower may be gone by the time they run.
    const engine::Ref<engine::SplineFollower> ramped(follower);
    // The earlier ramp has to go first, or two tweens would write the same speed with different
    // targets.
    sequence.Kill();
    // Following goes on before a start ramp, so that the rising speed moves the vehicle, but goes
    // off only after a stop ramp, so that it rolls to a halt.
    const engine::TweenHandle ramp = engine::Tween::To(*follower, &engine::SplineFollower::speed,
                                                       &engine::SplineFollower::SetSpeed, target, duration)
                                         .OnStart([ramped, enb] {
                                             if (enb && ramped) {
                                                 ramped->SetFollow(true);
                                             }
                                         })
                                         .OnComplete([ramped, enb] {
                                             if (ramped) {
                                                 ramped->SetFollow(enb);
                                             }
                                         });
    sequence = engine::Tween::Sequence().Append(ramp).SetLink(*this);
}

void Vehicle::SetSpeed(float value) {
    if (engine::SplineFollower* follower = splineFollower.Get()) {
        follower->SetSpeed(WithSignOf(follower->speed(), value));
    }
}

void Vehicle::SetSpeed(float multiplier, float duration) {
    engine::SplineFollower* follower = splineFollower.Get();
    if (!follower) {
        return;
    }
    speedTween.Kill();
    // The sign comes from the present speed. With a cruising speed of 8, a multiplier of 0.5 and a
    // follower running at -8, the target is 8 * -0.5 = -4.
    const float target = initialSpeed * WithSignOf(follower->speed(), multiplier);
    speedTween = engine::Tween::To(*follower, &engine::SplineFollower::speed,
                                   &engine::SplineFollower::SetSpeed, target, duration)
                     .SetLink(*this);
}

void Vehicle::OnClick() {
    OnClicked.Invoke();
    PlaySoftImpact(world());
}

void Vehicle::StartProcessSequence() {
    StartRoutine(ProcessSequenceRoutine());
}

// Index by index: a listener may add to the list while a step runs.
engine::Routine Vehicle::ProcessSequenceRoutine() {
    // Steps never overlap: with durations of 2 and 3 seconds the second starts when the first
    // finishes, at 2, and finishes at 5. An empty list ends the routine at once.
    for (std::size_t i = 0; i < processes.size(); ++i) {
        processes[i].OnStarted.Invoke();
        co_await engine::WaitSeconds{processes[i].duration};
        processes[i].OnFinished.Invoke();
    }
}

void Vehicle::MakeVehicleReady() {
    if (Workstation* station = targetWorkstation.Get()) {
        station->IncreaseMoney();
    }
}

void Vehicle::StartLeavingPeriod() {
    // Listeners hear of the departure even when the spot is gone and the rest is skipped.
    OnLeavingFromSpot.Invoke();
    ReservationSpotVehicle* spot = targetSpot.Get();
    if (!spot) {
        return;
    }
    if (engine::SplineFollower* follower = splineFollower.Get()) {
        follower->SetPath(spot->outgoingSpline);
    }
    if (JunctionHandler* junctions = junctionHandler.Get()) {
        junctions->SetTarget(spot->outgoingTargetPath);
    }
    // The spot is given back last, once its outgoing path and junction target have been taken
    // over.
    spot->MakeAvailable();
}

void Vehicle::TriggerArrivedAtSpot() {
    OnArrivedAtSpot.Invoke();
    // Service does not wait for the halt: the steps are started before the half-second braking
    // ramp.
    StartProcessSequence();
    ToggleFollow(false, kArrivalStopSeconds);
}

void Vehicle::ApproachFinalDestination() {
    OnApproachingFinalDestination.Invoke();
}
