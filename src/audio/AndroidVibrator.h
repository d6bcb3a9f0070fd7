#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace audio {

// Timed vibration through the device's vibrator service, the one of `world`. On the desktop (and
// in tests) it goes to the engine's substitute device, which only counts.
class AndroidVibrator {
  public:
    // One vibration of `milliseconds`.
    static void Vibrate(engine::World& world, int64_t milliseconds);
    // A pattern of `count` durations in milliseconds, alternately off and on (the phone
    // vibrator's pattern), repeated from index `repeat` (-1: played once).
    static void Vibrate(engine::World& world, const int64_t* pattern, int count, int repeat);
};

}  // namespace audio
