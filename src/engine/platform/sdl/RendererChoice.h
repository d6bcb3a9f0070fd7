#pragma once

struct SDL_Window;

namespace engine {

// Which renderer the window asks SDL for when nobody named one (SDL_RENDER_DRIVER in the
// environment always wins). OpenGL pays for itself only with a GPU behind it: without one, Mesa
// rasterises on the processor through llvmpipe, which maps libLLVM (some 60 MB resident), starts
// a pool of rasteriser threads and compiles shaders before the first frame, and is still slower
// than SDL's software renderer drawing straight into the window's surface. So on Linux the game
// picks the software renderer when OpenGL can only be a software rasteriser, and leaves SDL's
// own choice everywhere else.
struct GpuFacts {
    // A GPU's device node: a DRM node (/dev/dri/renderD*, /dev/dri/card*) or NVIDIA's own
    // (/dev/nvidiactl), whose driver renders directly without the X server's DRI.
    bool drmDevice = false;
    bool nvidiaDevice = false;
    // The window is on an X server ...
    bool x11 = false;
    // ... that offers direct rendering (DRI2 or DRI3). Xvfb and a display forwarded over ssh do
    // not: their OpenGL is software whatever the machine has.
    bool x11DirectRendering = false;
};

// Whether OpenGL in such a place can only be a software rasteriser.
bool OpenGLIsSoftwareOnly(const GpuFacts& facts);

// Looks at the device nodes and the window's display; opens no OpenGL library. Meaningful on
// Linux only: elsewhere it reports a GPU (the platform's own renderer is always worth it).
GpuFacts ProbeGpu(SDL_Window* window);

// Sets SDL's hints before the renderer is made: the software renderer, drawing into the window's
// surface, when nobody named a renderer and OpenGL would be software only; otherwise only what
// the named renderer needs. Returns whether the software renderer is chosen.
bool ChooseRenderer(SDL_Window* window);

}  // namespace engine
