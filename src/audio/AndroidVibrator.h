#pragma once

#include <cstdint>

namespace audio {

// Timed vibration through the device's vibrator service. On the desktop (and in tests) it goes to
// the engine's substitute device, which only counts.
class AndroidVibrator {
  public:
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const int64_t* pattern, int count, int repeat);
};

}  // namespace audio
