#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class World;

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

// The engine's plain vibration call and access to a world's device: each world has its own, a
// counting substitute until the app installs the platform's (the browser's vibrator).
class Vibration {
  public:
    static VibrationDevice& Device(World& world);
    static void SetDevice(World& world, std::unique_ptr<VibrationDevice> device);
    static void Vibrate(World& world) { Device(world).Vibrate(); }
};

}  // namespace engine
