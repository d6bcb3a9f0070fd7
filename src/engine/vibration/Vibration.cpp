/*
 * Forwards to the world, which holds the device; SetDevice moves ownership of the new one there.
 */
#include "engine/vibration/Vibration.h"

#include "engine/scene/World.h"

namespace engine {

VibrationDevice& Vibration::Device(World& world) {
    return world.Vibrator();
}

void Vibration::SetDevice(World& world, std::unique_ptr<VibrationDevice> device) {
    world.SetVibrator(std::move(device));
}

}  // namespace engine
