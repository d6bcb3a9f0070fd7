#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "app/WindowOptions.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/HeadlessPlatform.h"
#include "scenes/Scenes.h"

namespace {

struct Options {
    bool headless = false;
    int64_t frames = -1;
    int64_t seed = -1;
    std::string dataDir;
};

extern "C" void HandleStopSignal(int) {
    engine::FrameDriver::RequestStop();
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App cli{"Splitfire: drag the cannon, split the blocks, collect the gold."};
    cli.add_flag("--headless", options.headless,
                 "Run without a window or audio, at a fixed 1/60 s");
    cli.add_option("--frames", options.frames, "Quit (saving as usual) after N frames")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of the random generator (default: the clock)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", options.dataDir, "Folder of the saved preferences");
    app::WindowOptions window;
    app::AddWindowOptions(cli, window);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "splitfire: %s (see --help)\n", e.what());
        return 2;
    }

    std::signal(SIGINT, HandleStopSignal);
    std::signal(SIGTERM, HandleStopSignal);

    engine::Random::InitState(options.seed >= 0 ? static_cast<uint64_t>(options.seed)
                                                : ClockSeed());
    engine::Engine engine;
    scenes::RegisterScenes(engine);

    std::string error;
    std::unique_ptr<engine::Platform> platform;
    if (options.headless)
        platform = std::make_unique<engine::HeadlessPlatform>();
    else
        platform = app::CreateWindowPlatform(window, error);
    if (!platform || !platform->Init(error)) {
        std::fprintf(stderr, "splitfire: %s\n", error.c_str());
        return 2;
    }
    engine.Boot(scenes::kBootScene);
    engine::FrameDriver driver(engine, *platform, nullptr, {options.frames});
    driver.Run();
    return 0;
}
