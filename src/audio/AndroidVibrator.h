#pragma once

#include <cstdint>

namespace audio {

// Timed vibration through the device's vibrator service. On the desktop (and in tests) it goes to
// the engine's substitute device, which only counts.
class AndroidVibrator {
  public:
    // One vibration of `milliseconds`.
    static void Vibrate(int64_t milliseconds);
    // A pattern of `count` durations in milliseconds, alternately off and on (the phone
    // vibrator's pattern), repeated from index `repeat` (-1: played once).
    static void Vibrate(const int64_t* pattern, int count, int repeat);
};

}  // namespace audio
