#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Callback.h"

namespace engine {
class GraphOwner;
class SceneObject;
} // namespace engine

class Seat;

// A departing traveller. Its graph walks it through the terminal to a seat; when an aircraft calls it,
// it walks to the aircraft's boarding point and boards.
class Passenger : public engine::Component {
public:
    static constexpr float kBoardShrinkSeconds = 0.5F;

    engine::Ref<engine::GraphOwner> fsmOwner;
    // Fires once the passenger has boarded; the calling aircraft counts it.
    engine::Callback<> OnBoardComplete;
    // The seat it reserved; kept after the seat is freed at boarding.
    engine::Ref<Seat> seat;

    // Frees the seat and sends the graph walking to the point.
    void OnBoardingTime(engine::Ref<engine::SceneObject> boardingPoint);
    // The graph reached the boarding point: the passenger counts as boarded at once and shrinks away.
    void InitDestroy();
};
