#pragma once

#include <cstdint>

// A local axis picked in scene data.
enum class Axes : std::int32_t { x = 0, y = 1, z = 2 };
