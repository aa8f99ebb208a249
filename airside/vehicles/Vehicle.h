#pragma once

#include "airside/vehicles/Process.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Callback.h"
#include "engine/routines/Routine.h"
#include "engine/tween/TweenHandle.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class SplineFollower;
class SplinePath;
} // namespace engine

class JunctionHandler;
class ProcessGroup;
class ReservationSpotVehicle;
class VehicleSO;
class Workstation;

// Anything that drives along spline paths to a station's spot, is served there step by step, pays the
// station and drives off to be counted into the collection. Every stop and start is a speed ramp on
// the follower's signed speed, never a jump.
class Vehicle : public engine::Component {
public:
    engine::Ref<engine::SplineFollower> splineFollower;
    engine::Ref<JunctionHandler> junctionHandler;
    engine::Callback<> OnClicked;
    engine::Callback<> OnArrivedAtSpot;
    engine::Callback<> OnLeavingFromSpot;
    engine::Callback<> OnApproachingFinalDestination;
    std::vector<Process> processes;
    engine::Ref<ReservationSpotVehicle> targetSpot;
    engine::Ref<Workstation> targetWorkstation;
    engine::Ref<engine::SceneObject> gfx;
    std::vector<VehicleSO*> vehicleSOs;
    VehicleSO* vehicleSO = nullptr;
    // Cruising speed: the follower's authored speed when the vehicle is enabled.
    float initialSpeed = 0.0F;
    engine::TweenHandle speedTween;
    std::string reservationID;
    bool isCar = false;
    float directionMultiplier = 1.0F;
    engine::SequenceHandle sequence;

    virtual void Initialize(ReservationSpotVehicle& spot, engine::SplinePath& splineSpawn,
                            ProcessGroup* group, Workstation& workstation);
    // A jump: no trigger or junction on the way is met.
    void SetSplinePercent(float value);
    void ToggleDirection();
    void ToggleMovement(bool isMoving);
    // Ramps to cruising speed (in the current direction) or to a halt over duration seconds.
    void ToggleFollow(bool enb, float duration);
    // Sets the speed's size; the direction stays.
    void SetSpeed(float value);
    // Ramps to multiplier times the cruising speed; the direction stays.
    void SetSpeed(float multiplier, float duration);

    virtual void OnClick();
    void StartProcessSequence();
    virtual engine::Routine ProcessSequenceRoutine();
    // Pays the station once.
    virtual void MakeVehicleReady();
    virtual void SetProcessList(ProcessGroup* group);
    virtual void StartLeavingPeriod();
    virtual void TriggerArrivedAtSpot();
    virtual void ApproachFinalDestination();

protected:
    void OnEnable() override;

private:
    void ChooseModel();
    void SpawnModel(const VehicleSO& model);
    void CountModel();
};
