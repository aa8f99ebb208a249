#pragma once

#include <cstddef>

// Counts every global operator new of the benchmark process, so that benchmarks can report how much a
// steady-state frame allocates.
namespace bench {

std::size_t AllocationCount();

} // namespace bench
