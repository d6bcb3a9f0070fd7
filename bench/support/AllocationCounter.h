#pragma once

#include <cstdint>

// Counts heap allocations made through the global operator new in a benchmark binary.
namespace bench {
uint64_t AllocationCount();
}
