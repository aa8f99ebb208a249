#pragma once

#include "engine/core/Ref.h"
#include "framework/events/SingletonComponent.h"

#include <vector>

class Passenger;
class Seat;

// The seats of the terminal where passengers wait for their aircraft; the seats register themselves.
class WaitingArea : public VelmoraGame::Singleton::SingletonComponent<WaitingArea> {
public:
    std::vector<engine::Ref<Seat>> seats;

    void AddSeat(Seat& seat);
    void RemoveSeat(Seat& seat);
    // Frees every seat whose passenger has vanished.
    void CleanSeats();
    Seat* GetAvailableSeat();
    Seat* GetRandomAvailableSeat();
    // Up to count seated passengers (those still walking to their seat included), in random order.
    std::vector<Passenger*> GetAvailablePassengers(int count);

private:
    int FreeSeatCount() const;
    // The free seat after skip others, in the seats' order; nothing when there are not that many.
    Seat* FreeSeat(int skip) const;
};
