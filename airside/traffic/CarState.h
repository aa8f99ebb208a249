#pragma once

#include <cstdint>

// Where a rental car is on its road.
enum class CarState : std::int32_t {
    Incoming = 0,
    Renting = 1,
    Waiting = 2,
    Ready = 3,
    Outgoing = 4,
};
