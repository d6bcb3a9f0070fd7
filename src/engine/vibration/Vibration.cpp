#include "engine/vibration/Vibration.h"

namespace engine {

namespace {
std::unique_ptr<VibrationDevice>& Slot() {
    static std::unique_ptr<VibrationDevice> device = std::make_unique<CountingVibrationDevice>();
    return device;
}
}  // namespace

VibrationDevice& Vibration::Device() {
    return *Slot();
}
void Vibration::SetDevice(std::unique_ptr<VibrationDevice> device) {
    Slot() = std::move(device);
}

}  // namespace engine
