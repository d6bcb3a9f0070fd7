#pragma once

namespace engine {

// Hands the pages the allocator holds free back to the system. glibc's malloc keeps what a
// program frees for its next allocations, in every arena and in the middle of its heaps too, so
// a long run's resident size creeps up with each level's objects made and freed, though little
// of it is in use. Costs a walk over the free lists: call it
// between levels, never in play. Does nothing where the allocator is not glibc's.
void ReturnFreeMemory();

}  // namespace engine
