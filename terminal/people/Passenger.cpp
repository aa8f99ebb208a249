/*
 * Offers a passenger's graph the actions of its journey: picking check-in and security points,
 * reserving a seat, sitting, and finally boarding. The seat links both ways, from passenger to
 * seat and from seat to passenger, and boarding undoes only the seat's side. Lookups return null
 * when there is nothing to pick, which the graph has to handle.
 */
#include "terminal/people/Passenger.h"

#include "airside/aircraft/Airport.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/tween/Tween.h"
#include "framework/util/ExtensionMethods.h"
#include "terminal/people/CheckinArea.h"
#include "terminal/people/PassengerSpawner.h"
#include "terminal/people/Seat.h"
#include "terminal/people/SecurityArea.h"
#include "terminal/people/WaitingArea.h"

void Passenger::Awake() {
    engine::Tween::Scale(transform(), kVisibleScale, kAppearSeconds).SetLink(sceneObject());
    // Drawn before the graph is enabled, so its first step already sees the final speed and not 0.
    speed = world().random().Range(speedRange.x, speedRange.y);
    if (engine::GraphOwner* owner = fsmOwner.Get()) {
        owner->SetEnabled(true);
    }
}

CheckinPoint* Passenger::GetCheckinPoint() const {
    const CheckinArea* area = Airport::Instance()->checkinArea.Get();
    return area ? area->GetRandom() : nullptr;
}

SecurityPoint* Passenger::GetSecurityPoint() const {
    const SecurityArea* area = Airport::Instance()->securityArea.Get();
    return area ? area->GetRandom() : nullptr;
}

Seat* Passenger::GetWaitingPoint() {
    Seat* free = WaitingArea::Instance()->GetRandomAvailableSeat();
    // Occupied at once, before the walk begins, so that the next passenger to ask is not given the
    // same seat. When none is free, an earlier seat reference stays as it was.
    if (free) {
        seat = free;
        free->Occupy(this);
    }
    return free;
}

engine::SceneObject* Passenger::GetWaitingArea() const {
    const WaitingArea* area = Airport::Instance()->waitingArea.Get();
    return area ? &area->sceneObject() : nullptr;
}

void Passenger::RotateTo(engine::Ref<engine::SceneObject> target) {
    if (const engine::SceneObject* goal = target.Get()) {
        engine::Tween::Rotate(transform(), goal->transform().eulerAngles(), kTurnSeconds)
            .SetLink(sceneObject());
    }
}

void Passenger::Sit() {
    const Seat* held = seat.Get();
    engine::Animator* controller = animator.Get();
    if (held && held->sittable && controller) {
        controller->SetBool(kSitParameter, true);
    }
}

void Passenger::CheckIn() {
    world().counters().Add("passengersCheckedIn");
}

void Passenger::OnBoardingTime(engine::Ref<engine::SceneObject> boardingPoint) {
    Seat* held = seat.Get();
    // The seat reference outlives the reservation, so the seat must still name this passenger.
    // Otherwise a second call could free a seat that someone else has taken since.
    if (held && held->passenger.Get() == this) {
        held->Leave();
    }
    const engine::SceneObject* point = boardingPoint.Get();
    engine::GraphOwner* owner = fsmOwner.Get();
    if (point && owner) {
        owner->SendEvent("OnBoardingTime", engine::Value(point->transform().position()), this);
    }
}

void Passenger::InitDestroy() {
    // Only an existing spawner is asked, as there is no list to leave without one. Leaving it
    // frees the place for a new passenger while this one is still shrinking.
    if (PassengerSpawner* spawner = PassengerSpawner::Existing()) {
        spawner->RemovePassenger(this);
    }
    world().counters().Add("passengersBoarded");
    ExtensionMethods::ScaleAndDestroy(sceneObject(), 0.0F, kBoardShrinkSeconds);
    // Invoked last, so listeners find the passenger already off the spawner's list and counted as
    // boarded.
    OnBoardComplete.Invoke();
}
