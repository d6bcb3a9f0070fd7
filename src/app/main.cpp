#include <signal.h>
#include <chrono>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BalanceReport.h"
#include "app/CommandLine.h"
#include "app/WindowOptions.h"
#include "bot/AutoPlayer.h"
#include "engine/ads/AdOverlayPlatform.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/AudioClockPlatform.h"
#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/StartClockPlatform.h"
#include "engine/replay/InputRecording.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/storage/AssetFolder.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/threads/Threads.h"
#include "gameplay/LevelConfig.h"
#include "progression/UpgradeSettings.h"
#include "scenes/Scenes.h"

namespace {

extern "C" void HandleStopSignal(int) {
    engine::FrameDriver::RequestStop();
}

// SIGINT, SIGTERM and SIGHUP (the terminal that started the game closed) take the quit path. A
// closed output (the log piped into `head -1`) and a file-size limit must not end the game
// unsaved: the writes fail instead, and the log drops what it cannot write.
void InstallSignalHandlers() {
    struct sigaction stop {};
    stop.sa_handler = HandleStopSignal;
    sigemptyset(&stop.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &stop, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int signal : {SIGPIPE, SIGXFSZ})
        ::sigaction(signal, &ignore, nullptr);
}

// Why a replay may not save into `folder`, or "" when it is new or empty. Only the lock file a
// finished game leaves may be there.
std::string FolderInUse(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(folder / "prefs.json", error)))
        return "holds a saved game";
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return error == std::errc::no_such_file_or_directory ? "" : "cannot be read";
    for (const auto& entry : entries)
        if (entry.path().filename() != engine::DataFolderLock::kFileName) return "is not empty";
    return {};
}

