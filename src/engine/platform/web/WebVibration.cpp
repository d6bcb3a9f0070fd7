#include "engine/platform/web/WebVibration.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>

#include "engine/vibration/Vibration.h"

namespace engine {

namespace {

// The engine's plain vibration call: about as long as a phone's own default buzz.
constexpr int kDefaultMilliseconds = 400;

// The browser refuses (with a console error) until the player has touched the page; the bot's
// play before that vibrates nothing, as on a desktop.
// clang-format off
EM_JS(void, VibrateFor, (int milliseconds), {
    if (!navigator.vibrate) return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    navigator.vibrate(milliseconds);
});

EM_JS(void, VibratePattern, (const int32_t* pattern, int count), {
    if (!navigator.vibrate) return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    var durations = [];
    for (var i = 0; i < count; i++) durations.push(HEAP32[(pattern >> 2) + i]);
    navigator.vibrate(durations);
});
// clang-format on

class WebVibrationDevice final : public VibrationDevice {
  public:
    void Vibrate() override { VibrateFor(kDefaultMilliseconds); }
    void Vibrate(int64_t milliseconds) override {
        VibrateFor(static_cast<int>(milliseconds < 0       ? 0
                                    : milliseconds > 60000 ? 60000
                                                           : milliseconds));
    }
    // The browser has no repeat: the pattern plays once.
    void Vibrate(const int64_t* pattern, int count, int) override {
        if (!pattern || count <= 0) return;
        int32_t durations[32];
        const int n = count < 32 ? count : 32;
        for (int i = 0; i < n; ++i)
            durations[i] = static_cast<int32_t>(pattern[i]);
        VibratePattern(durations, n);
    }
};

}  // namespace

void InstallWebVibration(World& world) {
    Vibration::SetDevice(world, std::make_unique<WebVibrationDevice>());
}

}  // namespace engine
