#include <CLI/CLI.hpp>

#include "app/WindowOptions.h"
#include "engine/platform/Platform.h"

#ifdef SPLITFIRE_HAS_SDL
#include "engine/platform/sdl/SdlPlatform.h"
#endif

namespace app {

void AddWindowOptions(CLI::App& cli, WindowOptions& options) {
    cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen (F11 toggles)");
    cli.add_flag("--touch", options.touchFromMouse, "Let the mouse act as one finger");
    cli.add_flag("--fps", options.showFps, "Show the frame time in a corner");
    cli.add_option("--screenshot", options.screenshotPath,
                   "Write a PNG of the last frame before quitting");
}

#ifdef SPLITFIRE_HAS_SDL

std::unique_ptr<engine::Platform> CreateWindowPlatform(const WindowOptions& options,
                                                       const engine::World& world, std::string&) {
    engine::SdlPlatform::Options sdl;
    sdl.width = options.width;
    sdl.height = options.height;
    sdl.fullscreen = options.fullscreen;
    sdl.touchFromMouse = options.touchFromMouse;
    sdl.showFps = options.showFps;
    sdl.screenshotPath = options.screenshotPath;
    sdl.world = &world;
    return std::make_unique<engine::SdlPlatform>(std::move(sdl));
}

#else

std::unique_ptr<engine::Platform> CreateWindowPlatform(const WindowOptions&, const engine::World&,
                                                       std::string& error) {
    error = "this build has no window; run with --headless";
    return nullptr;
}

#endif

}  // namespace app