// Why the recording may not go to `file`, or "": the game writes that file itself.
std::string WrittenByTheGame(const std::filesystem::path& file, const std::filesystem::path& folder,
                             const app::Options& options) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path target = fs::weakly_canonical(fs::absolute(file, error), error);
    auto same = [&](const fs::path& other) {
        std::error_code e;
        if (other.empty()) return false;
        if (fs::weakly_canonical(fs::absolute(other, e), e) == target) return true;
        return fs::equivalent(file, other, e);  // a hard link, say
    };
    if (!folder.empty()) {
        std::error_code e;
        if (same(folder / "prefs.json")) return "the game keeps its saved game there";
        const fs::path home = fs::weakly_canonical(fs::absolute(folder, e), e);
        if (target.parent_path() == home && target.filename().string().starts_with("prefs.json"))
            return "the game keeps its saved game and its copies beside it there";
    }
    if (same(options.window.screenshotPath)) return "the screenshot goes there";
    return {};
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
    const std::vector<int> speed = UpgradeSettings::MakeFireSpeedPrices();
    const std::vector<int> power = UpgradeSettings::MakeFirePowerPrices();
    const std::vector<int> gold = UpgradeSettings::MakeGoldMultiplierPrices();
    for (int i = first; i <= last; ++i) {
        const size_t k = static_cast<size_t>(i);
        std::printf("%d\t%d\t%d\t%d\n", i, speed[k], power[k], gold[k]);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (std::optional<int> status = app::ParseCommandLine(argc, argv, options)) return *status;
    app::WindowOptions& window = options.window;

    if (!options.printLevels.empty()) return PrintLevels(options.printLevels);
    if (!options.printPrices.empty()) return PrintPrices(options.printPrices);

    if (!options.balanceReport.empty()) return app::RunBalanceReport(options);
    // One run of the report: repeatable, and away from the player's own save, on a fresh
    // profile in the folder the report gives it.
    const bool balance = !options.balanceRun.empty();
    if (balance) {
        options.headless = true;
        options.autoplay = true;
        if (options.levels == 0) options.levels = 100;
        if (!options.seed) options.seed = 1;
        std::error_code removed;
        std::filesystem::remove(std::filesystem::path(options.dataDir) / "prefs.json", removed);
    }

    InstallSignalHandlers();

    // A replay brings its own seed and starting preferences, and saves only where it is told.
    std::optional<engine::Recording> recording;
    if (!options.replay.empty()) {
        engine::Result<engine::Recording> read = engine::Recording::Read(options.replay);
        if (!read) {
            std::fprintf(stderr, "splitfire: %s\n", read.Reason().c_str());
            return 2;
        }
        recording = std::move(read).Value();
        options.headless = true;
    }
    // Before the ad network's and the pictures' threads start: it changes the environment.
    if (!options.headless) app::PrepareWindowProcess();
    uint64_t seed = recording ? recording->seed : options.seed ? *options.seed : ClockSeed();
    // The preference store: loaded now, saved after the pause and quit callbacks have run. A
    // replay without --data-dir keeps it in memory, and needs no folder and no lock.
    std::filesystem::path folder;
    if (!recording || !options.dataDir.empty()) {
        engine::Result<std::filesystem::path> resolved =
            engine::DataFolder::Resolve(options.dataDir);
        if (!resolved) {
            std::fprintf(stderr, "splitfire: %s\n", resolved.Reason().c_str());
            return 2;
        }
        folder = *resolved;
    }
    if (recording && !folder.empty()) {
        // A recording's profile is whatever its file says (a checksum is easy to recompute), so
        // it never lands over a real save.
        std::string why = FolderInUse(folder);
        if (!why.empty()) {
            std::fprintf(stderr,
                         "splitfire: --replay saves only into an empty or new folder; %s %s\n",
                         folder.c_str(), why.c_str());
            return 2;
        }
    }
    if (!options.record.empty()) {
        std::string why = WrittenByTheGame(options.record, folder, options);
        if (!why.empty()) {
            std::fprintf(stderr, "splitfire: --record %s: %s; name another file\n",
                         options.record.c_str(), why.c_str());
            return 2;
        }
    }
    engine::DataFolderLock lock;
    if (!folder.empty() && engine::DataFolderLock::kNeeded) {
        engine::Result<engine::DataFolderLock::Hold> taken = lock.Take(folder);
        if (!taken) {
            // Saving there will fail too, and say so; the game is still worth playing.
            engine::Log::Warning("Could not lock the data folder " + folder.string() + ": " +
                                 taken.Reason());
        } else if (*taken == engine::DataFolderLock::Hold::HeldElsewhere) {
            std::fprintf(stderr, "splitfire: the game is already running on the data folder %s\n",
                         folder.c_str());
            return 2;
        }
    }
    if (balance) {
        std::error_code removed;
        std::filesystem::remove(folder / "prefs.json", removed);
    }
    std::filesystem::path prefsFile = folder.empty() ? folder : folder / "prefs.json";
    engine::PreferenceStore store(prefsFile);
    if (recording) {
        if (engine::Status loaded = store.LoadText(recording->prefs); !loaded) {
            std::fprintf(stderr, "splitfire: the recording %s: its preferences: %s\n",
                         options.replay.c_str(), loaded.Reason().c_str());
            return 2;
        }
    } else {
        store.Load();
    }

    // Ads: a simulated network (test cards only). Headless it keeps the frames' clock and its
    // cards close themselves; a replay answers as the recorded session's network did.
    engine::ads::SimulatedAdNetwork::Options adOptions;
    engine::Recording::Ads ads{options.ads, options.headless};
    if (recording) ads = recording->ads;
    if (!engine::ads::SimulatedAdNetwork::ParseFill(ads.fill, adOptions.fill)) {
        std::fprintf(stderr, "splitfire: the recording %s: an unknown ad network \"%s\"\n",
                     options.replay.c_str(), ads.fill.substr(0, 20).c_str());
        return 2;
    }
    // Without threads (the browser) the network has no clock of its own: it keeps the frames'.
    adOptions.manualClock = options.headless || !engine::kHasThreads;
    adOptions.closeCardsItself = ads.cardsCloseThemselves;
    adOptions.seed = seed;

    // Sound: made before the engine so that it outlives every audio source. Headless it runs on
    // the frame clock; the window's platform moves it onto its sound device when one opens.
    engine::AudioMixer mixer;
    // The ad network is made before the engine so that it outlives every subscriber.
    engine::ads::SimulatedAdNetwork adNetwork(adOptions);
    engine::Engine engine;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) engine::AssetFolder::SetPath(engine.GetWorld(), exe.parent_path() / "assets");
    engine::ads::AdNetwork::Install(engine.GetWorld(), &adNetwork);
    engine.GetWorld().GetRandom().InitState(seed);
    engine.GetWorld().SetMixer(&mixer);
    engine.GetWorld().SetPreferences(&store);
    engine.AddPersistenceHook([&store] { store.Save(); });
    scenes::RegisterScenes(engine);

    engine::InputRecorder recorder(engine.GetWorld().GetScreen());
    if (!options.record.empty()) {
        if (engine::Status opened = recorder.Open(options.record, seed, store.ToText(), ads);
            !opened) {
            std::fprintf(stderr, "splitfire: %s\n", opened.Reason().c_str());
            return 2;
        }
    }

    std::unique_ptr<engine::Platform> platform;
    if (recording) {
        platform = std::make_unique<engine::ReplayPlatform>(std::move(*recording),
                                                            engine.GetWorld().GetScreen());
    } else if (options.headless) {
        platform = std::make_unique<engine::HeadlessPlatform>();
    } else {
        engine::Result<std::unique_ptr<engine::Platform>> windowed =
            app::CreateWindowPlatform(window, engine.GetWorld());
        if (!windowed) {
            std::fprintf(stderr, "splitfire: %s\n", windowed.Reason().c_str());
            return 2;
        }
        platform = std::move(windowed).Value();
    }
    {
        // The sound's clock sees the ads' pauses too: it stands still under a full-screen ad.
        platform = std::make_unique<engine::AudioClockPlatform>(
            std::make_unique<engine::ads::AdOverlayPlatform>(std::move(platform), adNetwork,
                                                             engine.GetWorld()),
            mixer);
        platform = std::make_unique<engine::StartClockPlatform>(std::move(platform));
    }
    // Opening a window takes tens of milliseconds (the display's connection, its input method):
    // the first pictures are painted meanwhile.
    scenes::StartMakingAssets(engine.GetWorld());
    if (engine::Status started = platform->Init(); !started) {
        std::fprintf(stderr, "splitfire: %s\n", started.Reason().c_str());
        return 2;
    }
    engine.Boot(scenes::kBootScene);
    std::unique_ptr<bot::AutoPlayer> autoPlayer;
    if (options.autoplay)
        autoPlayer = std::make_unique<bot::AutoPlayer>(
            engine.GetWorld(),
            bot::AutoPlayer::Options{
                .levels = options.levels, .skill = options.botSkill, .seed = seed});
    // Every way out (Escape, the window closed or lost, a signal, --frames, --levels, a frame
    // that throws) has taken the quit path, which saved; a save that failed has logged why.
    bool frameFailed = false;
    // A recording that could not be written is lost work, as a failed save is.
    auto exitStatus = [&store, &frameFailed, &recorder] {
        return frameFailed || !store.LastSaveComplete() || recorder.Failed() ? 1 : 0;
    };
    engine::FrameDriver driver(engine, *platform, autoPlayer.get(), {options.frames});
    if (!options.record.empty()) driver.SetObserver(&recorder);
    driver.SetExitStatus(exitStatus);
    app::RunInPage(driver, prefsFile.parent_path().string());
    driver.Run();
    frameFailed = driver.Failed();
    if (balance) {
        if (engine::Status written = app::WriteBalanceRun(options.balanceRun, options.botSkill,
                                                          seed, autoPlayer->LevelRecords());
            !written) {
            std::fprintf(stderr, "splitfire: %s\n", written.Reason().c_str());
            return 1;
        }
    }
    return exitStatus();
}
