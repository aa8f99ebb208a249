#pragma once

#include "airside/spots/ReservationSpotState.h"
#include "engine/core/Component.h"
#include "engine/reflect/BindableEvent.h"
#include "engine/reflect/Callback.h"

// A place where one client at a time is served: a stand, a bay, a lot, a cubicle.
class ReservationSpot : public engine::Component {
public:
    ReservationSpotState currentState = ReservationSpotState::Locked;
    engine::Callback<> OnStateChanged;
    engine::BindableEvent<> OnUnlocked;

    // Makes the spot available and shows it (a locked spot's object is inactive).
    virtual void Unlock();
    void MakeAvailable();
    void MakeBusy();
};
