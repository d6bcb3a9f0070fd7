/*
 * Passes both kinds of vibration straight to the given world's device and keeps no state of its
 * own.
 */
#include "audio/AndroidVibrator.h"

#include "engine/vibration/Vibration.h"

namespace audio {

void AndroidVibrator::Vibrate(engine::World& world, int64_t milliseconds) {
    engine::Vibration::Device(world).Vibrate(milliseconds);
}

void AndroidVibrator::Vibrate(engine::World& world, const int64_t* pattern, int count, int repeat) {
    engine::Vibration::Device(world).Vibrate(pattern, count, repeat);
}

}  // namespace audio
