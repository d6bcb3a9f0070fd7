#pragma once

#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace engine {

class AudioMixer;

// Another platform with the mixer's frame clock added: after each frame it advances the mixer by
// that frame's real time, except while the app is paused (focus lost), when sound holds still as
// it does on a paused audio device. A mixer on the device clock ignores the advance, so the app
// wraps every platform the same way.
class AudioClockPlatform final : public Platform {
  public:
    AudioClockPlatform(std::unique_ptr<Platform> inner, AudioMixer& mixer)
        : m_inner(std::move(inner)), m_mixer(mixer) {}

    bool Init(std::string& error) override { return m_inner->Init(error); }
    void PollEvents(InputFrame& input, PlatformEvents& events) override;
    double FrameDelta() override;
    void Present() override;
    void Shutdown() override { m_inner->Shutdown(); }

  private:
    std::unique_ptr<Platform> m_inner;
    AudioMixer& m_mixer;
    double m_delta = 0.0;
    bool m_paused = false;
};

}  // namespace engine
