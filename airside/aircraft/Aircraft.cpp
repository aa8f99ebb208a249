/*
 * Moves an aircraft through its stay by arrival triggers, callbacks and taps. On the apron,
 * luggage and boarding run side by side; each raises a flag when done, and the one that finishes
 * second calls TriggerArrivedAtSpot. At a bay the aircraft instead hands itself to the spot. When
 * the "departing" step finishes, the state becomes Ready, which lets OnClick send the aircraft off
 * and enter it with the RunwayManager until it approaches its final destination.
 */
#include "airside/aircraft/Aircraft.h"

#include "airside/aircraft/Airport.h"
#include "airside/aircraft/RunwayManager.h"
#include "airside/service/Bus.h"
#include "airside/service/LuggageControl.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/traffic/CarRaySystem.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/stations/Workstation.h"
#include "economy/tasks/MultiMiniTaskSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "framework/audio/AudioManager.h"
#include "terminal/people/GetInBusCustomerController.h"
#include "terminal/people/Passenger.h"
#include "terminal/people/PassengerCount.h"
#include "terminal/people/WaitingArea.h"

#include <algorithm>

namespace {

constexpr float kStopSeconds = 0.5F;
constexpr float kPushBackSeconds = 0.5F;

// Goes by the name of the scene object, and the search is case-sensitive: "RepairBay2" counts as a
// bay, "bay2" does not.
bool IsMaintenanceBay(const ReservationSpotVehicle& spot) {
    return spot.sceneObject().name().find("Bay") != std::string::npos;
}

} // namespace

void Aircraft::Initialize(ReservationSpotVehicle& spot, engine::SplinePath& splineSpawn, ProcessGroup* group,
                          Workstation& workstation) {
    Vehicle::Initialize(spot, splineSpawn, group, workstation);
    currentAircraftState = AircraftState::Incoming;
    // A process list without a "departing" step gets no subscription, and the aircraft then does
    // not turn Ready by this route.
    const auto departing = std::find_if(processes.begin(), processes.end(),
                                        [](const Process& step) { return step.id == "departing"; });
    if (departing != processes.end()) {
        departing->OnFinished.Add<&Aircraft::MakeVehicleReady>(*this);
    }
    bus = sceneObject().GetComponentInChildren<Bus>();
    if (Bus* body = bus.Get(); body && IsMaintenanceBay(spot)) {
        body->StartShaking();
    }
}

void Aircraft::Start() {
    Vehicle::Start();
    if (const engine::SplineFollower* follower = splineFollower.Get()) {
        speed = follower->speed();
    }
    getInBusCustomerController = GetInBusCustomerController::Instance();
    carRaySystem = sceneObject().GetComponentInChildren<CarRaySystem>();
}

engine::SceneObject& Aircraft::BoardingPointOrSelf() {
    if (engine::SceneObject* point = boardingPoint.Get()) {
        return *point;
    }
    engine::Log::Warning("Aircraft '" + sceneObject().Path() +
                         "' has no boarding point; its own place serves.");
    return sceneObject();
}

void Aircraft::TriggerArrivedAtApron() {
    if (GetInBusCustomerController* arrivals = getInBusCustomerController.Get()) {
        arrivals->BusArrived(BoardingPointOrSelf());
    }
    currentAircraftState = AircraftState::Boarding;
    // Luggage has to come first. QueueLuggage may set luggageDone without calling LuggageDone, and
    // with no passengers CallPassengers runs PassengersDone at once. In the reverse order both
    // flags would end up true, yet nothing would call TriggerArrivedAtSpot.
    QueueLuggage(targetSpot.Get());
    CallPassengers();
}

// Without a service, or with a locked one, the luggage counts as loaded.
void Aircraft::QueueLuggage(ReservationSpotVehicle* spot) {
    LuggageControl* luggage = spot ? spot->luggageControl.Get() : nullptr;
    if (!luggage || luggage->isLock) {
        luggageDone = true;
        return;
    }
    luggage->AddTarget(*spot);
}

