/*
 * Hands out free seats and finds waiting passengers by walking one list of seats. The public
 * queries first run CleanSeats, so a seat whose passenger is gone counts as free again. Choosing a
 * seat does not reserve it: the caller must call Occupy before anyone else asks.
 */
#include "terminal/people/WaitingArea.h"

#include "engine/core/World.h"
#include "framework/util/ExtensionMethods.h"
#include "terminal/people/Passenger.h"
#include "terminal/people/Seat.h"

#include <algorithm>

void WaitingArea::AddSeat(Seat& seat) {
    seats.emplace_back(seat);
}

void WaitingArea::RemoveSeat(Seat& seat) {
    const auto found = std::find(seats.begin(), seats.end(), engine::Ref<Seat>(seat));
    if (found != seats.end()) {
        seats.erase(found);
    }
}

void WaitingArea::CleanSeats() {
    for (const engine::Ref<Seat>& entry : seats) {
        Seat* seat = entry.Get();
        if (seat && seat->isOccupied && !seat->passenger) {
            seat->Leave();
        }
    }
}

int WaitingArea::FreeSeatCount() const {
    int count = 0;
    for (const engine::Ref<Seat>& entry : seats) {
        const Seat* seat = entry.Get();
        count += seat && !seat->isOccupied ? 1 : 0;
    }
    return count;
}

Seat* WaitingArea::FreeSeat(int skip) const {
    for (const engine::Ref<Seat>& entry : seats) {
        Seat* seat = entry.Get();
        // The skip is counted down last in the test, so only free seats use it up. With seats
        // taken, free, free and a skip of 1, the second is passed over and the third returned.
        if (seat && !seat->isOccupied && skip-- == 0) {
            return seat;
        }
    }
    return nullptr;
}

Seat* WaitingArea::GetAvailableSeat() {
    CleanSeats();
    return FreeSeat(0);
}

// Counted and then walked to, so that choosing a seat builds no list.
Seat* WaitingArea::GetRandomAvailableSeat() {
    CleanSeats();
    const int count = FreeSeatCount();
    if (count == 0) {
        return nullptr;
    }
    return FreeSeat(engine::World::Current().random().Range(0, count));
}

std::vector<Passenger*> WaitingArea::GetAvailablePassengers(int count) {
    // Needed before collecting: it frees seats with a vanished passenger, which would otherwise
    // put null pointers in the result.
    CleanSeats();
    std::vector<Passenger*> seated;
    for (const engine::Ref<Seat>& entry : seats) {
        const Seat* seat = entry.Get();
        if (seat && seat->isOccupied) {
            seated.push_back(seat->passenger.Get());
        }
    }
    ExtensionMethods::Shuffle(seated);
    // Shuffled before the cut, so that each waiting passenger has a chance. A negative count gives
    // an empty list, and 5 asked of 3 gives 3. Nobody is unseated, so a later call can return the
    // same passengers.
    seated.resize(std::min(seated.size(), static_cast<std::size_t>(std::max(count, 0))));
    return seated;
}
