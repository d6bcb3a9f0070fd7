#pragma once

#include "engine/input/Input.h"
#include "engine/result/Result.h"

namespace engine {

// App events that arrive with a frame's input.
struct PlatformEvents {
    bool quit = false;
    bool pause = false;   // focus lost or minimised
    bool resume = false;  // focus back
};

// What the frame driver needs from a window system (or from none).
class Platform {
  public:
    virtual ~Platform() = default;
    // Starts the platform; a failure's reason is one line for the player (no display, say).
    virtual Status Init() = 0;
    virtual void PollEvents(InputFrame& input, PlatformEvents& events) = 0;
    // Real seconds since the last frame (headless: a fixed step, so runs repeat exactly).
    virtual double FrameDelta() = 0;
    virtual void Present() = 0;
    virtual void Shutdown() {}
    // Something over the app holds it paused (a full-screen ad): its sound stops with it, as a
    // phone's does, until the hold ends.
    virtual void HoldSound(bool /*held*/) {}
};

}  // namespace engine
