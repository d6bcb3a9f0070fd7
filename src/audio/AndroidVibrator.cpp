#include "audio/AndroidVibrator.h"

#include "engine/vibration/Vibration.h"

namespace audio {

void AndroidVibrator::Vibrate(int64_t milliseconds) {
    engine::Vibration::Device().Vibrate(milliseconds);
}

void AndroidVibrator::Vibrate(const int64_t* pattern, int count, int repeat) {
    engine::Vibration::Device().Vibrate(pattern, count, repeat);
}

}  // namespace audio
