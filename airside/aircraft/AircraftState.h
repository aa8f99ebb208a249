#pragma once

#include <cstdint>

// Where an aircraft is on its road; the state decides whether a tap dispatches it.
enum class AircraftState : std::int32_t {
    Incoming = 0,
    Boarding = 1,
    Maintenance = 2,
    // Kept for authored use; the aircraft never enters it by itself.
    Waiting = 3,
    Ready = 4,
    Outgoing = 5,
};
