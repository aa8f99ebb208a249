#include "terminal/people/Seat.h"

#include "terminal/people/WaitingArea.h"

void Seat::Occupy(engine::Ref<Passenger> occupant) {
    passenger = occupant;
    isOccupied = true;
}

void Seat::Leave() {
    passenger = nullptr;
    isOccupied = false;
}

void Seat::Start() {
    WaitingArea::Instance()->AddSeat(*this);
}

// The area may already be gone when the scene closes; a seat must not bring it back then.
void Seat::OnDestroy() {
    if (WaitingArea* area = WaitingArea::Existing()) {
        area->RemoveSeat(*this);
    }
}
