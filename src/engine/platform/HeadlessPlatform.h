#pragma once

#include "engine/platform/Platform.h"

namespace engine {

// No window, no audio device, a fixed frame time.
class HeadlessPlatform final : public Platform {
  public:
    explicit HeadlessPlatform(double frameTime = 1.0 / 60.0) : m_frameTime(frameTime) {}
    Status Init() override { return {}; }
    void PollEvents(InputFrame& input, PlatformEvents&) override { input = InputFrame{}; }
    double FrameDelta() override { return m_frameTime; }
    void Present() override {}

  private:
    double m_frameTime;
};

}  // namespace engine
