/*
 * Connects start-up to the window: it binds the window flags, builds the SDL platform (in a
 * browser, the web one) from them, and hands the frame loop to a page. SPLITFIRE_HAS_SDL and
 * __EMSCRIPTEN__ pick the bodies, so callers use the same functions in every build.
 */
#include <CLI/CLI.hpp>

#include "app/WindowOptions.h"
#include "engine/platform/Platform.h"

#ifdef SPLITFIRE_HAS_SDL
#include "engine/platform/sdl/DisplayEnvironment.h"
#include "engine/platform/sdl/SdlPlatform.h"
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/platform/web/WebPlatform.h"
#include "engine/platform/web/WebStorage.h"
#endif

namespace app {

// CLI11 keeps references to these fields and fills them while parsing, so `options` must outlive
// the parse. A flag that is not given leaves its field's default.
void AddWindowOptions(CLI::App& cli, WindowOptions& options) {
    cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen (F11 toggles)");
    cli.add_flag("--touch", options.touchFromMouse, "Let the mouse act as one finger");
    cli.add_flag("--fps", options.showFps, "Show the frame time in a corner");
    cli.add_option("--screenshot", options.screenshotPath,
                   "Write a PNG of the last frame before quitting");
}

#ifdef SPLITFIRE_HAS_SDL

void PrepareWindowProcess() {
    engine::PrepareDisplayEnvironment();
}

engine::Result<std::unique_ptr<engine::Platform>> CreateWindowPlatform(const WindowOptions& options,
                                                                       engine::World& world) {
    engine::SdlPlatform::Options sdl;
    sdl.width = options.width;
    sdl.height = options.height;
    sdl.fullscreen = options.fullscreen;
    sdl.touchFromMouse = options.touchFromMouse;
    sdl.showFps = options.showFps;
    sdl.screenshotPath = options.screenshotPath;
    // Passed by address: the world must outlive the platform.
    sdl.world = &world;
#ifdef __EMSCRIPTEN__
    return std::unique_ptr<engine::Platform>(std::make_unique<engine::WebPlatform>(std::move(sdl)));
#else
    return std::unique_ptr<engine::Platform>(std::make_unique<engine::SdlPlatform>(std::move(sdl)));
#endif
}

#else

void PrepareWindowProcess() {}

// Main prints this reason and exits with status 2.
engine::Result<std::unique_ptr<engine::Platform>> CreateWindowPlatform(const WindowOptions&,
                                                                       engine::World&) {
    return engine::Fail("this build has no window; run with --headless");
}

#endif

#ifdef __EMSCRIPTEN__

void RunInPage(engine::FrameDriver& driver, const std::string& dataFolder) {
    // The callback tells the page that the game has ended, if the page defined a `splitfireEnded`
    // hook.
    engine::WebPlatform::RunInBrowser(driver, engine::WebStorage(dataFolder), [] {
        EM_ASM({
            if (Module['splitfireEnded']) Module['splitfireEnded']();
        });
    });
}

#else

// Returns at once, so main goes on to `driver.Run()`.
void RunInPage(engine::FrameDriver&, const std::string&) {}

#endif

}  // namespace app
