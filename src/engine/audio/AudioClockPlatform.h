#pragma once

#include <memory>
#include <string>

#include "engine/platform/PlatformWrapper.h"

namespace engine {

class AudioMixer;

// Another platform with the mixer's frame clock added: after each frame it advances the mixer by
// that frame's real time, except while the app is paused (focus lost), when sound holds still as
// it does on a paused audio device. A mixer on the device clock ignores the advance, so the app
// wraps every platform the same way.
class AudioClockPlatform final : public PlatformWrapper {
  public:
    AudioClockPlatform(std::unique_ptr<Platform> inner, AudioMixer& mixer)
        : PlatformWrapper(std::move(inner)), m_mixer(mixer) {}

    void PollEvents(InputFrame& input, PlatformEvents& events) override;
    double FrameDelta() override;
    void Present() override;

  private:
    AudioMixer& m_mixer;
    double m_delta = 0.0;
    bool m_paused = false;
};

}  // namespace engine
