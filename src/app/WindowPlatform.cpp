#include <CLI/CLI.hpp>

#include "app/WindowOptions.h"
#include "engine/platform/Platform.h"

namespace app {

void AddWindowOptions(CLI::App& cli, WindowOptions& options) {
    cli.add_option("--width", options.width, "Window width in pixels")->check(CLI::PositiveNumber);
    cli.add_option("--height", options.height, "Window height in pixels")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen (F11 toggles)");
    cli.add_flag("--touch", options.touchFromMouse, "Let the mouse act as one finger");
    cli.add_flag("--fps", options.showFps, "Show the frame time in a corner");
    cli.add_option("--screenshot", options.screenshotPath,
                   "Write a PNG of the last frame before quitting");
}

std::unique_ptr<engine::Platform> CreateWindowPlatform(const WindowOptions&, std::string& error) {
    error = "this build has no window; run with --headless";
    return nullptr;
}

}  // namespace app
