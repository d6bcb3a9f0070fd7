#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace engine {

// Runs frames until the game quits, a frame budget is used up, or a signal arrives; then takes the
// quit path (quit callbacks, then the save hooks). While the app is paused (focus lost,
// minimised) it runs no frame at all and only keeps the window drawn; the frame budget counts
// the frames that ran.
class FrameDriver {
  public:
    struct Options {
        int64_t frames = -1;  // quit after this many frames; -1 runs until quit
    };

    FrameDriver(Engine& engine, Platform& platform, InputSource* extraInput, Options options)
        : m_engine(engine), m_platform(platform), m_extraInput(extraInput), m_options(options) {}

    // Returns the number of frames run.
    int64_t Run();

    // Set from a signal handler: SIGINT and SIGTERM end the loop through the quit path.
    static void RequestStop() { s_stop.store(true); }

  private:
    static inline std::atomic<bool> s_stop{false};
    Engine& m_engine;
    Platform& m_platform;
    InputSource* m_extraInput;
    Options m_options;
};

}  // namespace engine
