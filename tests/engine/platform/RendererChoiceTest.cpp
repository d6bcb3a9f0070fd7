/*
 * Feeds OpenGLIsSoftwareOnly a table of made-up machine facts, so the answer is checked without a
 * GPU or a display. It is compiled only where SPLITFIRE_HAS_SDL is defined.
 */
#ifdef SPLITFIRE_HAS_SDL

#include <gtest/gtest.h>

#include "engine/platform/sdl/RendererChoice.h"

namespace {

using engine::GpuFacts;

TEST(RendererChoice, OpenGLIsSoftwareOnlyWithoutAGpuOrWithoutDirectRendering) {
    struct Case {
        const char* where;
        GpuFacts facts;
        bool softwareOnly;
    };
    // Each row names just the facts that hold: the Wayland row differs from the Xvfb row by
    // leaving x11 out.
    const Case cases[] = {
        {"no device at all (a container, a virtual machine)", {}, true},
        {"no device, on X", {.x11 = true, .x11DirectRendering = true}, true},
        {"a DRM device on X with DRI",
         {.drmDevice = true, .x11 = true, .x11DirectRendering = true},
         false},
        {"a DRM device, but Xvfb or a forwarded display", {.drmDevice = true, .x11 = true}, true},
        {"a DRM device under Wayland", {.drmDevice = true}, false},
        {"NVIDIA's driver, which renders without DRI", {.nvidiaDevice = true, .x11 = true}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::OpenGLIsSoftwareOnly(c.facts), c.softwareOnly) << c.where;
}

}  // namespace

#endif
