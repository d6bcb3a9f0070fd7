#pragma once

struct SDL_Window;

namespace engine {

// Keeps the X window system from ending the game before it saves. Xlib's own handlers print and
// exit on any error: a window destroyed from outside (a window manager, `xdotool windowclose`)
// gives BadWindow on the next call, and a lost connection to the display ends the process. With
// the guard, a lost window is a quit through the quit path, and a lost connection calls
// `lastResort` (FrameDriver::QuitNow: the quit path, then exit), since Xlib ends the process
// when its handler returns and the game cannot go back to its loop.
class X11Guard {
  public:
    // Installs the handlers when the window is on X11; nothing elsewhere.
    static void Install(SDL_Window* window, void (*lastResort)());
    // The window is gone: quit, and draw nothing more into it.
    static bool WindowLost();
};

}  // namespace engine
