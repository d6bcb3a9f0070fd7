#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace engine {

// Times the start: with SPLITFIRE_REPORT_START set in the environment, the first Present writes
// "start: first frame after N ms" on stderr, N counted from when the program's static data was
// set up (just before main, after the system has loaded the program and its libraries). For
// the start-up benchmark; otherwise it only passes every call on.
class StartClockPlatform final : public Platform {
  public:
    explicit StartClockPlatform(std::unique_ptr<Platform> inner);

    bool Init(std::string& error) override { return m_inner->Init(error); }
    void PollEvents(InputFrame& input, PlatformEvents& events) override {
        m_inner->PollEvents(input, events);
    }
    double FrameDelta() override { return m_inner->FrameDelta(); }
    void Present() override;
    void Shutdown() override { m_inner->Shutdown(); }

  private:
    std::unique_ptr<Platform> m_inner;
    bool m_report;
};

}  // namespace engine