void Aircraft::CallPassengers() {
    WaitingArea* area = Airport::Instance()->waitingArea.Get();
    // An aircraft that found no unlocked model to show takes nobody on.
    const int capacity = vehicleSO ? vehicleSO->aircraftPassengerCount : 0;
    const std::vector<Passenger*> passengers =
        area ? area->GetAvailablePassengers(capacity) : std::vector<Passenger*>{};
    boardingTotal_ = static_cast<int>(passengers.size());
    ::PassengerCount* counter = passengerCountUI.Get();
    if (boardingTotal_ > 0 && counter) {
        counter->Show();
        counter->UpdatePassengerCount(currentPassengerCount, boardingTotal_);
    }
    engine::SceneObject& point = BoardingPointOrSelf();
    for (Passenger* passenger : passengers) {
        passenger->OnBoardingTime(point);
        passenger->OnBoardComplete.Add<&Aircraft::OnePassengerBoarded>(*this);
    }
    passengerCount = boardingTotal_;
    currentPassengerCount = 0;
    // With passengers, the arrival is announced and the movement stopped here; with none,
    // PassengersDone does both itself.
    if (passengerCount > 0) {
        OnArrivedAtSpot.Invoke();
        ToggleFollow(false, kStopSeconds);
    } else {
        PassengersDone();
    }
}

// Runs once per boarded passenger. With three called, passengerCount goes 3, 2, 1, 0 while
// currentPassengerCount climbs to 3, so the counter is given 1 of 3, then 2 of 3, and the last
// passenger ends the boarding.
void Aircraft::OnePassengerBoarded() {
    --passengerCount;
    ++currentPassengerCount;
    OnPassengerBoarded.Invoke();
    if (::PassengerCount* counter = passengerCountUI.Get()) {
        counter->UpdatePassengerCount(currentPassengerCount, boardingTotal_);
    }
    if (passengerCount == 0) {
        PassengersDone();
    }
}

void Aircraft::PassengersDone() {
    passengersDone = true;
    if (::PassengerCount* counter = passengerCountUI.Get()) {
        counter->Hide();
    }
    OnArrivedAtSpot.Invoke();
    ToggleFollow(false, kStopSeconds);
    if (luggageDone) {
        TriggerArrivedAtSpot();
    }
}

void Aircraft::LuggageDone() {
    luggageDone = true;
    if (passengersDone) {
        TriggerArrivedAtSpot();
    }
}

// The service steps wait for a repairman, who starts them at the spot's work point.
void Aircraft::TriggerArrivedAtBay() {
    if (Bus* body = bus.Get()) {
        body->StopShaking();
    }
    OnArrivedAtSpot.Invoke();
    ToggleFollow(false, kStopSeconds);
    if (ReservationSpotVehicle* spot = targetSpot.Get()) {
        // The aircraft is stored before the flag is raised, so whoever sees the spot ready also
        // finds the aircraft to work on.
        spot->aircraft = *this;
        spot->SetReadyToRepair(true);
    }
    currentAircraftState = AircraftState::Maintenance;
}

void Aircraft::MakeVehicleReady() {
    currentAircraftState = AircraftState::Ready;
}

void Aircraft::OnClick() {
    Vehicle::OnClick();
    const Workstation* station = targetWorkstation.Get();
    // A missing workstation counts as having room, so it does not hold the aircraft back.
    const bool vaultFull = station && station->IsVaultMaxed();
    if (currentAircraftState == AircraftState::Ready && !vaultFull) {
        // The qualified call skips this class's override, which would merely set Ready again, and
        // runs the base version that was left out when the "departing" step finished.
        Vehicle::MakeVehicleReady();
        // Sets the state to Outgoing, so a further tap fails the Ready check and the trip is
        // counted once.
        StartLeavingPeriod();
        MultiMiniTaskSystem::Instance()->IncreaseStep("ConductBusTrip", 1);
    }
    AudioManager::Instance()->PlaySFX("aircraft_click");
}

void Aircraft::StartLeavingPeriod() {
    Vehicle::StartLeavingPeriod();
    ToggleDirection();
    ToggleFollow(true, kPushBackSeconds);
    currentAircraftState = AircraftState::Outgoing;
    RunwayManager::Instance()->AddAircraftToRunway(*this);
}

void Aircraft::ApproachFinalDestination() {
    Vehicle::ApproachFinalDestination();
    RunwayManager::Instance()->RemoveAircraftFromRunway(*this);
}

// Switching the volume off releases a vehicle it may have stopped.
void Aircraft::SetCarRaySystem(bool value) {
    CarRaySystem* look = carRaySystem.Get();
    // An aircraft without this component among its children ignores the switch.
    if (!look) {
        return;
    }
    look->sceneObject().SetActive(value);
    if (!value) {
        look->inAreaObject.clear();
        look->KillRequest();
    }
}
