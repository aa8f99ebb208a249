#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Passenger;

// A seat of the waiting area. A passenger walking to it already holds it.
class Seat : public engine::Component {
public:
    bool isOccupied = false;
    engine::Ref<Passenger> passenger;
    // Whether a passenger sits down on it.
    bool sittable = false;

    void Occupy(engine::Ref<Passenger> occupant);
    void Leave();

protected:
    void Start() override;
    void OnDestroy() override;
};
