#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/platform/PlatformWrapper.h"

namespace engine {

// Times the start: with SPLITFIRE_REPORT_START set in the environment, the first Present writes
// "start: first frame after N ms" on stderr, N counted from when the program's static data was
// set up (just before main, after the system has loaded the program and its libraries). For
// the start-up benchmark; otherwise it only passes every call on.
class StartClockPlatform final : public PlatformWrapper {
  public:
    explicit StartClockPlatform(std::unique_ptr<Platform> inner);

    void Present() override;

  private:
    bool m_report;
};

}  // namespace engine
