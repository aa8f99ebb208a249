#include "terminal/people/WaitingArea.h"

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

std::vector<Seat*> WaitingArea::FreeSeats() const {
    std::vector<Seat*> free;
    for (const engine::Ref<Seat>& entry : seats) {
        Seat* seat = entry.Get();
        if (seat && !seat->isOccupied) {
            free.push_back(seat);
        }
    }
    return free;
}

Seat* WaitingArea::GetAvailableSeat() {
    CleanSeats();
    const std::vector<Seat*> free = FreeSeats();
    return free.empty() ? nullptr : free.front();
}

Seat* WaitingArea::GetRandomAvailableSeat() {
    CleanSeats();
    return ExtensionMethods::Random(FreeSeats());
}

std::vector<Passenger*> WaitingArea::GetAvailablePassengers(int count) {
    CleanSeats();
    std::vector<Passenger*> seated;
    for (const engine::Ref<Seat>& entry : seats) {
        const Seat* seat = entry.Get();
        if (seat && seat->isOccupied) {
            seated.push_back(seat->passenger.Get());
        }
    }
    ExtensionMethods::Shuffle(seated);
    seated.resize(std::min(seated.size(), static_cast<std::size_t>(std::max(count, 0))));
    return seated;
}
