#pragma once

#include <memory>
#include <string>

#include "engine/result/Result.h"

namespace CLI {
class App;
}
namespace engine {
class FrameDriver;
class Platform;
class World;
}  // namespace engine

namespace app {

// Flags of the windowed platform; headless runs ignore them.
struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool touchFromMouse = false;  // --touch: the mouse acts as one finger
    bool showFps = false;
    std::string screenshotPath;  // written from the last frame before quitting
};

// The window's flags but its size, which the command line reads with the other numbers.
void AddWindowOptions(CLI::App& cli, WindowOptions& options);
// Sets up what the display's libraries read from the environment (see DisplayEnvironment.h):
// called before the game starts any thread, in a run that will open a window.
void PrepareWindowProcess();
// The SDL window platform drawing `world` (and setting its screen size); a failure when this
// build has none.
engine::Result<std::unique_ptr<engine::Platform>> CreateWindowPlatform(const WindowOptions& options,
                                                                       engine::World& world);
// In a browser page: hands the driver's frames to the browser's display clock, with the saves
// in `dataFolder` kept in the browser's storage, and never returns. Elsewhere does nothing.
void RunInPage(engine::FrameDriver& driver, const std::string& dataFolder);

}  // namespace app
