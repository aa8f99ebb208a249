/*
 * Carries a passenger through boarding: the call frees its seat and sends the graph an event with
 * the point's position, and InitDestroy later reports it boarded and removes it.
 */
#include "terminal/people/Passenger.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/tween/Tween.h"
#include "terminal/people/Seat.h"

void Passenger::OnBoardingTime(engine::Ref<engine::SceneObject> boardingPoint) {
    Seat* held = seat.Get();
    // The reference outlives the reservation, so the seat may already belong to somebody else, who
    // must not lose it.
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
    // The callback holds a reference instead of this, and checks it before destroying.
    const engine::Ref<engine::SceneObject> self(sceneObject());
    engine::Tween::Scale(transform(), 0.0F, kBoardShrinkSeconds)
        .OnComplete([self] {
            if (engine::SceneObject* object = self.Get()) {
                object->world().Destroy(*object);
            }
        })
        .SetLink(*this);
    OnBoardComplete.Invoke();
}
