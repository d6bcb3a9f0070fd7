/*
 * Passes Present on and, if the environment variable exists, even with an empty value, prints the
 * time since static initialisation once.
 */
#include "engine/platform/StartClockPlatform.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
const std::chrono::steady_clock::time_point g_programStart = std::chrono::steady_clock::now();
}

StartClockPlatform::StartClockPlatform(std::unique_ptr<Platform> inner)
    : PlatformWrapper(std::move(inner)),
      m_report(std::getenv("SPLITFIRE_REPORT_START") != nullptr) {}

void StartClockPlatform::Present() {
    // Runs before the clock is read, so the reported time includes the inner Present itself.
    Inner().Present();
    if (!m_report) return;
    m_report = false;
    const auto spent = std::chrono::steady_clock::now() - g_programStart;
    std::fprintf(stderr, "start: first frame after %.1f ms\n",
                 std::chrono::duration<double, std::milli>(spent).count());
}

}  // namespace engine
