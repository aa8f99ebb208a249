#pragma once

#include <benchmark/benchmark.h>
#include <cstddef>

// Counts every global operator new of the benchmark process, so that benchmarks can report how much a
// steady-state frame allocates.
namespace bench {

std::size_t AllocationCount();

// The allocations since the count stood at allocationsBefore, averaged over the benchmark's iterations.
benchmark::Counter AllocationsPerIteration(std::size_t allocationsBefore);

} // namespace bench
