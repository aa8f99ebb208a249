/*
 * Runs the code side of a car handover between the valet's graph, the rental station and the car.
 * Start fills the graph's blackboard and starts it; the graph then calls SpawnCar, which
 * subscribes to the car's arrival, and SendCar, which lets it go. The arrival spawns the customer,
 * puts the valet at the car door and, after two short delays, reports completion to the graph.
 */
#include "airside/service/Vale.h"

#include "airside/service/RentCarController.h"
#include "airside/traffic/Car.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tween.h"

void Vale::Start() {
    rentCarController = sceneObject().GetComponentInParent<RentCarController>(true);
    navMeshAgent = sceneObject().GetComponent<engine::NavMeshAgent>();
    engine::GraphOwner* owner = fSMOwner.Get();
    if (!owner) {
        return;
    }
    // The blackboard is filled before StartGraph so that the graph's first states find their
    // values.
    owner->blackboard().SetObject("waitingPoint", waitingPoint.Get());
    owner->blackboard().SetObject("workPoint", workPoint.Get());
    owner->blackboard().SetObject("animator", animator.Get());
    const RentCarController* controller = rentCarController.Get();
    owner->blackboard().Set("waitingTime", engine::Value(controller ? controller->waitingTime : 0.0F));
    owner->StartGraph();
    owner->SetEnabled(true);
}

void Vale::OnDestroy() {
    StopListening();
}

void Vale::SpawnCar() {
    RentCarController* controller = rentCarController.Get();
    Car* spawned = controller ? controller->SpawnCar() : nullptr;
    if (!spawned) {
        return;
    }
    // Must come before car is replaced, as StopListening unsubscribes from whatever car holds.
    StopListening();
    car = spawned;
    spawned->OnArrivedAtSpot.Add<&Vale::OnArrivedAtSpot>(*this);
    SendEvent("OnProcessStarted");
    if (engine::GraphOwner* owner = fSMOwner.Get()) {
        owner->blackboard().SetObject("car", spawned);
    }
}

void Vale::SendCar() {
    if (Car* sent = car.Get()) {
        sent->sceneObject().SetActive(true);
    }
    if (RentCarController* controller = rentCarController.Get()) {
        controller->OpenBarrier();
    }
    SetAgentEnabled(false);
}

void Vale::SetParent(engine::Ref<engine::SceneObject> parent) {
    if (engine::SceneObject* newParent = parent.Get()) {
        transform().SetParent(&newParent->transform());
    }
}

void Vale::OnArrivedAtSpot() {
    Car* parked = car.Get();
    if (!parked) {
        return;
    }
    // Unsubscribed first, so a repeated arrival of this car spawns no second customer.
    StopListening();
    if (RentCarController* controller = rentCarController.Get()) {
        controller->SpawnCustomer(*parked);
    }
    // SendCar switched the agent off, so the valet is moved without it. The agent comes back 0.1 s
    // later at the new place, and completion follows 0.1 s after that, about 0.2 s after the
    // arrival.
    if (const engine::SceneObject* door = parked->carDoorSide.Get()) {
        transform().SetPosition(door->transform().position());
    }
    const engine::Ref<Vale> self(*this);
    engine::Tween::DelayedCall(kAgentDelaySeconds, [self] {
        if (Vale* valet = self.Get()) {
            valet->SetAgentEnabled(true);
            engine::Tween::DelayedCall(kCompletedDelaySeconds, [self] {
                if (Vale* later = self.Get()) {
                    later->SendEvent("OnProcessCompleted");
                }
            }).SetLink(*valet);
        }
    }).SetLink(*this);
}

void Vale::StopListening() {
    if (Car* handled = car.Get()) {
        handled->OnArrivedAtSpot.Remove<&Vale::OnArrivedAtSpot>(*this);
    }
}

void Vale::SetAgentEnabled(bool enb) {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetEnabled(enb);
    }
}
