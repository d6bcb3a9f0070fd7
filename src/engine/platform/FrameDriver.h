#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Sees every poll's input as the game gets it (the input recorder): the frames that run, and the
// polls of a paused app, whose input what holds the screen (a full-screen ad) reads.
class FrameObserver {
  public:
    virtual ~FrameObserver() = default;
    virtual void OnFrame(double delta, const InputFrame& input, const PlatformEvents& events) = 0;
    // The run is over after `frames` frames (also on the last-resort quit).
    virtual void OnEnd(int64_t frames) = 0;
};

// Runs frames until the game quits, a frame budget is used up, or a signal arrives; then takes the
// quit path (quit callbacks, then the save hooks). While the app is paused (focus lost,
// minimised) it runs no frame at all and only keeps the window drawn; the frame budget counts
// the frames that ran. An exception that escapes a frame ends the loop with one error line and
// still takes the quit path; Failed() then tells so.
class FrameDriver {
  public:
    struct Options {
        int64_t frames = -1;  // quit after this many frames; -1 runs until quit
    };

    FrameDriver(Engine& engine, Platform& platform, InputSource* extraInput, Options options)
        : m_engine(engine), m_platform(platform), m_extraInput(extraInput), m_options(options) {}

    // Sees each frame's input before the frame runs, and the end of the run.
    void SetObserver(FrameObserver* observer) { m_observer = observer; }
    // The process's exit status once the quit path has run; QuitNow ends the process with it.
    void SetExitStatus(std::function<int()> exitStatus) { m_exitStatus = std::move(exitStatus); }

    // Returns the number of frames run.
    int64_t Run();
    // One time round Run's loop, for a host that calls back once per display frame (a browser
    // page cannot block in a loop of its own): false once the run is over and its quit path has
    // run. Run is Step until it returns false.
    bool Step();
    int64_t Frames() const { return m_frames; }
    bool Failed() const { return m_failed; }

    // Set from a signal handler: SIGINT and SIGTERM end the loop through the quit path.
    static void RequestStop() { s_stop.store(true); }

    // For a platform that cannot go back to the loop (its display connection is gone and the
    // window system will end the process when this returns): takes the running driver's quit
    // path now, then ends the process with the status SetExitStatus gave (1 when none).
    [[noreturn]] static void QuitNow();

  private:
    void Finish();
    // The quit path and the platform's shutdown, once.
    void End();

    static inline std::atomic<bool> s_stop{false};
    static inline FrameDriver* s_running = nullptr;
    Engine& m_engine;
    Platform& m_platform;
    InputSource* m_extraInput;
    Options m_options;
    FrameObserver* m_observer = nullptr;
    std::function<int()> m_exitStatus;
    InputFrame m_input;
    int64_t m_frames = 0;
    bool m_failed = false;
    bool m_finished = false;
};

}  // namespace engine
