/*
 * Replaces Xlib's process-wide error handlers with ones that log and let the game wind down. Xlib
 * passes them no user data, so what they share with the rest sits in two globals: the lost flag,
 * which WindowLost reads, and the last-resort function, which Install stores.
 */
#include "engine/platform/sdl/X11Guard.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <string>

#include "engine/log/Log.h"

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define SPLITFIRE_X11_GUARD 1
#endif

namespace engine {

namespace {
std::atomic<bool> g_windowLost{false};
void (*g_lastResort)() = nullptr;
}  // namespace

bool X11Guard::WindowLost() {
    return g_windowLost.load();
}

#ifdef SPLITFIRE_X11_GUARD

namespace {
int OnXError(Display*, XErrorEvent* error) {
    // Once the window is gone every call on it fails the same way: say it once.
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        // exchange returns the previous value, so just the first of these errors logs.
        if (!g_windowLost.exchange(true))
            Log::Warning("The window was closed from outside; quitting through the quit path.");
        return 0;
    }
    static int reported = 0;
    // The count is tested before it grows, so errors 0 to 4 are logged and later ones pass
    // silently.
    if (reported++ < 5)
        Log::Warning("X error " + std::to_string(error->error_code) + " (request " +
                     std::to_string(error->request_code) + "); going on.");
    return 0;
}

int OnXConnectionLost(Display*) {
    g_windowLost = true;
    Log::Warning("Lost the connection to the X display; saving and quitting.");
    if (g_lastResort) g_lastResort();
    return 0;  // Xlib ends the process
}
}  // namespace

void X11Guard::Install(SDL_Window* window, void (*lastResort)()) {
    g_lastResort = lastResort;
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the caller's SDL version filled in beforehand, and fails without
    // it.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXConnectionLost);
}

#else

void X11Guard::Install(SDL_Window*, void (*)()) {}

#endif

}  // namespace engine
