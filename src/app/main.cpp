#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/BalanceReport.h"
#include "app/WindowOptions.h"
#include "bot/AutoPlayer.h"
#include "engine/ads/AdOverlayPlatform.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/AudioClockPlatform.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/StartClockPlatform.h"
#include "engine/storage/AssetFolder.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "gameplay/LevelConfig.h"
#include "progression/UpgradeSettings.h"
#include "scenes/Scenes.h"

namespace {

struct Options {
    std::string printLevels;
    std::string printPrices;
    bool headless = false;
    int64_t frames = -1;
    int64_t seed = -1;
    std::string dataDir;
    bool autoplay = false;
    int levels = 0;
    std::string balanceReport;
    float botSkill = 1.0f;
    std::string ads = "fill";
};

extern "C" void HandleStopSignal(int) {
    engine::FrameDriver::RequestStop();
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Designers check the game's curve with this: level, smallest points, largest points, top-level
// block count, separated by tabs.
int PrintLevels(const std::string& range) {
    int first = 0, last = 0;
    char dash = 0, extra = 0;
    if (std::sscanf(range.c_str(), "%d%c%d%c", &first, &dash, &last, &extra) != 3 || dash != '-' ||
        first < 0 || last < first || last >= gameplay::LevelConfig::kLevelCount) {
        std::fprintf(stderr,
                     "splitfire: --print-levels wants A-B with 0 <= A <= B <= %d, not '%s'\n",
                     gameplay::LevelConfig::kLevelCount - 1, range.c_str());
        return 2;
    }
    gameplay::LevelConfig config;
    config.GenerateLevels(gameplay::LevelConfig::kLevelCount);
    for (int level = first; level <= last; ++level) {
        size_t i = static_cast<size_t>(level);
        std::printf("%d\t%d\t%d\t%d\n", level, config.MinBlockPointPerLevel()[i],
                    config.MaxBlockPointPerLevel()[i], config.BlockCountPerLevel()[i]);
    }
    return 0;
}

// The upgrade prices: index, then the fire speed, fire power and gold multiplier price at it.
int PrintPrices(const std::string& range) {
    constexpr int kLast = progression::UpgradeSettings::kPriceCount - 1;
    int first = 0, last = 0;
    char dash = 0, extra = 0;
    if (std::sscanf(range.c_str(), "%d%c%d%c", &first, &dash, &last, &extra) != 3 || dash != '-' ||
        first < 0 || last < first || last > kLast) {
        std::fprintf(stderr,
                     "splitfire: --print-prices wants A-B with 0 <= A <= B <= %d, not '%s'\n",
                     kLast, range.c_str());
        return 2;
    }
    using progression::UpgradeSettings;
    const std::vector<int> speed = UpgradeSettings::MakePriceList(5, 1.15f);
    const std::vector<int> power = UpgradeSettings::MakePriceList(10, 1.1f);
    const std::vector<int> gold = UpgradeSettings::MakePriceList(10, 1.4f);
    for (int i = first; i <= last; ++i) {
        const size_t k = static_cast<size_t>(i);
        std::printf("%d\t%d\t%d\t%d\n", i, speed[k], power[k], gold[k]);
    }
    return 0;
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
    cli.add_option("--print-levels", options.printLevels,
                   "Print the level tables for levels A to B (\"A-B\") and exit");
    cli.add_option("--print-prices", options.printPrices,
                   "Print the upgrade prices at indices A to B (\"A-B\") and exit");
    CLI::Option* autoplay =
        cli.add_flag("--autoplay", options.autoplay, "A bot plays through the normal touch input");
    CLI::Option* levels =
        cli.add_option("--levels", options.levels,
                       "With --autoplay or --balance-report: quit after N ended levels")
            ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    cli.add_option("--balance-report", options.balanceReport,
                   "The bot plays headless on a fresh profile (seed 1 unless --seed), then writes "
                   "DIR/levels.csv and DIR/balance.png");
    cli.add_option("--bot-skill", options.botSkill,
                   "With --autoplay: 1 plays its best, lower adds reaction delay and aim and "
                   "dodge errors (0 to 1)")
        ->check(CLI::Range(0.0f, 1.0f))
        ->needs(autoplay);
    cli.add_option("--ads", options.ads,
                   "The simulated ad network: fill (every load succeeds), fail (every load "
                   "fails), flaky (a seeded half fail) or off (no network)")
        ->check(CLI::IsMember({"fill", "fail", "flaky", "off"}));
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

    if (levels->count() > 0 && !options.autoplay && options.balanceReport.empty()) {
        std::fprintf(stderr, "splitfire: --levels needs --autoplay or --balance-report\n");
        return 2;
    }
    if (!options.printLevels.empty()) return PrintLevels(options.printLevels);
    if (!options.printPrices.empty()) return PrintPrices(options.printPrices);

    const bool balance = !options.balanceReport.empty();
    if (balance) {
        // Repeatable, and away from the player's own save: a fresh profile in the report folder.
        options.headless = true;
        options.autoplay = true;
        if (options.levels == 0) options.levels = 100;
        if (options.seed < 0) options.seed = 1;
        options.dataDir = (std::filesystem::path(options.balanceReport) / "profile").string();
        std::error_code removed;
        std::filesystem::remove(std::filesystem::path(options.dataDir) / "prefs.json", removed);
    }

    std::signal(SIGINT, HandleStopSignal);
    std::signal(SIGTERM, HandleStopSignal);

    const uint64_t seed = options.seed >= 0 ? static_cast<uint64_t>(options.seed) : ClockSeed();
    engine::Random::InitState(seed);
    // The preference store: loaded now, saved after the pause and quit callbacks have run.
    engine::PreferenceStore store(engine::DataFolder::Resolve(options.dataDir) / "prefs.json");
    store.Load();
    engine::PreferenceStore::SetCurrent(&store);
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) engine::AssetFolder::SetPath(exe.parent_path() / "assets");

    // Sound: made before the engine so that it outlives every audio source. Headless it runs on
    // the frame clock; the window's platform moves it onto its sound device when one opens.
    engine::AudioMixer mixer;
    engine::AudioMixer::SetCurrent(&mixer);
    // Ads: a simulated network (test cards only), made before the engine so that it outlives
    // every subscriber. Headless it keeps the frames' clock and its cards close themselves.
    engine::ads::SimulatedAdNetwork::Options adOptions;
    engine::ads::SimulatedAdNetwork::ParseFill(options.ads, adOptions.fill);
    adOptions.manualClock = options.headless;
    adOptions.closeCardsItself = options.headless;
    adOptions.seed = seed;
    engine::ads::SimulatedAdNetwork adNetwork(adOptions);
    engine::ads::AdNetwork::SetCurrent(&adNetwork);
    engine::Engine engine;
    engine.AddPersistenceHook([&store] { store.Save(); });
    scenes::RegisterScenes(engine);

    std::string error;
    std::unique_ptr<engine::Platform> platform;
    if (options.headless)
        platform = std::make_unique<engine::HeadlessPlatform>();
    else
        platform = app::CreateWindowPlatform(window, error);
    if (platform) {
        // The sound's clock sees the ads' pauses too: it stands still under a full-screen ad.
        platform = std::make_unique<engine::AudioClockPlatform>(
            std::make_unique<engine::ads::AdOverlayPlatform>(std::move(platform), adNetwork),
            mixer);
        platform = std::make_unique<engine::StartClockPlatform>(std::move(platform));
    }
    if (!platform || !platform->Init(error)) {
        std::fprintf(stderr, "splitfire: %s\n", error.c_str());
        return 2;
    }
    engine.Boot(scenes::kBootScene);
    std::unique_ptr<bot::AutoPlayer> autoPlayer;
    if (options.autoplay)
        autoPlayer = std::make_unique<bot::AutoPlayer>(bot::AutoPlayer::Options{
            .levels = options.levels, .skill = options.botSkill, .seed = seed});
    engine::FrameDriver driver(engine, *platform, autoPlayer.get(), {options.frames});
    driver.Run();
    engine::PreferenceStore::SetCurrent(nullptr);
    engine::ads::AdNetwork::SetCurrent(nullptr);
    if (balance) {
        if (!app::WriteBalanceReport(options.balanceReport, autoPlayer->LevelRecords(), error)) {
            std::fprintf(stderr, "splitfire: %s\n", error.c_str());
            return 1;
        }
        std::printf("splitfire: balance report in %s\n", options.balanceReport.c_str());
    }
    return 0;
}
