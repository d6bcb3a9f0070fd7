/*
 * Trims the heap only where __GLIBC__ is defined.
 */
#include "engine/runtime/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    // A pad of 0 keeps no slack at the heap's top.
    malloc_trim(0);
#endif
}

}  // namespace engine
