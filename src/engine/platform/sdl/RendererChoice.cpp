#include "engine/platform/sdl/RendererChoice.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <filesystem>
#include <string_view>

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define SPLITFIRE_X11_PROBE 1
#endif

namespace engine {

namespace {

[[maybe_unused]] bool AnyDrmNode() {
    std::error_code error;
    std::filesystem::directory_iterator nodes("/dev/dri", error);
    if (error) return false;
    for (const auto& node : nodes) {
        const std::string name = node.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
}

[[maybe_unused]] bool Exists(const char* path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

bool OpenGLIsSoftwareOnly(const GpuFacts& facts) {
    if (facts.nvidiaDevice) return false;
    if (!facts.drmDevice) return true;
    return facts.x11 && !facts.x11DirectRendering;
}

GpuFacts ProbeGpu([[maybe_unused]] SDL_Window* window) {
    GpuFacts facts;
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    facts.drmDevice = AnyDrmNode();
    facts.nvidiaDevice = Exists("/dev/nvidiactl");
#ifdef SPLITFIRE_X11_PROBE
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        facts.x11 = true;
        // A question to the X server that is already connected: no library is loaded for it.
        int opcode = 0, event = 0, error = 0;
        Display* display = info.info.x11.display;
        facts.x11DirectRendering = XQueryExtension(display, "DRI3", &opcode, &event, &error) ||
                                   XQueryExtension(display, "DRI2", &opcode, &event, &error);
    }
#endif
#else
    facts.drmDevice = true;
    facts.nvidiaDevice = true;
#endif
    return facts;
}

bool ChooseRenderer(SDL_Window* window) {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software =
        named ? SDL_strcasecmp(named, "software") == 0 : OpenGLIsSoftwareOnly(ProbeGpu(window));
    if (!software) return false;
    // Hints at default priority: an SDL_RENDER_DRIVER or SDL_FRAMEBUFFER_ACCELERATION in the
    // environment still has the last word. Left to itself SDL would present the software
    // renderer's picture through an OpenGL texture, which costs a third of the frame and loads
    // the whole GL stack anyway.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return true;
}

}  // namespace engine
