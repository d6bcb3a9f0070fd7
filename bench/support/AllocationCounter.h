#pragma once

#include <cstdint>

// Counts heap allocations in a benchmark binary, made by any allocation function: the malloc
// family (malloc, calloc, realloc, aligned_alloc, posix_memalign, memalign, valloc, pvalloc),
// which Box2D, SDL and the C++ runtime all end in, so every form of operator new (plain, array,
// aligned, nothrow) is counted once through it.
namespace bench {
uint64_t AllocationCount();

// While on, every allocation also prints a backtrace on stderr: to find who allocates in a frame
// that should not. Off by default.
void SetAllocationTrace(bool on);
}  // namespace bench
