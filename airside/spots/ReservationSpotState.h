/*
 * Tells whether a spot is still locked, free to take or in use.
 */
#pragma once

#include <cstdint>

enum class ReservationSpotState : std::int32_t { Locked = 0, Available = 1, Busy = 2 };
