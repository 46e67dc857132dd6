#pragma once

// Counts heap allocations made through the global operator new, so a benchmark can report how many
// a steady-state frame makes, and a suite can show that a path makes none. Linking bench_support
// replaces operator new and delete for the whole binary. Any thread; the counter is atomic.

#include <cstdint>

namespace Bench {

// Allocations made by any thread since the program started.
std::uint64_t AllocationCount();

// Counts the allocations made between construction and Count().
class AllocationScope {
  public:
    AllocationScope() : start_(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - start_; }

  private:
    std::uint64_t start_;
};

}  // namespace Bench
