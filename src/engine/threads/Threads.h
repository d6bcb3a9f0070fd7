#pragma once

namespace engine {

// Whether this build may start threads. The browser build has none: threads there need shared
// memory, which a page only gets when its server sends cross-origin isolation headers, and the
// game must run from any static file server. The engine's workers (the start-up painters and
// sound makers, the preference store's writer, the ad network, the sound device's opener) then
// do the same work on the calling thread, with the same results.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace engine
