#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// The device's vibrator. The desktop has none: its substitute only counts the requests, which
// tests read.
class VibrationDevice {
  public:
    virtual ~VibrationDevice() = default;
    // One short default vibration.
    virtual void Vibrate() = 0;
    virtual void Vibrate(int64_t milliseconds) = 0;
    virtual void Vibrate(const int64_t* pattern, int count, int repeat) = 0;
};

class CountingVibrationDevice final : public VibrationDevice {
  public:
    void Vibrate() override { ++defaultCount; }
    void Vibrate(int64_t milliseconds) override {
        ++timedCount;
        lastMilliseconds = milliseconds;
    }
    void Vibrate(const int64_t*, int, int) override { ++patternCount; }

    int defaultCount = 0;
    int timedCount = 0;
    int patternCount = 0;
    int64_t lastMilliseconds = 0;
};

// The engine's plain vibration call and access to the device.
class Vibration {
  public:
    static VibrationDevice& Device();
    // Replaces the device (Android installs its own; tests install a fresh counter).
    static void SetDevice(std::unique_ptr<VibrationDevice> device);
    static void Vibrate() { Device().Vibrate(); }
};

}  // namespace engine
